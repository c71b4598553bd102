#pragma once
// The legacy values a drawing material keeps in its extended data of the application "KORB".
#include <cstdint>
#include <string>

#include "lighting/resbuf_pointer.h"

class NyDbObject;
class NyDbMaterial;

inline constexpr const wchar_t* kMaterialXdataApplication = L"KORB";

// The items of the list, counted from 0 (item 0 is the application name).
enum MaterialXdataItem : int {
  kXdataLegacyRoot = 2,  // 1070: the legacy root's value, 1 to 3 (3 by default)
  kXdataUnits = 3,       // 1070: the material's units, a unit code as INSUNITS numbers them
  kXdataTemplate = 4,    // 1000: the luminance kind's template name
  kXdataFlags = 5,       // 1071: flags 1, 2 and 4
};

// Reads item `item` (0 is the application name) when it carries `groupCode`: a 1070 value widened
// with its sign, a 1071 value as it is, a 1000 text into `text`. 0; 51 when the object has no such
// data or the item carries another group code; 3 without an object, or for 1000 without a text.
int getMaterialXdata(const NyDbObject* object, int item, int groupCode, std::int32_t* value,
                     std::wstring* text);
// The item's integer, or `fallback` when it is absent or of another group code.
std::int32_t materialXdataValue(const NyDbObject* object, int item, int groupCode, std::int32_t fallback);
// Writes the item of an object open for write (a 1070 value as 16 bits, 1071 as 32 bits, 1000 the
// text) and writes the list back, making the default list first when the object has none. The
// status of writing the list back; 51 when the item carries another group code (nothing is
// written) or the list cannot be made; 3 without an object.
int setMaterialXdata(NyDbObject* object, int item, int groupCode, std::int32_t value,
                     const std::wstring& text);

// The items of one object read once, for a caller that asks for several: every single read above
// copies the whole list.
class MaterialXdataItems {
 public:
  explicit MaterialXdataItems(const NyDbObject* object);
  // As getMaterialXdata and materialXdataValue of the object as it was when read.
  int get(int item, int groupCode, std::int32_t* value, std::wstring* text) const;
  std::int32_t value(int item, int groupCode, std::int32_t fallback) const;

 private:
  bool object_;
  resbufPointer chain_;
};

// Item 4: 1 when written, else 0.
int setMaterialXdataString(NyDbMaterial* material, const std::wstring& text);
// Item 4's text when it is one; `text` stays as it was otherwise. Always 1.
int getMaterialXdataString(const NyDbMaterial* material, std::wstring& text);
// Sets the flags of item 5 that `mask` names to those of `bits`, the others kept (all 0 when the item
// cannot be read), in one write; 1 when the write answered 0.
int setMaterialXdataFlags(NyDbMaterial* material, std::int32_t mask, std::int32_t bits);
// Sets or clears one flag of item 5 (0 when it cannot be read); 1 when the write answered 0.
int setMaterialXdataFlag1(NyDbMaterial* material, bool on);
int setMaterialXdataFlag2(NyDbMaterial* material, bool on);
int setMaterialXdataFlag4(NyDbMaterial* material, bool on);
