#pragma once
// Short readable printing of parameterised test cases, for ctest's test names and failure reports.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "hostapi/win/text.h"

namespace Korb::Testkit {

namespace CasePrinting {

// Control characters are escaped: they would break a line of ctest's list.
inline void printField(std::ostream& out, std::string_view text) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out << '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      out << "\\x" << kDigits[byte >> 4] << kDigits[byte & 0xF];
    else
      out << c;
  }
  out << '"';
}
inline void printField(std::ostream& out, std::wstring_view text) {
  printField(out, Korb::toUtf8(text));
}
inline void printField(std::ostream& out, const std::string& text) {
  printField(out, std::string_view(text));
}
inline void printField(std::ostream& out, const std::wstring& text) {
  printField(out, std::wstring_view(text));
}
// A null text is a case of its own (no name, no extension), not an empty one.
inline void printField(std::ostream& out, const char* text) {
  text ? printField(out, std::string_view(text)) : void(out << "null");
}
inline void printField(std::ostream& out, const wchar_t* text) {
  text ? printField(out, std::wstring_view(text)) : void(out << "null");
}
inline void printField(std::ostream& out, bool value) {
  out << (value ? "true" : "false");
}
template <typename Value>
void printField(std::ostream& out, const Value& value) {
  if constexpr (std::is_enum_v<Value>)
    out << static_cast<std::underlying_type_t<Value>>(value);
  else
    out << testing::PrintToString(value);
}
template <typename Value>
void printField(std::ostream& out, const std::vector<Value>& values) {
  out << '{';
  const char* separator = "";
  for (const Value& value : values) {
    out << separator;
    printField(out, value);
    separator = " ";
  }
  out << '}';
}

}  // namespace CasePrinting

// The fields of a case that tell it apart, separated by spaces; a case's printer is then one line:
// `void PrintTo(const PathCase& c, std::ostream* out) { printCase(out, c.folder, c.expected); }`.
template <typename... Fields>
void printCase(std::ostream* out, const Fields&... fields) {
  const char* separator = "";
  ((*out << separator, CasePrinting::printField(*out, fields), separator = " "), ...);
}

// Names each case after its `name` field, for INSTANTIATE_TEST_SUITE_P.
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

// A test name from printed values: letters and digits kept, every other run of characters one "_".
inline std::string caseNameOf(std::string_view printed) {
  std::string name;
  for (const char c : printed) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (kept)
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  if (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

// Names each case of a table without names after the values its printer shows; with its place in the
// table first where cases differ only in what a name cannot hold (spaces, signs, backslashes).
template <bool numbered = false>
struct CaseNameOfValues {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    const std::string name = caseNameOf(testing::PrintToString(info.param));
    return numbered ? std::to_string(info.index) + "_" + name : name;
  }
};

// Names each case after one of its fields, the one that says what the case feeds in.
template <auto field, bool numbered = false>
struct CaseNameOfField {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    std::ostringstream printed;
    CasePrinting::printField(printed, info.param.*field);
    const std::string name = caseNameOf(printed.str());
    return numbered ? std::to_string(info.index) + "_" + name : name;
  }
};

}  // namespace Korb::Testkit
