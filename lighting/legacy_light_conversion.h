#pragma once
// Conversion of the legacy renderer's lights, offered when a drawing that has them is loaded.

// The LISP function "auto_ConvertOldLights" (code 201); its arguments are ignored and it returns nil.
inline constexpr int kConvertOldLightsFunctionCode = 201;
inline constexpr const wchar_t* kConvertOldLightsFunction = L"auto_ConvertOldLights";
int auto_ConvertOldLights();

// Makes sure the legacy render services are there: 0, or 25 when their entry point cannot be found.
int loadRenderServices();
// Loads the legacy render module once while the module is loaded.
bool ensureRenderModuleLoaded();
// Converts the drawing's legacy lights and answers how many were converted.
int ConvertOldLights();
