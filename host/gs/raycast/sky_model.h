#pragma once
// The daylight sky behind a render: the analytic model of Preetham, Shirley and Smits, "A Practical
// Analytic Model for Daylight" (SIGGRAPH 1999), with a horizon, a ground, a night and a sun disk.
//
// The model gives luminance in kcd/m2 and CIE xy chromaticity; a fixed exposure maps it to linear
// display light (see kSkyExposureKey), which the renderer encodes as it encodes everything else.
// Directions are world directions, z up; colours here are linear RGB.
#include "host/gs/raycast/render_math.h"

namespace Korb::Render {

// The sky of a sun as its user sets it.
struct SkyParameters {
  Vec3d towardsSun{0, 0, 1};
  Vec3 sunColour{1, 1, 1};
  double haze = 0;           // 0 (the clearest sky) to 15, see turbidityOfHaze
  double intensity = 1;      // scales the sky's luminance before the exposure
  double horizonHeight = 0;  // the horizon's altitude, degrees
  double horizonBlur = 0.1;  // degrees over which the ground fades into the sky
  Vec3 groundColour{0.033f, 0.033f, 0.033f};
  Vec3 nightColour{0, 0, 0};
  double diskScale = 4;  // times the sun's true angular size
  double glowIntensity = 1;
  double diskIntensity = 1;
  bool illuminates = false;  // the sky also lights the scene, as its ambient term
};

// One Perez distribution: F(theta, gamma) = (1 + A e^(B / cos theta)) (1 + C e^(D gamma) + E cos^2 gamma).
struct PerezCoefficients {
  double a = 0, b = 0, c = 0, d = 0, e = 0;
};

// The luminance at a point of the sky, kcd/m2, with its CIE xy chromaticity.
struct SkyXyY {
  double x = 0, y = 0, luminance = 0;
};

// Haze 0 to 15 spans turbidity 2 (a very clear sky) to 10 (a hazy one) evenly: the range the
// model's fit covers; above 10 its zenith luminance turns negative for a low sun.
double turbidityOfHaze(double haze);

PerezCoefficients perezLuminanceCoefficients(double turbidity);
PerezCoefficients perezXCoefficients(double turbidity);
PerezCoefficients perezYCoefficients(double turbidity);
double perezDistribution(const PerezCoefficients& k, double theta, double gamma);

// At the zenith, for the sun's angle from the zenith (radians, 0 to pi/2).
double zenithLuminance(double turbidity, double sunTheta);
double zenithX(double turbidity, double sunTheta);
double zenithY(double turbidity, double sunTheta);

// The daylight sky along a direction: theta its angle from the zenith, gamma its angle from the sun.
SkyXyY daylightSky(double turbidity, double sunTheta, double theta, double gamma);

// The parameters with what every lookup shares worked out once.
struct PreparedSky {
  SkyParameters parameters;
  double turbidity = 2;
  Vec3d towardsSun{0, 0, 1};  // unit; at or above the horizon
  double daylight = 1;        // 1 by day, fading to 0 (the night colour) as the sun sets
  PerezCoefficients luminance, x, y;
  double zenith = 0, zenithChromaX = 0, zenithChromaY = 0;  // the model's zenith values over F(0, sunTheta)
  double diskRadius = 0;                                    // radians
};

PreparedSky prepareSky(const SkyParameters& parameters);

// What the camera sees along a direction where nothing is hit: linear RGB.
Vec3 skyColour(const PreparedSky& sky, Vec3 direction);

// The light the sky's upper half sends onto a surface that faces up, as the radiance of a white
// surface (the sun's disk and glow left out: the sun lights the scene itself). Linear RGB.
Vec3 skyAmbient(const PreparedSky& sky);

}  // namespace Korb::Render
