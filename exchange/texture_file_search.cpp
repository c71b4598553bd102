// Where the importer looks for a procedural texture's image file: as named, in the drawing's folder,
// in the material library's texture folder and in the folders of QELMAPS.
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "exchange/material_xml_importer.h"
#include "hostapi/ed/environment.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/win/file_system.h"

namespace {

// Candidates no longer than the platform's path limit; a longer one is skipped, never cut.
constexpr std::size_t kMaxPathCharacters = 259;
// The most an environment setting can hold.
constexpr std::size_t kMaxEnvironmentCharacters = 32767;

// A file or a folder.
bool pathExists(const std::wstring& path) {
  if (path.empty() || path.size() > kMaxPathCharacters) return false;
  std::error_code error;
  return std::filesystem::exists(Korb::nativePath(path), error);
}

// The folder and the name with one separator between them.
std::wstring pathAppend(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty()) return name;
  std::wstring joined = folder;
  const bool folderEnds = joined.back() == L'\\' || joined.back() == L'/';
  const bool nameStarts = !name.empty() && (name.front() == L'\\' || name.front() == L'/');
  if (folderEnds && nameStarts) joined.pop_back();
  if (!folderEnds && !nameStarts) joined += L'\\';
  return joined + name;
}

std::vector<std::wstring> searchFolders(const std::wstring& list) {
  std::vector<std::wstring> folders;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(L';', start), list.size());
    if (end > start) folders.push_back(list.substr(start, end - start));  // an empty field is no folder
    start = end + 1;
  }
  return folders;
}

std::wstring drawingFolder() {
  NyVariableValue value;
  if (nyedGetVarValue(L"VDRPREFIX", value) != 5100) return {};
  const auto* text = std::get_if<std::wstring>(&value);
  return text ? *text : std::wstring();
}

std::wstring environmentSetting(const wchar_t* name) {
  std::wstring buffer(kMaxEnvironmentCharacters + 1, L'\0');
  if (nyedGetEnv(name, buffer.data(), buffer.size()) != 5100) return {};
  buffer.resize(std::wcslen(buffer.c_str()));
  return buffer;
}

// The system material library's texture folder: the library file's drive, folder and name (its
// extension dropped) followed by ".kvf\1\Mats\"; empty when the profile names no library.
std::wstring libraryTextureFolder() {
  std::wstring library;
  if (!nydbGetSystemMatInstallPath(library)) return {};
  const std::size_t separator = library.find_last_of(L"\\/");
  std::size_t nameStart = separator == std::wstring::npos ? 0 : separator + 1;
  if (separator == std::wstring::npos && library.size() > 1 && library[1] == L':') nameStart = 2;
  const std::size_t dot = library.rfind(L'.');
  if (dot != std::wstring::npos && dot >= nameStart) library.resize(dot);
  return library + L".kvf\\1\\Mats\\";
}

}  // namespace

HRESULT CMaterialXmlImporter::ResolveTextureFilePath(std::wstring& path) {
  if (pathExists(path)) return S_OK;
  std::vector<std::wstring> candidates;
  if (const std::wstring folder = drawingFolder(); !folder.empty())
    candidates.push_back(pathAppend(folder, path));
  // The library's folder is joined to the path as it stands, with no separator added.
  if (const std::wstring folder = libraryTextureFolder(); !folder.empty())
    candidates.push_back(folder + path);
  for (const std::wstring& folder : searchFolders(environmentSetting(L"QELMAPS")))
    candidates.push_back(pathAppend(folder, path));
  for (const std::wstring& candidate : candidates) {
    if (pathExists(candidate)) {
      path = candidate;
      return S_OK;
    }
  }
  return E_FAIL;
}
