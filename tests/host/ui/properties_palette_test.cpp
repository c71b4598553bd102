// The host's properties palette: what it shows for the pick-first set, following that set, and the
// lights' properties written back to the drawing (refused values and a refused lock change nothing).
#include "hostapi/ui/properties_palette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ed/selection_sets.h"
#include "host/testkit/case_printer.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/ui/palette_report.h"
#include "host/ui/properties_palette_view.h"
#include "host/ui/property_inspector_control.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/line.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/document.h"
#include "hostapi/scene/light.h"
#include "hostapi/ui/palette_set.h"

namespace {

// Tests the palette from outside: entities are added to model space, a pick-first set is chosen,
// and the result is read through the inspector view as captions, category rows and values. The
// fixture's helpers carry that path, from add() and addLight() through show() to shown() and
// names(). Selecting before or after show() are both covered, but inspector() must not be used
// until show() has run, because it dereferences the palette's inspector without a check. The write
// tests send a value through the inspector and then compare what is shown, or the light in the
// drawing, with what was there before.
class PropertiesPaletteTest : public testing::Test {
 protected:
  // host_ is a member, so the host is already running when the module is loaded. A failure here
  // keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(host_.loadModule(L"NySceneOE.dbx")); }

  // Appends to model space and closes the entity, so callers keep just the id and must not use the
  // pointer again. The erase test relies on this when it reopens its lamp for write.
  NyDbObjectId add(NyDbEntity* entity) {
    NyDbObjectPointer<NyDbBlockTableRecord> space(curDoc()->database()->modelSpaceId(), NyDb::kForWrite);
    NyDbObjectId id;
    EXPECT_EQ(space->appendNyDbEntity(id, entity), Korb::eOk);
    entity->close();
    return id;
  }
  NyDbObjectId addLight(int type, const wchar_t* name, double intensity = 1.0) {
    auto* light = new NyDbLight();
    light->setLightType(type);
    light->setName(name);
    light->setIntensity(intensity);
    return add(light);
  }
  void show() {
    CComPtr<INyPropertiesPalette> palette;
    ASSERT_TRUE(SUCCEEDED(palette.CoCreateInstance(CLSID_NyPropertiesPalette)));
    ASSERT_EQ(palette->ShowPropertiesPalette(VARIANT_TRUE), S_OK);
    ASSERT_NE(Korb::propertiesPaletteInspector(), nullptr);
  }
  Korb::InspectorView& inspector() { return *Korb::propertiesPaletteInspector(); }
  // A property with no row gives "(none)", which stays distinct from a row whose value is empty,
  // as an erased light has.
  std::wstring shown(const std::wstring& property) {
    Korb::InspectorProperty found;
    return inspector().describe(property, found) ? found.value : L"(none)";
  }
  // Each entry is the category and the property joined by a slash, such as "Geometry/Position X",
  // so a row that moves to another category fails the check.
  std::vector<std::wstring> names() {
    std::vector<std::wstring> all;
    for (const auto& category : inspector().categories())
      for (const auto& property : category.properties) all.push_back(category.name + L"/" + property.name);
    return all;
  }
  static bool has(const std::vector<std::wstring>& all, const wchar_t* name) {
    return std::find(all.begin(), all.end(), name) != all.end();
  }

  Korb::Testkit::HostSession host_;
};

TEST_F(PropertiesPaletteTest, ItShowsTheRowsOfTheSelectedLightsAndFollowsTheSelection) {
  // Both lights get intensity 2 but different names, so the joint selection below has one row that
  // agrees and one that varies.
  const NyDbObjectId lamp = addLight(NyDbLight::kPointLight, L"Lamp", 2.0);
  const NyDbObjectId spot = addLight(NyDbLight::kSpotLight, L"Spot", 2.0);
  const NyDbObjectId line = add(new NyDbLine(NyGePoint3d(0, 0, 0), NyGePoint3d(1, 0, 0)));
  // The palette opens with nothing selected and is not opened again, so every later change must
  // reach it by following the selection.
  show();
  EXPECT_EQ(Korb::propertiesPaletteCaption(), L"No selection");
  EXPECT_TRUE(inspector().categories().empty());

  Korb::setPickFirstSelection(std::vector<NyDbObjectId>{lamp});
  EXPECT_EQ(Korb::propertiesPaletteCaption(), L"Light");
  EXPECT_EQ(shown(L"Name"), L"Lamp");
  EXPECT_EQ(shown(L"Type"), L"Point");
  EXPECT_EQ(shown(L"Status"), L"On");
  EXPECT_EQ(shown(L"Color"), L"255,255,255");
  std::vector<std::wstring> rows = names();
  EXPECT_TRUE(has(rows, L"Geometry/Position X"));
  // A point light has neither a cone nor a target, so these rows appear for the spot alone.
  EXPECT_FALSE(has(rows, L"General/Hotspot angle"));
  EXPECT_FALSE(has(rows, L"Geometry/Target X"));

  Korb::setPickFirstSelection(std::vector<NyDbObjectId>{spot});
  rows = names();
  EXPECT_TRUE(has(rows, L"General/Hotspot angle"));
  EXPECT_TRUE(has(rows, L"Geometry/Target Z"));

  // Rows every light has, with one value where they agree.
  Korb::setPickFirstSelection(std::vector<NyDbObjectId>{lamp, spot});
  EXPECT_EQ(Korb::propertiesPaletteCaption(), L"Light (2)");
  EXPECT_EQ(shown(L"Name"), L"*VARIES*");
  EXPECT_EQ(shown(L"Intensity factor"), L"2");
  // The joint rows are those both lights have, so the spot's own hotspot row drops out.
  EXPECT_FALSE(has(names(), L"General/Hotspot angle"));

  // A light and a line give the general caption with the count and no rows at all.
  Korb::setPickFirstSelection(std::vector<NyDbObjectId>{lamp, line});
  EXPECT_EQ(Korb::propertiesPaletteCaption(), L"All (2)");
  EXPECT_TRUE(inspector().categories().empty());

  Korb::setPickFirstSelection(std::vector<NyDbObjectId>{});
  EXPECT_EQ(Korb::propertiesPaletteCaption(), L"No selection");
}

TEST_F(PropertiesPaletteTest, ThePrintedPaletteShowsItsCaptionAndRows) {
  // Here the selection comes before show(), the reverse of the test above, so the palette must
  // take up a set that already exists when it opens.
  Korb::setPickFirstSelection(std::vector<NyDbObjectId>{addLight(NyDbLight::kPointLight, L"Lamp")});
  show();
  const std::wstring printed = Korb::describePaletteSet(*Korb::propertiesPaletteSet());
  // The match runs from the heading to the Name row, which fixes Name as the first row of General
  // but leaves the rows after it free to change.
  EXPECT_NE(printed.find(L"[Palette] PROPERTIES (floating)\n  Light\n  [General]\n    Name: Lamp\n"),
            std::wstring::npos)
      << Korb::toUtf8(printed);
}

struct WriteCase {
  const char* name;
  const wchar_t* property;
  bool choose;  // a named value instead of typed text
  const wchar_t* value;
  bool taken;
  // Null in the refused cases, where it is not read: the value from before the write is expected
  // instead.
  const wchar_t* shownAfter;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WriteCase.
void PrintTo(const WriteCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.property, c.value, c.taken);
}

class PropertiesPaletteWriteTest : public PropertiesPaletteTest,
                                   public testing::WithParamInterface<WriteCase> {};

TEST_P(PropertiesPaletteWriteTest, AValueIsWrittenToEveryLightOrRefusedWithNothingChanged) {
  const WriteCase& c = GetParam();
  // Both lights are made alike, so the value read before the write is a real one and not *VARIES*,
  // and it can be compared with each light alone.
  const std::vector<NyDbObjectId> lights{addLight(NyDbLight::kSpotLight, L"Spot"),
                                         addLight(NyDbLight::kSpotLight, L"Spot")};
  Korb::setPickFirstSelection(lights);
  show();
  const std::wstring before = shown(c.property);
  std::wstring why;
  const bool taken =
      c.choose ? inspector().choose(c.property, c.value, why) : inspector().setText(c.property, c.value, why);
  EXPECT_EQ(taken, c.taken) << Korb::toUtf8(why);
  EXPECT_EQ(shown(c.property), c.taken ? std::wstring(c.shownAfter) : before);
  // Each light is read back alone.
  for (const NyDbObjectId& id : lights) {
    Korb::setPickFirstSelection(std::vector<NyDbObjectId>{id});
    EXPECT_EQ(shown(c.property), c.taken ? std::wstring(c.shownAfter) : before);
  }
}

// Typed text goes through setText and named values through choose. For example, "-1" for the
// intensity is refused, so the joint row and both single rows must still show the old factor.
INSTANTIATE_TEST_SUITE_P(
    Values, PropertiesPaletteWriteTest,
    testing::Values(WriteCase{"Name", L"Name", false, L"Lamp", true, L"Lamp"},
                    WriteCase{"BlankNameRefused", L"Name", false, L"  ", false, nullptr},
                    WriteCase{"Off", L"Status", true, L"Off", true, L"Off"},
                    WriteCase{"GlyphOn", L"Glyph display", true, L"On", true, L"On"},
                    WriteCase{"Intensity", L"Intensity factor", false, L"0.5", true, L"0.5"},
                    WriteCase{"NegativeIntensityRefused", L"Intensity factor", false, L"-1", false, nullptr},
                    WriteCase{"Color", L"Color", false, L"10,20,30", true, L"10,20,30"},
                    WriteCase{"Falloff", L"Falloff angle", false, L"60", true, L"60"},
                    // The hotspot may not be wider than the falloff (about 45.8 degrees).
                    WriteCase{"HotspotPastFalloffRefused", L"Hotspot angle", false, L"50", false, nullptr},
                    WriteCase{"TargetZ", L"Target Z", false, L"-3", true, L"-3"},
                    WriteCase{"TypeIsReadOnly", L"Type", false, L"Point", false, nullptr}),
    Korb::Testkit::CaseName{});

TEST_F(PropertiesPaletteTest, ARefusedDocumentLockChangesNothing) {
  const NyDbObjectId lamp = addLight(NyDbLight::kPointLight, L"Lamp");
  Korb::setPickFirstSelection(std::vector<NyDbObjectId>{lamp});
  show();
  Korb::Testkit::failOperation(L"lockDocument");
  std::wstring why;
  EXPECT_FALSE(inspector().setText(L"Name", L"Other", why));
  // Cleared before the light is opened, so that the forced failure covers the write alone.
  Korb::Testkit::clearFailures();
  // Read from the drawing and not from the palette, so a row that was merely not refreshed cannot
  // hide a changed name.
  NyDbObjectPointer<NyDbLight> light(lamp, NyDb::kForRead);
  EXPECT_EQ(light->name(), L"Lamp");
}

TEST_F(PropertiesPaletteTest, AnErasedLightShowsNoValueAndTakesNone) {
  const NyDbObjectId lamp = addLight(NyDbLight::kPointLight, L"Lamp");
  Korb::setPickFirstSelection(std::vector<NyDbObjectId>{lamp});
  show();
  {
    // The block closes the light before the palette reads it again. The selection is left as it
    // was, so the erased id is still in it.
    NyDbObjectPointer<NyDbLight> light(lamp, NyDb::kForWrite);
    ASSERT_EQ(light->erase(), Korb::eOk);
  }
  EXPECT_EQ(shown(L"Name"), L"");
  std::wstring why;
  EXPECT_FALSE(inspector().setText(L"Name", L"Other", why));  // nothing to write to
}

}  // namespace
