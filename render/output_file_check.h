#pragma once
// The check before a render whose image is to be saved.
#include <string>

// Makes sure the image can be saved under the name: asks before an existing file would be
// replaced (the file is replaced only when the new image is saved) and tells the user when the
// name cannot be written. The name is checked as it is written: without extension, as PNG.
bool checkOutputFileWritable(const std::wstring& saveFileName);
