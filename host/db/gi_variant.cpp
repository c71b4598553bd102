/*
 * Holds one value of a changing kind (boolean, integer, double, colour, string or table) and
 * converts it on request. type_ says which member counts; the setters reset the whole object
 * before they store, so nothing of an earlier kind is left behind. The as-methods do not fail: a
 * value that cannot be converted gives false, zero, a default colour or an empty string. Tables
 * keep their entries in the order in which the keys were first set, and are searched from front to
 * back.
 */
#include "hostapi/db/gi_variant.h"

#include <charconv>
#include <cmath>
#include <cwctype>
#include <limits>
#include <string>

#include "hostapi/win/text.h"

namespace {

// The number a string holds, whole; nullopt-like false for any other text.
bool readNumber(const std::wstring& text, double& value) {
  const std::string narrow = Korb::toUtf8(text);
  const char* begin = narrow.data();
  const char* end = begin + narrow.size();
  while (begin < end && *begin == ' ') ++begin;
  // std::from_chars accepts no plus sign, so it is skipped here.
  if (begin < end && *begin == '+') ++begin;
  const auto [last, error] = std::from_chars(begin, end, value);
  // The number must use up the text: " +12" gives 12, while "12mm" and "12 " are refused.
  return error == std::errc() && last == end && begin != end;
}

// Drops the fraction towards zero, so -7.9 gives -7. Values beyond the 32-bit range stop at its
// ends and NaN gives 0, because casting them directly is undefined in C++.
std::int32_t truncated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

bool equalsIgnoringCase(const std::wstring& text, const wchar_t* word) {
  size_t i = 0;
  for (; i < text.size() && word[i]; ++i) {
    if (std::towlower(text[i]) != std::towlower(word[i])) return false;
  }
  // Both must end together, or "tru" would pass for "true".
  return i == text.size() && !word[i];
}

}  // namespace

void NyGiVariant::reset() {
  *this = NyGiVariant();
}

void NyGiVariant::set(bool value) {
  reset();
  type_ = kBoolean;
  boolean_ = value;
}

void NyGiVariant::set(std::int32_t value) {
  reset();
  type_ = kInt;
  integer_ = value;
}

void NyGiVariant::set(double value) {
  reset();
  type_ = kDouble;
  double_ = value;
}

void NyGiVariant::set(const NyCmColor& value) {
  reset();
  type_ = kColor;
  color_ = value;
}

// Without this overload a wide literal would turn into bool, which C++ prefers to building a
// std::wstring. Null is stored as an empty string.
void NyGiVariant::set(const wchar_t* value) {
  set(std::wstring(value ? value : L""));
}

void NyGiVariant::set(std::wstring value) {
  reset();
  type_ = kString;
  string_ = std::move(value);
}

bool NyGiVariant::asBoolean() const {
  switch (type_) {
    case kBoolean:
      return boolean_;
    case kInt:
      return integer_ != 0;
    case kDouble:
      return double_ != 0;
    case kString: {
      double number = 0;
      // "TRUE" and "2" are true; "yes" and "0" are false.
      return equalsIgnoringCase(string_, L"true") || (readNumber(string_, number) && number != 0);
    }
    default:
      return false;
  }
}

std::int32_t NyGiVariant::asInt() const {
  switch (type_) {
    case kBoolean:
      return boolean_ ? 1 : 0;
    case kInt:
      return integer_;
    case kDouble:
      return truncated(double_);
    case kString: {
      double number = 0;
      return readNumber(string_, number) ? truncated(number) : 0;
    }
    default:
      return 0;
  }
}

double NyGiVariant::asDouble() const {
  switch (type_) {
    case kBoolean:
      return boolean_ ? 1.0 : 0.0;
    case kInt:
      return integer_;
    case kDouble:
      return double_;
    case kString: {
      double number = 0;
      return readNumber(string_, number) ? number : 0.0;
    }
    default:
      return 0.0;
  }
}

NyCmColor NyGiVariant::asColor() const {
  return type_ == kColor ? color_ : NyCmColor();
}

std::wstring NyGiVariant::asString() const {
  switch (type_) {
    case kBoolean:
      return boolean_ ? L"true" : L"false";
    case kInt:
      return std::to_wstring(integer_);
    case kDouble: {
      // The shortest text that reads back as the same double has at most 24 characters, so 32 are
      // enough.
      char buffer[32];
      const auto [last, error] = std::to_chars(buffer, buffer + sizeof buffer, double_);
      return error == std::errc() ? Korb::fromUtf8(std::string(buffer, last)) : std::wstring();
    }
    case kString:
      return string_;
    default:
      return {};
  }
}

void NyGiVariant::setElem(const std::wstring& key, const NyGiVariant& value) {
  // Any other kind is dropped and becomes an empty table first.
  if (type_ != kTable) {
    reset();
    type_ = kTable;
  }
  // Replacing in place keeps each key unique, which operator== relies on, and leaves the entry at
  // its position.
  for (auto& [name, element] : elements_) {
    if (name == key) {
      element = value;
      return;
    }
  }
  elements_.emplace_back(key, value);
}

Korb::ErrorStatus NyGiVariant::getElem(const std::wstring& key, NyGiVariant& value) const {
  if (type_ != kTable) return Korb::eNotThatKindOfClass;
  const NyGiVariant* found = getElem(key);
  if (!found) return Korb::eKeyNotFound;
  value = *found;
  return Korb::eOk;
}

// The pointer goes into the table's own storage, so adding or deleting an entry can invalidate it.
const NyGiVariant* NyGiVariant::getElem(const std::wstring& key) const {
  for (const auto& [name, element] : elements_) {
    if (name == key) return &element;
  }
  return nullptr;
}

Korb::ErrorStatus NyGiVariant::deleteElem(const std::wstring& key) {
  for (auto it = elements_.begin(); it != elements_.end(); ++it) {
    if (it->first == key) {
      elements_.erase(it);
      return Korb::eOk;
    }
  }
  return Korb::eKeyNotFound;
}

const std::pair<std::wstring, NyGiVariant>* NyGiVariant::elemAt(int index) const {
  if (index < 0 || index >= getElemCount()) return nullptr;
  return &elements_[size_t(index)];
}

bool operator==(const NyGiVariant& a, const NyGiVariant& b) {
  // No conversion takes place: the integer 1 and the double 1.0 are different.
  if (a.type_ != b.type_) return false;
  switch (a.type_) {
    case NyGiVariant::kBoolean:
      return a.boolean_ == b.boolean_;
    case NyGiVariant::kInt:
      return a.integer_ == b.integer_;
    case NyGiVariant::kDouble:
      return a.double_ == b.double_;
    case NyGiVariant::kColor:
      return a.color_ == b.color_;
    case NyGiVariant::kString:
      return a.string_ == b.string_;
    case NyGiVariant::kTable: {
      // Tables are the same whatever order their keys were set in.
      if (a.elements_.size() != b.elements_.size()) return false;
      // With equal sizes and unique keys, finding each entry of a in b is enough; b cannot hold an
      // extra one.
      for (const auto& [key, element] : a.elements_) {
        const NyGiVariant* other = b.getElem(key);
        if (!other || !(*other == element)) return false;
      }
      return true;
    }
    default:
      return true;
  }
}
