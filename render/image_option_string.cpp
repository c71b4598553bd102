/*
 * Parses an underscore-separated option string into a request that holds a writer, an option and
 * flags. The first token picks a row of the format table, whose token kind decides how the rest is
 * read on top of that format's defaults. Unknown names and switches are tolerated, but a malformed
 * number makes the whole request invalid.
 */
#include "render/image_option_string.h"

#include <cwchar>
#include <limits>

#include "hostapi/win/text.h"
#include "render/image_formats.h"
#include "render/text_split.h"

namespace {

struct Keyword {
  const wchar_t* text;
  int value;
};

constexpr Keyword kDepthKeywords[] = {
    {L"Bit32", kDepthRgb32},    {L"Bit16Gray", kDepthRgb16},       {L"Bit8Color", kDepthColor8},
    {L"Bit8Gray", kDepthGray8}, {L"Monochrome", kDepthMonochrome},
};

// Formats without a keyword hold null in the table; the test keeps them from matching any token.
bool is(const std::wstring& token, const wchar_t* keyword) {
  return keyword != nullptr && Korb::equalsNoCase(token, keyword);
}

// An unknown depth is no error but means 24 bits, which is why the table has no entry for that
// depth. "PNG_SaveOnly" thus gives a 24-bit PNG option.
int depthIndexOf(const std::wstring& token) {
  for (const auto& keyword : kDepthKeywords) {
    if (is(token, keyword.text)) {
      return keyword.value;
    }
  }
  return kDepthRgb24;
}

const ImageFormat* formatNamed(const std::wstring& token) {
  for (const ImageFormat& format : imageFormats()) {
    if (is(token, format.keyword) || is(token, format.writerOnlyKeyword)) {
      return &format;
    }
  }
  return nullptr;
}

// Reads the "key-value" tokens after the depth into the option; false for a DPI that is no integer.
bool readKeyValues(const std::vector<std::wstring>& tokens, CImageOption& option) {
  // Tokens 0 and 1 are the format and the depth. When a key occurs twice the later one wins:
  // "DPI-300_DPI-150" leaves 150.
  for (std::size_t i = 2; i < tokens.size(); ++i) {
    const auto pair = splitString(tokens[i], L'-');
    // Skips tokens that are no pair, among them a closing "SaveOnly".
    if (pair.size() != 2) {
      continue;
    }
    const std::wstring& key = pair[0];
    // Any value other than "True" switches the key off.
    const bool on = is(pair[1], L"True");
    if (is(key, L"DPI")) {
      const auto dpi = readDecimalInteger(pair[1]);
      if (!dpi) {
        return false;
      }
      option.setDpi(*dpi);
    } else if (is(key, L"Progressive")) {
      option.setProgressive(on);
    } else if (is(key, L"Compressed")) {
      option.setCompressed(on);
    } else if (is(key, L"BottomUp")) {
      option.setBottomUp(on);
    }
  }
  return true;
}

// Reads the tokens after the keyword into the option; false for a number that is no integer.
bool readOptionTokens(OptionTokens kind, const std::vector<std::wstring>& tokens, CImageOption& option) {
  // The caller has made sure that tokens[1] exists.
  if (kind == OptionTokens::kQuality) {
    const auto quality = readDecimalInteger(tokens[1]);
    if (quality) {
      option.setQuality(*quality);
    }
    return quality.has_value();
  }
  option.depthIndex = depthIndexOf(tokens[1]);
  return readKeyValues(tokens, option);
}

ImageOptionRequest invalid() {
  ImageOptionRequest request;
  request.status = Korb::eInvalidInput;
  return request;
}

}  // namespace

std::optional<int> readDecimalInteger(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r'))) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
    negative = text[i] == L'-';
    ++i;
  }
  if (i == text.size()) {
    return std::nullopt;
  }
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < L'0' || text[i] > L'9') {
      return std::nullopt;
    }
    value = value * 10 + (text[i] - L'0');
    // Stops long before long long could overflow. The magnitude 2147483648 still passes, because
    // with a minus sign it is the smallest int; the check after the loop refuses it without the
    // sign.
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) {
      return std::nullopt;
    }
  }
  value = negative ? -value : value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

ImageOptionRequest parseImageOptionString(const std::wstring& text) {
  const auto tokens = splitString(text, L'_');
  const std::wstring& first = tokens.front();
  ImageOptionRequest request;
  // Read before the early returns, so that "CLEAR" and unknown formats carry the flag too.
  request.saveOnly = is(tokens.back(), L"SaveOnly");
  if (is(first, L"CLEAR")) {
    request.clear = true;
    return request;
  }
  if (tokens.size() < 2) {
    return invalid();
  }
  const ImageFormat* named = formatNamed(first);
  // An unknown format keeps the status eOk, with neither writer nor option.
  if (named == nullptr) {
    return request;
  }
  request.writer = named->writer;
  // "JPEG_85" ends here with a writer but no option, so its second token is not even checked,
  // whereas "JPG_x" is invalid.
  if (!is(first, named->keyword)) {
    return request;
  }
  // Switches that the string leaves out keep the format's defaults: "TIF_Bit8Gray" stays
  // compressed.
  CImageOption option = named->defaultOption();
  if (!readOptionTokens(named->optionTokens, tokens, option)) {
    return invalid();
  }
  request.option = option;
  return request;
}
