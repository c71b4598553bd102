#pragma once
// The answers of hideable task dialogs that the user asked not to be shown again, by dialog id.
// Kept in the user profile folder, so that they last from one run of the host to the next.
#include <filesystem>
#include <map>
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

class KORB_API HideableDialogs {
 public:
  static HideableDialogs& instance();
  bool contains(const std::wstring& id);
  // 0 when none is remembered.
  int result(const std::wstring& id);
  // False, remembering nothing, when the profile folder does not take the answer.
  bool remember(const std::wstring& id, int result);
  bool forget(const std::wstring& id);
  // Forgets every answer, also in the profile folder.
  void clear();

 private:
  void load();
  bool save() const;

  std::filesystem::path loadedFrom_;
  std::map<std::wstring, int> answers_;
};

}  // namespace Korb
