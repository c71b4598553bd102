/*
 * Implements the string class over a std::wstring, with int positions and lengths and -1 for not
 * found. Null text arguments count as empty, and the extracting and inserting calls clamp
 * positions into the string instead of failing. Editing calls change the string in place and
 * return either the string itself, so that calls can be chained, or a count or length. Code that
 * writes through GetBuffer must call ReleaseBuffer afterwards to settle the length.
 */
#include "hostapi/mfc/cstring.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "hostapi/mfc/module_state.h"
#include "hostapi/win/resource_library.h"
#include "hostapi/win/text.h"

namespace {

std::wstring textOf(const wchar_t* text) {
  return text != nullptr ? std::wstring(text) : std::wstring();
}

int clampIndex(int index, int size) {
  return std::clamp(index, 0, size);
}

bool isOneOf(wchar_t ch, const wchar_t* chars) {
  // wcschr also finds the terminator, so without the last test a zero character would count as
  // part of every set.
  return chars != nullptr && std::wcschr(chars, ch) != nullptr && ch != 0;
}

int toInt(std::size_t position) {
  return position == std::wstring::npos ? -1 : static_cast<int>(position);
}

}  // namespace

int CString::Compare(const wchar_t* other) const {
  return text_.compare(textOf(other));
}

int CString::CompareNoCase(const wchar_t* other) const {
  const std::wstring b = textOf(other);
  // The common part decides first, on lower-cased characters; if it is equal, the shorter string
  // sorts first, so "AB" comes before "abc".
  const std::size_t common = std::min(text_.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = std::towlower(text_[i]);
    const auto y = std::towlower(b[i]);
    if (x != y) {
      return x < y ? -1 : 1;
    }
  }
  return text_.size() == b.size() ? 0 : (text_.size() < b.size() ? -1 : 1);
}

CString CString::Left(int count) const {
  return CString(text_.substr(0, static_cast<std::size_t>(clampIndex(count, GetLength()))));
}

CString CString::Right(int count) const {
  // For "hello" and count 2 the copy starts at 5 - 2 = 3 and gives "lo"; a count above the length
  // gives the whole string.
  const int n = clampIndex(count, GetLength());
  return CString(text_.substr(static_cast<std::size_t>(GetLength() - n)));
}

CString CString::Mid(int first) const {
  return CString(text_.substr(static_cast<std::size_t>(clampIndex(first, GetLength()))));
}

CString CString::Mid(int first, int count) const {
  const int from = clampIndex(first, GetLength());
  // Limits the count to what is left after the clamped start: Mid(3, 10) of "hello" has n = 2 and
  // gives "lo".
  const int n = clampIndex(count, GetLength() - from);
  return CString(text_.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(n)));
}

int CString::Find(wchar_t ch, int start) const {
  // A start equal to the length is allowed and finds no character; beyond it, or below zero, the
  // answer is -1.
  return start < 0 || start > GetLength() ? -1 : toInt(text_.find(ch, static_cast<std::size_t>(start)));
}

int CString::Find(const wchar_t* sub, int start) const {
  // Empty or null text is found at start itself, as std::wstring::find defines it.
  return start < 0 || start > GetLength() ? -1
                                          : toInt(text_.find(textOf(sub), static_cast<std::size_t>(start)));
}

int CString::ReverseFind(wchar_t ch) const {
  return toInt(text_.rfind(ch));
}

int CString::FindOneOf(const wchar_t* chars) const {
  return toInt(text_.find_first_of(textOf(chars)));
}

CString& CString::MakeUpper() {
  std::transform(text_.begin(), text_.end(), text_.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  return *this;
}

CString& CString::MakeLower() {
  std::transform(text_.begin(), text_.end(), text_.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return *this;
}

CString& CString::Trim() {
  return TrimRight().TrimLeft();
}

CString& CString::TrimLeft() {
  text_.erase(text_.begin(),
              std::find_if(text_.begin(), text_.end(), [](wchar_t c) { return !std::iswspace(c); }));
  return *this;
}

CString& CString::TrimRight() {
  // The search runs backwards, and base() turns its result into the position just after the last
  // character kept. For "ab  " that is 2, so positions 2 and 3 go; for all blanks it is the
  // beginning and everything goes.
  text_.erase(std::find_if(text_.rbegin(), text_.rend(), [](wchar_t c) { return !std::iswspace(c); }).base(),
              text_.end());
  return *this;
}

CString& CString::Trim(const wchar_t* chars) {
  return TrimRight(chars).TrimLeft(chars);
}

CString& CString::TrimLeft(const wchar_t* chars) {
  text_.erase(text_.begin(),
              std::find_if(text_.begin(), text_.end(), [&](wchar_t c) { return !isOneOf(c, chars); }));
  return *this;
}

CString& CString::TrimRight(const wchar_t* chars) {
  text_.erase(
      std::find_if(text_.rbegin(), text_.rend(), [&](wchar_t c) { return !isOneOf(c, chars); }).base(),
      text_.end());
  return *this;
}

int CString::Replace(wchar_t oldChar, wchar_t newChar) {
  int count = 0;
  for (wchar_t& c : text_) {
    if (c == oldChar) {
      c = newChar;
      ++count;
    }
  }
  return count;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
  const std::wstring from = textOf(oldText);
  const std::wstring to = textOf(newText);
  // Empty text would match at every position, so it is refused before the loop.
  if (from.empty()) {
    return 0;
  }
  int count = 0;
  // The search goes on behind the inserted text, so a replacement that contains the old text is
  // not replaced again: "a" to "aa" in "aaa" ends after three changes.
  for (std::size_t at = text_.find(from); at != std::wstring::npos; at = text_.find(from, at + to.size())) {
    text_.replace(at, from.size(), to);
    ++count;
  }
  return count;
}

int CString::Remove(wchar_t ch) {
  const std::size_t before = text_.size();
  // remove moves the kept characters forward and erase drops the tail; the difference in size is
  // the number removed.
  text_.erase(std::remove(text_.begin(), text_.end(), ch), text_.end());
  return static_cast<int>(before - text_.size());
}

int CString::Insert(int index, wchar_t ch) {
  // An index below zero inserts at the front, one past the end appends.
  text_.insert(static_cast<std::size_t>(clampIndex(index, GetLength())), 1, ch);
  return GetLength();
}

int CString::Insert(int index, const wchar_t* text) {
  text_.insert(static_cast<std::size_t>(clampIndex(index, GetLength())), textOf(text));
  return GetLength();
}

int CString::Delete(int index, int count) {
  // An index outside the string changes nothing; a count that runs past the end is cut there by
  // erase.
  if (index >= 0 && index < GetLength() && count > 0) {
    text_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
  }
  return GetLength();
}

void CString::FormatV(const wchar_t* format, va_list args) {
  text_ = Korb::formatTextV(format != nullptr ? format : L"", args);
}

void CString::Format(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::AppendFormat(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  text_ += Korb::formatTextV(format != nullptr ? format : L"", args);
  va_end(args);
}

BOOL CString::LoadString(UINT id) {
  std::wstring loaded;
  const bool found = NyRxResourceInstance(AfxGetResourceHandle()).loadString(id, loaded);
  // Assigned whether or not the id was found, so the old text does not survive a failed load.
  text_ = loaded;
  return found ? TRUE : FALSE;
}

CString CString::Tokenize(const wchar_t* tokens, int& start) const {
  // A negative start marks the end of an earlier scan, so further calls keep returning empty text.
  if (start < 0) {
    return CString();
  }
  const std::wstring delimiters = textOf(tokens);
  // Leading delimiters are skipped, so neighbouring ones give no empty tokens.
  std::size_t from = text_.find_first_not_of(delimiters, static_cast<std::size_t>(start));
  if (from == std::wstring::npos) {
    start = -1;
    return CString();
  }
  std::size_t to = text_.find_first_of(delimiters, from);
  if (to == std::wstring::npos) {
    to = text_.size();
  }
  // Steps over the delimiter. In "a,b" the first call returns "a" and sets start to 2; the second
  // returns "b" and sets 4, one past the length, from which the next call finds nothing and sets
  // -1.
  start = static_cast<int>(std::min(to + 1, text_.size() + 1));
  return CString(text_.substr(from, to - from));
}

wchar_t* CString::GetBuffer(int minLength) {
  // Only grows the string, filling with zero characters; the pointer lasts until the string is
  // next changed in size.
  if (minLength > GetLength()) {
    text_.resize(static_cast<std::size_t>(minLength));
  }
  return text_.data();
}

wchar_t* CString::GetBufferSetLength(int length) {
  text_.resize(static_cast<std::size_t>(std::max(length, 0)));
  return text_.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    // With no length given, the first zero character ends the text; if there is none, the whole
    // length stays.
    newLength = toInt(text_.find(L'\0'));
    if (newLength < 0) {
      return;
    }
  }
  // Can shorten the string but not lengthen it.
  text_.resize(static_cast<std::size_t>(std::min(newLength, GetLength())));
}
