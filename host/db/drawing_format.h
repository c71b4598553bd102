#pragma once
// What the drawing file's writer and reader share: its name and version, handles as text, messages.
#include <string>

#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/handle.h"
#include "hostapi/win/text.h"

namespace Korb::Db {

inline constexpr const char* kDrawingFormat = "korb-drawing";
inline constexpr int kDrawingVersion = 1;

inline std::string handleText(const NyDbHandle& handle) {
  return toUtf8(handle.toText());
}

inline bool readHandle(const NyDbJson& json, NyDbHandle& handle) {
  return json.is_string() && NyDbHandle::fromText(fromUtf8(json.get_ref<const std::string&>()), handle);
}

inline std::wstring describeObject(const NyDbHandle& handle, const std::wstring& className) {
  return formatText(L"object %s (%s)", handle.toText().c_str(), className.c_str());
}

// Messages name the file first, when it has a name to show.
inline std::wstring prefixedMessage(const std::wstring& shownName, const std::wstring& text) {
  return shownName.empty() ? text : shownName + L": " + text;
}

}  // namespace Korb::Db
