#pragma once
// The check before a render whose image is to be saved.
#include <string>

// Makes sure the image can be saved under the name: asks before an existing file would be
// replaced (the file is replaced only when the new image is saved) and tells the user when the
// name cannot be written. The name is checked as it is written: without extension, as PNG.
bool checkOutputFileWritable(const std::wstring& saveFileName);

// Makes sure the name, and the temporary name its image is first written under, are not longer than
// the file system takes, so that a render is not wasted on a name that cannot be saved; tells the
// user when they are.
bool checkOutputFileNameLength(const std::wstring& saveFileName);
