/*
 * Resolves a web light's file name to an existing regular file. The name is tried as given first,
 * and only then is its last component looked up in the search folders, in the order searchFolders
 * lists them. The first hit wins, and found is written only on success.
 */
#include "host/scene/web_file_search.h"

#include <vector>

#include "hostapi/ed/environment.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/win/file_system.h"

namespace Korb::Scene {
namespace {

constexpr size_t kMaxSetting = 2048;

bool isFile(const std::filesystem::path& path) {
  // With an error code the check returns false for a missing or unreachable path instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::vector<std::wstring> searchFolders() {
  std::vector<std::wstring> folders;
  NyVariableValue prefix;
  if (nyedGetVarValue(L"VDRPREFIX", prefix) == RTNORM) {
    // The variable's value is a variant, so a value that is no text is passed over.
    if (const auto* text = std::get_if<std::wstring>(&prefix); text != nullptr && !text->empty()) {
      folders.push_back(*text);
    }
  }
  std::wstring setting(kMaxSetting, L'\0');
  if (nyedGetEnv(L"IESWEB", setting.data(), setting.size()) != RTNORM) return folders;
  // The buffer is longer than the setting; cutting at the first null keeps the padding out of the
  // last folder's name.
  setting.resize(setting.find(L'\0'));
  size_t start = 0;
  while (start <= setting.size()) {
    // Without a further separator the part runs to the end of the text. For "a;;b" the parts are
    // a, an empty one that is skipped, and b; start then becomes 5, past the size 4, and the loop
    // ends.
    const size_t end = std::min(setting.find(L';', start), setting.size());
    if (end > start) folders.push_back(setting.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

}  // namespace

bool findWebFile(const std::wstring& name, std::filesystem::path& found) {
  if (name.empty()) return false;
  const std::filesystem::path given = nativePath(name);
  if (isFile(given)) {
    found = given;
    return true;
  }
  const std::wstring base = given.filename().wstring();
  // A name that ends in a separator has no last component to search for.
  if (base.empty()) return false;
  for (const std::wstring& folder : searchFolders()) {
    std::filesystem::path candidate;
    if (findFileNoCase(nativePath(folder), base, candidate) && isFile(candidate)) {
      found = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace Korb::Scene
