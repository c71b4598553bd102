/*
 * Builds one path from up to three parts. Each part is copied and normalized by itself, then
 * joined, and only the joined text is tested for a file URL and a trailing backslash.
 */
#include "render/render_file_path.h"

#include <algorithm>
#include <string_view>

#include "hostapi/win/text.h"

namespace {

constexpr std::wstring_view kFileUrl = L"file:///";

bool isUrl(std::wstring_view text) {
  return Korb::startsWithNoCase(text, kFileUrl) || Korb::startsWithNoCase(text, L"http:///") ||
         Korb::startsWithNoCase(text, L"https:///");
}

void useBackslashes(std::wstring& text) {
  std::replace(text.begin(), text.end(), L'/', L'\\');
}

std::wstring pathPart(const wchar_t* text) {
  std::wstring part = text != nullptr ? text : L"";
  if (!part.empty() && !isUrl(part)) useBackslashes(part);
  return part;
}

bool isDriveRoot(const std::wstring& path) {
  return path.size() == 3 && path.compare(1, 2, L":\\") == 0;
}

}  // namespace

std::wstring& buildFilePath(std::wstring& out, const wchar_t* folder, const wchar_t* name,
                            const wchar_t* extension) {
  const std::wstring folderPart = pathPart(folder);
  const std::wstring namePart = pathPart(name);
  const std::wstring extensionPart = pathPart(extension);
  std::wstring path = folderPart;
  // A separator is added only between two non-empty parts, so a name without a folder stays
  // relative: "C:\out", "plan" and "png" give "C:\out\plan.png".
  if (!folderPart.empty() && !namePart.empty() && folderPart.back() != L'\\') path += L'\\';
  path += namePart;
  if (!extensionPart.empty()) {
    if (extensionPart.front() != L'.') path += L'.';
    path += extensionPart;
  }
  if (Korb::startsWithNoCase(path, kFileUrl)) {
    path.erase(0, kFileUrl.size());
    useBackslashes(path);
  }
  if (!path.empty() && !isDriveRoot(path) && path.back() == L'\\') path.pop_back();
  // Written last, from copies, so the inputs may point into the old text of out.
  out = std::move(path);
  return out;
}
