#pragma once
// The command-line choice of a render preset: a keyword for each predefined preset, or "cuStom"
// and the name of one of the drawing's own presets.
#include <string>

// The preset name of a keyword the prompt offers ("Low", "Medium", "High", "Coffee-Break",
// "lUnch", "Overnight", compared exactly); any other text is returned as it is.
std::wstring presetKeywordToName(const std::wstring& text);

// Asks for a preset of the current document: 0 with the name chosen (Enter takes the preset the
// prompt offers, the active one; an empty name when the custom presets cannot be listed), 180 when
// the prompt was cancelled.
int promptRenderPreset(std::wstring& name);
