#pragma once
// The host's graphics variant: a value that is nothing, a boolean, a 32-bit integer, a double, a
// colour, a string or a table of variants by key, in which procedural textures keep their definitions.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostapi/db/cm_color.h"
#include "hostapi/korb_api.h"
#include "hostapi/status.h"

class KORB_API NyGiVariant {
 public:
  enum VariantType {
    kUndefined = 0,
    kBoolean = 1,
    kInt = 2,
    kDouble = 3,
    kColor = 4,
    kString = 5,
    kTable = 6
  };

  NyGiVariant() = default;
  // The empty value of a type: false, 0, 0.0, a new colour, "", a table without elements.
  explicit NyGiVariant(VariantType type) : type_(type) {}
  explicit NyGiVariant(bool value) { set(value); }
  explicit NyGiVariant(std::int32_t value) { set(value); }
  explicit NyGiVariant(double value) { set(value); }
  explicit NyGiVariant(const NyCmColor& value) { set(value); }
  explicit NyGiVariant(const wchar_t* value) { set(value); }
  explicit NyGiVariant(std::wstring value) { set(std::move(value)); }

  VariantType type() const { return type_; }
  // Back to kUndefined, elements and all.
  void reset();
  void set(bool value);
  void set(std::int32_t value);
  void set(double value);
  void set(const NyCmColor& value);
  void set(const wchar_t* value);
  void set(std::wstring value);

  // Conversions, whatever the type holds:
  // - asBoolean: the boolean; a number is true when not 0; a string when it is "true" or a number
  //   not 0 (ignoring case); a colour, a table or nothing is false.
  // - asInt: the integer; a boolean 0 or 1; a double truncated toward zero and held within the
  //   integer's range (NaN gives 0); a string read as a number (0 when it is none); else 0.
  // - asDouble: the number; a boolean 0.0 or 1.0; a string read as a number; else 0.0.
  // - asColor: the colour; anything else the colour a new NyCmColor holds.
  // - asString: the string; a boolean "true" or "false"; an integer in decimal; a double in the
  //   shortest form that reads back the same; a colour, a table or nothing the empty string.
  bool asBoolean() const;
  std::int32_t asInt() const;
  double asDouble() const;
  NyCmColor asColor() const;
  std::wstring asString() const;

  // Tables. Keys are compared exactly and kept in the order they were first set. Setting an element
  // of a variant that is no table makes it an empty table first.
  void setElem(const std::wstring& key, const NyGiVariant& value);
  // eOk with a copy of the element; eKeyNotFound for a key the table lacks, eNotThatKindOfClass
  // when the variant is no table. The out value is left as it was when the lookup fails.
  Korb::ErrorStatus getElem(const std::wstring& key, NyGiVariant& value) const;
  // The element itself, or null.
  const NyGiVariant* getElem(const std::wstring& key) const;
  // eKeyNotFound when there was no such element.
  Korb::ErrorStatus deleteElem(const std::wstring& key);
  int getElemCount() const { return static_cast<int>(elements_.size()); }
  // The key and element at an index in key order; null past the end.
  const std::pair<std::wstring, NyGiVariant>* elemAt(int index) const;

  // Same type and value; tables with the same keys and elements, in any order.
  friend bool operator==(const NyGiVariant& a, const NyGiVariant& b);

 private:
  VariantType type_ = kUndefined;
  bool boolean_ = false;
  std::int32_t integer_ = 0;
  double double_ = 0;
  NyCmColor color_;
  std::wstring string_;
  std::vector<std::pair<std::wstring, NyGiVariant>> elements_;
};
