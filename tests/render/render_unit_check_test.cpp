// The units a render asks for before it starts.
#include "render/render_unit_check.h"

#include <gtest/gtest.h>

#include "host/ed/user_interaction.h"
#include "host/testkit/case_printer.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/scene/light.h"
#include "render/render_start.h"
#include "tests/render/render_road_test_support.h"

namespace {

using namespace RenderRoadTesting;
using Korb::Render::PixelRect;

// Checks what a start asks or tells about units before the renderer runs: a question for the scale
// when the lighting units are 1 or 2 and the insertion units are 0, and a notice when the lighting
// units are 0 and the drawing has lights. The fixture scripts a small render that would succeed,
// so a start count above zero means the start got past these checks. Variables and dialog answers
// are set before startRender; the dialogs shown and the insertion units are read after it.
short variable(const wchar_t* name) {
  NyVariableValue value;
  nyedGetVarValue(name, value);
  return std::get<short>(value);
}

class RenderUnitsTest : public RenderRoadTest {
 protected:
  void SetUp() override {
    // Comes first, as the context and the renderer used below belong to the base fixture.
    RenderRoadTest::SetUp();
    setRenderOutput(context(), NyDbRenderGlobal::kWindow);
    renderer->typicalRender({PixelRect{0, 0, 7, 7}}, statistics(1, 1, 1, 0.1f));
  }
  void units(short lighting, short insertion) {
    ASSERT_EQ(nyedSetVarValue(L"LIGHTINGUNITS", lighting), 5100);
    ASSERT_EQ(nyedSetVarValue(L"INSUNITS", insertion), 5100);
  }
  void addPointLight() {
    // Closed at the end and not deleted, because the drawing owns the light once it is appended.
    auto* light = new NyDbLight();
    light->setPosition({3, -3, 4});
    NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(drawing()->modelSpaceId(), NyDb::kForWrite);
    modelSpace->appendNyDbEntity(light);
    light->close();
  }
  bool rendered() const { return renderer->startCount() > 0; }
};

struct ScaleCase {
  const char* name;
  short lighting;
  int answer;  // 0: the default
  bool modal;
  short insertionAfter;
  bool asked;
  bool renders;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.lighting, c.answer, c.modal);
}

class RenderScale : public RenderUnitsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RenderScale, PhotometricLightingWithoutInsertionUnits) {
  const ScaleCase& c = GetParam();
  units(c.lighting, 0);
  // With no answer queued the dialog takes its default, which accepts a scale.
  if (c.answer != 0) Korb::Testkit::UiDriver::instance().answerTaskDialog(c.answer);
  Korb::setModalUiAllowed(c.modal);
  startRender(context(), kRenderInteractive, -1);
  EXPECT_EQ(variable(L"INSUNITS"), c.insertionAfter);
  EXPECT_EQ(taskDialogIds(), c.asked ? std::vector<std::wstring>{L"Plandor.RenderScaleSettings"}
                                     : std::vector<std::wstring>{});
  if (c.asked) {
    EXPECT_EQ(Korb::Testkit::UiDriver::instance().taskDialogs()[0].owner, nullptr);
  }
  EXPECT_EQ(rendered(), c.renders);
}

// Under lighting units 2 the default answer turns insertion units 0 into 6, and under 1 button
// 1001 turns them into 1. Declining leaves 0 and stops the start; without modal windows 0 stays as
// well, but the render goes on unasked.
INSTANTIATE_TEST_SUITE_P(Units, RenderScale,
                         ::testing::Values(ScaleCase{"internationalSetsMetres", 2, 0, true, 6, true, true},
                                           ScaleCase{"americanSetsInches", 1, 1001, true, 1, true, true},
                                           ScaleCase{"declinedStopsTheRender", 2, 1002, true, 0, true, false},
                                           ScaleCase{"noModalWindowsAsksNothing", 2, 0, false, 0, false,
                                                     true}),
                         Korb::Testkit::CaseName{});

TEST_F(RenderUnitsTest, LightsInGenericUnitsAreToldOfPhotometricUnits) {
  addPointLight();
  units(0, 1);
  startRender(context(), kRenderInteractive, -1);
  EXPECT_EQ(taskDialogIds(), std::vector<std::wstring>{L"Units.RenderEngine"});
  EXPECT_TRUE(rendered());
}

TEST_F(RenderUnitsTest, WithoutLightsOrModalWindowsNothingIsTold) {
  units(0, 1);
  // Each start has its own reason for silence: this one has no light, the next has a light but may
  // not show windows. Both still render, hence the count of 2.
  startRender(context(), kRenderInteractive, -1);
  addPointLight();
  Korb::setModalUiAllowed(false);
  startRender(context(), kRenderInteractive, -1);
  EXPECT_TRUE(taskDialogIds().empty());
  EXPECT_EQ(renderer->startCount(), 2);
}

TEST_F(RenderUnitsTest, TheDrawingHasLightsOnlyWithALightSource) {
  // A null drawing counts as one without lights.
  EXPECT_FALSE(drawingHasLights(nullptr));
  EXPECT_FALSE(drawingHasLights(drawing()));
  addPointLight();
  EXPECT_TRUE(drawingHasLights(drawing()));
}

}  // namespace
