/*
 * Maps names to objects in a plain list kept in order of first insertion, and provides the
 * process-wide dictionaries built on it. The system registry holds the class and service
 * dictionaries under fixed names, and the service dictionary is reached through it.
 */
#include "hostapi/rx/rx_dictionary.h"

#include <algorithm>

#include "host/testkit/event_log.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS(NyRxDictionary, NyRxObject)

NyRxDictionary::~NyRxDictionary() {
  // Without ownership the objects outlive the dictionary, and whoever registered them has to
  // delete them.
  if (ownsEntries_) {
    for (auto& [key, object] : entries_) {
      delete object;
    }
  }
}

NyRxObject* NyRxDictionary::at(const wchar_t* key) const {
  if (key == nullptr) {
    return nullptr;
  }
  // Keys match exactly, case included, unlike module file names.
  auto it = std::find_if(entries_.begin(), entries_.end(), [key](const auto& e) { return e.first == key; });
  return it != entries_.end() ? it->second : nullptr;
}

// An existing key keeps its place and the object it held is returned, for the caller to dispose
// of. Null means that the key was new, or that it was null and nothing was stored.
NyRxObject* NyRxDictionary::atPut(const wchar_t* key, NyRxObject* object) {
  if (key == nullptr) {
    return nullptr;
  }
  for (auto& entry : entries_) {
    if (entry.first == key) {
      NyRxObject* previous = entry.second;
      entry.second = object;
      return previous;
    }
  }
  entries_.emplace_back(key, object);
  return nullptr;
}

NyRxObject* NyRxDictionary::remove(const wchar_t* key) {
  if (key == nullptr) {
    return nullptr;
  }
  auto it = std::find_if(entries_.begin(), entries_.end(), [key](const auto& e) { return e.first == key; });
  if (it == entries_.end()) {
    return nullptr;
  }
  NyRxObject* removed = it->second;
  // All dictionaries share this code, so the address decides whether a service removal is
  // recorded.
  if (this == nyrxServiceDictionary()) {
    Korb::Testkit::recordEvent(std::wstring(L"removeService:") + key);
  }
  entries_.erase(it);
  return removed;
}

namespace {

// The class dictionary is made before anything else can ask for a class, and is never deleted:
// class objects of the host stay valid for the whole process.
NyRxDictionary* makeClassDictionary() { return new NyRxDictionary(false); }

}  // namespace

NyRxDictionary* nyrxClassDictionary() {
  static NyRxDictionary* const classes = makeClassDictionary();
  return classes;
}

NyRxDictionary* nyrxSysRegistry() {
  static NyRxDictionary* const registry = [] {
    auto* made = new NyRxDictionary(false);
    made->atPut(NYRX_CLASS_DICTIONARY, nyrxClassDictionary());
    made->atPut(NYRX_SERVICE_DICTIONARY, new NyRxDictionary(false));
    return made;
  }();
  return registry;
}

NyRxDictionary* nyrxServiceDictionary() {
  // Looked up on each call, so it follows whatever the registry holds under that name at the time.
  return NyRxDictionary::cast(nyrxSysRegistry()->at(NYRX_SERVICE_DICTIONARY));
}
