/*
 * Fixture and free functions that let a test build a small drawing, render it and look at single
 * pixels. The fixture's session owns the open document, and the add functions write into that
 * document's database and hand back object ids. Materials come first, since a box takes its
 * material by id, and the view is set on the current viewport record. The free functions need no
 * session of the fixture: they make a blank image for a render to fill, wait for the end notice
 * and then read colours.
 */
#pragma once
// Helpers of the graphics-system tests: a host with the scene object enabler loaded and a drawing to
// fill, images of the image services, and a wait for a render's last notice.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "host/gs/raycast/render_image.h"
#include "host/testkit/host_session.h"
#include "host/tools/courtyard_drawing.h"
#include "hostapi/gs/render_progress_monitor.h"
#include "hostapi/img/image_services.h"
#include "tests/host/gs/recording_render_monitor.h"

namespace GsysTest {

class DrawingTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs without the module.
  void SetUp() override { ASSERT_TRUE(session.loadModule(L"NySceneOE.dbx")); }

  NyDbDatabase* drawing() const { return session.document()->database(); }

  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
  // return an id.
  NyDbObjectId addMaterial(const wchar_t* name, NyCmEntityColor colour) {
    auto* material = new NyDbMaterial();
    material->setName(name);
    material->setDiffuseColor(colour);
    NyDbObjectPointer<NyDbDictionary> dictionary(drawing()->materialDictionaryId(), NyDb::kForWrite);
    NyDbObjectId id;
    EXPECT_EQ(dictionary->setAt(name, material, id), Korb::eOk);
    material->close();
    return id;
  }

  // Takes an entity fresh from new; it is closed here and must not be used through the pointer
  // afterwards, only through the returned id.
  NyDbObjectId append(NyDbEntity* entity) {
    NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(drawing()->modelSpaceId(), NyDb::kForWrite);
    NyDbObjectId id;
    EXPECT_EQ(modelSpace->appendNyDbEntity(id, entity), Korb::eOk);
    entity->close();
    return id;
  }

  NyDbObjectId addBox(NyGePoint3d lower, NyGePoint3d upper, const NyDbObjectId& material = {}) {
    auto* solid = new NyDb3dSolid();
    const Korb::Examples::MeshShape shape = Korb::Examples::boxShape(lower, upper);
    EXPECT_EQ(solid->setMesh(shape.vertices, shape.faces), Korb::eOk);
    if (!material.isNull()) solid->setMaterial(material);
    return append(solid);
  }

  NyDbObjectId addPointLight(NyGePoint3d position, double intensity = 1) {
    auto* light = new NyDbLight();
    light->setPosition(position);
    light->setIntensity(intensity);
    return append(light);
  }

  // A viewport in perspective onto the origin from (direction), lens 35 mm.
  void lookFrom(NyGeVector3d direction, NyGePoint3d target = {0, 0, 1}) {
    NyDbObjectPointer<NyDbViewportTableRecord> viewport(drawing()->currentViewportTableRecordId(),
                                                        NyDb::kForWrite);
    viewport->setTarget(target);
    viewport->setViewDirection(direction);
    viewport->setLensLength(35);
    viewport->setPerspectiveEnabled(true);
  }

  Korb::Testkit::HostSession session;
};

// Width is widened to size_t before multiplying, so the byte count isn't computed in int: 160 x
// 120 gives a stride of 640 and 76800 bytes. make_unique zeroes the array, so untouched pixels
// read as 0 in all four channels.
inline std::unique_ptr<Rivo::Image> makeImage(int width, int height) {
  const size_t stride = size_t(width) * 4;
  auto pixels = std::make_unique<std::uint8_t[]>(stride * size_t(height));
  return getImageServices()->createImage(std::move(pixels), width, height, stride, false);
}

inline Korb::Render::Bgra pixelAt(const Rivo::Image& image, int x, int row) {
  const std::uint8_t* p = image.row(row) + 4 * x;
  return {p[0], p[1], p[2], p[3]};
}

// The weights add up to 1, so the result stays within 0 to 255; they are applied to the stored
// bytes as they are, without converting to linear light.
inline double luminanceAt(const Rivo::Image& image, int x, int row) {
  const Korb::Render::Bgra p = pixelAt(image, x, row);
  return 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;
}

// Waits (ten seconds at most) until the monitor heard the render's last notice.
inline bool waitForEnd(const RecordingRenderMonitor& monitor) {
  // The steady clock keeps the limit at ten seconds even if the system time is changed meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::vector<int> statuses = monitor.statuses();
    // Only the latest status counts, and only kRenderFinished ends the wait early; a render that
    // ends in another way uses up the whole time and gives false.
    if (!statuses.empty() && statuses.back() == kRenderFinished) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace GsysTest
