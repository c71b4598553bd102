#pragma once
// The image formats the renderer writes, one row a format: the writers, the option string, the
// output prompts and the file dialog all read their extensions, keywords and codecs from here.
#include <initializer_list>
#include <span>
#include <string_view>

#include "hostapi/img/rivo_codec.h"
#include "render/image_option.h"
#include "render/image_writer.h"

// What the option string reads after a format's keyword.
enum class OptionTokens {
  kNone,              // the format has no keyword
  kQuality,           // the second token is the JPEG quality
  kDepthAndSwitches,  // the second token is the depth, "key-value" tokens follow
};

struct ImageFormat {
  ImageFormatId formatId;
  int codecNumber;
  // With their dots, compared ignoring case; the file dialog lists them in this order.
  std::initializer_list<const wchar_t*> extensions;
  ImageWriter writer;
  // String resource that describes the format's filter in the file dialog.
  unsigned filterDescription;
  // The option string's name of the format: it chooses the writer and gives the stored option.
  const wchar_t* keyword;
  // Another name in the option string that chooses the writer but stores no option.
  const wchar_t* writerOnlyKeyword;
  OptionTokens optionTokens;
  // The option used when the caller's option is of another format or missing.
  CImageOption (*defaultOption)();
  // Whether the rows go to the codec from the bottom of the picture up.
  bool (*bottomUpRows)(const CImageOption& option);
  // Sets the format's own codec properties.
  void (*setProperties)(Rivo::FileWriteDescriptor& descriptor, const Rivo::FormatCodec& codec,
                        const CImageOption& option, const Rivo::DataModel& rows);
};

// Every format, in the order the file dialog lists them.
std::span<const ImageFormat> imageFormats();
// The row of a format id; every id has one.
const ImageFormat& imageFormat(ImageFormatId id);
// The format of a file extension with its dot (".png", ".JPG", ...), ignoring case; none when no
// format has it.
const ImageFormat* imageFormatOfExtension(std::wstring_view extension);
