#pragma once
// A dictionary of runtime objects by name: the system registry, the class dictionary and the
// service dictionary are such dictionaries. Keys are compared as the host compares names (exactly).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

class KORB_API NyRxDictionary : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyRxDictionary);

  // A dictionary that owns its entries deletes them with itself.
  explicit NyRxDictionary(bool ownsEntries = false) : ownsEntries_(ownsEntries) {}
  ~NyRxDictionary() override;
  NyRxDictionary(const NyRxDictionary&) = delete;
  NyRxDictionary& operator=(const NyRxDictionary&) = delete;

  NyRxObject* at(const wchar_t* key) const;
  // Enters the object under the key and answers the object it replaced (not deleted).
  NyRxObject* atPut(const wchar_t* key, NyRxObject* object);
  // Takes the entry out and answers its object (not deleted), or null when there is none.
  NyRxObject* remove(const wchar_t* key);
  bool has(const wchar_t* key) const { return at(key) != nullptr; }
  size_t numEntries() const { return entries_.size(); }
  // The entries in the order they were made.
  const std::vector<std::pair<std::wstring, NyRxObject*>>& entries() const { return entries_; }

 private:
  bool ownsEntries_;
  std::vector<std::pair<std::wstring, NyRxObject*>> entries_;
};

// The host's system registry: "NyEditor", "DynamicLinker", "ServiceDictionary",
// "KORB_REGISTERED_COMMANDS", "ClassDictionary" and whatever modules put there.
KORB_API NyRxDictionary* nyrxSysRegistry();
KORB_API NyRxDictionary* nyrxClassDictionary();
KORB_API NyRxDictionary* nyrxServiceDictionary();

inline constexpr const wchar_t* NYRX_CLASS_DICTIONARY = L"ClassDictionary";
inline constexpr const wchar_t* NYRX_SERVICE_DICTIONARY = L"ServiceDictionary";
inline constexpr const wchar_t* NYRX_DYNAMIC_LINKER = L"DynamicLinker";
inline constexpr const wchar_t* NYED_EDITOR_OBJ = L"NyEditor";
inline constexpr const wchar_t* NYED_REGISTERED_COMMANDS = L"KORB_REGISTERED_COMMANDS";
