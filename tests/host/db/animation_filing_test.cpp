// The drawing keeps curves, views with their cameras, visual styles, named paths and motion paths.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>

#include "host/scene/motion_path_classes.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/db/arc.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/camera.h"
#include "hostapi/db/circle.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/ellipse.h"
#include "hostapi/db/line.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/polyline.h"
#include "hostapi/db/polyline_3d.h"
#include "hostapi/db/spline.h"
#include "hostapi/db/view_table.h"
#include "hostapi/db/visual_style_util.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/scene/curve_path.h"
#include "hostapi/scene/motion_path.h"
#include "hostapi/scene/path_dictionaries.h"
#include "hostapi/scene/point_path.h"
#include "hostapi/win/text.h"

namespace {

using Korb::Testkit::TempFolder;

// Adds the entity to model space, which takes it over, and closes it. The caller keeps the id and
// must open the entity again to use it.
NyDbObjectId append(NyDbDatabase& database, NyDbEntity* entity) {
  NyDbObjectPointer<NyDbBlockTableRecord> model(database.modelSpaceId(), NyDb::kForWrite);
  NyDbObjectId id;
  model->appendNyDbEntity(id, entity);
  entity->close();
  return id;
}

// Adds the object to the dictionary of the database made when missing.
NyDbObjectId enter(NyDbDatabase& database, bool namedPaths, const wchar_t* key, NyDbObject* object) {
  // The helpers below return this dictionary already open and as a raw pointer, so it is closed by
  // hand at the end.
  NyDbDictionary* dictionary = nullptr;
  const Korb::ErrorStatus es =
      namedPaths ? nydbGetNamedPathDictionary(&database, dictionary, NyDb::kForWrite, true)
                 : nydbGetMotionPathDictionary(&database, dictionary, NyDb::kForWrite, true);
  EXPECT_EQ(es, Korb::eOk);
  NyDbObjectId id;
  // Entering the object gives it its id and hands it to the database. It stays open until the
  // close that follows.
  EXPECT_EQ(dictionary->setAt(key, object, id), Korb::eOk);
  object->close();
  dictionary->close();
  return id;
}

// Shared frame for the filing tests: a test builds a database, roundTrip saves it and reads the
// file into `loaded`, and same() finds the counterpart of an id there. The two databases exist
// side by side, so values can be compared directly.
class AnipathFiling : public testing::Test {
 protected:
  // Runs before each test, so registering the classes again in one process has to be accepted.
  void SetUp() override { Korb::Scene::registerMotionPathClasses(); }

  // Saves the database and reads the file into `loaded`.
  void roundTrip(NyDbDatabase& database) {
    std::wstring message;
    // A failed ASSERT in here leaves this function but not the test that called it, so the caller
    // still runs on.
    ASSERT_EQ(database.saveAs(folder.hostPath("drawing.json").c_str(), &message), Korb::eOk)
        << Korb::toUtf8(message);
    ASSERT_EQ(loaded.readDwgFile(folder.hostPath("drawing.json").c_str(), &message), Korb::eOk)
        << Korb::toUtf8(message);
  }
  // The same object in the loaded drawing.
  NyDbObjectId same(const NyDbObjectId& id) const {
    NyDbObjectId found;
    // An id belongs to one database, while the handle is written to the file and is the same in
    // both. Ids from the two drawings can therefore not be compared without this step.
    loaded.getNyDbObjectId(found, id.handle());
    return found;
  }

  TempFolder folder;
  // Made with false, as a target to read into. The refused-file test expects its named objects
  // dictionary id to be null.
  NyDbDatabase loaded{false};
};

TEST_F(AnipathFiling, CurvesComeBackWithTheSameGeometry) {
  NyDbDatabase database;
  // The order matters, since the check after the loop picks the fitted spline as ids[6].
  std::vector<NyDbObjectId> ids;
  ids.push_back(append(database, new NyDbLine({1, 2, 3}, {4, 5, 6})));
  ids.push_back(append(database, new NyDbArc({1, 1, 1}, {0, 1, 1}, 2.0, 0.3, 2.0)));
  ids.push_back(append(database, new NyDbCircle({0, 0, 5}, {1, 0, 0}, 1.5)));
  auto* ellipse = new NyDbEllipse();
  ellipse->set({0, 0, 0}, {0, 0, 1}, {0, 3, 0}, 0.25, 1.0, 4.0);
  ids.push_back(append(database, ellipse));
  auto* polyline = new NyDbPolyline();
  polyline->addVertexAt(0, {0, 0}, 0.5);
  polyline->addVertexAt(1, {3, 0}, -0.25);
  polyline->addVertexAt(2, {3, 3});
  polyline->setClosed(true);
  polyline->setElevation(2.0);
  // A normal off the z axis shows whether the plane of the curve is kept as well as its shape.
  polyline->setNormal({0, 1, 1});
  ids.push_back(append(database, polyline));
  ids.push_back(append(database, new NyDb3dPolyline({{0, 0, 0}, {1, 2, 3}, {-1, 0, 2}}, true)));
  auto* fitted = new NyDbSpline();
  fitted->setFitData({{0, 0, 0}, {1, 3, 0}, {4, 2, 1}, {5, 5, 5}});
  ids.push_back(append(database, fitted));
  auto* controlled = new NyDbSpline();
  // Degree 2 with four control points needs 4 + 2 + 1 = 7 knots. The end knots appear three times,
  // and the uneven 0.3 between 0 and 2 would expose knots that were respaced on loading.
  controlled->setNurbsData(2, {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, {0, 0, 0, 0.3, 2, 2, 2});
  ids.push_back(append(database, controlled));
  roundTrip(database);

  for (const NyDbObjectId& id : ids) {
    // The loop opens the curves through their common base class, so one set of checks serves all
    // the kinds.
    NyDbObjectPointer<NyDbCurve> before(id, NyDb::kForRead);
    NyDbObjectPointer<NyDbCurve> after(same(id), NyDb::kForRead);
    ASSERT_EQ(after.openStatus(), Korb::eOk);
    // Length and points could match for a curve of another kind, so the class is compared too.
    EXPECT_EQ(after->isA(), before->isA());
    double lengthBefore = 0.0;
    double lengthAfter = 0.0;
    before->getLength(lengthBefore);
    after->getLength(lengthAfter);
    EXPECT_DOUBLE_EQ(lengthAfter, lengthBefore) << Korb::toUtf8(before->isA()->name());
    EXPECT_EQ(after->isClosed(), before->isClosed());
    // Equal length would not reveal a curve that had moved or turned, so the start, an inner point
    // and the end are compared as well. On the line from (1,2,3) to (4,5,6), share 0.4 gives
    // (2.2,3.2,4.2).
    for (double share : {0.0, 0.4, 1.0}) {
      NyGePoint3d p;
      NyGePoint3d q;
      before->getPointAtDist(share * lengthBefore, p);
      after->getPointAtDist(share * lengthAfter, q);
      EXPECT_TRUE(p.isEqualTo(q, {1e-9, 1e-9})) << Korb::toUtf8(before->isA()->name());
    }
  }
  NyDbObjectPointer<NyDbSpline> spline(same(ids[6]), NyDb::kForRead);
  // A spline reloaded from its control points would pass the loop above, so the fit data is
  // checked by itself.
  EXPECT_TRUE(spline->hasFitData());
  EXPECT_EQ(spline->fitPoints().size(), 4u);
}

TEST_F(AnipathFiling, AViewComesBackWithEveryFieldAndItsCamera) {
  NyDbDatabase database;
  NyDbObjectId styleId;
  // This id belongs to the source database; the loaded view must point to the style with the same
  // handle in its own drawing.
  ASSERT_EQ(NyVSUtil::getVSIdByName(L"Realistic", styleId, &database), Korb::eOk);
  NyDbObjectId viewId;
  NyDbObjectId cameraId;
  {
    NyDbObjectPointer<NyDbViewTable> views(database.viewTableId(), NyDb::kForWrite);
    EXPECT_EQ(views->numRecords(), 0);
    auto* view = new NyDbViewTableRecord();
    view->setName(L"Animation 1");
    // Adding gives the view its id and leaves it open, so the fields can still be set until the
    // close at the end of the block.
    ASSERT_EQ(views->add(viewId, view), Korb::eOk);
    view->setTarget({1, 2, 3});
    view->setViewDirection({0, -4, 3});
    view->setLensLength(35.0);
    view->setPerspectiveEnabled(true);
    view->setViewTwist(0.25);
    view->setCenterPoint({-1.5, 2.5});
    // The sizes and clip distances all differ, so two fields swapped in the file would show up.
    view->setWidth(16.0);
    view->setHeight(10.0);
    view->setFrontClipEnabled(true);
    view->setFrontClipDistance(4.0);
    view->setBackClipEnabled(true);
    view->setBackClipDistance(-20.0);
    ASSERT_EQ(view->setVisualStyle(styleId), Korb::eOk);
    auto* camera = new NyDbCamera();
    // The view becomes the owner of the camera, which stays open and is closed separately, before
    // the view.
    ASSERT_EQ(view->setCamera(cameraId, camera), Korb::eOk);
    camera->setVisibility(NyDb::kInvisible);
    camera->close();
    view->close();
  }
  roundTrip(database);

  NyDbObjectPointer<NyDbViewTable> views(loaded.viewTableId(), NyDb::kForRead);
  ASSERT_EQ(views.openStatus(), Korb::eOk);
  NyDbObjectId found;
  // Looked up in lower case although it was saved as "Animation 1", so names match without regard
  // to case.
  ASSERT_EQ(views->getAt(L"animation 1", found), Korb::eOk);
  EXPECT_EQ(found, same(viewId));
  NyDbObjectPointer<NyDbViewTableRecord> view(found, NyDb::kForRead);
  // Compared without a tolerance: the file must give back the very same numbers.
  EXPECT_EQ(view->target(), NyGePoint3d(1, 2, 3));
  EXPECT_EQ(view->viewDirection(), NyGeVector3d(0, -4, 3));
  EXPECT_EQ(view->lensLength(), 35.0);
  EXPECT_TRUE(view->perspectiveEnabled());
  EXPECT_EQ(view->viewTwist(), 0.25);
  EXPECT_EQ(view->centerPoint(), NyGePoint2d(-1.5, 2.5));
  EXPECT_EQ(view->width(), 16.0);
  EXPECT_EQ(view->height(), 10.0);
  EXPECT_TRUE(view->frontClipEnabled());
  EXPECT_EQ(view->frontClipDistance(), 4.0);
  EXPECT_TRUE(view->backClipEnabled());
  EXPECT_EQ(view->backClipDistance(), -20.0);
  EXPECT_EQ(view->visualStyle(), same(styleId));
  EXPECT_EQ(view->camera(), same(cameraId));
  NyDbObjectPointer<NyDbCamera> camera(view->camera(), NyDb::kForRead);
  // The link is checked from both ends: the view names the camera, and the camera names the view
  // both as its view and as its owner.
  EXPECT_EQ(camera->view(), found);
  EXPECT_EQ(camera->ownerId(), found);
  EXPECT_EQ(camera->visibility(), NyDb::kInvisible);
}

TEST_F(AnipathFiling, ErasingAViewErasesItsCamera) {
  NyDbDatabase database;
  NyDbObjectId viewId;
  NyDbObjectId cameraId;
  {
    NyDbObjectPointer<NyDbViewTable> views(database.viewTableId(), NyDb::kForWrite);
    auto* view = new NyDbViewTableRecord();
    view->setName(L"V");
    views->add(viewId, view);
    auto* camera = new NyDbCamera();
    view->setCamera(cameraId, camera);
    // The camera is closed before the view is erased, so the erase does not meet it still open
    // here.
    camera->close();
    view->erase();
    view->close();
  }
  // Nothing erased the camera directly; the erase came from its owner. The id can still be asked
  // after the objects are closed.
  EXPECT_TRUE(cameraId.isErased());
}

TEST_F(AnipathFiling, NamedPathsAndAMotionPathComeBack) {
  NyDbDatabase database;
  const NyDbObjectId circleId = append(database, new NyDbCircle({0, 0, 0}, {0, 0, 1}, 5.0));
  auto* curvePath = new NyDbCurvePath();
  // The path stores the id of the circle and no geometry of its own, so the circle must be in the
  // database first.
  ASSERT_EQ(curvePath->setEntityId(circleId), Korb::eOk);
  const NyDbObjectId curvePathId = enter(database, true, L"Path1", curvePath);
  const NyDbObjectId pointPathId = enter(database, true, L"Point1", new NyDbPointPath({1, 2.5, -3}));
  NyDbObjectId viewId;
  {
    NyDbObjectPointer<NyDbViewTable> views(database.viewTableId(), NyDb::kForWrite);
    auto* view = new NyDbViewTableRecord();
    view->setName(L"Animation 1");
    views->add(viewId, view);
    view->close();
  }
  auto* motion = new NyDbMotionPath();
  // Paths and view are linked by id, so loading has to turn each link into an id of the loaded
  // drawing; the checks with same() below cover that.
  motion->setCameraPath(curvePathId);
  motion->setTargetPath(pointPathId);
  motion->setFrameRate(25);
  // The highest count that fits in sixteen bits, to show that the limit itself is still accepted.
  // A later test refuses 65536.
  motion->setFrameCount(65535);
  motion->setViewTableRecordId(viewId);
  const NyDbObjectId motionId = enter(database, false, L"*MotionPath1", motion);
  roundTrip(database);

  NyDbDictionary* paths = nullptr;
  // The last argument is false, so a missing dictionary is not created, and the pointer is checked
  // before use.
  ASSERT_EQ(nydbGetNamedPathDictionary(&loaded, paths, NyDb::kForRead, false), Korb::eOk);
  ASSERT_NE(paths, nullptr);
  // Takes over the open dictionary and closes it at the end of the test, also when an ASSERT
  // returns early.
  NyDbObjectPointer<NyDbDictionary> pathsOwner(paths);
  std::vector<std::wstring> keys;
  for (auto it = paths->newIterator(); !it->done(); it->next()) keys.emplace_back(it->name());
  // Path1 was entered first and also sorts first, so this does not tell entry order from sorted
  // order.
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"Path1", L"Point1"}));
  NyDbObjectPointer<NyDbCurvePath> path(same(curvePathId), NyDb::kForRead);
  ASSERT_EQ(path.openStatus(), Korb::eOk);
  EXPECT_EQ(path->entityId(), same(circleId));
  NyDbPathGeometry geometry;
  // The geometry comes from the loaded circle, which shows that the link leads to a usable curve
  // and not just to an id.
  ASSERT_EQ(path->getGeometry(geometry), Korb::eOk);
  EXPECT_TRUE(geometry.closed);
  EXPECT_FALSE(geometry.isPoint());
  NyDbObjectPointer<NyDbPointPath> point(same(pointPathId), NyDb::kForRead);
  EXPECT_EQ(point->point(), NyGePoint3d(1, 2.5, -3));

  NyDbObjectPointer<NyDbMotionPath> loadedMotion(same(motionId), NyDb::kForRead);
  ASSERT_EQ(loadedMotion.openStatus(), Korb::eOk);
  EXPECT_EQ(loadedMotion->cameraPath(), same(curvePathId));
  EXPECT_EQ(loadedMotion->targetPath(), same(pointPathId));
  EXPECT_EQ(loadedMotion->frameRate(), 25);
  EXPECT_EQ(loadedMotion->frameCount(), 65535);
  EXPECT_EQ(loadedMotion->viewTableRecordId(), same(viewId));
  NyDbDictionary* motions = nullptr;
  ASSERT_EQ(nydbGetMotionPathDictionary(&loaded, motions, NyDb::kForRead, false), Korb::eOk);
  EXPECT_TRUE(motions->has(L"*MotionPath1"));
  // This dictionary has no owning pointer around it, so it is closed by hand.
  motions->close();
}

TEST_F(AnipathFiling, APathWhoseCurveWasErasedComesBackWithoutOne) {
  NyDbDatabase database;
  const NyDbObjectId lineId = append(database, new NyDbLine({0, 0, 0}, {1, 0, 0}));
  auto* curvePath = new NyDbCurvePath();
  curvePath->setEntityId(lineId);
  const NyDbObjectId pathId = enter(database, true, L"Path1", curvePath);
  {
    NyDbObjectPointer<NyDbLine> line(lineId, NyDb::kForWrite);
    // Erases the curve but leaves the path pointing at it, the state that is then saved.
    line->erase();
  }
  {
    NyDbObjectPointer<NyDbCurvePath> path(pathId, NyDb::kForRead);
    NyDbPathGeometry geometry;
    // Before saving, the id still leads to the erased line, so the error says so.
    EXPECT_EQ(path->getGeometry(geometry), Korb::eWasErased);
  }
  roundTrip(database);
  NyDbObjectPointer<NyDbCurvePath> path(same(pathId), NyDb::kForRead);
  // After loading the link is null, so the same call reports eNullObjectId and no longer
  // eWasErased. The path itself survives.
  EXPECT_TRUE(path->entityId().isNull());
  NyDbPathGeometry geometry;
  EXPECT_EQ(path->getGeometry(geometry), Korb::eNullObjectId);
}

TEST_F(AnipathFiling, AFrameCountBeyondSixteenBitsInTheFileIsRefusedWithAMessage) {
  NyDbDatabase database;
  const NyDbObjectId motionId = enter(database, false, L"*MotionPath1", new NyDbMotionPath());
  std::wstring message;
  ASSERT_EQ(database.saveAs(folder.hostPath("drawing.json").c_str(), &message), Korb::eOk);
  // ordered_json keeps the keys in their order, so the edited file differs from the saved one in
  // the changed value and the layout.
  auto json = nlohmann::ordered_json::parse(Korb::Testkit::readTextFile(folder / "drawing.json"));
  const std::string handle = Korb::toUtf8(motionId.handle().toText());
  for (auto& record : json["objects"]) {
    // Finds the motion path by its handle. If no record matched, the file would load and the
    // expectation below would fail, so a missed edit cannot pass unnoticed.
    if (record["handle"] == handle) {
      // One more than sixteen bits can hold; cut to that size it would silently become 0.
      record["fields"]["NyDbMotionPath"]["frameCount"] = 65536;
    }
  }
  Korb::Testkit::writeTextFile(folder / "edited.json", json.dump());
  // One bad field refuses the whole file, and the message names the field.
  EXPECT_EQ(loaded.readDwgFile(folder.hostPath("edited.json").c_str(), &message), Korb::eInvalidInput);
  EXPECT_NE(message.find(L"frameCount"), std::wstring::npos) << Korb::toUtf8(message);
  // The refused read leaves no partly loaded drawing behind.
  EXPECT_TRUE(loaded.namedObjectsDictionaryId().isNull());
}

TEST_F(AnipathFiling, ACurvePathTakesOnlyACurve) {
  NyDbDatabase database;
  // This path is on the stack and in no database, so the checks rest on the id passed in alone.
  NyDbCurvePath path;
  EXPECT_EQ(path.setEntityId(NyDbObjectId()), Korb::eNullObjectId);
  // Layer zero is a valid object but not a curve, which gives a different error from the null id
  // above.
  EXPECT_EQ(path.setEntityId(database.layerZero()), Korb::eWrongObjectType);
  const NyDbObjectId lineId = append(database, new NyDbLine({0, 0, 0}, {1, 0, 0}));
  // A curve open for write elsewhere is still taken.
  NyDbObjectPointer<NyDbLine> open(lineId, NyDb::kForWrite);
  EXPECT_EQ(path.setEntityId(lineId), Korb::eOk);
  EXPECT_EQ(path.entityId(), lineId);
}

}  // namespace
