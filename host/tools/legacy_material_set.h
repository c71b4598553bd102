/*
 * Supplies a table of material recipes and the routine that turns one recipe into a drawing
 * material. Small builders make the procedural textures and image placements the table uses, and
 * the other two generic textures borrow parts of the plain checker's definition. A caller picks a
 * recipe from legacyMaterialSet and passes it with an open material to fillLegacyMaterial, which
 * sets the plain properties first, then lays the maps over them, then writes the extended data and
 * last the library asset. The table is built once and shared, so its textures live as long as it
 * does.
 */
#pragma once
// The legacy material set: drawing materials whose values span what the legacy material XML carries
// (colours by object and by colour, luminance modes, scales, units, template names, flags, library
// asset data in one or two parts, image maps with their mappers, the host's wood and marble, the
// channel kind). Tests, fuzz seeds, the benchmark and the examples make their materials here.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/tools/sample_library.h"
#include "hostapi/db/material.h"
#include "hostapi/db/material_assets.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/mtl/asset_instance.h"

namespace Korb::Examples {

// A textured channel: 1 diffuse, 2 opacity, 3 bump, 4 reflection; an image file, or the procedural
// texture given.
struct LegacyMapRecipe {
  int channel;
  // Read only when `procedural` is null; the rows with a procedural texture leave it empty.
  const wchar_t* fileName;
  double blendFactor;
  NyGiMapper mapper;
  // Shared ownership keeps the texture alive as long as the recipe, since fillLegacyMaterial hands
  // the map a raw pointer. Null, the default, selects the image file.
  std::shared_ptr<const NyGiMaterialTexture> procedural = nullptr;
};

// The two browns are fixed; the noises and the grain thickness come from the caller, so a row can
// vary the grain without a builder of its own.
inline std::shared_ptr<const NyGiMaterialTexture> legacyWood(double axialNoise, double radialNoise,
                                                             double thickness) {
  auto wood = std::make_shared<NyGiWoodTexture>();
  wood->setColor1(NyGiMaterialColor(NyCmEntityColor(196, 140, 82)));
  wood->setColor2(NyGiMaterialColor(NyCmEntityColor(110, 66, 30)));
  wood->setAxialNoise(axialNoise);
  wood->setRadialNoise(radialNoise);
  wood->setGrainThickness(thickness);
  return wood;
}

// A checker of a colour and a noise, laid in U and V by a box mapper.
inline std::shared_ptr<const NyGiMaterialTexture> legacyChecker() {
  // Gives the table that a Map1 or Map2 entry holds: a colour, to which the caller may add a
  // SubTexture before storing it.
  const auto colour = [](std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    NyGiVariant map(NyGiVariant::kTable);
    map.setElem(L"Color", NyGiVariant(NyCmColor::fromRGB(red, green, blue)));
    return map;
  };
  // Writes a box mapper as nested tables. A solid texture is scaled along x, y and z; otherwise z
  // goes back to 1, so mapper(0.25, false) has the diagonal 0.25, 0.25, 1 and the squares are
  // scaled in the plane alone.
  const auto mapper = [](double scale, bool solid) {
    NyGeMatrix3d m = NyGeMatrix3d::scaling(scale);
    if (!solid) m(2, 2) = 1;
    NyGiVariant variant(NyGiVariant::kTable);
    // Runs parallel to `names` below: entry i here is the value for name i, so both lists must
    // keep the same order and the loop's length of four.
    const std::int32_t settings[] = {NyGiMapper::kBox, NyGiMapper::kTile, NyGiMapper::kTile,
                                     NyGiMapper::kNone};
    const wchar_t* names[] = {L"Projection", L"UTiling", L"VTiling", L"AutoTransform"};
    for (int i = 0; i < 4; ++i) variant.setElem(names[i], NyGiVariant(settings[i]));
    // The matrix is flattened into sixteen named entries, Row0Col0 to Row3Col3, with the row
    // first; swapping the two indices would store the transpose.
    NyGiVariant transform(NyGiVariant::kTable);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c)
        transform.setElem(L"Row" + std::to_wstring(r) + L"Col" + std::to_wstring(c), NyGiVariant(m(r, c)));
    }
    variant.setElem(L"Transform", transform);
    return variant;
  };
  NyGiVariant noise(NyGiVariant::kTable);
  noise.setElem(L"Shader", NyGiVariant(L"Noise"));
  // The cast fixes the variant's type as a 32-bit integer, where the sizes and thresholds around
  // it go in as doubles.
  noise.setElem(L"NoiseType", NyGiVariant(std::int32_t(1)));
  noise.setElem(L"Size", NyGiVariant(0.5));
  noise.setElem(L"ThresholdLow", NyGiVariant(0.25));
  noise.setElem(L"ThresholdHigh", NyGiVariant(0.75));
  noise.setElem(L"Levels", NyGiVariant(2.0));
  noise.setElem(L"Phase", NyGiVariant(0.0));
  // The noise has a mapper of its own, scaled by 2 in depth as well, independent of the 0.25 that
  // lays the squares.
  noise.setElem(L"Mapper", mapper(2, true));
  noise.setElem(L"Map1", colour(90, 60, 40));
  noise.setElem(L"Map2", colour(200, 170, 130));
  NyGiVariant map1 = colour(240, 236, 228);
  // The noise nests under the first square's colour, giving the path Map1, SubTexture, then the
  // noise's own Map1 and Map2. It is added before `map1` goes into the checker, so the checker
  // receives the finished entry.
  map1.setElem(L"SubTexture", noise);
  NyGiVariant checker(NyGiVariant::kTable);
  checker.setElem(L"Shader", NyGiVariant(L"Checker"));
  checker.setElem(L"soften", NyGiVariant(0.125));
  checker.setElem(L"Mapper", mapper(0.25, false));
  checker.setElem(L"Map1", map1);
  checker.setElem(L"Map2", colour(30, 30, 34));
  return std::make_shared<NyGiGenericTexture>(checker);
}

// A checker whose squares hold a noise and an image, laid by a box mapper.
inline std::shared_ptr<const NyGiMaterialTexture> legacyCheckerOfNoiseAndImage() {
  // Held in a local because `base` below refers to the definition of this texture; without an
  // owner the texture would be gone before its entries are read. The cast needs no null check, as
  // legacyChecker makes a generic texture.
  const auto plain = legacyChecker();
  const NyGiVariant& base = NyGiGenericTexture::cast(plain.get())->definition();
  // A copy to edit: the noise in Map1 and the mapper carry over from the plain checker, and the
  // changes below do not touch its definition.
  NyGiVariant checker = base;
  NyGiVariant image(NyGiVariant::kTable);
  image.setElem(L"Shader", NyGiVariant(L"Image"));
  image.setElem(L"FileName", NyGiVariant(L"korb_tiles.png"));
  // Sharing the checker's mapper gives the image the same scale of 0.25 and the same tiling as the
  // squares that hold it.
  image.setElem(L"Mapper", *base.getElem(L"Mapper"));
  // Copied so that the dark colour (30, 30, 34) stays in the entry beside the image added to it.
  NyGiVariant map2 = *base.getElem(L"Map2");
  map2.setElem(L"SubTexture", image);
  checker.setElem(L"Map2", map2);
  // Replaces the 0.125 taken over from the plain checker, so this variant carries a different
  // soften value.
  checker.setElem(L"soften", NyGiVariant(0.0));
  return std::make_shared<NyGiGenericTexture>(checker);
}

// A gradient ramp of three nodes from dark through light to dark, for a bump of ridges.
inline std::shared_ptr<const NyGiMaterialTexture> legacyRamp() {
  // Makes one stop of the ramp: its name, its place from 0 to 1, how it blends, and a grey used
  // for red, green and blue alike.
  const auto node = [](const wchar_t* name, double position, std::int32_t interpolation, std::uint8_t grey) {
    NyGiVariant n(NyGiVariant::kTable);
    n.setElem(L"Name", NyGiVariant(name));
    n.setElem(L"Color", NyGiVariant(NyCmColor::fromRGB(grey, grey, grey)));
    n.setElem(L"Position", NyGiVariant(position));
    n.setElem(L"InterpType", NyGiVariant(interpolation));
    return n;
  };
  NyGiVariant ramp(NyGiVariant::kTable);
  ramp.setElem(L"Shader", NyGiVariant(L"GradientRamp"));
  ramp.setElem(L"Type", NyGiVariant(std::int32_t(0)));
  ramp.setElem(L"InterpType", NyGiVariant(std::int32_t(1)));
  ramp.setElem(L"NoiseType", NyGiVariant(std::int32_t(1)));
  // Gathered as pairs so that the loop stores each of them as a double; the integer settings above
  // are written one by one to keep their type.
  const std::pair<const wchar_t*, double> noise[] = {{L"Amount", 0.25},
                                                     {L"Size", 2.0},
                                                     {L"Phase", 0.5},
                                                     {L"NoiseLevels", 3.0},
                                                     {L"NoiseThresholdLow", 0.0},
                                                     {L"NoiseThresholdHigh", 1.0},
                                                     {L"NoiseThresholdSmooth", 0.0}};
  for (const auto& [key, value] : noise) ramp.setElem(key, NyGiVariant(value));
  NyGiVariant colour(NyGiVariant::kTable);
  colour.setElem(L"Color", NyGiVariant(NyCmColor::fromRGB(255, 255, 255)));
  ramp.setElem(L"Map1", colour);
  // Borrows the plain checker's mapper. The temporary texture lives to the end of this statement,
  // which covers both the lookup and the store; keeping the pointer from getElem for a later
  // statement would leave it dangling.
  ramp.setElem(L"Mapper", *NyGiGenericTexture::cast(legacyChecker().get())->definition().getElem(L"Mapper"));
  // The stops go in under numbered keys from 1, in rising position: grey 40 at 0, 230 at 0.5 and
  // 40 at 1, so the ridge peaks midway and both ends match where the pattern repeats.
  ramp.setElem(L"Flag1", node(L"low", 0.0, 1, 40));
  ramp.setElem(L"Flag2", node(L"ridge", 0.5, 1, 230));
  ramp.setElem(L"Flag3", node(L"high", 1.0, 1, 40));
  return std::make_shared<NyGiGenericTexture>(ramp);
}

// As with the wood, the colours are fixed, a pale stone with blue-grey veins, and the caller sets
// only the spacing and width of the veins.
inline std::shared_ptr<const NyGiMaterialTexture> legacyMarble(double spacing, double width) {
  auto marble = std::make_shared<NyGiMarbleTexture>();
  marble->setStoneColor(NyGiMaterialColor(NyCmEntityColor(236, 232, 224)));
  marble->setVeinColor(NyGiMaterialColor(NyCmEntityColor(64, 72, 88)));
  marble->setVeinSpacing(spacing);
  marble->setVeinWidth(width);
  return marble;
}

// The placement the legacy form carries: scales, then offsets, then a turn about the z axis.
inline NyGiMapper legacyMapper(double uScale, double vScale, double uOffset, double vOffset, double angle,
                               NyGiMapper::Tiling uTiling, NyGiMapper::Tiling vTiling, int autoTransform) {
  // Both must start as identity matrices, since only the entries that differ are written: z stays
  // unscaled and the turn leaves it alone.
  NyGeMatrix3d scale, turn;
  scale(0, 0) = uScale;
  scale(1, 1) = vScale;
  // The angle is in radians. The textured brick's bump passes 0.5235987755982988, a turn of 30
  // degrees, which gives a cosine of about 0.866 and a sine of 0.5.
  turn(0, 0) = std::cos(angle);
  turn(0, 1) = -std::sin(angle);
  turn(1, 0) = std::sin(angle);
  turn(1, 1) = std::cos(angle);
  // The factors do not commute, so their order is part of the stored placement. With a scale of
  // 1/32 and an offset of 0.25, as on the textured brick, swapping the first two would change the
  // shift by a factor of 32.
  const NyGeMatrix3d placed = scale * NyGeMatrix3d::translation(NyGeVector3d(uOffset, vOffset, 0)) * turn;
  return NyGiMapper(NyGiMapper::kBox, placed, uTiling, vTiling, autoTransform);
}

// The table fills this struct by position, so a field added, removed or moved here must be changed
// in each row as well. Fields with a default belong at the end, where rows may leave them out.
struct LegacyMaterialRecipe {
  const wchar_t* name;
  const wchar_t* description;
  NyCmEntityColor diffuse;
  // Chooses between inheriting the colour and overriding it; `diffuse` is handed over in both
  // cases.
  bool diffuseByObject;
  double gloss;
  double opacity;
  double translucence;
  double refraction;
  int luminanceMode;
  double luminance;  // luminance mode 1; else the self-illumination below
  double selfIllumination;
  bool twoSided;
  double scales[4];  // colour bleed, indirect bump, reflectance, transmittance (percent)
  double reflectivity;
  int illuminationModel;
  // Extended data: item 2, the unit code, the template name, the flags.
  short legacyRoot;
  // Follows `legacyRoot` in the extended data as a 16-bit item.
  short unitCode;
  const wchar_t* templateName;
  // Stored under group code 1071, the 32-bit integer of extended data, unlike the 16-bit items
  // before it.
  std::int32_t flags;
  const wchar_t* sampleAsset;  // id in the sample library, or null
  // Second part of the asset data. Empty means one part, and without a `sampleAsset` it is not
  // read.
  std::vector<unsigned char> assetExtra;
  // Applied in order, so if two entries named the same channel the later one would replace the
  // earlier.
  std::vector<LegacyMapRecipe> maps;
  // Independent of `maps`: the textured brick carries a bump map on channel 3 yet clears kUseBump,
  // so its map is stored with the channel switched off.
  int channelFlags = NyDbMaterial::kUseAll;
  int mode = 0;  // 0 the luminance kind, 1 the channel kind
};

// The rows vary the combinations as well as the values: Lamp Shade uses luminance mode 1 with
// 1500, while Self-lit Panel stays in mode 0 with a self-illumination of 0.25. Some texts hold a
// line break, quotes, angle brackets or an accented letter, which a writer of XML has to escape or
// encode.
inline const std::vector<LegacyMaterialRecipe>& legacyMaterialSet() {
  // A function-local static is built on the first call, once even if threads race for it, and the
  // reference returned stays valid until the program's static objects are destroyed.
  static const std::vector<LegacyMaterialRecipe> set = {
      {L"Brick",
       L"Red brick in running bond",
       NyCmEntityColor(178, 34, 34),
       false,
       0.2,
       1.0,
       0.0,
       1.0,
       0,
       0,
       0,
       true,
       {100, 100, 100, 100},
       1.0,
       0,
       3,
       1,
       L"Masonry",
       0,
       L"KORB-BRICK-RED",
       {},
       {}},
      {L"Plaster",
       L"",
       NyCmEntityColor(230, 224, 214),
       false,
       0.05,
       1.0,
       0.0,
       1.0,
       0,
       0,
       0,
       true,
       {100, 100, 100, 100},
       0.9,
       0,
       3,
       0,
       L"",
       0,
       L"KORB-PLASTER-WHITE",
       {0x7B, 0x7D},
       {}},
      {L"Glass - Light Blue",
       L"Window glass\nwith a tint",
       NyCmEntityColor(150, 190, 230),
       false,
       0.9,
       0.3,
       0.25,
       1.52,
       0,
       0,
       0,
       false,
       {80, 120, 95, 150},
       0.5,
       1,
       1,
       4,
       L"Glass",
       2,
       L"KORB-GLASS-BLUE",
       {},
       {}},
      {L"Lamp Shade",
       L"A glowing shade",
       NyCmEntityColor(255, 244, 200),
       true,
       0.5,
       0.8,
       0.6,
       1.0,
       1,
       1500,
       0,
       true,
       {100, 50, 100, 100},
       1.0,
       0,
       2,
       2,
       L"Fabric",
       7,
       nullptr,
       {},
       {}},
      {L"Self-lit Panel",
       L"",
       NyCmEntityColor(0, 0, 0),
       false,
       0.456,
       1.0,
       0.0,
       2.42,
       0,
       0,
       0.25,
       false,
       {100, 100, 100, 100},
       0.25,
       0,
       1,
       10,
       L"",
       1,
       nullptr,
       {},
       {}},
      {L"Steel \u00c9cru",
       L"<quoted> & \"escaped\"",
       NyCmEntityColor(255, 255, 255),
       false,
       1.0,
       1.0,
       1.0,
       10.0,
       0,
       0,
       1.0,
       true,
       {0, 0, 0, 0},
       0.75,
       0,
       3,
       19,
       L"Metal",
       4,
       nullptr,
       {},
       {}},
      // Textured: image maps on the four channels, with offsets, scales, turns and tilings, in the
      // drawing's units (inches), in millimetres, and following the object.
      {L"Brick Wall - Textured",
       L"Brick with a bump",
       NyCmEntityColor(178, 34, 34),
       false,
       0.2,
       1.0,
       0.0,
       1.0,
       0,
       0,
       0,
       true,
       {100, 100, 100, 100},
       1.0,
       0,
       3,
       1,
       L"Masonry",
       0,
       nullptr,
       {},
       {{1, L"korb_brick.png", 0.75,
         legacyMapper(1.0 / 32, 1.0 / 16, 0.25, -0.5, 0.0, NyGiMapper::kTile, NyGiMapper::kTile,
                      NyGiMapper::kNone)},
        {3, L"korb_brick.png", 0.3,
         legacyMapper(2.0, 0.5, 0.0, 0.0, 0.5235987755982988, NyGiMapper::kTile, NyGiMapper::kCrop,
                      NyGiMapper::kNone)}},
       NyDbMaterial::kUseAll & ~NyDbMaterial::kUseBump},
      {L"Tiles - Metric",
       L"Tiles measured in millimetres",
       NyCmEntityColor(200, 120, 80),
       false,
       0.4,
       0.9,
       0.0,
       1.0,
       0,
       0,
       0,
       true,
       {100, 100, 100, 100},
       1.0,
       0,
       3,
       4,
       L"",
       0,
       nullptr,
       {},
       {{1, L"C:\\Textures\\korb_tiles.png", 1.0,
         legacyMapper(0.0016, 0.0016, 1.5, 2.5, 4.0, NyGiMapper::kMirror, NyGiMapper::kMirror,
                      NyGiMapper::kNone)},
        {2, L"korb_tiles.png", 0.4,
         legacyMapper(1.0, 1.0, 0.0, 0.0, 0.0, NyGiMapper::kCrop, NyGiMapper::kCrop, NyGiMapper::kNone)},
        {4, L"korb_globe.png", 0.25,
         legacyMapper(3.0, 3.0, -0.125, 0.0, 2.0, NyGiMapper::kTile, NyGiMapper::kMirror,
                      NyGiMapper::kNone)}}},
      {L"Oak - Following the Object",
       L"",
       NyCmEntityColor(150, 110, 60),
       false,
       0.3,
       1.0,
       0.0,
       1.0,
       0,
       0,
       0,
       true,
       {100, 100, 100, 100},
       1.0,
       1,
       3,
       4,
       L"Wood",
       0,
       nullptr,
       {},
       {{1, L"korb_planks.png", 1.0,
         legacyMapper(0.5, 0.25, 0.0, 0.0, 0.0, NyGiMapper::kTile, NyGiMapper::kTile, NyGiMapper::kObject)}}},
      // The host's own wood and marble beside image maps; their mapper does not travel.
      {L"Oak - Native Wood",
       L"Planks, a bump and wood grain",
       NyCmEntityColor(170, 120, 70),
       false,
       0.3,
       1.0,
       0.0,
       1.0,
       0,
       0,
       0,
       true,
       {100, 100, 100, 100},
       1.0,
       0,
       3,
       1,
       L"Wood",
       0,
       nullptr,
       {},
       {{1, L"korb_planks.png", 0.9,
         legacyMapper(1.0 / 32, 1.0 / 32, 0.0, 0.0, 0.0, NyGiMapper::kTile, NyGiMapper::kTile,
                      NyGiMapper::kNone)},
        {3, L"korb_brick.png", 0.55,
         legacyMapper(0.25, 0.25, 0.0, 0.0, 0.0, NyGiMapper::kTile, NyGiMapper::kTile, NyGiMapper::kNone)},
        {4, L"", 0.5, NyGiMapper(), legacyWood(0.5, 0.25, 0.125)}}},
      {L"Marble - Native",
       L"",
       NyCmEntityColor(230, 228, 220),
       false,
       0.7,
       1.0,
       0.0,
       1.0,
       0,
       0,
       0,
       true,
       {100, 100, 100, 100},
       1.0,
       0,
       3,
       0,
       L"",
       0,
       nullptr,
       {},
       {{1, L"", 1.0, NyGiMapper(), legacyMarble(2.5, 0.75)}}},
      // A procedural checker with a noise in one of its squares.
      {L"Checker - Procedural",
       L"",
       NyCmEntityColor(200, 200, 200),
       false,
       0.4,
       1.0,
       0.0,
       1.0,
       0,
       0,
       0,
       true,
       {100, 100, 100, 100},
       1.0,
       0,
       3,
       1,
       L"",
       0,
       nullptr,
       {},
       {{1, L"", 1.0, NyGiMapper(), legacyChecker()}}},
      // A checker of a noise and an image, over a bump of a three-node ramp.
      {L"Checker - Noise and Image",
       L"Squares of noise and tiles over ridges",
       NyCmEntityColor(200, 200, 200),
       false,
       0.4,
       1.0,
       0.0,
       1.0,
       0,
       0,
       0,
       true,
       {100, 100, 100, 100},
       1.0,
       0,
       3,
       1,
       L"",
       0,
       nullptr,
       {},
       {{1, L"", 1.0, NyGiMapper(), legacyCheckerOfNoiseAndImage()},
        {3, L"", 0.55, NyGiMapper(), legacyRamp()}}},
      // The channel kind: a shader with its records, and an image map.
      {L"Steel - Channel Kind",
       L"Brushed steel",
       NyCmEntityColor(180, 184, 190),
       false,
       0.75,
       0.5,
       0.0,
       2.5,
       0,
       0,
       0.25,
       true,
       {100, 100, 100, 100},
       0.5,
       1,
       3,
       1,
       L"Metal",
       0,
       nullptr,
       {},
       {{1, L"korb_tiles.png", 0.6,
         legacyMapper(0.5, 0.5, 0.0, 0.0, 0.0, NyGiMapper::kTile, NyGiMapper::kTile, NyGiMapper::kNone)}},
       NyDbMaterial::kUseAll,
       1},
  };
  return set;
}

// Puts the recipe into a material open for write; the extended data through `setXdata` (the
// material's "KORB" list), the asset from the sample library.
inline void fillLegacyMaterial(NyDbMaterial& material, const LegacyMaterialRecipe& recipe) {
  // An empty map for the calls that take a value and a map together; the loop further down puts
  // the recipe's textures in its place.
  NyGiMaterialMap none;
  material.setDescription(recipe.description);
  material.setDiffuse(
      NyGiMaterialColor(recipe.diffuse,
                        recipe.diffuseByObject ? NyGiMaterialColor::kInherit : NyGiMaterialColor::kOverride),
      none);
  // The highlight is white for each recipe, and only its gloss varies.
  material.setSpecular(NyGiMaterialColor(NyCmEntityColor(255, 255, 255)), none, recipe.gloss);
  material.setOpacity(recipe.opacity, none);
  material.setTranslucence(recipe.translucence);
  material.setRefraction(recipe.refraction, none);
  material.setMode(recipe.mode);
  material.setIlluminationModel(recipe.illuminationModel);
  // The mode, the luminance and the self-illumination are written whatever the mode is, so a value
  // the mode does not use still reaches the material.
  material.setLuminanceMode(recipe.luminanceMode);
  material.setLuminance(recipe.luminance);
  material.setSelfIllumination(recipe.selfIllumination);
  material.setTwoSided(recipe.twoSided);
  material.setColorBleedScale(recipe.scales[0]);
  material.setIndirectBumpScale(recipe.scales[1]);
  material.setReflectanceScale(recipe.scales[2]);
  material.setTransmittanceScale(recipe.scales[3]);
  material.setReflectivity(recipe.reflectivity);
  for (const LegacyMapRecipe& m : recipe.maps) {
    NyGiMaterialMap map;
    map.setSource(m.procedural ? NyGiMaterialMap::kProcedural : NyGiMaterialMap::kFile);
    // A procedural texture takes precedence over a file name. The source kind set above and the
    // branch here test the same pointer, so the two agree.
    if (m.procedural) {
      map.setTexture(m.procedural.get());
    } else {
      map.setSourceFileName(m.fileName);
    }
    map.setBlendFactor(m.blendFactor);
    map.setMapper(m.mapper);
    // Diffuse and opacity are set together with their map, so the present value is read back first
    // and passed on unchanged; `old` merely receives the map being replaced. For Tiles - Metric,
    // opacity is read as 0.9 and stored again with the channel 2 map.
    NyGiMaterialColor colour;
    NyGiMaterialMap old;
    double value = 0;
    if (m.channel == 1) {
      material.getDiffuse(colour, old);
      material.setDiffuse(colour, map);
    }
    if (m.channel == 2) {
      material.getOpacity(value, old);
      material.setOpacity(value, map);
    }
    // Bump and reflection take a map with no value beside it, so nothing needs reading back. A
    // channel number outside 1 to 4 matches no branch, and its map is dropped.
    if (m.channel == 3) material.setBump(map);
    if (m.channel == 4) material.setReflection(map);
  }
  material.setChannelFlags(recipe.channelFlags);
  // Pairs of group code and value, ended by a lone 0; the 0 before it is the value of the last
  // 1070. Counting from the application name as item 0, `legacyRoot` is item 2. Glass - Light Blue
  // gives KORB, -1, 1, 4, Glass, 2, 0.
  resbuf* list =
      nyutBuildList(1001, L"KORB", 1070, -1, 1070, int(recipe.legacyRoot), 1070, int(recipe.unitCode), 1000,
                    recipe.templateName, 1071, recipe.flags, 1070, 0, 0);
  material.setXData(list);
  // The list belongs to this function and is released here, ahead of the early return below, so
  // recipes without an asset do not leak it.
  nyutRelRb(list);
  if (recipe.sampleAsset == nullptr) return;
  for (const SampleMaterial& sample : sampleMaterials()) {
    // Building a wstring makes this a comparison of text; two plain wide pointers would compare by
    // address. An id that matches no sample leaves the material without asset data.
    if (std::wstring(sample.id) != recipe.sampleAsset) continue;
    // Kept in a named string because the call below takes a pointer into it and its length.
    const std::string json = sampleAsset(sample)->toJson().dump();
    // The JSON is the first part and `assetExtra` the second. An empty extra goes as null with
    // length 0; Plaster passes two bytes.
    nydbSetMaterialBlob(&material, reinterpret_cast<const unsigned char*>(json.data()), long(json.size()),
                        recipe.assetExtra.empty() ? nullptr : recipe.assetExtra.data(),
                        long(recipe.assetExtra.size()), sample.id);
  }
}

}  // namespace Korb::Examples
