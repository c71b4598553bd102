#pragma once
// Mappers, material colours and material maps as the drawing file keeps them, and back. Readers
// report a value of the wrong kind through the filer under the key they are given.
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/gi_material.h"

namespace Korb::Db {

// {"projection": 1, "uTiling": 1, "vTiling": 1, "autoTransform": 1, "transform": [16 numbers, by rows]}
NyDbJson mapperJson(const NyGiMapper& mapper);
Korb::ErrorStatus readMapper(NyDbDwgFiler& filer, const char* key, const NyDbJson& json, NyGiMapper& mapper);

// {"method": 1, "factor": 1.0, "rgb": [r, g, b]}; a colour that is no true colour has "colorMethod".
NyDbJson materialColorJson(const NyGiMaterialColor& color);
Korb::ErrorStatus readMaterialColor(NyDbDwgFiler& filer, const char* key, const NyDbJson& json,
                                    NyGiMaterialColor& color);

// A variant: null (nothing), true/false, {"int": n}, a number (a double), {"color": {"rgb": [r, g, b]} or
// {"index": n} or {"colorMethod": m}}, a string, {"table": [[key, value], ...]} in key order.
NyDbJson variantJson(const NyGiVariant& value);
Korb::ErrorStatus readVariant(NyDbDwgFiler& filer, const char* key, const NyDbJson& json, NyGiVariant& value);

// {"source": 1, "file": "oak.png", "blend": 1.0, "mapper": {...}}, and for a procedural texture
// "procedural": {"kind": "wood" | "marble" | "generic", its values}.
NyDbJson materialMapJson(const NyGiMaterialMap& map);
Korb::ErrorStatus readMaterialMap(NyDbDwgFiler& filer, const char* key, const NyDbJson& json,
                                  NyGiMaterialMap& map);

}  // namespace Korb::Db
