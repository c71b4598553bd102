#pragma once
// What the renderer reads of the drawing's scene objects (lights, the sun, backgrounds), whose
// classes live in a module of their own: each class implements the interface of its kind, and the
// renderer asks an object it draws for it. Colours are display colours, each channel 0 to 1.
#include <memory>
#include <string>

#include "hostapi/db/geometry.h"
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"

struct NyGsColour {
  double red = 1;
  double green = 1;
  double blue = 1;
};

// A web light's candela distribution in its own frame: vertical angles in degrees from its nadir
// (its -Z axis), horizontal angles in degrees from its +X axis towards +Y.
class KORB_API NyGsWebDistribution {
 public:
  virtual ~NyGsWebDistribution();
  virtual double candela(double vertical, double horizontal) const = 0;
  virtual double peakCandela() const = 0;
};

// How a light weakens with distance d: 0 not at all, 1 as 1/d, 2 as 1/d^2; with limits it reaches
// only from the start to the end distance.
struct NyGsLightAttenuation {
  int type = 0;
  bool useLimits = false;
  double start = 1;
  double end = 10;
};

struct NyGsLightDescription {
  enum Kind : int { kPoint = 0, kSpot = 1, kDistant = 2 };
  Kind kind = kPoint;
  bool on = true;
  NyGePoint3d position;              // point and spot lights
  NyGeVector3d direction{0, 0, -1};  // spot and distant lights: the way the light travels
  NyGsColour colour;
  double intensity = 1;
  double hotspot = 0.7;  // spot lights: the full cone angles in radians, hotspot <= falloff
  double falloff = 0.8;
  bool castsShadows = true;
  // Photometric lights: `candela` towards the brightest direction, times `intensity`, tinted by
  // `colour` (the lamp colour times the filter colour), falling off with the square of the distance
  // in metres. A web light shines by `web`; without one (its file missing or bad, said in
  // `webProblem`) it shines evenly, as a point light.
  bool photometric = false;
  double candela = 0;
  double metresPerUnit = 0.0254;
  std::shared_ptr<const NyGsWebDistribution> web;
  std::wstring webProblem;
  NyGsLightAttenuation attenuation;  // point and spot lights
};

struct NyGsSunDescription {
  bool on = false;
  NyGeVector3d direction{0, 0, -1};  // the way sunlight travels
  NyGsColour colour;
  double intensity = 1;
  bool castsShadows = true;
};

struct NyGsBackgroundDescription {
  enum Kind : int { kSolid = 0, kGradient = 1, kImage = 2 };
  Kind kind = kSolid;
  NyGsColour colour;  // solid
  NyGsColour top;     // gradient: top of the frame, middle (at the horizon) and bottom
  NyGsColour middle;
  NyGsColour bottom;
  double height = 0.33;    // gradient: 0 shows the top and bottom colours only
  double horizon = 0.5;    // gradient: where the middle colour lies, 0 bottom to 1 top
  double rotation = 0;     // gradient: degrees, counter-clockwise
  std::wstring imageFile;  // image: the file as the background names it
  bool fitToScreen = false;
  bool tiling = false;
  double xScale = 1;
  double yScale = 1;
  double xOffset = 0;
  double yOffset = 0;
};

class KORB_API NyGsLightSource {
 public:
  virtual ~NyGsLightSource();
  virtual NyGsLightDescription lightDescription() const = 0;
};

class KORB_API NyGsSunSource {
 public:
  virtual ~NyGsSunSource();
  virtual NyGsSunDescription sunDescription() const = 0;
};

class KORB_API NyGsBackgroundSource {
 public:
  virtual ~NyGsBackgroundSource();
  virtual NyGsBackgroundDescription backgroundDescription() const = 0;
};

// The sky of a sun, which the renderer draws behind the scene in place of the background's colours.
// Angles in degrees, colours display colours; the values of the sun's sky properties.
struct NyGsSkyDescription {
  NyGeVector3d towardsSun{0, 0, 1};
  NyGsColour sunColour;
  bool illuminates = false;  // the sky also lights the scene
  double intensity = 1;
  double haze = 0;
  NyGsColour nightColour{0, 0, 0};
  double horizonHeight = 0;
  double horizonBlur = 0.1;
  NyGsColour groundColour{0.2, 0.2, 0.2};
  double diskScale = 4;
  double glowIntensity = 1;
  double diskIntensity = 1;
};

class KORB_API NyGsSkySource {
 public:
  virtual ~NyGsSkySource();
  // False when there is no sky to draw (its sun is missing): the background's colours show then.
  virtual bool skyDescription(NyGsSkyDescription& description) const = 0;
  // The sun whose sky it is (null for none): a view without a viewport record is lit by it.
  virtual NyDbObjectId skySunId() const = 0;
};

// An image-based-lighting environment: an equirectangular Radiance RGBE picture of everything round
// the scene, which the renderer shows behind it and lights it with.
struct NyGsEnvironmentDescription {
  std::wstring imageFile;  // the file as the background names it
};

class KORB_API NyGsEnvironmentSource {
 public:
  virtual ~NyGsEnvironmentSource();
  // False while the environment is switched off: the scene renders as without this background.
  virtual bool environmentDescription(NyGsEnvironmentDescription& description) const = 0;
};
