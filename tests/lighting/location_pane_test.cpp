// The geographic location pane: regions and cities from the region files and the city list, the text
// built from the drawing's geographic data, refreshes held back under a modal dialog, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/db/database.h"
#include "hostapi/db/geo_data.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/find_file.h"
#include "hostapi/mfc/dialog.h"
#include "hostapi/ui/true_color_dialog.h"
#include "lighting/light_group_ctrl.h"
#include "lighting/location_names.h"
#include "lighting/sun_palette_container.h"

namespace {

constexpr double kSpanRatio = 0.7192307692307692;

class TestContainer final : public SunPaletteContainer {
 public:
  // The pane needs a container object, but these tests refresh the text by calling
  // RefreshLocationText themselves.
  void refresh() override {}
};

// The host's own files, or the given folder in their place.
class SupportFolder {
 public:
  explicit SupportFolder(const std::filesystem::path& folder) { Korb::setSupportFolder(folder); }
  // An empty path brings the host's own folder back. The destructor does it even when an ASSERT
  // leaves the test early.
  ~SupportFolder() { Korb::setSupportFolder({}); }
};

// Call this before a SupportFolder is made: the source is whatever folder is current, and
// afterwards that would be the target itself. copy_file throws when a file is there already.
void copyHostFiles(const std::filesystem::path& to) {
  for (const auto& entry : std::filesystem::directory_iterator(Korb::supportFolder())) {
    std::filesystem::copy_file(entry.path(), to / entry.path().filename());
  }
}

// Moves the drawing's geographic data when it has some and creates it otherwise, so a test can
// call it repeatedly. The point takes longitude as x and latitude as y, the reverse of the
// parameters.
void placeDrawing(NyDbDatabase& drawing, double latitude, double longitude) {
  NyDbObjectId id;
  if (nydbGetGeoDataObjId(&drawing, id) == Korb::eOk) {
    NyDbObjectPointer<NyDbGeoData> data(id, NyDb::kForWrite);
    ASSERT_EQ(data->setReferencePoint({longitude, latitude, 0}), Korb::eOk);
    return;
  }
  auto* data = new NyDbGeoData();
  data->setBlockTableRecordId(drawing.modelSpaceId());
  data->setReferencePoint({longitude, latitude, 0});
  ASSERT_EQ(data->postToDb(id), Korb::eOk);
  ASSERT_EQ(data->setReferencePoint({longitude, latitude, 0}), Korb::eOk);
  // No NyDbObjectPointer holds the new object, so it is closed by hand; a later call opens it
  // again for writing.
  data->close();
}

// The starting texts show whether GetLocationNames wrote to its outputs: they survive when it
// returns a failure before setting them.
struct Names {
  int status = 0;
  std::wstring region = L"(untouched)";
  std::wstring city = L"(untouched)";
};

Names namesAt(double latitude, double longitude) {
  Names names;
  names.status = GetLocationNames(latitude, longitude, names.region, names.city);
  return names;
}

class LocationPane : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.loadModule(L"NySceneOE.dbx"));
    // The parent is visible because a child's IsWindowVisible also depends on its parents, and the
    // chevron test relies on it.
    parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300}, nullptr, 0);
    ASSERT_TRUE(group.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &parent, 2202));
    CreateLocationGroup(group, &container);
    ASSERT_NE(group.textWindow(), nullptr);
  }
  std::wstring text() const { return group.textWindow()->GetPlainText(); }
  NyDbDatabase& drawing() const { return *session.document()->database(); }

  // The order matters: members are destroyed from the last to the first, so the group goes before
  // its parent, the container and the host session.
  Korb::Testkit::HostSession session;
  TestContainer container;
  CWnd parent;
  CLightGroupCtrl group;
};

}  // namespace

TEST_F(LocationPane, RegionsAndCitiesOfPlaces) {
  // The region is centred on 37 north, 97 west. Its height is 60 * 0.7192 = 43.15 degrees, so the
  // edge lies at 37 - 21.58 = 15.42; its western edge is -97 - 30 = -127.
  const double northAmericaEdge = 37 - 60 * kSpanRatio / 2;  // its southern latitude
  struct Case {
    double latitude, longitude;
    const wchar_t* region;
    const wchar_t* city;
  };
  // A place in two regions takes North America ahead of Canada. A city must match closely: 0.0005
  // degrees from Rome still finds it, 0.0015 does not.
  const Case cases[] = {
      {43.6532, -79.3832, L"North America", L"Toronto, ON"},  // in both North America and Canada
      {62.4540, -114.3718, L"Canada", L"Yellowknife, NT"},    // only in Canada
      {northAmericaEdge, -97, L"North America", L"Not known"},
      {20, -127, L"North America", L"Not known"},  // the western edge belongs to it
      {20, -127.0001, L"Not known", L"Not known"},
      {41.9015, 12.5, L"Europe", L"Not known"},  // 0.0015 degrees from Rome
      {41.9005, 12.4995, L"Europe", L"Rome, Italy"},
      {-33.8688, 151.2093, L"Australia", L"Sydney, NSW"},
      {28.6139, 77.2090, L"India", L"New Delhi, India"},
      {-23.5505, -46.6333, L"South America", L"S\u00E3o Paulo, Brazil"},
  };
  for (const Case& c : cases) {
    const Names names = namesAt(c.latitude, c.longitude);
    // The status is 1 even where region and city are "Not known": only trouble with the files
    // changes it.
    EXPECT_EQ(names.status, 1);
    EXPECT_EQ(names.region, c.region) << c.latitude << ", " << c.longitude;
    EXPECT_EQ(names.city, c.city) << c.latitude << ", " << c.longitude;
  }
}

TEST_F(LocationPane, CityLinesAreReadByColumn) {
  // Latitude starts at column 0, longitude at 12 and the name at 29. The last literal is split
  // before "B" because a hexadecimal escape would otherwise take that letter as a further digit.
  std::istringstream list(
      "\xEF\xBB\xBF; a comment\n"
      " 41.9000    012.5000         +Rome, Italy   \n"
      "-33.8688    151.2093         Sydney, NSW\n"
      "short\n"
      " xx.yyyy   -0ab.cdef         Nowhere\n"
      "\xEF\xBB\xBF-10.0000    020.0000         A\xEF\xBB\xBF"
      "B\n");
  const std::vector<CityInfo> cities = readCityList(list);
  // Six lines give five entries: the comment is dropped once its leading U+FEFF is gone, while the
  // short line keeps an empty entry.
  ASSERT_EQ(cities.size(), 5u);
  EXPECT_EQ(cities[0].name, L"Rome, Italy");  // "+" at 29: the name starts at 30, trailing blanks trimmed
  EXPECT_DOUBLE_EQ(cities[1].latitude, -33.8688);
  EXPECT_DOUBLE_EQ(cities[1].longitude, 151.2093);
  EXPECT_EQ(cities[2].name, L"");  // a short line: no name, no place
  EXPECT_DOUBLE_EQ(cities[2].latitude, 0);
  EXPECT_DOUBLE_EQ(cities[3].latitude, 0);  // digits that are no number read as 0
  EXPECT_DOUBLE_EQ(cities[3].longitude, 0);
  EXPECT_EQ(cities[4].name, L"AB");  // a line that begins with U+FEFF loses every U+FEFF
  EXPECT_DOUBLE_EQ(cities[4].latitude, -10);
}

TEST_F(LocationPane, OnlyTheFirst2000CitiesAreRead) {
  std::ostringstream lines;
  for (int i = 0; i < 2100; ++i) lines << " 10.0000    010.0000         City " << i << "\n";
  std::istringstream list(lines.str());
  const std::vector<CityInfo> cities = readCityList(list);
  ASSERT_EQ(cities.size(), kCityListRoom);
  // The numbering starts at 0, so the 2000th city is 1999 and the last hundred lines are left out.
  EXPECT_EQ(cities.back().name, L"City 1999");
}

TEST_F(LocationPane, MissingOrShortFilesAnswerTheirStatusAndLeaveTheNames) {
  Korb::Testkit::TempFolder folder;
  copyHostFiles(folder.path());
  const SupportFolder support(folder.path());
  // The files are damaged step by step. Later steps still lack sitename.txt but answer -2 and -1,
  // so trouble with a region file is reported ahead of a missing city list.
  std::filesystem::remove(folder / "sitename.txt");
  EXPECT_EQ(namesAt(41.9, 12.5).status, -3);
  EXPECT_EQ(namesAt(41.9, 12.5).city, L"(untouched)");
  // The string is built from a count because a literal of zero bytes would end at its first one
  // and write an empty file.
  Korb::Testkit::writeTextFile(folder / "ASIA.MAP", std::string(23, '\0'));
  EXPECT_EQ(namesAt(41.9, 12.5).status, -2);
  std::filesystem::remove(folder / "ASIA.MAP");
  const Names missing = namesAt(41.9, 12.5);
  EXPECT_EQ(missing.status, -1);
  EXPECT_EQ(missing.region, L"(untouched)");
  // The pane shows no city then, and no message.
  ASSERT_TRUE(BuildLocationText(*group.textWindow(), true));
  // Position 0 means that the text begins with this line and has nothing between the label and the
  // line break.
  EXPECT_EQ(text().find(L"City: \n"), 0u) << text();
}

TEST_F(LocationPane, ADrawingWithoutGeographicDataIsAtZeroNorthAndEast) {
  ASSERT_TRUE(BuildLocationText(*group.textWindow(), true));
  EXPECT_EQ(
      text(),
      L"City: Not known\nTime Zone: (UTC-08:00) Pacific Time (US & Canada)\nLatitude: 0.0000\nDirection: "
      L"North\nLongitude: 0.0000\nDirection: East");
  const auto& runs = group.textWindow()->GetRuns();
  // Six lines of a label and a value make twelve runs, the label bold and the value plain.
  ASSERT_EQ(runs.size(), 12u);
  EXPECT_TRUE(runs[0].bold);
  EXPECT_FALSE(runs[1].bold);
}

TEST_F(LocationPane, ASouthernAndEasternPlaceIsNamedWithItsCity) {
  placeDrawing(drawing(), -33.8688, 151.2093);
  ASSERT_TRUE(BuildLocationText(*group.textWindow(), false));
  EXPECT_NE(text().find(L"City: Sydney, NSW\n"), std::wstring::npos) << text();
  EXPECT_NE(text().find(L"Latitude: -33.8688\nDirection: South\n"), std::wstring::npos) << text();
  EXPECT_NE(text().find(L"Longitude: 151.2093\nDirection: East"), std::wstring::npos) << text();
  // The drawing has geographic data by now, so this call moves the existing point, and the pane
  // shows it after a refresh.
  placeDrawing(drawing(), 40.7128, -74.0060);
  RefreshLocationText(group);
  EXPECT_NE(text().find(L"Longitude: -74.0060\nDirection: West"), std::wstring::npos) << text();
}

TEST_F(LocationPane, WhileAModalDialogIsShownRefreshesLeaveTheText) {
  placeDrawing(drawing(), 41.9, 12.5);
  RefreshLocationText(group);
  const std::wstring before = text();
  std::wstring during;
  Korb::Testkit::UiDriver::instance().answerDialog([&](Korb::Testkit::DialogUser& user) {
    placeDrawing(drawing(), -33.8688, 151.2093);
    // The drawing has already moved to Sydney here, so an unchanged text proves that the refresh
    // was held back and not that there was nothing new.
    RefreshLocationText(group);
    during = text();
    user.cancel();
  });
  NyCmColor color = NyCmColor::fromIndex(1);
  nyedSetColorDialogTrueColor(color);  // any modal dialog of the host
  EXPECT_EQ(during, before);
  // With the dialog gone, the same call reads the new place.
  RefreshLocationText(group);
  EXPECT_NE(text(), before);
}

TEST_F(LocationPane, TheChevronMinimizesTheCollapsibleGroup) {
  CLightGroupCtrlEx* collapsible = group.collapsibleGroup();
  ASSERT_NE(collapsible, nullptr);
  EXPECT_EQ(collapsible->GetTitle(), CString(L"Geographic Location"));
  // The hit code travels in wParam, as in a real non-client click, so no mouse position is needed.
  // One click on the chevron minimizes; the double click on the title below opens the group again.
  collapsible->SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(kRyUiHitChevron), 0);
  EXPECT_TRUE(collapsible->IsMinimized());
  EXPECT_FALSE(group.textWindow()->IsWindowVisible());
  collapsible->SendMessage(WM_NCLBUTTONDBLCLK, static_cast<WPARAM>(kRyUiHitTitle), 0);
  EXPECT_FALSE(collapsible->IsMinimized());
  // Integer arithmetic: 23 * 9 = 207, 207 / 17 = 12, and 12 + 7 = 19.
  EXPECT_EQ(CLightGroupCtrl::chevronMargin(), 23 * 9 / 17 + 7);  // Windows 6.2, captions of 23 pixels
}
