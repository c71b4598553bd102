// The six writers: what each format sets on top of the shared algorithm.
#include <algorithm>

#include "hostapi/win/text.h"
#include "render/codec_properties.h"
#include "render/image_write.h"
#include "render/image_writer.h"

namespace {

template <typename Option>
CImageOption defaultOf() {
  return Option();
}

CImageOption defaultPcxOption() {
  CPcxOption option;
  option.depthIndex = kDepthGray8;
  return option;
}

bool topDown(const CImageOption&) {
  return false;
}
bool tgaBottomUp(const CImageOption& option) {
  return option.getBottomUp();
}

void noProperties(Rivo::FileWriteDescriptor&, const Rivo::FormatCodec&, const CImageOption&,
                  const Rivo::DataModel&) {}

// The JPEG codec takes qualities 1 to 100; a quality outside is moved to the nearer limit.
void jpegProperties(Rivo::FileWriteDescriptor& descriptor, const Rivo::FormatCodec&,
                    const CImageOption& option, const Rivo::DataModel&) {
  if (auto quality = descriptor.getProperty(Rivo::kPropertyQuality)) {
    quality->value = std::clamp(option.getQuality(), quality->lowerLimit, quality->upperLimit);
    descriptor.setProperty(*quality);
  }
}

void pngProperties(Rivo::FileWriteDescriptor& descriptor, const Rivo::FormatCodec& codec,
                   const CImageOption& option, const Rivo::DataModel&) {
  if (option.depthIndex == kDepthRgb32) {
    if (const auto transparency = descriptor.getProperty(Rivo::kPropertyTransparency)) {
      descriptor.setProperty(*transparency);
    }
  }
  if (option.getProgressive()) {
    descriptor.setProperty(Rivo::Property{0, codec.propertyName(Rivo::kPropertyInterlace), true});
  }
  applyCodecProperties(descriptor, option.getDpi(), option.getDpi());
}

void tgaProperties(Rivo::FileWriteDescriptor& descriptor, const Rivo::FormatCodec&, const CImageOption&,
                   const Rivo::DataModel& rows) {
  if (rows.kind() != Rivo::DataModel::kRgb) {
    return;
  }
  if (const auto transparency = descriptor.getProperty(Rivo::kPropertyTransparency)) {
    descriptor.setProperty(Rivo::FormatCodecTransparency(*transparency));
  }
}

void tifProperties(Rivo::FileWriteDescriptor& descriptor, const Rivo::FormatCodec&,
                   const CImageOption& option, const Rivo::DataModel&) {
  if (auto compression = descriptor.getProperty(Rivo::kPropertyCompression)) {
    compression->value = TiffCompression::selectCompression(option.getCompressed(), option.depthIndex);
    descriptor.setProperty(*compression);
  }
  applyCodecProperties(descriptor, option.getDpi(), option.getDpi());
}

constexpr ImageWriterFormat kJpeg{0, kFormatJpeg, defaultOf<CJpegOption>, topDown, jpegProperties};
constexpr ImageWriterFormat kPng{1, kFormatPng, defaultOf<CPngOption>, topDown, pngProperties};
constexpr ImageWriterFormat kBmp{3, kFormatBmp, defaultOf<CBmpOption>, topDown, noProperties};
constexpr ImageWriterFormat kPcx{10, kFormatPcx, defaultPcxOption, topDown, noProperties};
constexpr ImageWriterFormat kTga{9, kFormatTga, defaultOf<CTgaOption>, tgaBottomUp, tgaProperties};
constexpr ImageWriterFormat kTif{2, kFormatTif, defaultOf<CTifOption>, topDown, tifProperties};

struct ExtensionWriter {
  const wchar_t* extension;
  ImageWriter writer;
};

constexpr ExtensionWriter kExtensionWriters[] = {
    {L".bmp", writeBmpImage}, {L".pcx", writePcxImage}, {L".jpeg", writeJpegImage}, {L".jpg", writeJpegImage},
    {L".png", writePngImage}, {L".tif", writeTifImage}, {L".tga", writeTgaImage},
};

}  // namespace

bool writeJpegImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option) {
  return writeImage(kJpeg, image, path, option);
}

bool writePngImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option) {
  return writeImage(kPng, image, path, option);
}

bool writeBmpImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option) {
  return writeImage(kBmp, image, path, option);
}

bool writePcxImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option) {
  return writeImage(kPcx, image, path, option);
}

bool writeTgaImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option) {
  return writeImage(kTga, image, path, option);
}

bool writeTifImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option) {
  return writeImage(kTif, image, path, option);
}

ImageWriter imageWriterForExtension(std::wstring_view extension) {
  for (const auto& entry : kExtensionWriters) {
    if (Korb::equalsNoCase(extension, entry.extension)) {
      return entry.writer;
    }
  }
  return nullptr;
}
