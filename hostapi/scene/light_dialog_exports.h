#pragma once
// The light dialogs the module exports for the host's other parts, as the dynamic linker finds them
// under the module's service "Dovrane_Service". Each answers 1 when confirmed and 2 otherwise.
#include "hostapi/db/object_id.h"

struct INyCmColorObject;

// The lamp colour: `mode` 0 a temperature (`kelvin`), 1 a preset (`preset`, 14 the custom colour,
// given as red in the low byte, then green, then blue); `filter` the filter colour, in and out.
using PopupLampColorDlgFunction = int (*)(INyCmColorObject* filter, int* mode, double* kelvin, int* preset,
                                          unsigned long customColour);
// The lamp intensity of a light: its scale factor, method (0 candela, 1 lumen, 2 lux), intensity and
// the distance of the illuminance in drawing units, in and out.
using PopupLampIntensityDlgFunction = int (*)(NyDbObjectId light, double* scale, int* method,
                                              double* intensity, double* distance);

inline constexpr const wchar_t* kLightDialogService = L"Dovrane_Service";
