#pragma once
// The text of a string resource of the module's resource library, for every user-visible text.
#include <string>

// Loads the string of the given id from the application object's resource library; when the library
// cannot be loaded, the text says so with the library's file name.
std::wstring resourceString(unsigned id);
