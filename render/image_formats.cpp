// The formats' table and what each format sets on top of the shared writing algorithm.
#include "render/image_formats.h"

#include <algorithm>
#include <cstdlib>

#include "hostapi/win/text.h"
#include "render/codec_properties.h"
#include "render/render_check_strings.h"

namespace {

// The derived option is sliced to CImageOption on return. Nothing is lost, because the format
// classes add no fields and only change starting values, such as the compression of TIF.
template <typename Option>
CImageOption defaultOf() {
  return Option();
}

// Without this, PCX would start with the 24-bit depth of the base class.
CImageOption defaultPcxOption() {
  CPcxOption option;
  option.depthIndex = kDepthGray8;
  return option;
}

bool topDown(const CImageOption&) {
  return false;
}
// False by default, so a TGA gets its rows from the top unless the option sets bottom-up.
bool tgaBottomUp(const CImageOption& option) {
  return option.getBottomUp();
}

// Lets writeImage call setProperties for every row of the table without testing for null.
void noProperties(Rivo::FileWriteDescriptor&, const Rivo::FormatCodec&, const CImageOption&,
                  const Rivo::DataModel&) {}

// The JPEG codec takes qualities 1 to 100; a quality outside is moved to the nearer limit.
void jpegProperties(Rivo::FileWriteDescriptor& descriptor, const Rivo::FormatCodec&,
                    const CImageOption& option, const Rivo::DataModel&) {
  // The option string does not check the range of a quality: "JPG_150" arrives here as 150 and is
  // written as 100 when the upper limit is 100. A codec without this property is left alone.
  if (auto quality = descriptor.getProperty(Rivo::kPropertyQuality)) {
    quality->value = std::clamp(option.getQuality(), quality->lowerLimit, quality->upperLimit);
    descriptor.setProperty(*quality);
  }
}

void pngProperties(Rivo::FileWriteDescriptor& descriptor, const Rivo::FormatCodec& codec,
                   const CImageOption& option, const Rivo::DataModel&) {
  // The property is set with the value the descriptor reports, and for the 32-bit depth only;
  // other depths leave it untouched.
  if (option.depthIndex == kDepthRgb32) {
    if (const auto transparency = descriptor.getProperty(Rivo::kPropertyTransparency)) {
      descriptor.setProperty(*transparency);
    }
  }
  if (option.getProgressive()) {
    // Interlacing is built from the codec's own property name instead of being read from the
    // descriptor first, and is set only when the option is progressive.
    descriptor.setProperty(Rivo::Property{0, codec.propertyName(Rivo::kPropertyInterlace), true});
  }
  applyCodecProperties(descriptor, option.getDpi(), option.getDpi());
}

void tgaProperties(Rivo::FileWriteDescriptor& descriptor, const Rivo::FormatCodec&, const CImageOption&,
                   const Rivo::DataModel& rows) {
  // The test looks at the converted rows and not at option.depthIndex, so it holds for whatever
  // model convertImageDepth delivered.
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
    // The scheme depends on the depth as well as on the switch, so option.depthIndex must be the
    // depth to which the rows were converted.
    compression->value = TiffCompression::selectCompression(option.getCompressed(), option.depthIndex);
    descriptor.setProperty(*compression);
  }
  applyCodecProperties(descriptor, option.getDpi(), option.getDpi());
}

using enum OptionTokens;

// clang-format off
constexpr ImageFormat kImageFormats[] = {
    // format, codec, extensions, writer, filter description,
    //   keyword, writer-only keyword, option tokens, default option, row order, properties
    {kFormatBmp, Rivo::kCodecBmp, {L".bmp"}, writeBmpImage, kStrBmpFiles,
       L"BMP", nullptr, kDepthAndSwitches, defaultOf<CBmpOption>, topDown, noProperties},
    {kFormatPcx, Rivo::kCodecPcx, {L".pcx"}, writePcxImage, kStrPcxFiles,
       nullptr, nullptr, kNone, defaultPcxOption, topDown, noProperties},
    {kFormatTga, Rivo::kCodecTga, {L".tga"}, writeTgaImage, kStrTgaFiles,
       L"TGA", nullptr, kDepthAndSwitches, defaultOf<CTgaOption>, tgaBottomUp, tgaProperties},
    {kFormatTif, Rivo::kCodecTif, {L".tif"}, writeTifImage, kStrTifFiles,
       L"TIF", nullptr, kDepthAndSwitches, defaultOf<CTifOption>, topDown, tifProperties},
    {kFormatJpeg, Rivo::kCodecJpeg, {L".jpeg", L".jpg"}, writeJpegImage, kStrJpegFiles,
       L"JPG", L"JPEG", kQuality, defaultOf<CJpegOption>, topDown, jpegProperties},
    {kFormatPng, Rivo::kCodecPng, {L".png"}, writePngImage, kStrPngFiles,
       L"PNG", nullptr, kDepthAndSwitches, defaultOf<CPngOption>, topDown, pngProperties},
};
// clang-format on

}  // namespace

// The span refers to a static table, so it and pointers to its rows stay valid while the program
// runs.
std::span<const ImageFormat> imageFormats() {
  return kImageFormats;
}

// Returns a reference and therefore has no way to report a missing row. A new ImageFormatId needs
// a row in kImageFormats before anything asks for it, or the process ends here.
const ImageFormat& imageFormat(ImageFormatId id) {
  for (const ImageFormat& format : kImageFormats) {
    if (format.formatId == id) {
      return format;
    }
  }
  std::abort();  // every format id has a row
}

// Compares the whole extension including the dot: ".JPG" finds the JPEG row through its second
// entry, while "jpg" or an empty text finds nothing. The first matching row wins, so an extension
// should stand in one row only.
const ImageFormat* imageFormatOfExtension(std::wstring_view extension) {
  for (const ImageFormat& format : kImageFormats) {
    for (const wchar_t* known : format.extensions) {
      if (Korb::equalsNoCase(extension, known)) {
        return &format;
      }
    }
  }
  return nullptr;
}
