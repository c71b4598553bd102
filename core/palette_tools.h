#pragma once
// The module's palette tools in the host's tool table.

inline constexpr const wchar_t* kTextureEditorToolId = L"{D70EA7D2-0DF6-40EC-B401-65BE6A545F02}";

void registerPaletteTools();
