// The background of a rendered frame: gradients turned by their rotation with the middle colour at
// the horizon, and image backgrounds placed over the whole frame by the shared layout rule.
#include <gtest/gtest.h>

#include <cmath>

#include "host/gs/raycast/render_background.h"
#include "host/gs/raycast/render_colour.h"

using namespace Korb::Render;

namespace {

constexpr Rgb kTop{1, 0, 0}, kMiddle{0, 1, 0}, kBottom{0, 0, 1};

// Three pure primaries make a mix readable from its channels: red is the share of the top, green
// of the middle, blue of the bottom.
Background gradient(BackgroundKind kind, float rotation, float horizon = 0.5f) {
  Background b;
  b.kind = kind;
  b.top = kTop;
  b.middle = kMiddle;
  b.bottom = kBottom;
  b.rotation = rotation;
  b.horizon = horizon;
  return b;
}

// The 0.02 tolerance leaves room for rounding along the gradient but still tells neighbouring
// blends apart.
void expectColour(Rgb actual, Rgb expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 0.02) << what;
  EXPECT_NEAR(actual.g, expected.g, 0.02) << what;
  EXPECT_NEAR(actual.b, expected.b, 0.02) << what;
}

// A 4 x 2 image: the left column red, the rest of the top row green, the rest of the bottom row blue.
std::shared_ptr<const Texture> markedImage() {
  // Row 0 is the top row. The left column is red in both rows, so a mirror in x shows by red
  // changing sides and a mirror in y by green and blue changing places.
  auto image = std::make_shared<Texture>();
  image->width = 4;
  image->height = 2;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      const uint8_t rgb[3] = {uint8_t(x == 0 ? 255 : 0), uint8_t(x > 0 && y == 0 ? 255 : 0),
                              uint8_t(x > 0 && y == 1 ? 255 : 0)};
      image->rgba.insert(image->rgba.end(), {rgb[0], rgb[1], rgb[2], 255});
    }
  }
  return image;
}

// The expected colours go through linearColour because they are compared with the linear values a
// BackgroundFrame returns.
Vec3 red() {
  return linearColour({1, 0, 0});
}
Vec3 green() {
  return linearColour({0, 1, 0});
}
Vec3 blue() {
  return linearColour({0, 0, 1});
}
Vec3 white() {
  return linearColour({1, 1, 1});
}

void expectPixel(const BackgroundFrame& frame, float x, float y, Vec3 expected, const char* what) {
  const Vec3 actual = frame.at(x, y);
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what << " at " << x << "," << y;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what << " at " << x << "," << y;
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << what << " at " << x << "," << y;
}

}  // namespace

// A positive rotation turns the gradient counterclockwise: at 90 degrees the top colour lies on
// the left edge, at -90 on the right. At 45 degrees the axis must span the frame's projection,
// (300 + 200) * 0.707 or about 354 pixels, for the corners at (0, 200) and (300, 0) to get the
// pure end colours.
TEST(BackgroundFrame, GradientsRunAlongTheTurnedAxisOverTheWholeFrame) {
  const float w = 300, h = 200;  // y up, from the bottom
  struct Case {
    float rotation;
    float x, y;
    Rgb expected;
  } cases[] = {
      {0, 150, 200, kTop},     {0, 150, 0, kBottom},  {0, 0, 100, kMiddle},    {90, 0, 100, kTop},
      {90, 300, 100, kBottom}, {90, 150, 0, kMiddle}, {-90, 300, 100, kTop},   {-90, 0, 100, kBottom},
      {45, 0, 200, kTop},      {45, 300, 0, kBottom}, {45, 150, 100, kMiddle},
  };
  for (const Case& c : cases) {
    expectColour(
        gradientAt(gradient(BackgroundKind::ThreeColourGradient, c.rotation), c.x, c.y, w, h), c.expected,
        "rotation " + std::to_string(c.rotation) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
  }
}

TEST(BackgroundFrame, TheMiddleColourLiesAtTheHorizonAndTwoColoursSkipIt) {
  // Horizon 0.25 of a height of 100 puts the middle colour at y = 25; y = 12.5 is half way from
  // there to the bottom, so half green and half blue.
  const Background low = gradient(BackgroundKind::ThreeColourGradient, 0, 0.25f);
  expectColour(gradientAt(low, 5, 25, 10, 100), kMiddle, "at the horizon");
  expectColour(gradientAt(low, 5, 12.5f, 10, 100), {0, 0.5f, 0.5f}, "half way down");
  // With the horizon at 1 the part above it has no height, and the top edge must still give the
  // middle colour rather than a division by zero.
  expectColour(gradientAt(gradient(BackgroundKind::ThreeColourGradient, 0, 1), 5, 100, 10, 100), kMiddle,
               "horizon at the top");
  expectColour(gradientAt(gradient(BackgroundKind::TwoColourGradient, 0), 5, 50, 10, 100), {0.5f, 0, 0.5f},
               "two colours");
}

// At scale 100 the 4 x 2 image covers 400 x 200 pixels. Centred, it spans x 312 to 712 and y 200
// to 400, so x = 330 is in the red left column and, mirrored, in the top row's green. Tiles start
// at the frame's top left: x = 420 is 20 pixels into the second tile, and y = 450 is 150 below the
// top, in the lower half of the first tile.
TEST(BackgroundFrame, ImagesArePlacedOverTheFrameByTheLayout) {
  Background image;
  image.kind = BackgroundKind::Image;
  image.colour = {1, 1, 1};
  image.image = markedImage();
  // The placement carries the image's size apart from the texture, so the two must agree with
  // markedImage.
  image.placement.imageWidth = 4;
  image.placement.imageHeight = 2;
  struct Case {
    const char* what;
    int position;
    float xScale, yScale;
    float x, y;  // frame pixels of a 1024 x 600 frame, y up
    Vec3 expected;
  } cases[] = {
      {"stretch, left column", kGsImageStretch, 1, 1, 100, 500, red()},
      {"stretch, top row", kGsImageStretch, 1, 1, 600, 500, green()},
      {"stretch, bottom row", kGsImageStretch, 1, 1, 600, 100, blue()},
      {"stretch, mirrored in x", kGsImageStretch, -1, 1, 1000, 500, red()},
      {"stretch, mirrored in y", kGsImageStretch, 1, -1, 600, 500, blue()},
      {"centre, around the image", kGsImageCentre, 100, 100, 50, 300, white()},
      {"centre, left column", kGsImageCentre, 100, 100, 330, 350, red()},
      {"centre, mirrored", kGsImageCentre, -100, 100, 330, 350, green()},
      {"tile, the second tile's left", kGsImageTile, 100, 100, 420, 590, red()},
      {"tile, a tile row down", kGsImageTile, 100, 100, 150, 450, blue()},
      {"tile, mirrored", kGsImageTile, -100, 100, 390, 590, red()},
  };
  for (const Case& c : cases) {
    image.placement.position = c.position;
    image.placement.xScale = c.xScale;
    image.placement.yScale = c.yScale;
    // A new frame is made for each case, after the placement has been changed.
    expectPixel(BackgroundFrame(image, 1024, 600), c.x, c.y, c.expected, c.what);
  }
}

// The image pointer stays null, and the frame must fall back to the background's own colour even
// in stretch mode, where an image would cover everything.
TEST(BackgroundFrame, AnImageThatDidNotLoadShowsTheScreenColour) {
  Background image;
  image.kind = BackgroundKind::Image;
  image.colour = {1, 1, 1};
  image.placement.position = kGsImageStretch;
  expectPixel(BackgroundFrame(image, 8, 8), 4, 4, white(), "no image");
}
