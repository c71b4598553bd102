#pragma once
// Conversion of the legacy renderer's lights into drawing lights, offered when a drawing that has
// them is loaded, by CONVERTOLDLIGHTS and by the exported functions.
class NyDbLight;
struct LegacyLightRecord;

// The LISP function "auto_ConvertOldLights" (code 201); its arguments are ignored and it returns nil.
inline constexpr int kConvertOldLightsFunctionCode = 201;
inline constexpr const wchar_t* kConvertOldLightsFunction = L"auto_ConvertOldLights";
int auto_ConvertOldLights();

// Makes the legacy render module and its entry point available, once for the life of the module.
bool ensureRenderModuleLoaded();
// Converts the drawing's legacy lights and answers how many were converted.
int ConvertOldLights();
// Fills the new light from the reply of a get-light request; nothing happens without a light.
void ConvertOldLight(const LegacyLightRecord& record, NyDbLight* light);
