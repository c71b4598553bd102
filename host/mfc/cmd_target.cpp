/*
 * Gives objects their runtime class and finds message handlers by walking the tables from the most
 * derived class to its bases.
 */
#include "hostapi/mfc/message_map.h"

CObject::~CObject() = default;

const CRuntimeClass* CObject::GetThisClass() {
  static const CRuntimeClass runtimeClass{"CObject", nullptr, nullptr};
  return &runtimeClass;
}

const CRuntimeClass* CObject::GetRuntimeClass() const {
  return GetThisClass();
}

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The entry with a null handler ends the table; FindMessageEntry stops on it.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
  return GetThisMessageMap();
}

namespace {

// WM_COMMAND and WM_NOTIFY entries also name a notification code and a range of control ids.
bool matches(const AFX_MSGMAP_ENTRY& entry, UINT message, UINT code, UINT id) {
  if (entry.nMessage != message) {
    return false;
  }
  // A reflected notice is looked up in the sender's own map, so the control id has no say.
  if (message == WM_REFLECT_NOTIFY) {
    return entry.nCode == code;
  }
  if (message != WM_COMMAND && message != WM_NOTIFY && message != WM_NOTIFY_EX_RANGE) {
    return true;
  }
  // Both ends belong to the range: nID 100 with nLastID 102 takes 100, 101 and 102.
  return entry.nCode == code && id >= entry.nID && id <= entry.nLastID;
}

}  // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
  // The first match wins, so a derived class's entry hides a base's entry for the same message.
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->handler != nullptr; ++entry) {
      if (matches(*entry, message, code, id)) {
        return entry;
      }
    }
  }
  return nullptr;
}
