#include "render/image_write.h"

#include "hostapi/img/rivo_image.h"
#include "render/codec_properties.h"
#include "render/image_depth_conversion.h"
#include "render/replacement_file.h"

bool writeImage(const ImageFormat& format, const Rivo::Image* image, const std::wstring& path,
                const CImageOption* given) {
  if (image == nullptr || !image->isValid()) {
    return false;
  }
  const CImageOption option =
      given != nullptr && given->formatId == format.formatId ? *given : format.defaultOption();
  auto rows = convertImageDepth(format.bottomUpRows(option) ? image->bottomUpRowSource() : image->rowSource(),
                                option);
  if (!rows) {
    return false;
  }
  const Rivo::FormatCodec* codec = RivoFormatCodecLibrary::getFormatCodec(format.codecNumber);
  if (codec == nullptr ||
      !Rivo::FileWriteDescriptor::isCompatibleFormatCodec(*codec, rows->dataModel(), rows->size())) {
    return false;
  }
  // The file is written under a temporary name beside the target and takes the target's place
  // only when complete, so that a failed write leaves an existing file as it was.
  ReplacementFile output(path);
  const auto file = makeFileSpecifier(output);
  if (!file) {
    return false;
  }
  Rivo::FileWriteDescriptor descriptor(*codec);
  if (!descriptor.setFileSpecifier(*file)) {
    return false;
  }
  try {
    descriptor.createImageFrame(rows->dataModel(), rows->size());
  } catch (const Rivo::RIVOException&) {
    return false;
  }
  checkRequiredProperties(descriptor);
  format.setProperties(descriptor, *codec, option, rows->dataModel());
  return descriptor.writeFrame(*rows) && output.commit();
}
