// The scene database services: the private preview database, suns and backgrounds in their named
// dictionaries, the copies between the drawing and the preview, the viewport's background switched
// to and from a sky, the preview view along the sun, and the exports with and without a service.
#include "lighting/background/sky_bg_preview_srv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/testkit/command_line_front.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/geo_data.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/drawable_type.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/scene/background.h"
#include "hostapi/scene/sun.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/text.h"
#include "lighting/background/scene_db_functions.h"
#include "lighting/viewport_monitor.h"

// These exports are declared here by hand and not taken from a header, so a change to a
// definition's signature has to be repeated here.
KORB_EXPORT bool AppendSunToDatabase(NyDbSun* sun, NyDbDatabase* database, NyDbObjectId& id);
KORB_EXPORT void ActiveSunId(NyDbObjectId& sunId, bool create);
KORB_EXPORT bool GetCurrentSun(const NyDbObjectId& targetSunId);

namespace {

// Runs each test in a new session with the module loaded. The preview service and the viewport
// monitor are shared single objects, so TearDown destroys both, which keeps modes, suns and the
// private database from reaching the next test. It runs before the session member goes, while the
// host is still there.
class SceneDbServices : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.loadModule(L"NySceneOE.dbx")); }
  void TearDown() override {
    NySkyBgPreviewSrv::destroy();
    NyViewportMonitor::destroy();
  }

  NyDbDatabase* drawing() const { return session.document()->database(); }
  NyDbObjectId drawingRecord() const { return drawing()->currentViewportTableRecordId(); }

  unsigned int drawingBackgroundType() const {
    unsigned int type = 0;
    // This call reports success as 1, unlike most calls in these tests, where success is 0.
    EXPECT_EQ(GetViewportBackgroundType(type), 1);
    return type;
  }

  NyDbObjectId drawingBackground() const {
    NyDbObjectPointer<NyDbViewportTableRecord> record(drawingRecord(), NyDb::kForRead);
    return record->background();
  }

  // The background is only entered in the drawing's dictionary; a test still has to set it on a
  // viewport, or record it as a previous one.
  NyDbObjectId addSolidBackground() {
    auto* solid = new NyDbSolidBackground();
    NyDbObjectId id;
    EXPECT_EQ(AppendToNamedDictionary(solid, kBackgroundDictionary, drawing(), id), 0);
    return id;
  }

  Korb::Testkit::HostSession session;
};

}  // namespace

TEST_F(SceneDbServices, ThePreviewDatabaseHoldsAUnitBoxAndASkyBoundToItsViewportsSun) {
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->database(), drawing());  // document mode
  // The mode decides what database() returns, the drawing or the private database, while
  // privateDatabase() gives the private one in either mode.
  service->setMode(NyDovraneDbService::kPreviewMode);
  NyDbDatabase* preview = service->database();
  ASSERT_EQ(preview, service->privateDatabase());
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(preview->modelSpaceId(), NyDb::kForRead);
  int solids = 0;
  for (auto it = modelSpace->newIterator(); !it->done(); it->step()) {
    NyDbEntity* entity = nullptr;
    ASSERT_EQ(it->getEntity(entity, NyDb::kForRead), 0);
    // The comparison adds 1 for a solid and 0 for any other entity. Each entity is closed before
    // the next step, since the iterator hands it over open.
    solids += NyDb3dSolid::cast(entity) != nullptr;
    entity->close();
  }
  EXPECT_EQ(solids, 1);
  NyDbObjectPointer<NyDbViewportTableRecord> record(preview->currentViewportTableRecordId(), NyDb::kForRead);
  ASSERT_EQ(record.openStatus(), 0);
  std::wstring name;
  record->getName(name);
  EXPECT_EQ(name, NYDB_ACTIVE_VIEWPORT);
  EXPECT_EQ(record->background(), service->previewSkyBackgroundId());
  NyDbObjectPointer<NyDbSkyBackground> sky(record->background(), NyDb::kForRead);
  ASSERT_EQ(sky.openStatus(), 0);
  EXPECT_EQ(sky->drawableType(), 11);
  // The viewport record and its sky must name the same sun; otherwise an edit of the preview's sun
  // would not show in its sky.
  EXPECT_EQ(sky->sunId(), record->sunId());
  NyDbObjectId sunId;
  // The sun's id comes back both as the result and through the argument; other tests use only the
  // argument.
  EXPECT_EQ(service->previewSunId(sunId), record->sunId());
  // A value that is neither mode gives no database instead of falling back to one of the two.
  service->setMode(7);
  EXPECT_EQ(service->database(), nullptr);
}

TEST_F(SceneDbServices, ASunJoinsKorbSunUnderTheHandleSeedAndARefusedOneStaysTheCallers) {
  NyDbDatabase database;
  // Read before anything is added, since every new object moves the seed on. This first value goes
  // to the KORB_SUN dictionary.
  const std::wstring key = database.handseed().toText();  // the dictionary is made first, then the sun
  auto* sun = new NyDbSun();
  NyDbObjectId sunId;
  ASSERT_TRUE(AppendSunToDatabase(sun, &database, sunId));
  NyDbObjectPointer<NyDbDictionary> named(database.namedObjectsDictionaryId(), NyDb::kForRead);
  NyDbObjectId dictionaryId;
  ASSERT_EQ(named->getAt(L"KORB_SUN", dictionaryId), 0);
  named.close();
  NyDbObjectPointer<NyDbDictionary> suns(dictionaryId, NyDb::kForRead);
  std::wstring entry;
  ASSERT_EQ(suns->nameAt(sunId, entry), 0);
  // The entry's name is the sun's own handle, because the key is taken after the dictionary has
  // used up the earlier seed.
  EXPECT_EQ(entry, sunId.handle().toText());
  EXPECT_NE(entry, key);
  suns.close();
  EXPECT_FALSE(sun->isWriteEnabled());  // added: closed

  auto refused = std::make_unique<NyDbSun>();
  // The dictionary exists by now, so the current seed is the key that the next sun will ask for,
  // and refusing that key makes exactly this append fail.
  Korb::Testkit::failOperation(L"dictionarySetAt:" + database.handseed().toText(), 1);
  NyDbObjectId none;
  // The unique_ptr keeps ownership, which is right only because the append fails; a sun taken by
  // the database would be deleted twice.
  EXPECT_NE(AppendToNamedDictionary(refused.get(), kSunDictionary, &database, none), 0);
  EXPECT_TRUE(none.isNull());
  EXPECT_FALSE(refused->isDatabaseResident());  // still the caller's to delete
  EXPECT_EQ(AppendToNamedDictionary(nullptr, kSunDictionary, &database, none), 15);
}

TEST_F(SceneDbServices, CopyingFromThePreviewSwitchesTheViewportOnlyWhenOneSideIsASky) {
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance();
  ASSERT_NE(service, nullptr);
  NyDbObjectId drawingSun;
  ASSERT_EQ(NyViewportMonitor::getActiveSun(drawingSun, true), 0);
  NyDbObjectId previewSun;
  {
    NyDbObjectPointer<NyDbSun> sun(service->previewSunId(previewSun), NyDb::kForWrite);
    // A value of its own, so that finding 0.25 in the drawing's sun later proves the copy. The
    // block closes the sun before the service has to open it.
    sun->setIntensity(0.25);
  }
  ASSERT_EQ(service->copySunFromPreview(drawingSun), 0);  // preview sky, drawing none: a sky
  EXPECT_EQ(drawingBackgroundType(), 11u);
  NyDbObjectPointer<NyDbSun> copied(drawingSun, NyDb::kForRead);
  EXPECT_EQ(copied->intensity(), 0.25);
  copied.close();
  // The id is kept because a sky replaced by another sky would still report type 11; only an equal
  // id shows that the viewport was left alone.
  const NyDbObjectId sky = drawingBackground();
  ASSERT_EQ(service->copySunFromPreview(drawingSun), 0);  // both skies: left alone
  EXPECT_EQ(drawingBackground(), sky);

  {
    NyDbObjectPointer<NyDbViewportTableRecord> record(
        service->privateDatabase()->currentViewportTableRecordId(), NyDb::kForWrite);
    // Takes the sky away from the preview only. The drawing still has one, so the next copy is the
    // opposite case, a sky that has to be removed.
    record->setBackground(NyDbObjectId::kNull);
  }
  ASSERT_EQ(service->copySunFromPreview(drawingSun), 0);  // the preview has none now: no sky
  EXPECT_TRUE(drawingBackground().isNull());
  const NyDbObjectId solid = addSolidBackground();
  {
    NyDbObjectPointer<NyDbViewportTableRecord> record(drawingRecord(), NyDb::kForWrite);
    record->setBackground(solid);
  }
  // The sun is still copied here; it is only the background that stays, since neither side has a
  // sky to carry over.
  ASSERT_EQ(service->copySunFromPreview(drawingSun), 0);  // neither a sky: left alone
  EXPECT_EQ(drawingBackground(), solid);
  EXPECT_EQ(service->copySunFromPreview(NyDbObjectId::kNull), 600);
}

TEST_F(SceneDbServices, TheGeographicLocationTravelsAndAStaleOneIsErased) {
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance();
  ASSERT_NE(service, nullptr);
  NyDbDatabase* preview = service->privateDatabase();
  ASSERT_EQ(nyedSetVarValue(L"LATITUDE", -33.87), 5100);
  auto* geoData = new NyDbGeoData();
  // The geographic data is tied to the drawing's model space and then posted, after which the
  // database owns it; it is closed so that the copy can open it.
  geoData->setBlockTableRecordId(drawing()->modelSpaceId());
  geoData->setReferencePoint({151.21, -33.87, 3});
  NyDbObjectId drawingGeo;
  ASSERT_EQ(geoData->postToDb(drawingGeo), 0);
  geoData->close();

  // The latitude is a value of the database and the reference point belongs to a separate object,
  // so the two are checked apart.
  ASSERT_EQ(CopyGeoLocation(drawing(), preview), 0);
  EXPECT_DOUBLE_EQ(preview->latitude(), -33.87);
  NyDbObjectId previewGeo;
  ASSERT_EQ(nydbGetGeoDataObjId(preview, previewGeo), 0);
  {
    NyDbObjectPointer<NyDbGeoData> copied(previewGeo, NyDb::kForRead);
    EXPECT_EQ(copied->referencePoint(), (NyGePoint3d{151.21, -33.87, 3}));
  }
  {
    // Only the drawing's object is erased. The preview still has its copy from the first call, and
    // the second call has to remove that one.
    NyDbObjectPointer<NyDbGeoData> gone(drawingGeo, NyDb::kForWrite);
    ASSERT_EQ(gone->eraseFromDb(), 0);
  }
  ASSERT_EQ(CopyGeoLocation(drawing(), preview), 0);
  EXPECT_EQ(nydbGetGeoDataObjId(preview, previewGeo), Korb::eKeyNotFound);
}

TEST_F(SceneDbServices, TheViewportsBackgroundRemembersItsSkyAndMakesOneForTheSun) {
  NyDbObjectId sunId;
  // Without permission to create, a drawing that has no sun answers 600. The same call succeeding
  // after the switch shows that the switch made the sun.
  ASSERT_EQ(NyViewportMonitor::getActiveSun(sunId, false), 600);
  SetViewportBackgroundType(11);  // never had a sky: one bound to a new sun
  ASSERT_EQ(NyViewportMonitor::getActiveSun(sunId, false), 0);
  const NyDbObjectId sky = drawingBackground();
  {
    NyDbObjectPointer<NyDbSkyBackground> made(sky, NyDb::kForRead);
    ASSERT_EQ(made.openStatus(), 0);
    EXPECT_EQ(made->sunId(), sunId);
  }
  const NyDbObjectId solid = addSolidBackground();
  {
    NyDbObjectPointer<NyDbViewportTableRecord> record(drawingRecord(), NyDb::kForWrite);
    // Switching to a type looks up the background remembered for it, so the solid one is entered
    // here to give the later switch something to find.
    record->setPreviousBackground(solid, kGiSolidBackground);
  }
  // Opens the record anew for each question and closes it again, so it is not open while
  // SetViewportBackgroundType works on it.
  auto previousSky = [&] {
    NyDbObjectPointer<NyDbViewportTableRecord> record(drawingRecord(), NyDb::kForRead);
    return record->previousBackground(11);
  };
  SetViewportBackgroundType(kGiSolidBackground);  // from a sky: remembered
  EXPECT_EQ(drawingBackground(), solid);
  EXPECT_EQ(previousSky(), sky);
  SetViewportBackgroundType(11);  // back to the remembered sky, which is then forgotten
  EXPECT_EQ(drawingBackground(), sky);
  EXPECT_TRUE(previousSky().isNull());
  // Leaves the sky once more, so it is remembered again; the next switch, from solid to gradient,
  // then has something to forget.
  SetViewportBackgroundType(kGiSolidBackground);
  SetViewportBackgroundType(kGiGradientBackground);  // between two others: the sky is forgotten
  EXPECT_TRUE(previousSky().isNull());
}

TEST_F(SceneDbServices, ThePreviewViewLooksAlongTheSunWithALensOf50WhenTheViewHasNone) {
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance();
  ASSERT_NE(service, nullptr);
  NyGsView* view = nygsGetCurrentGsView(2, true);
  ASSERT_NE(view, nullptr);
  // Sets the lens length to zero, so that the view has to fall back to its own value instead of
  // working with a lens of no length.
  NyRxVariablesDictionary::get()->getVariable(L"LENSLENGTH")->restoreValue(0.0);
  ASSERT_EQ(SetSkyPreviewView(view, service->previewSkyBackgroundId(), 2.0), 0);
  NyDbObjectId sunId;
  NyDbObjectPointer<NyDbSun> sun(service->previewSunId(sunId), NyDb::kForRead);
  const NyGeVector3d u = sun->sunDirection().normal();
  // The position is 1 unit and the target 100 units along the same unit vector, so the line of
  // sight runs along the sun's direction.
  EXPECT_NEAR(view->target().x, u.x * 100, 1e-9);
  EXPECT_NEAR(view->target().z, u.z * 100, 1e-9);
  EXPECT_NEAR(view->position().y, u.y, 1e-9);
  // A zero dot product means that the up vector is perpendicular to the line of sight, which a
  // usable camera needs.
  EXPECT_NEAR(view->upVector().dotProduct(u), 0, 1e-9);
  EXPECT_TRUE(view->isPerspective());
  EXPECT_EQ(view->fieldWidth(), 75.0);
  EXPECT_EQ(SetSkyPreviewView(view, NyDbObjectId::kNull, 2.0), 600);
}

TEST_F(SceneDbServices, TheActiveSunIdFollowsTheModeAndNeedsNoService) {
  NyDbObjectId sunId;
  // Refusing the background dictionary makes filling the preview fail, so no service is kept.
  // ActiveSunId then has to work on the drawing alone.
  Korb::Testkit::failOperation(L"dictionarySetAt:KORB_BACKGROUND", 1);  // the preview cannot be filled
  ActiveSunId(sunId, false);
  EXPECT_TRUE(sunId.isNull());
  // existing() is used because it only looks, whereas instance() would try again to make the
  // service.
  EXPECT_EQ(NySkyBgPreviewSrv::existing(), nullptr);
  ActiveSunId(sunId, true);  // the drawing's sun, made
  NyDbObjectId drawingSun;
  ASSERT_EQ(NyViewportMonitor::getActiveSun(drawingSun, false), 0);
  EXPECT_EQ(sunId, drawingSun);

  // The refusal was used up by the earlier attempt, so this time the service can be made.
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance();
  ASSERT_NE(service, nullptr);
  service->setMode(NyDovraneDbService::kPreviewMode);
  ActiveSunId(sunId, false);
  NyDbObjectId previewSun;
  EXPECT_EQ(sunId, service->previewSunId(previewSun));
  // Two different ids, so following the mode cannot be confused with returning the drawing's sun
  // again.
  EXPECT_NE(sunId, drawingSun);
  service->setMode(NyDovraneDbService::kDocumentMode);

  NyDbObjectId target;
  EXPECT_FALSE(GetCurrentSun(target));  // null target
  ASSERT_TRUE(GetCurrentSun(previewSun));
  // The service itself lives on without its database, so preview mode yields a null id, and
  // copying to the preview answers 600.
  service->releasePrivateDatabase();  // the lights' reactor took the database: no preview sun
  service->setMode(NyDovraneDbService::kPreviewMode);
  NyDbObjectId none;
  ActiveSunId(none, false);
  EXPECT_TRUE(none.isNull());
  EXPECT_EQ(service->copySunToPreview(drawingSun, false), 600);
}

TEST(PackedDib, TheCopyTakesTheHeaderTheColourTableOfSmallDepthsAsUsedAndTheBits) {
  struct Case {
    WORD bitCount;
    DWORD imageSize;
    std::size_t tableSize;
    // Four bytes for each colour: depth 1 has 2 colours and 8 bytes, depth 8 has 256 and 1024
    // bytes, or 8 bytes when only 2 are declared used. Depths of 24 and 32 have no table.
    DWORD coloursUsed = 0;
  } cases[] = {{1, 8, 8}, {8, 16, 1024}, {8, 16, 8, 2}, {24, 48, 0}, {32, 64, 0}};
  for (const Case& c : cases) {
    BITMAPINFOHEADER header;
    header.biBitCount = c.bitCount;
    header.biClrUsed = c.coloursUsed;
    header.biSizeImage = c.imageSize;
    const std::size_t size = sizeof header + c.tableSize + c.imageSize;
    std::vector<unsigned char> packed(size + 16, 0xAB);  // bytes past the bitmap are not copied
    std::memcpy(packed.data(), &header, sizeof header);
    // The bytes differ from their neighbours, so a table of the wrong length would shift the bits
    // and show up in the comparison.
    for (std::size_t i = sizeof header; i < size; ++i) packed[i] = static_cast<unsigned char>(i);
    // The buffer has to come from malloc, because the function frees what the pointer holds before
    // it stores the new copy; the copy is released with free in turn.
    void* copy = std::malloc(4);  // an earlier buffer is given back
    CopyPackedDib(packed.data(), &copy);
    ASSERT_NE(copy, nullptr) << c.bitCount;
    EXPECT_EQ(std::memcmp(copy, packed.data(), size), 0) << c.bitCount;
    std::free(copy);
  }
}

TEST_F(SceneDbServices, AnOnSunAgainstAnOffOneAsksTheWarningWhoseNoSwitchesItOff) {
  NySkyBgPreviewSrv* service = NySkyBgPreviewSrv::instance();
  ASSERT_NE(service, nullptr);
  NyDbObjectId drawingSun, previewSun;
  ASSERT_EQ(NyViewportMonitor::getActiveSun(drawingSun, true), 0);  // made off
  service->previewSunId(previewSun);
  {
    NyDbObjectPointer<NyDbSun> sun(previewSun, NyDb::kForWrite);
    // Makes the two suns disagree, which is the state that asks the question.
    sun->setOn(true);
  }
  // The answer is queued before the call, since the dialog opens inside it. That every line was
  // taken proves that the dialog really appeared.
  Korb::Testkit::type(L"@taskdialog 1002");  // keep the sun off
  ASSERT_EQ(SyncSunOnState(previewSun, drawingSun), 0);
  EXPECT_TRUE(Korb::Testkit::everyLineTaken());
  NyDbObjectPointer<NyDbSun> sun(previewSun, NyDb::kForRead);
  EXPECT_FALSE(sun->isOn());
  // Closed before the next call, which has to open the same sun.
  sun.close();
  EXPECT_EQ(SyncSunOnState(previewSun, drawingSun), 0);  // both off: nothing asked
  EXPECT_EQ(SyncSunOnState(NyDbObjectId::kNull, drawingSun), Korb::eNullObjectId);
}
