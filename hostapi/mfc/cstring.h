#pragma once
// MFC's wide string. Format gives %s the Windows meaning (a wide string); pass a CString to it as
// GetString() or (LPCTSTR), since a class object cannot travel through "...". LoadString reads the
// current resource handle's string table.
#include <cstdarg>
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

class KORB_API CString {
 public:
  CString() = default;
  CString(const wchar_t* text) : text_(text != nullptr ? text : L"") {}
  CString(const wchar_t* text, int length)
      : text_(text != nullptr ? std::wstring(text, length) : std::wstring()) {}
  CString(wchar_t ch, int repeat = 1) : text_(repeat > 0 ? repeat : 0, ch) {}
  CString(const std::wstring& text) : text_(text) {}

  operator LPCTSTR() const { return text_.c_str(); }
  const wchar_t* GetString() const { return text_.c_str(); }
  const std::wstring& str() const { return text_; }
  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  wchar_t GetAt(int index) const { return text_.at(static_cast<std::size_t>(index)); }
  void SetAt(int index, wchar_t ch) { text_.at(static_cast<std::size_t>(index)) = ch; }
  wchar_t operator[](int index) const { return GetAt(index); }

  CString& operator=(const wchar_t* text) {
    text_ = text != nullptr ? text : L"";
    return *this;
  }
  CString& operator+=(const CString& other) {
    text_ += other.text_;
    return *this;
  }
  CString& operator+=(const wchar_t* text) {
    text_ += text != nullptr ? text : L"";
    return *this;
  }
  CString& operator+=(wchar_t ch) {
    text_ += ch;
    return *this;
  }
  void Append(const wchar_t* text) { *this += text; }
  void AppendChar(wchar_t ch) { *this += ch; }

  int Compare(const wchar_t* other) const;
  int CompareNoCase(const wchar_t* other) const;

  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  int Find(wchar_t ch, int start = 0) const;
  int Find(const wchar_t* sub, int start = 0) const;
  int ReverseFind(wchar_t ch) const;
  int FindOneOf(const wchar_t* chars) const;

  CString& MakeUpper();
  CString& MakeLower();
  CString& Trim();
  CString& TrimLeft();
  CString& TrimRight();
  CString& Trim(const wchar_t* chars);
  CString& TrimLeft(const wchar_t* chars);
  CString& TrimRight(const wchar_t* chars);
  // Each answers how many replacements or removals it made.
  int Replace(wchar_t oldChar, wchar_t newChar);
  int Replace(const wchar_t* oldText, const wchar_t* newText);
  int Remove(wchar_t ch);
  // Each answers the new length.
  int Insert(int index, wchar_t ch);
  int Insert(int index, const wchar_t* text);
  int Delete(int index, int count = 1);

  void Format(const wchar_t* format, ...);
  void AppendFormat(const wchar_t* format, ...);
  void FormatV(const wchar_t* format, va_list args);
  // The string `id` of the current resource handle; FALSE (and an empty string) when it has none.
  BOOL LoadString(UINT id);

  // The next token delimited by any of `tokens`, from `start` on; `start` becomes -1 after the last.
  CString Tokenize(const wchar_t* tokens, int& start) const;

  // Writable storage of at least `minLength` characters; ReleaseBuffer(-1) ends the text at its
  // first null character.
  wchar_t* GetBuffer(int minLength = 0);
  wchar_t* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
  friend bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
  friend bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
  friend bool operator!=(const wchar_t* a, const CString& b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.text_ < b.text_; }
  friend CString operator+(const CString& a, const CString& b) { return CString(a.text_ + b.text_); }
  friend CString operator+(const CString& a, const wchar_t* b) {
    return CString(a.text_ + (b != nullptr ? b : L""));
  }
  friend CString operator+(const wchar_t* a, const CString& b) {
    return CString(std::wstring(a != nullptr ? a : L"") + b.text_);
  }
  friend CString operator+(const CString& a, wchar_t b) { return CString(a.text_ + b); }
  friend CString operator+(wchar_t a, const CString& b) { return CString(std::wstring(1, a) + b.text_); }

 private:
  std::wstring text_;
};
