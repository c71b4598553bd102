// The drawing's geographic data: posted once, in step with LATITUDE and LONGITUDE, placing points of
// the drawing on Earth, saved and read back, and refused when its place does not exist.
#include "hostapi/db/geo_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/db/drawing_file.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/win/text.h"

namespace {

// Posts geographic data whose design point (10, 20, 0) stands for the given place on Earth, so
// points in the tests are to be read as offsets from it. The reference holds longitude, latitude
// and altitude in that order, and north defaults to the +Y axis. The status is checked with EXPECT
// because an ASSERT cannot be used in a function that returns a value.
NyDbObjectId postGeoData(NyDbDatabase& database, const NyGePoint3d& reference, NyGeVector2d north = {0, 1}) {
  auto* geoData = new NyDbGeoData();
  geoData->setBlockTableRecordId(database.modelSpaceId());
  geoData->setDesignPoint({10, 20, 0});
  geoData->setReferencePoint(reference);
  geoData->setNorthDirectionVector(north);
  NyDbObjectId id;
  EXPECT_EQ(geoData->postToDb(id), Korb::eOk);
  geoData->close();
  return id;
}

// Reads from the current drawing, so a session with an open document is needed. A variable of
// another kind than real makes std::get throw.
double variable(const wchar_t* name) {
  NyVariableValue value;
  nyedGetVarValue(name, value);
  return std::get<double>(value);
}

}  // namespace

TEST(GeoData, PostedOnceAndKeptInStepWithTheDrawingsPlace) {
  Korb::Testkit::HostSession session;
  NyDbDatabase& drawing = *session.document()->database();
  const NyDbObjectId id = postGeoData(drawing, {12.4964, 41.9028, 21});
  EXPECT_DOUBLE_EQ(variable(L"LATITUDE"), 41.9028);  // the current drawing's variables follow
  EXPECT_DOUBLE_EQ(variable(L"LONGITUDE"), 12.4964);

  auto* second = new NyDbGeoData();
  second->setBlockTableRecordId(drawing.modelSpaceId());
  NyDbObjectId none;
  EXPECT_EQ(second->postToDb(none), Korb::eDuplicateKey);
  // The refused object never entered the database, so it still belongs to the test and is deleted
  // instead of closed.
  delete second;

  // Now the other direction: setting the variable must move the reference point. Its longitude and
  // altitude have to stay as they were.
  ASSERT_EQ(nyedSetVarValue(L"LATITUDE", -33.87), RTNORM);
  {
    // Scoped so that the read access has ended before the same object is opened for writing and
    // erased.
    NyDbObjectPointer<NyDbGeoData> geoData(id, NyDb::kForRead);
    EXPECT_EQ(geoData->referencePoint(), (NyGePoint3d{12.4964, -33.87, 21}));
  }
  NyDbObjectId found;
  ASSERT_EQ(nydbGetGeoDataObjId(&drawing, found), Korb::eOk);
  EXPECT_EQ(found, id);
  {
    NyDbObjectPointer<NyDbGeoData> geoData(id, NyDb::kForWrite);
    EXPECT_EQ(geoData->eraseFromDb(), Korb::eOk);
  }
  EXPECT_EQ(nydbGetGeoDataObjId(&drawing, found), Korb::eKeyNotFound);
}

TEST(GeoData, PlacesPointsOfTheDrawingNorthEastAndUp) {
  NyDbDatabase drawing;    // no document: the header holds the place
  drawing.setInsunits(6);  // metres
  // The expected angles are offsets in degrees from the reference, while the altitude is absolute.
  // On a sphere of radius 6378137 m, 1000 m north is 1000 / 6378137 radians, times 57.29577951
  // about 0.00898 degrees. Going east, the circle of latitude is smaller by about the cosine of
  // 41.9 degrees, so the same 1000 m gives about 0.0121. In the last row y falls from 20 to -980,
  // 1000 m along -Y.
  struct Case {
    NyGeVector2d north;
    NyGePoint3d point;
    double dLatitude, dLongitude, altitude;
  } cases[] = {
      {{0, 1}, {10, 1020, 0}, 1000 / 6378137.0 * 57.29577951, 0, 21},             // 1 km north
      {{0, 1}, {10, 20, 5}, 0, 0, 26},                                            // 5 m up
      {{1, 0}, {1010, 20, 0}, 1000 / 6378137.0 * 57.29577951, 0, 21},             // north along +X
      {{1, 0}, {10, -980, 0}, 0, 1000 / (6378137.0 * 0.7437) * 57.29577951, 21},  // +X north: -Y east
  };
  const NyDbObjectId id = postGeoData(drawing, {12.4964, 41.9028, 21});
  EXPECT_DOUBLE_EQ(drawing.latitude(), 41.9028);
  for (const Case& c : cases) {
    {
      // North is changed on the one posted object, and write access ends with the block, before
      // the object is opened again for reading.
      NyDbObjectPointer<NyDbGeoData> geoData(id, NyDb::kForWrite);
      geoData->setNorthDirectionVector(c.north);
    }
    NyDbObjectPointer<NyDbGeoData> geoData(id, NyDb::kForRead);
    NyGePoint3d place;
    ASSERT_EQ(geoData->transformToLonLatAlt(c.point, place), Korb::eOk);
    // In latitude 1e-6 degrees is about 0.1 m on the ground.
    EXPECT_NEAR(place.y - 41.9028, c.dLatitude, 1e-6);
    EXPECT_NEAR(place.x - 12.4964, c.dLongitude, 1e-5);
    EXPECT_NEAR(place.z, c.altitude, 1e-9);
  }
  NyDbObjectPointer<NyDbGeoData> geoData(id, NyDb::kForWrite);
  // Latitude is the second coordinate and ends at 90, and a vector of length 0 points nowhere.
  EXPECT_EQ(geoData->setReferencePoint({0, 95, 0}), Korb::eInvalidInput);
  EXPECT_EQ(geoData->setNorthDirectionVector({0, 0}), Korb::eInvalidInput);
  EXPECT_EQ(drawing.setLatitude(95), Korb::eInvalidInput);
  EXPECT_EQ(drawing.setTimeZone(15000), Korb::eInvalidInput);
  // The refused calls must not have left a trace: the latitude is still the one posted.
  EXPECT_DOUBLE_EQ(drawing.latitude(), 41.9028);
}

TEST(GeoData, SavedWithTheDrawingAndRefusedOutOfPlace) {
  Korb::Testkit::TempFolder files;
  const std::wstring path = files.hostPath("geo.json");
  {
    NyDbDatabase drawing;
    // The vector (0.6, 0.8) already has length 1, since 0.36 + 0.64 = 1, so the same two numbers
    // are expected in the file.
    postGeoData(drawing, {-105.1786, 39.742476, 1830.14}, {0.6, 0.8});
    std::wstring message;
    ASSERT_EQ(drawing.saveAs(path.c_str(), &message), Korb::eOk) << Korb::toUtf8(message);
  }
  nlohmann::ordered_json file =
      nlohmann::ordered_json::parse(Korb::Testkit::readTextFile(files / "geo.json"));
  // Searched by class, so the test does not depend on where the save puts the record. The iterator
  // points into the parsed file, which lets the same record be altered further down.
  const auto record =
      std::find_if(file["objects"].begin(), file["objects"].end(),
                   [](const nlohmann::ordered_json& r) { return r["class"] == "NyDbGeoData"; });
  ASSERT_NE(record, file["objects"].end());
  const nlohmann::ordered_json& fields = (*record)["fields"]["NyDbGeoData"];
  EXPECT_EQ(fields["referencePoint"], nlohmann::ordered_json::parse("[-105.1786, 39.742476, 1830.14]"));
  EXPECT_EQ(fields["northDirection"], nlohmann::ordered_json::parse("[0.6, 0.8]"));
  // Header values are stored as a pair of kind and value, hence index 1. Posting the data has set
  // this one too.
  EXPECT_EQ(file["header"]["LATITUDE"][1], 39.742476);

  NyDbDatabase read(false);
  ASSERT_EQ(read.readDwgFile(path.c_str()), Korb::eOk);
  NyDbObjectId id;
  ASSERT_EQ(nydbGetGeoDataObjId(&read, id), Korb::eOk);
  NyDbObjectPointer<NyDbGeoData> geoData(id, NyDb::kForRead);
  EXPECT_EQ(geoData->designPoint(), (NyGePoint3d{10, 20, 0}));
  EXPECT_EQ(geoData->northDirectionVector(), (NyGeVector2d{0.6, 0.8}));
  EXPECT_EQ(geoData->blockTableRecordId(), read.modelSpaceId());
  geoData.close();

  (*record)["fields"]["NyDbGeoData"]["referencePoint"] = nlohmann::ordered_json::parse("[0, 95, 0]");
  // The good file with one field replaced: latitude 95 is then the sole difference, so it must be
  // the cause of the refusal.
  Korb::Testkit::writeTextFile(files / "bad.json", file.dump());
  NyDbDatabase bad(false);
  std::wstring message;
  const std::wstring badPath = files.hostPath("bad.json");
  EXPECT_EQ(bad.readDwgFile(badPath.c_str(), &message), Korb::eInvalidInput);
  EXPECT_NE(message.find(L"referencePoint"), std::wstring::npos) << Korb::toUtf8(message);
}

// A bad place in the header is treated more mildly than one in the geographic data: the drawing
// still loads, with a warning and the default in place of the value.
TEST(DrawingPlace, AHeaderValueOutOfRangeIsWarnedAboutAndTakesTheDefault) {
  struct Case {
    const char* name;
    const char* value;
    double expected;
  } cases[] = {
      {"LATITUDE", "[\"real\", 95]", 37.795},
      {"LONGITUDE", "[\"real\", -181]", -122.3942},
      {"TIMEZONE", "[\"int\", 20000]", -8000},
      {"NORTHDIRECTION", "[\"real\", 400]", 0},
  };
  for (const Case& c : cases) {
    // The raw string ends with the opening quote of the key. For the first row the header thus
    // goes on as "LATITUDE": ["real", 95] and the two braces close the header and the drawing.
    const std::string text =
        std::string(R"({"format": "korb-drawing", "version": 1, "header": {"INSUNITS": ["short", 6], ")") +
        c.name + "\": " + c.value + "}}";
    NyDbDatabase drawing(false);
    std::wstring message;
    std::vector<std::wstring> warnings;
    ASSERT_EQ(NyDbDrawingFile::readText(drawing, text, message, warnings), Korb::eOk)
        << Korb::toUtf8(message);
    const std::wstring name = Korb::fromUtf8(c.name);
    // The text has no tables or objects, so other warnings may come along. It is enough that one
    // of them has both the quoted name and the reason.
    const bool warned = std::any_of(warnings.begin(), warnings.end(), [&](const std::wstring& w) {
      return w.find(L"\"" + name + L"\"") != std::wstring::npos &&
             w.find(L"out of range") != std::wstring::npos;
    });
    EXPECT_TRUE(warned) << c.name;
    EXPECT_EQ(drawing.insunits(), 6) << c.name;  // the rest is read as it stands
    // Picks the getter that belongs to the row; what matches none of the three names is
    // NORTHDIRECTION. A new row needs a branch of its own here.
    const double read = name == L"LATITUDE"    ? drawing.latitude()
                        : name == L"LONGITUDE" ? drawing.longitude()
                        : name == L"TIMEZONE"  ? drawing.timeZone()
                                               : drawing.northDirection();
    EXPECT_DOUBLE_EQ(read, c.expected) << c.name;
  }
}
