#pragma once
// The option string with which other host modules save a render job's image: tokens joined by
// "_", keywords compared ignoring the case of A-Z. For example "JPG_85",
// "PNG_Bit32_DPI-300_Progressive-True", "TGA_Bit16Gray_BottomUp-false_SaveOnly" or "CLEAR".
#include <optional>
#include <string>
#include <vector>

#include "hostapi/status.h"
#include "render/image_option.h"
#include "render/image_writer.h"

struct ImageOptionRequest {
  // eInvalidInput for a string that cannot be read; then nothing else applies.
  Korb::ErrorStatus status = Korb::eOk;
  // "CLEAR": the job gets a new temporary output name; nothing is saved and the stored option stays.
  bool clear = false;
  // The option that replaces the document's stored one; none when the first token names no
  // option format, so that later saves use the PNG default.
  std::optional<CImageOption> option;
  // The writer of the first token for a given image; none when no writer has that name.
  ImageWriter writer = nullptr;
  // Last token "SaveOnly": the job's image is saved without recording the path in the job.
  bool saveOnly = false;
};

ImageOptionRequest parseImageOptionString(const std::wstring& text);

// A decimal integer that fills the whole text after optional leading blanks and a sign; none
// when the text is no integer or does not fit in 32 bits.
std::optional<int> readDecimalInteger(const std::wstring& text);
