#include "render/image_file_name.h"

std::wstring fileExtension(const std::wstring& hostPath) {
  const std::size_t nameStart = hostPath.find_last_of(L"\\/:");
  const std::size_t dot = hostPath.rfind(L'.');
  if (dot == std::wstring::npos || (nameStart != std::wstring::npos && dot < nameStart)) {
    return {};
  }
  return hostPath.substr(dot);
}

std::wstring imageFileName(const std::wstring& hostPath) {
  // A path that ends in a separator names a folder, not a file to be given an extension.
  const bool namesFolder = hostPath.empty() || hostPath.back() == L'\\' || hostPath.back() == L'/';
  return fileExtension(hostPath).empty() && !namesFolder ? hostPath + L".png" : hostPath;
}
