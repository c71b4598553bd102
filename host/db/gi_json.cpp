/*
 * Converts mappers, colours, variants and material maps to JSON and back for the drawing filer.
 * Each writer has a reader that checks types and ranges and reports a bad value through
 * filer.fail. The public readers fill a local copy and assign it at the end, so the caller's
 * object stays unchanged on failure. Material maps are the outermost form: they contain a mapper
 * and possibly a procedural texture, whose generic kind contains a variant that may nest tables.
 */
#include "host/db/gi_json.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "hostapi/win/text.h"

namespace Korb::Db {
namespace {

// Tests the JSON type before the value, so 3.0, which the library holds as a floating number, is
// refused where an integer is due.
bool isIntegerIn(const NyDbJson& value, std::int64_t low, std::int64_t high) {
  return value.is_number_integer() && value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
}

bool isFiniteNumber(const NyDbJson& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

}  // namespace

NyDbJson mapperJson(const NyGiMapper& mapper) {
  NyDbJson transform = NyDbJson::array();
  // Flattened row by row, so row 1, column 2 lands at index 6; readMapper undoes this with i / 4
  // and i % 4.
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) transform.push_back(mapper.transform()(row, column));
  }
  // Each element is a pair that begins with a string, which makes the JSON library build an object
  // and not an array.
  return {{"projection", int(mapper.projection())},
          {"uTiling", int(mapper.uTiling())},
          {"vTiling", int(mapper.vTiling())},
          {"autoTransform", mapper.autoTransform()},
          {"transform", std::move(transform)}};
}

Korb::ErrorStatus readMapper(NyDbDwgFiler& filer, const char* key, const NyDbJson& json, NyGiMapper& mapper) {
  if (!json.is_object()) return filer.fail(key, L"a mapper object was expected");
  // Starts from the caller's mapper, so a key absent from the JSON keeps its present value.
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
    // Wrapped in std::string because comparing two char pointers would compare addresses and not
    // the text.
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
    // All sixteen entries are tested one by one, and the matrix reaches the mapper when the last
    // has passed.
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
  // An explicit colour is filed as its three components; any other is filed by its method number.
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
  // When both keys are present rgb decides and colorMethod is not examined.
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

namespace {

// Procedural definitions nest; a drawing deeper than this is refused rather than read on.
constexpr int kMaxVariantDepth = 32;

// Picks one of three shapes: rgb with an optional pair of book and colour names, an index, or a
// method number. readCmColor looks for them in the same order.
NyDbJson cmColorJson(const NyCmColor& color) {
  if (color.isByColor()) {
    NyDbJson json = {{"rgb", NyDbJson::array({color.red(), color.green(), color.blue()})}};
    if (color.hasColorBookName())
      json["book"] = NyDbJson::array({Korb::toUtf8(color.bookName()), Korb::toUtf8(color.colorName())});
    return json;
  }
  if (color.isByACI()) return {{"index", color.colorIndex()}};
  return {{"colorMethod", int(color.colorMethod())}};
}

Korb::ErrorStatus readCmColor(NyDbDwgFiler& filer, const char* key, const NyDbJson& json, NyCmColor& color) {
  if (!json.is_object()) return filer.fail(key, L"a colour object was expected");
  if (json.contains("rgb")) {
    const NyDbJson& rgb = json["rgb"];
    if (!rgb.is_array() || rgb.size() != 3 || !isIntegerIn(rgb[0], 0, 255) || !isIntegerIn(rgb[1], 0, 255) ||
        !isIntegerIn(rgb[2], 0, 255)) {
      return filer.fail(key, L"red, green and blue from 0 to 255 were expected");
    }
    const auto r = rgb[0].get<std::uint8_t>(), g = rgb[1].get<std::uint8_t>(), b = rgb[2].get<std::uint8_t>();
    // A missing book yields null, which fails the array test. Missing and malformed names are
    // therefore handled alike: the colour is read as plain RGB and no error is raised.
    const NyDbJson book = json.value("book", NyDbJson());
    if (book.is_array() && book.size() == 2 && book[0].is_string() && book[1].is_string()) {
      color = NyCmColor::fromBook(Korb::fromUtf8(book[0].get<std::string>()),
                                  Korb::fromUtf8(book[1].get<std::string>()), r, g, b);
    } else {
      color = NyCmColor::fromRGB(r, g, b);
    }
    return Korb::eOk;
  }
  if (json.contains("index")) {
    if (!isIntegerIn(json["index"], 0, 257))
      return filer.fail(key, L"a colour index from 0 to 257 was expected");
    color = NyCmColor::fromIndex(json["index"].get<int>());
    return Korb::eOk;
  }
  // With none of the three keys the method defaults to kByLayer, which passes the range test and
  // ends as a default-constructed colour.
  const NyDbJson method = json.value("colorMethod", NyDbJson(int(NyCmEntityColor::kByLayer)));
  if (!isIntegerIn(method, 0, 255)) return filer.fail(key, L"a colour method from 0 to 255 was expected");
  color = method.get<int>() == NyCmEntityColor::kNone ? NyCmColor::none() : NyCmColor();
  return Korb::eOk;
}

// Null, booleans, strings and numbers map straight to variant types, and a bare number becomes a
// double. Integers, colours and tables come wrapped in an object with a single key, so {"int": 5}
// stays an integer where 5 would not. An object with a further key matches no branch and is
// refused.
Korb::ErrorStatus readVariantAt(NyDbDwgFiler& filer, const char* key, const NyDbJson& json,
                                NyGiVariant& value, int depth) {
  // The outermost value has depth 0, so a table at depth 32 is still read but an element inside it
  // is refused. This bounds the recursion on deeply nested input.
  if (depth > kMaxVariantDepth) return filer.fail(key, L"a definition nested too deep");
  if (json.is_null()) {
    value.reset();
  } else if (json.is_boolean()) {
    value.set(json.get<bool>());
  } else if (json.is_string()) {
    value.set(Korb::fromUtf8(json.get<std::string>()));
  } else if (json.is_number()) {
    if (!isFiniteNumber(json)) return filer.fail(key, L"a finite number was expected");
    value.set(json.get<double>());
  } else if (json.is_object() && json.size() == 1 && json.contains("int")) {
    if (!isIntegerIn(json["int"], INT32_MIN, INT32_MAX))
      return filer.fail(key, L"a 32-bit integer was expected");
    value.set(json["int"].get<std::int32_t>());
  } else if (json.is_object() && json.size() == 1 && json.contains("color")) {
    NyCmColor color;
    if (const Korb::ErrorStatus es = readCmColor(filer, key, json["color"], color); es != Korb::eOk)
      return es;
    value.set(color);
  } else if (json.is_object() && json.size() == 1 && json.contains("table") && json["table"].is_array()) {
    // Built apart from value, so a bad pair halfway through does not leave a partly filled table
    // there.
    NyGiVariant table(NyGiVariant::kTable);
    for (const NyDbJson& pair : json["table"]) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string())
        return filer.fail(key, L"a table of [key, value] pairs was expected");
      NyGiVariant element;
      if (const Korb::ErrorStatus es = readVariantAt(filer, key, pair[1], element, depth + 1);
          es != Korb::eOk)
        return es;
      table.setElem(Korb::fromUtf8(pair[0].get<std::string>()), element);
    }
    value = std::move(table);
  } else {
    return filer.fail(key, L"a definition value was expected");
  }
  return Korb::eOk;
}

// Tries each known texture class in turn. A texture of another class gives JSON null, and
// materialMapJson then leaves the procedural key out.
NyDbJson proceduralJson(const NyGiMaterialTexture& texture) {
  if (const auto* wood = NyGiWoodTexture::cast(&texture)) {
    return {{"kind", "wood"},
            {"color1", materialColorJson(wood->color1())},
            {"color2", materialColorJson(wood->color2())},
            {"radialNoise", wood->radialNoise()},
            {"axialNoise", wood->axialNoise()},
            {"grainThickness", wood->grainThickness()}};
  }
  if (const auto* marble = NyGiMarbleTexture::cast(&texture)) {
    return {{"kind", "marble"},
            {"stoneColor", materialColorJson(marble->stoneColor())},
            {"veinColor", materialColorJson(marble->veinColor())},
            {"veinSpacing", marble->veinSpacing()},
            {"veinWidth", marble->veinWidth()}};
  }
  if (const auto* generic = NyGiGenericTexture::cast(&texture))
    return {{"kind", "generic"}, {"definition", variantJson(generic->definition())}};
  return nullptr;
}

// Stores each number through the pointer paired with its name. A missing name leaves the target as
// the caller initialised it, and the message names the field because the filer key is the same for
// all of them.
Korb::ErrorStatus readNumbers(NyDbDwgFiler& filer, const NyDbJson& json,
                              std::initializer_list<std::pair<const char*, double*>> fields) {
  for (const auto& [name, field] : fields) {
    if (!json.contains(name)) continue;
    if (!isFiniteNumber(json[name]))
      return filer.fail("procedural", Korb::fromUtf8(name) + L": a number was expected");
    *field = json[name].get<double>();
  }
  return Korb::eOk;
}

Korb::ErrorStatus readColors(NyDbDwgFiler& filer, const NyDbJson& json,
                             std::initializer_list<std::pair<const char*, NyGiMaterialColor*>> fields) {
  for (const auto& [name, field] : fields) {
    if (!json.contains(name)) continue;
    if (const Korb::ErrorStatus es = readMaterialColor(filer, "procedural", json[name], *field);
        es != Korb::eOk)
      return es;
  }
  return Korb::eOk;
}

// Builds a new texture from locals and hands it to the map once every field has been read. Unlike
// the other readers it does not start from the existing texture: a missing number becomes 0 and a
// missing colour a default one.
Korb::ErrorStatus readProcedural(NyDbDwgFiler& filer, const NyDbJson& json, NyGiMaterialMap& map) {
  if (!json.is_object() || !json.contains("kind") || !json["kind"].is_string())
    return filer.fail("procedural", L"a texture with its kind was expected");
  const std::string kind = json["kind"].get<std::string>();
  if (kind == "wood") {
    NyGiMaterialColor color1, color2;
    double radial = 0, axial = 0, thickness = 0;
    if (Korb::ErrorStatus es = readColors(filer, json, {{"color1", &color1}, {"color2", &color2}});
        es != Korb::eOk)
      return es;
    if (Korb::ErrorStatus es = readNumbers(
            filer, json, {{"radialNoise", &radial}, {"axialNoise", &axial}, {"grainThickness", &thickness}});
        es != Korb::eOk)
      return es;
    NyGiWoodTexture wood;
    wood.setColor1(color1), wood.setColor2(color2);
    wood.setRadialNoise(radial), wood.setAxialNoise(axial), wood.setGrainThickness(thickness);
    // The texture is a local that ends with this branch while the map is used afterwards, so the
    // code depends on setTexture not holding on to the address.
    map.setTexture(&wood);
    return Korb::eOk;
  }
  if (kind == "marble") {
    NyGiMaterialColor stone, vein;
    double spacing = 0, width = 0;
    if (Korb::ErrorStatus es = readColors(filer, json, {{"stoneColor", &stone}, {"veinColor", &vein}});
        es != Korb::eOk)
      return es;
    if (Korb::ErrorStatus es = readNumbers(filer, json, {{"veinSpacing", &spacing}, {"veinWidth", &width}});
        es != Korb::eOk)
      return es;
    NyGiMarbleTexture marble;
    marble.setStoneColor(stone), marble.setVeinColor(vein);
    marble.setVeinSpacing(spacing), marble.setVeinWidth(width);
    map.setTexture(&marble);
    return Korb::eOk;
  }
  if (kind == "generic") {
    NyGiVariant definition;
    if (const Korb::ErrorStatus es =
            readVariant(filer, "procedural", json.value("definition", NyDbJson()), definition);
        es != Korb::eOk)
      return es;
    const NyGiGenericTexture generic(std::move(definition));
    map.setTexture(&generic);
    return Korb::eOk;
  }
  return filer.fail("procedural", L"a texture of kind wood, marble or generic was expected");
}

}  // namespace

NyDbJson variantJson(const NyGiVariant& value) {
  switch (value.type()) {
    case NyGiVariant::kBoolean:
      return value.asBoolean();
    case NyGiVariant::kInt:
      // Wrapped because a bare number is read back as a double.
      return {{"int", value.asInt()}};
    case NyGiVariant::kDouble:
      // A number the file cannot hold is kept as none.
      return std::isfinite(value.asDouble()) ? NyDbJson(value.asDouble()) : NyDbJson();
    case NyGiVariant::kColor:
      return {{"color", cmColorJson(value.asColor())}};
    case NyGiVariant::kString:
      return Korb::toUtf8(value.asString());
    // A table becomes an array of [key, value] pairs in index order, and each value goes through
    // this function again, so tables may hold tables.
    case NyGiVariant::kTable: {
      NyDbJson pairs = NyDbJson::array();
      for (int i = 0; i < value.getElemCount(); ++i) {
        const auto* element = value.elemAt(i);
        pairs.push_back(NyDbJson::array({Korb::toUtf8(element->first), variantJson(element->second)}));
      }
      return {{"table", std::move(pairs)}};
    }
    default:
      return nullptr;
  }
}

Korb::ErrorStatus readVariant(NyDbDwgFiler& filer, const char* key, const NyDbJson& json,
                              NyGiVariant& value) {
  // Reads at depth 0 into a fresh variant and moves it out on success, so value is replaced as a
  // whole or not at all.
  NyGiVariant read;
  if (const Korb::ErrorStatus es = readVariantAt(filer, key, json, read, 0); es != Korb::eOk) return es;
  value = std::move(read);
  return Korb::eOk;
}

NyDbJson materialMapJson(const NyGiMaterialMap& map) {
  NyDbJson json = {{"source", int(map.source())},
                   {"file", Korb::toUtf8(map.sourceFileName())},
                   {"blend", map.blendFactor()},
                   {"mapper", mapperJson(map.mapper())}};
  // A map without a texture has no procedural key; the reader then leaves the texture of its
  // target as it is.
  if (map.texture()) {
    if (NyDbJson procedural = proceduralJson(*map.texture()); !procedural.is_null())
      json["procedural"] = std::move(procedural);
  }
  return json;
}

Korb::ErrorStatus readMaterialMap(NyDbDwgFiler& filer, const char* key, const NyDbJson& json,
                                  NyGiMaterialMap& map) {
  if (!json.is_object()) return filer.fail(key, L"a map object was expected");
  // Works on a copy of the map, so an error in a late key such as the mapper also discards the
  // source, file and texture read before it.
  NyGiMaterialMap read = map;
  if (json.contains("source")) {
    if (!isIntegerIn(json["source"], 0, 2)) return filer.fail(key, L"a map source from 0 to 2 was expected");
    read.setSource(NyGiMaterialMap::Source(json["source"].get<int>()));
  }
  if (json.contains("file")) {
    if (!json["file"].is_string()) return filer.fail(key, L"a file name was expected");
    read.setSourceFileName(Korb::fromUtf8(json["file"].get<std::string>()));
  }
  if (json.contains("procedural")) {
    if (const Korb::ErrorStatus es = readProcedural(filer, json["procedural"], read); es != Korb::eOk)
      return es;
  }
  if (json.contains("blend")) {
    if (!isFiniteNumber(json["blend"])) return filer.fail(key, L"a number for the blend factor was expected");
    read.setBlendFactor(json["blend"].get<double>());
  }
  if (json.contains("mapper")) {
    // Begins with the map's present mapper, so a mapper object with a few keys changes those and
    // keeps the rest.
    NyGiMapper mapper = read.mapper();
    if (const Korb::ErrorStatus es = readMapper(filer, key, json["mapper"], mapper); es != Korb::eOk)
      return es;
    read.setMapper(mapper);
  }
  map = read;
  return Korb::eOk;
}

}  // namespace Korb::Db
