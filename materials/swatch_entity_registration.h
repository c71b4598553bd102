#pragma once
// The swatch entity class and its property-palette protocol extension.

inline constexpr const wchar_t* kSwatchEntityClass = L"CNyDbMtlSwatchGeometry";
inline constexpr const wchar_t* kSwatchCustomizationClass = L"NyDbMtlSwatchGeometryCustomizationPE";

// Registers both classes, rebuilds the host's class hierarchy and attaches the protocol extension.
void registerSwatchEntityClasses();
// Detaches and deletes the protocol extension, then deletes both classes.
void unregisterSwatchEntityClasses();
