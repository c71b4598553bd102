#pragma once
// Codec properties that several writers set.
#include "hostapi/img/rivo_codec.h"

// Sets the descriptor's resolution, in inches, when its codec has one.
void applyCodecProperties(Rivo::FileWriteDescriptor& descriptor, int horizontalDpi, int verticalDpi);
// Gives every required property that is not set yet the value it carries.
void checkRequiredProperties(Rivo::FileWriteDescriptor& descriptor);

struct TiffCompression {
  static constexpr int kNone = 0;
  static constexpr int kCcittGroup4 = 4;
  static constexpr int kLzw = 5;
  // Group 4 for bitonal images, LZW for the others, none when compression is off.
  static int selectCompression(bool compressed, int depthIndex);
};
