#pragma once
// Joins a folder, a file name and an extension into one path with backslashes.
#include <string>

// Null parts count as empty. Parts that are not URLs ("file:///", "http:///", "https:///") get
// backslashes for slashes; a "file:///" result becomes a plain path; one trailing backslash goes,
// except from a drive root such as "C:\". Answers `out`.
std::wstring& buildFilePath(std::wstring& out, const wchar_t* folder, const wchar_t* name,
                            const wchar_t* extension);
