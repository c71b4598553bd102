/*
 * Stores the backgrounds a view can have (solid, gradient, image, sky and image-based lighting)
 * and turns each into a description for the renderer. Setters check the value first, then ask for
 * write access, then store, so a refused call changes nothing. Filing calls the base class first,
 * opens the class's own section and then handles the fields by key. Reading goes by the same keys,
 * and the classes with several fields read into locals and store them only when all have passed.
 * Sky backgrounds hold just the id of a sun and open it whenever a description is wanted.
 */
#include "hostapi/scene/background.h"

#include <algorithm>
#include <cmath>

#include "host/scene/scene_filing.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/open_object.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/scene/sun.h"

NYRX_DEFINE_MEMBERS(NyDbBackground, NyDbObject)
NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbSolidBackground, NyDbBackground)
NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbGradientBackground, NyDbBackground)
NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbImageBackground, NyDbBackground)

namespace {

// NaN fails both comparisons and so is refused as well.
bool isUnitFraction(double value) {
  return value >= 0 && value <= 1;
}

}  // namespace

NyDbBackground::NyDbBackground() = default;
NyDbBackground::~NyDbBackground() = default;

// Shared by the solid and gradient setters. It accepts a direct colour or an index from 1 to 255;
// any other kind has no colour of its own to show behind a view and gives eInvalidInput, before
// write access is asked for.
Korb::ErrorStatus NyDbBackground::setTrueColour(NyCmEntityColor& field, const NyCmEntityColor& colour) {
  const bool byIndex = colour.isByACI() && colour.colorIndex() >= 1 && colour.colorIndex() <= 255;
  if (!colour.isByColor() && !byIndex) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  field = colour;
  return Korb::eOk;
}

NyDbSolidBackground::NyDbSolidBackground() = default;
NyDbSolidBackground::~NyDbSolidBackground() = default;

Korb::ErrorStatus NyDbSolidBackground::setColorSolid(const NyCmEntityColor& colour) {
  return setTrueColour(colour_, colour);
}

NyGsBackgroundDescription NyDbSolidBackground::backgroundDescription() const {
  NyGsBackgroundDescription description;
  description.kind = NyGsBackgroundDescription::kSolid;
  // The stored colour may be an index; the description carries the renderer's own colour type.
  description.colour = Korb::Scene::gsColourOf(colour_);
  return description;
}

Korb::ErrorStatus NyDbSolidBackground::dwgOutFields(NyDbDwgFiler* filer) const {
  // The base class writes first, and dwgInFields reads in the same order. Changing one without the
  // other breaks the match of sections.
  if (const Korb::ErrorStatus es = NyDbBackground::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbSolidBackground::desc());
  Korb::Scene::writeColour(*filer, "colour", colour_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSolidBackground::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbBackground::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbSolidBackground::desc());
  // With a single field there is nothing to keep consistent, so it is read straight into the
  // member and its status is the result.
  return Korb::Scene::readColour(*filer, "colour", colour_);
}

NyDbGradientBackground::NyDbGradientBackground() = default;
NyDbGradientBackground::~NyDbGradientBackground() = default;

Korb::ErrorStatus NyDbGradientBackground::setColorTop(const NyCmEntityColor& colour) {
  return setTrueColour(top_, colour);
}

Korb::ErrorStatus NyDbGradientBackground::setColorMiddle(const NyCmEntityColor& colour) {
  return setTrueColour(middle_, colour);
}

Korb::ErrorStatus NyDbGradientBackground::setColorBottom(const NyCmEntityColor& colour) {
  return setTrueColour(bottom_, colour);
}

Korb::ErrorStatus NyDbGradientBackground::setHeight(double height) {
  // The range is inclusive, so 0 and 1 are both accepted. Reading from a drawing applies the same
  // test.
  if (!isUnitFraction(height)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  height_ = height;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbGradientBackground::setHorizon(double horizon) {
  if (!isUnitFraction(horizon)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  horizon_ = horizon;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbGradientBackground::setRotation(double rotation) {
  // Written as a negated range so that NaN, which fails every comparison, is refused too; testing
  // for below -90 or above 90 would let it in.
  if (!(rotation >= -90 && rotation <= 90)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  rotation_ = rotation;
  return Korb::eOk;
}

NyGsBackgroundDescription NyDbGradientBackground::backgroundDescription() const {
  NyGsBackgroundDescription description;
  description.kind = NyGsBackgroundDescription::kGradient;
  description.top = Korb::Scene::gsColourOf(top_);
  description.middle = Korb::Scene::gsColourOf(middle_);
  description.bottom = Korb::Scene::gsColourOf(bottom_);
  description.height = height_;
  description.horizon = horizon_;
  description.rotation = rotation_;
  return description;
}

Korb::ErrorStatus NyDbGradientBackground::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbBackground::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbGradientBackground::desc());
  // The keys are the file format: renaming one makes dwgInFields miss it in existing drawings.
  Korb::Scene::writeColour(*filer, "top", top_);
  Korb::Scene::writeColour(*filer, "middle", middle_);
  Korb::Scene::writeColour(*filer, "bottom", bottom_);
  filer->writeDouble("height", height_);
  filer->writeDouble("horizon", horizon_);
  filer->writeDouble("rotation", rotation_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbGradientBackground::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbBackground::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbGradientBackground::desc());
  // Work is done on copies, so a drawing that fails halfway leaves the object as it was.
  NyCmEntityColor top = top_, middle = middle_, bottom = bottom_;
  // All three reads run, in the order written, before the loop looks at any result. The loop then
  // returns the first failure.
  for (const Korb::ErrorStatus es :
       {Korb::Scene::readColour(*filer, "top", top), Korb::Scene::readColour(*filer, "middle", middle),
        Korb::Scene::readColour(*filer, "bottom", bottom)}) {
    if (es != Korb::eOk) return es;
  }
  // Drawings from before the gradient had a height, horizon and rotation keep their defaults.
  double height = height_, horizon = horizon_, rotation = rotation_;
  // Each key is paired with the address of its local, so a key that is present overwrites the copy
  // and an absent one leaves the object's current value. A drawing with only "height" changes that
  // and keeps horizon and rotation.
  for (auto [key, field] :
       {std::pair{"height", &height}, std::pair{"horizon", &horizon}, std::pair{"rotation", &rotation}}) {
    if (!filer->hasKey(key)) continue;
    if (const Korb::ErrorStatus es = filer->readDouble(key, *field); es != Korb::eOk) return es;
  }
  // These are the setters' limits once more, since reading bypasses the setters. The failure names
  // the key concerned.
  if (!isUnitFraction(height)) return filer->fail("height", L"is not from 0 to 1");
  if (!isUnitFraction(horizon)) return filer->fail("horizon", L"is not from 0 to 1");
  if (!(rotation >= -90 && rotation <= 90)) return filer->fail("rotation", L"is not from -90 to 90");
  // Nothing can fail from here on, so the six fields change together.
  top_ = top;
  middle_ = middle;
  bottom_ = bottom;
  height_ = height;
  horizon_ = horizon;
  rotation_ = rotation;
  return Korb::eOk;
}

NyDbImageBackground::NyDbImageBackground() = default;
NyDbImageBackground::~NyDbImageBackground() = default;

// The name is stored as given. Whether such a file exists is not checked here.
Korb::ErrorStatus NyDbImageBackground::setImageFilename(const std::wstring& fileName) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  file_ = fileName;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbImageBackground::setFitToScreen(bool fit) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  fitToScreen_ = fit;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbImageBackground::setMaintainAspectRatio(bool keep) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  keepAspect_ = keep;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbImageBackground::setUseTiling(bool tiling) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  tiling_ = tiling;
  return Korb::eOk;
}

// Shared by the scale and offset setters. Infinity and NaN are refused before write access is
// asked for, and the field is passed by reference so that one check serves all four.
Korb::ErrorStatus NyDbImageBackground::setNumber(double& field, double value) {
  if (!std::isfinite(value)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  field = value;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbImageBackground::setXScale(double scale) {
  // A zero scale would leave the image without any extent. Negative scales pass, and NaN, which
  // does not equal 0, goes on to setNumber and is refused there.
  return scale == 0 ? Korb::eInvalidInput : setNumber(xScale_, scale);
}

Korb::ErrorStatus NyDbImageBackground::setYScale(double scale) {
  return scale == 0 ? Korb::eInvalidInput : setNumber(yScale_, scale);
}

Korb::ErrorStatus NyDbImageBackground::setXOffset(double offset) {
  // Unlike a scale, an offset may be 0.
  return setNumber(xOffset_, offset);
}
Korb::ErrorStatus NyDbImageBackground::setYOffset(double offset) {
  return setNumber(yOffset_, offset);
}

NyGsBackgroundDescription NyDbImageBackground::backgroundDescription() const {
  NyGsBackgroundDescription description;
  description.kind = NyGsBackgroundDescription::kImage;
  description.imageFile = file_;
  description.fitToScreen = fitToScreen_;
  description.tiling = tiling_;
  description.xScale = xScale_;
  description.yScale = yScale_;
  description.xOffset = xOffset_;
  description.yOffset = yOffset_;
  return description;
}

Korb::ErrorStatus NyDbImageBackground::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbBackground::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbImageBackground::desc());
  filer->writeString("file", file_);
  filer->writeBool("fitToScreen", fitToScreen_);
  filer->writeBool("maintainAspectRatio", keepAspect_);
  filer->writeBool("tiling", tiling_);
  filer->writeDouble("xScale", xScale_);
  filer->writeDouble("yScale", yScale_);
  filer->writeDouble("xOffset", xOffset_);
  filer->writeDouble("yOffset", yOffset_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbImageBackground::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbBackground::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbImageBackground::desc());
  // Locals again, so a bad value in any key leaves the whole background unchanged.
  std::wstring file;
  bool fit = false, keep = false, tiling = false;
  double xScale = 1, yScale = 1, xOffset = 0, yOffset = 0;
  // As with the gradient, all the reads run first, in key order, and the earliest failure is
  // returned.
  for (const Korb::ErrorStatus es :
       {filer->readString("file", file), filer->readBool("fitToScreen", fit),
        filer->readBool("maintainAspectRatio", keep), filer->readBool("tiling", tiling),
        filer->readDouble("xScale", xScale), filer->readDouble("yScale", yScale),
        filer->readDouble("xOffset", xOffset), filer->readDouble("yOffset", yOffset)}) {
    if (es != Korb::eOk) return es;
  }
  // The same rule as in setXScale and setYScale: finite and not 0. A value that reads well can
  // still be refused here.
  if (xScale == 0 || !std::isfinite(xScale)) return filer->fail("xScale", L"is not a scale");
  if (yScale == 0 || !std::isfinite(yScale)) return filer->fail("yScale", L"is not a scale");
  if (!std::isfinite(xOffset) || !std::isfinite(yOffset)) return filer->fail("xOffset", L"is not a number");
  file_ = file;
  fitToScreen_ = fit;
  keepAspect_ = keep;
  tiling_ = tiling;
  xScale_ = xScale;
  yScale_ = yScale;
  xOffset_ = xOffset;
  yOffset_ = yOffset;
  return Korb::eOk;
}

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbSkyBackground, NyDbBackground)

NyDbSkyBackground::NyDbSkyBackground() = default;
NyDbSkyBackground::~NyDbSkyBackground() = default;

// Only the id is kept. The sun is not opened here, so an id that leads nowhere shows only when a
// description is asked for.
Korb::ErrorStatus NyDbSkyBackground::setSunId(const NyDbObjectId& sunId) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  sun_ = sunId;
  return Korb::eOk;
}

// A clear sky's blue overhead, paler towards the horizon as the haze grows, above the sky's ground.
NyGsBackgroundDescription NyDbSkyBackground::backgroundDescription() const {
  NySkyParameters sky;
  NyDbObjectPointer<NyDbSun> sun(sun_, NyDb::kForRead);
  // When the sun cannot be opened, sky keeps its default parameters and the gradient is still
  // made. skyDescription below, by contrast, gives false in that case.
  if (sun.openStatus() == Korb::eOk) sun->skyParameters(sky);
  // Intensity above 1 does not brighten the gradient further: 2.5 counts as 1.0, while 0.5 halves
  // the top and middle colours.
  const double strength = std::min(1.0, sky.skyIntensity);
  // Haze is scaled so that 15 and above count as full: a haze of 3 gives 0.2.
  const double haze = std::min(1.0, sky.haze / 15.0);
  NyGsBackgroundDescription description;
  description.kind = NyGsBackgroundDescription::kGradient;
  description.top = {0.25 * strength, 0.45 * strength, 0.85 * strength};
  // Haze lifts red and green towards the blue. At full strength, haze 0 gives (0.70, 0.80, 0.95),
  // 0.2 gives (0.75, 0.83, 0.95) and 1 gives an even pale grey of 0.95 in all three.
  description.middle = {(0.70 + 0.25 * haze) * strength, (0.80 + 0.15 * haze) * strength, 0.95 * strength};
  // The ground colour is used as it is; strength does not dim it.
  description.bottom = Korb::Scene::gsColourOf(sky.groundColor);
  return description;
}

// Gives the renderer the full sky, where backgroundDescription gives only a gradient likeness of
// it. False means that there is no usable sun or sky, and the description is then untouched.
bool NyDbSkyBackground::skyDescription(NyGsSkyDescription& description) const {
  NyDbObjectPointer<NyDbSun> sun(sun_, NyDb::kForRead);
  NySkyParameters sky;
  // The open status is tested first because the sun may be used only when it opened.
  if (sun.openStatus() != Korb::eOk || sun->skyParameters(sky) != Korb::eOk) return false;
  description.towardsSun = sun->sunDirection();
  description.sunColour = Korb::Scene::gsColourOf(sun->sunColor());
  // Only status 2 lights the scene; with any other value the sky is still described but gives no
  // light.
  description.illuminates = sky.skyStatus == 2;
  // Intensity and haze are passed on unscaled, without the limits used for the gradient.
  description.intensity = sky.skyIntensity;
  description.haze = sky.haze;
  description.nightColour = Korb::Scene::gsColourOf(sky.nightColor);
  description.horizonHeight = sky.horizonHeight;
  description.horizonBlur = sky.horizonBlur;
  description.groundColour = Korb::Scene::gsColourOf(sky.groundColor);
  description.diskScale = sky.sunDiskScale;
  description.glowIntensity = sky.glowIntensity;
  description.diskIntensity = sky.diskIntensity;
  return true;
}

Korb::ErrorStatus NyDbSkyBackground::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbBackground::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbSkyBackground::desc());
  // The sun is written as a reference to another object; its own data is not part of this section.
  filer->writeObjectId("sun", sun_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSkyBackground::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbBackground::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbSkyBackground::desc());
  return filer->readObjectId("sun", sun_);
}

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbIBLBackground, NyDbBackground)

NyDbIBLBackground::NyDbIBLBackground() = default;
NyDbIBLBackground::~NyDbIBLBackground() = default;

Korb::ErrorStatus NyDbIBLBackground::setEnable(bool enabled) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  enabled_ = enabled;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbIBLBackground::setIBLImageName(const std::wstring& fileName) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  imageName_ = fileName;
  return Korb::eOk;
}

// The view itself gets plain black. The lighting image travels separately, through
// environmentDescription.
NyGsBackgroundDescription NyDbIBLBackground::backgroundDescription() const {
  NyGsBackgroundDescription description;
  description.kind = NyGsBackgroundDescription::kSolid;
  description.colour = {0, 0, 0};
  return description;
}

bool NyDbIBLBackground::environmentDescription(NyGsEnvironmentDescription& description) const {
  // When switched off there is no environment at all, and the caller's description stays as it
  // was. The image name is kept, so switching on again brings it back.
  if (!enabled_) return false;
  description.imageFile = imageName_;
  return true;
}

Korb::ErrorStatus NyDbIBLBackground::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbBackground::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbIBLBackground::desc());
  filer->writeBool("enabled", enabled_);
  filer->writeString("image", imageName_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbIBLBackground::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbBackground::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbIBLBackground::desc());
  bool enabled = false;
  std::wstring image;
  // Both values must read well before either is stored, so the switch never changes without its
  // image name.
  for (const Korb::ErrorStatus es :
       {filer->readBool("enabled", enabled), filer->readString("image", image)}) {
    if (es != Korb::eOk) return es;
  }
  enabled_ = enabled;
  imageName_ = image;
  return Korb::eOk;
}
