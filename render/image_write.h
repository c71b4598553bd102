#pragma once
// The one algorithm that the six writers share, driven by what differs per format.
#include <memory>
#include <string>

#include "hostapi/img/rivo_codec.h"
#include "render/image_option.h"

struct ImageWriterFormat {
  int codecNumber;
  int formatId;
  // The option used when the caller's option is of another format or missing.
  CImageOption (*defaultOption)();
  // Whether the rows go to the codec from the bottom of the picture up.
  bool (*bottomUpRows)(const CImageOption& option);
  // Sets the format's own codec properties.
  void (*setProperties)(Rivo::FileWriteDescriptor& descriptor, const Rivo::FormatCodec& codec,
                        const CImageOption& option, const Rivo::DataModel& rows);
};

bool writeImage(const ImageWriterFormat& format, const Rivo::Image* image, const std::wstring& path,
                const CImageOption* option);
