#pragma once
// The check before a render with user interface allowed that the maker's texture library is
// installed, offering to download or install it.

// True when the render must not start (the user chose to quit the host for the installation).
bool checkTextureLibrary();
