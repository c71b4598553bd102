// Text in the host's built-in font. Every character takes a cell of fixed size; a visible one is
// drawn as a block on the base line (tall for capitals, digits and signs, short for small letters),
// which keeps text measurable and visible in pixels without a font file.
#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "host/win/gdi_dc_object.h"
#include "host/win/gdi_paint_record.h"

namespace {

// A negative length means the text ends at its null character. Otherwise exactly that many
// characters are taken, null characters included, so the caller's buffer must hold them. A null
// pointer gives an empty string whatever the length.
std::wstring textOf(const wchar_t* text, int length) {
  if (text == nullptr) {
    return {};
  }
  return length < 0 ? std::wstring(text) : std::wstring(text, static_cast<size_t>(length));
}

int widthOf(const std::wstring& line) {
  return static_cast<int>(line.size()) * kFontCellWidth;
}

// The block leaves one blank column on each side of the cell, which keeps neighbouring characters
// apart. It ends on the row just above y + kFontAscent and is 5 rows high for small letters, 7 for
// other visible characters.
void drawCharacter(HDC dc, int x, int y, wchar_t character, COLORREF color) {
  if (std::iswspace(static_cast<wint_t>(character)) != 0) {
    return;
  }
  const bool small = std::iswlower(static_cast<wint_t>(character)) != 0;
  const int glyphTop = y + kFontAscent - (small ? 5 : 7);
  for (int row = glyphTop; row < y + kFontAscent; ++row) {
    for (int column = x + 1; column < x + kFontCellWidth - 1; ++column) {
      SetPixel(dc, column, row, color);
    }
  }
}

// The handle must belong to a live context, since the lookup is not checked here; TextOutW and
// DrawTextW check it before they call. They also hold a NestedDrawing, so the fill and the pixels
// below are not recorded separately.
void drawLine(HDC handle, int x, int y, const std::wstring& line) {
  const HDC__* dc = Korb::findDc(handle);
  if (dc->state.backgroundMode == OPAQUE && !line.empty()) {
    HBRUSH background = CreateSolidBrush(dc->state.backgroundColor);
    const RECT cell{x, y, x + widthOf(line), y + kFontCellHeight};
    FillRect(handle, &cell, background);
    // The brush was added to the object table, so it has to be removed for each line drawn or the
    // table would grow.
    DeleteObject(background);
  }
  for (size_t i = 0; i < line.size(); ++i) {
    drawCharacter(handle, x + static_cast<int>(i) * kFontCellWidth, y, line[i], dc->state.textColor);
  }
}

// The text's lines: at line breaks and, with a width, between words where a line would overrun it.
std::vector<std::wstring> layOut(const std::wstring& text, UINT format, int width) {
  std::vector<std::wstring> lines;
  const bool single = (format & DT_SINGLELINE) != 0;
  // DT_SINGLELINE overrides word breaking, and without a positive width there is nothing to wrap
  // to.
  const bool wrap = (format & DT_WORDBREAK) != 0 && !single && width > 0;
  std::wstring current;
  auto flush = [&] {
    lines.push_back(current);
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    const wchar_t c = text[i];
    if ((c == L'\n' || c == L'\r') && !single) {
      // A carriage return followed by a line feed is one break: "a\r\nb" gives two lines, not
      // three.
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      flush();
      ++i;
      continue;
    }
    // In single-line mode line breaks also come through here and take a cell like other
    // characters.
    if (!wrap) {
      current += c;
      ++i;
      continue;
    }
    // A whole word (with the spaces before it) goes on this line when it fits, else on the next.
    size_t end = i;
    while (end < text.size() && text[end] == L' ') ++end;
    while (end < text.size() && text[end] != L' ' && text[end] != L'\n' && text[end] != L'\r') ++end;
    const std::wstring word = text.substr(i, end - i);
    // With room for 5 cells, "ab cde" first takes "ab"; adding " cde" would need 6, so "ab" is
    // flushed and "cde" starts the next line without its space. A word on an empty line is
    // accepted even when it is too wide.
    if (!current.empty() && widthOf(current + word) > width) {
      flush();
      const size_t first = word.find_first_not_of(L' ');
      current = first == std::wstring::npos ? L"" : word.substr(first);
    } else {
      current += word;
    }
    i = end;
  }
  // Empty text still yields one empty line, so its height is one cell. A break at the very end
  // adds no further line: "a\n" is one line.
  if (!current.empty() || lines.empty()) {
    flush();
  }
  return lines;
}

}  // namespace

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  if (Korb::findDc(dc) == nullptr || metrics == nullptr) {
    return FALSE;
  }
  *metrics = {};
  metrics->tmHeight = kFontCellHeight;
  metrics->tmAscent = kFontAscent;
  metrics->tmDescent = kFontCellHeight - kFontAscent;
  metrics->tmAveCharWidth = kFontCellWidth;
  metrics->tmMaxCharWidth = kFontCellWidth;
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, const wchar_t* text, int length, SIZE* size) {
  if (Korb::findDc(dc) == nullptr || size == nullptr) {
    return FALSE;
  }
  // The text is measured as a single line; a line break counts as one more cell.
  size->cx = widthOf(textOf(text, length));
  size->cy = kFontCellHeight;
  return TRUE;
}

BOOL TextOutW(HDC dc, int x, int y, const wchar_t* text, int length) {
  const HDC__* context = Korb::findDc(dc);
  if (context == nullptr) {
    return FALSE;
  }
  const std::wstring line = textOf(text, length);
  auto entry = Korb::PaintRecordEntry::of(Korb::PaintRecordEntry::Kind::text,
                                          {x, y, x + widthOf(line), y + kFontCellHeight},
                                          context->state.textColor, line);
  // The entry must be recorded before the NestedDrawing below exists, because recordPainting
  // ignores calls while the nesting count is above zero.
  Korb::recordPainting(*context, std::move(entry));
  const Korb::NestedDrawing nested;
  drawLine(dc, x, y, line);
  return TRUE;
}

int DrawTextW(HDC dc, const wchar_t* text, int length, LPRECT rect, UINT format) {
  if (Korb::findDc(dc) == nullptr || rect == nullptr) {
    return 0;
  }
  const int width = rect->right - rect->left;
  const std::vector<std::wstring> lines = layOut(textOf(text, length), format, width);
  const int height = static_cast<int>(lines.size()) * kFontCellHeight;
  // Measuring moves only the right and bottom edges, and it neither draws nor records. The
  // rectangle's incoming width still decides where words wrap.
  if ((format & DT_CALCRECT) != 0) {
    int widest = 0;
    for (const std::wstring& line : lines) widest = std::max(widest, widthOf(line));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  const HDC__* context = Korb::findDc(dc);
  auto entry = Korb::PaintRecordEntry::of(Korb::PaintRecordEntry::Kind::text, *rect, context->state.textColor,
                                          textOf(text, length));
  entry.format = format;
  Korb::recordPainting(*context, std::move(entry));
  const Korb::NestedDrawing nested;
  int y = rect->top;
  // Vertical placement applies to single-line text only. A rectangle 8 pixels taller than the cell
  // puts centred text 4 pixels below its top.
  if ((format & DT_SINGLELINE) != 0 && (format & DT_VCENTER) != 0) {
    y = rect->top + (rect->bottom - rect->top - kFontCellHeight) / 2;
  } else if ((format & DT_SINGLELINE) != 0 && (format & DT_BOTTOM) != 0) {
    y = rect->bottom - kFontCellHeight;
  }
  for (std::wstring line : lines) {
    // Three cells are kept for the dots: a width of 10 cells turns a 12-character line into 7
    // characters and "...". Below three cells the dots alone remain and may overrun the rectangle.
    if ((format & DT_END_ELLIPSIS) != 0 && widthOf(line) > width) {
      const int fits = std::max(0, width / kFontCellWidth - 3);
      line = line.substr(0, static_cast<size_t>(fits)) + L"...";
    }
    int x = rect->left;
    if ((format & DT_CENTER) != 0) {
      // Alignment uses the line after shortening, so the dots are centred or right-aligned with
      // it.
      x = rect->left + (width - widthOf(line)) / 2;
    } else if ((format & DT_RIGHT) != 0) {
      x = rect->right - widthOf(line);
    }
    drawLine(dc, x, y, line);
    y += kFontCellHeight;
  }
  return height;
}
