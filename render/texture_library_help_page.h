#pragma once
// The web page that tells how to get the maker's medium image library.
#include <string>

// The host environment setting that names the page in place of the default.
inline constexpr const wchar_t* kTextureLibraryHelpSetting = L"MediumImageLibraryHelp";
inline constexpr const wchar_t* kDefaultTextureLibraryHelpPage =
    L"https://help.torvelin.example/medium-image-library";

// The page's address: the setting when it holds a web address (http or https, without blanks or
// control characters), else the default. Anything else in the setting is not used, since the address
// goes to the shell, which would also open files and run programs.
std::wstring textureLibraryHelpPage();

// Opens the page in the user's default browser.
void openTextureLibraryHelpPage();
