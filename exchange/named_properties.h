#pragma once
// Parameters of procedural textures written as named properties of the legacy model: a name, a
// parameter id, a type code and a typed value object, added to a property list.
#include <cstdint>

#include "hostapi/com/com_ptr.h"
#include "hostapi/db/cm_color.h"
#include "hostapi/db/gi_material_color.h"
#include "hostapi/legacymtl/legacy_material.h"

// The type codes the callers use.
inline constexpr std::uint16_t kNamedFloatType = 0;
inline constexpr std::uint16_t kNamedIntType = 1;
inline constexpr std::uint16_t kNamedColorType = 2;
inline constexpr std::uint16_t kNamedBoolType = 4;

// A new property with its name, id and type code, added to the owner; E_INVALIDARG without an owner.
HRESULT addNamedProperty(const wchar_t* name, INamedPropertyList* owner, std::uint32_t id, std::uint16_t type,
                         CComPtr<INamedProperty>& property);
// The typed forms answer E_FAIL when the property was not made; a value object that cannot be made
// leaves the property without a value and answers the creation's failure.
HRESULT addNamedFloatProperty(const wchar_t* name, INamedPropertyList* owner, float value, std::uint32_t id,
                              std::uint16_t type);
HRESULT addNamedIntProperty(const wchar_t* name, INamedPropertyList* owner, std::int32_t value,
                            std::uint32_t id, std::uint16_t type);
HRESULT addNamedBoolProperty(const wchar_t* name, INamedPropertyList* owner, bool value, std::uint32_t id);
// ByObject is on for a true colour (method 194).
HRESULT addNamedColorProperty(const wchar_t* name, INamedPropertyList* owner, const NyCmColor& color,
                              std::uint32_t id);
// ByObject is on for the object's colour (method 0).
HRESULT addNamedMaterialColorProperty(const wchar_t* name, INamedPropertyList* owner,
                                      const NyGiMaterialColor& color, std::uint32_t id);

namespace Exchange {
// The properties of a wood/marble map's first parameter block, or null when it has none.
CComPtr<INamedPropertyList> firstBlockProperties(IWoodMarbleMap* map);
}  // namespace Exchange
