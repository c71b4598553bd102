#include "host/db/gi_json.h"

#include <cmath>

#include "hostapi/win/text.h"

namespace Korb::Db {
namespace {

bool isIntegerIn(const NyDbJson& value, std::int64_t low, std::int64_t high) {
  return value.is_number_integer() && value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
}

bool isFiniteNumber(const NyDbJson& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

}  // namespace

NyDbJson mapperJson(const NyGiMapper& mapper) {
  NyDbJson transform = NyDbJson::array();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) transform.push_back(mapper.transform()(row, column));
  }
  return {{"projection", int(mapper.projection())},
          {"uTiling", int(mapper.uTiling())},
          {"vTiling", int(mapper.vTiling())},
          {"autoTransform", mapper.autoTransform()},
          {"transform", std::move(transform)}};
}

Korb::ErrorStatus readMapper(NyDbDwgFiler& filer, const char* key, const NyDbJson& json, NyGiMapper& mapper) {
  if (!json.is_object()) return filer.fail(key, L"a mapper object was expected");
  NyGiMapper read = mapper;
  if (json.contains("projection")) {
    if (!isIntegerIn(json["projection"], 1, 4))
      return filer.fail(key, L"a projection from 1 to 4 was expected");
    read.setProjection(NyGiMapper::Projection(json["projection"].get<int>()));
  }
  for (const char* tiling : {"uTiling", "vTiling"}) {
    if (!json.contains(tiling)) continue;
    if (!isIntegerIn(json[tiling], 0, 4)) return filer.fail(key, L"a tiling from 0 to 4 was expected");
    const auto value = NyGiMapper::Tiling(json[tiling].get<int>());
    std::string(tiling) == "uTiling" ? read.setUTiling(value) : read.setVTiling(value);
  }
  if (json.contains("autoTransform")) {
    if (!isIntegerIn(json["autoTransform"], 0, 0xFF))
      return filer.fail(key, L"auto-transform bits were expected");
    read.setAutoTransform(json["autoTransform"].get<int>());
  }
  if (json.contains("transform")) {
    const NyDbJson& t = json["transform"];
    if (!t.is_array() || t.size() != 16) return filer.fail(key, L"a transform of 16 numbers was expected");
    NyGeMatrix3d matrix;
    for (int i = 0; i < 16; ++i) {
      if (!isFiniteNumber(t[size_t(i)])) return filer.fail(key, L"a transform of 16 numbers was expected");
      matrix(i / 4, i % 4) = t[size_t(i)].get<double>();
    }
    read.setTransform(matrix);
  }
  mapper = read;
  return Korb::eOk;
}

NyDbJson materialColorJson(const NyGiMaterialColor& color) {
  NyDbJson json = {{"method", int(color.method())}, {"factor", color.factor()}};
  const NyCmEntityColor& c = color.color();
  if (c.isByColor()) {
    json["rgb"] = NyDbJson::array({c.red(), c.green(), c.blue()});
  } else {
    json["colorMethod"] = int(c.colorMethod());
  }
  return json;
}

Korb::ErrorStatus readMaterialColor(NyDbDwgFiler& filer, const char* key, const NyDbJson& json,
                                    NyGiMaterialColor& color) {
  if (!json.is_object()) return filer.fail(key, L"a colour object was expected");
  NyGiMaterialColor read = color;
  if (json.contains("method")) {
    if (!isIntegerIn(json["method"], 0, 1)) return filer.fail(key, L"a colour method of 0 or 1 was expected");
    read.setMethod(NyGiMaterialColor::Method(json["method"].get<int>()));
  }
  if (json.contains("factor")) {
    if (!isFiniteNumber(json["factor"]))
      return filer.fail(key, L"a number for the colour factor was expected");
    read.setFactor(json["factor"].get<double>());
  }
  if (json.contains("rgb")) {
    const NyDbJson& rgb = json["rgb"];
    if (!rgb.is_array() || rgb.size() != 3 || !isIntegerIn(rgb[0], 0, 255) || !isIntegerIn(rgb[1], 0, 255) ||
        !isIntegerIn(rgb[2], 0, 255)) {
      return filer.fail(key, L"red, green and blue from 0 to 255 were expected");
    }
    read.setColor(
        NyCmEntityColor(rgb[0].get<std::uint8_t>(), rgb[1].get<std::uint8_t>(), rgb[2].get<std::uint8_t>()));
  } else if (json.contains("colorMethod")) {
    if (!isIntegerIn(json["colorMethod"], 0, 255))
      return filer.fail(key, L"a colour method from 0 to 255 was expected");
    read.setColor(NyCmEntityColor());
  }
  color = read;
  return Korb::eOk;
}

NyDbJson materialMapJson(const NyGiMaterialMap& map) {
  return {{"source", int(map.source())},
          {"file", Korb::toUtf8(map.sourceFileName())},
          {"blend", map.blendFactor()},
          {"mapper", mapperJson(map.mapper())}};
}

Korb::ErrorStatus readMaterialMap(NyDbDwgFiler& filer, const char* key, const NyDbJson& json,
                                  NyGiMaterialMap& map) {
  if (!json.is_object()) return filer.fail(key, L"a map object was expected");
  NyGiMaterialMap read = map;
  if (json.contains("source")) {
    if (!isIntegerIn(json["source"], 0, 2)) return filer.fail(key, L"a map source from 0 to 2 was expected");
    read.setSource(NyGiMaterialMap::Source(json["source"].get<int>()));
  }
  if (json.contains("file")) {
    if (!json["file"].is_string()) return filer.fail(key, L"a file name was expected");
    read.setSourceFileName(Korb::fromUtf8(json["file"].get<std::string>()));
  }
  if (json.contains("blend")) {
    if (!isFiniteNumber(json["blend"])) return filer.fail(key, L"a number for the blend factor was expected");
    read.setBlendFactor(json["blend"].get<double>());
  }
  if (json.contains("mapper")) {
    NyGiMapper mapper = read.mapper();
    if (const Korb::ErrorStatus es = readMapper(filer, key, json["mapper"], mapper); es != Korb::eOk)
      return es;
    read.setMapper(mapper);
  }
  map = read;
  return Korb::eOk;
}

}  // namespace Korb::Db
