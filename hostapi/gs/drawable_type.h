#pragma once
// The kinds of drawables the graphics system tells apart. Lights are the kinds 1, 2, 3 and 10; an
// ambient light (4) is not a light source of its own.
enum NyGiDrawableType : int {
  kGiGeometry = 0,
  kGiDistantLight = 1,
  kGiPointLight = 2,
  kGiSpotLight = 3,
  kGiAmbientLight = 4,
  kGiSolidBackground = 5,
  kGiGradientBackground = 6,
  kGiImageBackground = 7,
  kGiWebLight = 10,
  kGiSkyBackground = 11,
  kGiIBLBackground = 12,
};
