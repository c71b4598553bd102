#pragma once
// The name under which a rendered image is written.
#include <string>

// The extension of a host path with its dot ("C:\\a\\b.png" gives ".png"), empty when the file
// name has none.
std::wstring fileExtension(const std::wstring& hostPath);
// The name that is written: a file name without extension is saved as PNG; a path ending in a
// separator stays as it is.
std::wstring imageFileName(const std::wstring& hostPath);
