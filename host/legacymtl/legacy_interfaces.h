#pragma once
// The one table of the legacy material model: each kind of object with its interface, class, XML
// element and typed properties. A new kind or property of the model is a new row here, not a class.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hostapi/legacymtl/legacy_object.h"

namespace Korb::Legacy {

enum class PropertyKind {
  Int,       // VT_I4
  Short,     // VT_I2
  Float,     // VT_R4
  Bool,      // VT_BOOL
  Text,      // VT_BSTR
  Bytes,     // VT_ARRAY | VT_UI1, absent until put
  Object,    // a built-in sub-object of a fixed interface, made with its owner
  Optional,  // a sub-object of a fixed interface, absent until CreateProperty makes it
  Any,       // any object of the model, handed over in a VARIANT
  Held,      // a sub-object of a fixed interface, made with its owner, that a put may replace
  Slot,      // a sub-object of a fixed interface, absent until put
};

// A sub-object written as a child element named after the property.
inline bool isSubObject(PropertyKind kind) {
  return kind == PropertyKind::Object || kind == PropertyKind::Optional || kind == PropertyKind::Held ||
         kind == PropertyKind::Slot;
}

struct PropertyRow {
  std::wstring_view name;
  PropertyKind kind;
  const IID* objectInterface = nullptr;  // Object, Optional, Held and Slot
  // The XML name: of the attribute (scalars, derived from the name with a lower-case first letter
  // when empty), of the element (sub-objects and byte arrays, the name itself when empty).
  std::string_view xmlName = {};
  // Filled when the table is made: the row of the sub-object's interface.
  const struct InterfaceRow* objectRow = nullptr;
};

class FacetBase;
class LegacyObject;

struct InterfaceRow {
  const IID* iid = nullptr;
  const CLSID* clsid = nullptr;
  std::wstring_view interfaceName;  // names the object's calls for the testkit
  std::string_view element;         // the class's XML element
  std::vector<PropertyRow> properties;
  bool collection = false;  // holds items of the model, each written as its class's element
  // Makes the typed view of an object in the storage the object keeps for it.
  FacetBase* (*makeFacet)(LegacyObject& owner, void* storage) = nullptr;
  // Filled from the rows above when the table is made, the wide ones for the writer.
  std::vector<std::string> xmlNames;
  std::vector<std::wstring> wideXmlNames;
  std::wstring wideElement;
  // The key of each property's name, in order, for the lookup by name.
  std::vector<std::uint64_t> keys;
};

// A name's length and first letter, which tell most names of a row apart before their text is compared.
inline std::uint64_t propertyKey(std::wstring_view name) {
  return (static_cast<std::uint64_t>(name.size()) << 32) |
         (name.empty() ? 0u : static_cast<std::uint32_t>(name[0]));
}

const std::vector<InterfaceRow>& interfaceRows();
const InterfaceRow* findInterfaceRow(REFIID iid);
const InterfaceRow* findElementRow(std::string_view element);

}  // namespace Korb::Legacy
