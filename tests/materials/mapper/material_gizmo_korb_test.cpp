// The gizmo example through korb: pointer lines drag the box's grip and the cylinder's top, and the
// saved drawing holds the mappers the gizmos left; pointer lines that reach nothing change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "host/testkit/korb_run.h"
#include "host/testkit/temp_folder.h"

namespace {

using Korb::Testkit::exampleFile;

nlohmann::json mapperOf(const nlohmann::json& drawing, const std::string& handle) {
  for (const nlohmann::json& object : drawing["objects"]) {
    if (object["handle"] == handle) return object["fields"]["NyDbEntity"]["mapper"];
  }
  return {};
}

// The length of a column of the transform (16 numbers by rows): 0 X, 1 Y, 2 Z, 3 the origin.
double columnLength(const nlohmann::json& mapper, int column) {
  const nlohmann::json& m = mapper["transform"];
  double sum = 0;
  for (int row = 0; row < 3; ++row)
    sum += m[row * 4 + column].get<double>() * m[row * 4 + column].get<double>();
  return std::sqrt(sum);
}

TEST(MaterialGizmoKorb, DraggedGripsLeaveTheirMappersInTheSavedDrawing) {
  const Korb::Testkit::TempFolder folder;
  const Korb::Testkit::KorbRun run = Korb::Testkit::runKorb(
      {exampleFile("materials.json"), exampleFile("materials-gizmo.scr")}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[Pointer] at (488, 476): grip 1003"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[Pointer] press on grip 1005"), std::string::npos) << run.output;
  std::ifstream saved(folder / "materials-gizmo.json");
  const nlohmann::json drawing = nlohmann::json::parse(saved);
  // The brick block: wider along X only, its -X face where it was.
  const nlohmann::json box = mapperOf(drawing, "1F");
  EXPECT_EQ(box["projection"], 2);
  EXPECT_GT(columnLength(box, 0), 1.1);
  EXPECT_NEAR(columnLength(box, 1), 1, 1e-9);
  EXPECT_NEAR(columnLength(box, 2), 1, 1e-9);
  EXPECT_NEAR(box["transform"][3].get<double>(), -90, 1e-9);
  // The drum: taller over the same bottom.
  const nlohmann::json drum = mapperOf(drawing, "20");
  EXPECT_EQ(drum["projection"], 3);
  EXPECT_GT(columnLength(drum, 2), 1.1);
  EXPECT_NEAR(drum["transform"][11].get<double>(), 0, 1e-9);
  EXPECT_EQ(mapperOf(drawing, "1D")["projection"], 1);
}

TEST(MaterialGizmoKorb, PointerLinesThatReachNothingChangeNothing) {
  const Korb::Testkit::TempFolder folder;
  {
    std::ofstream script(folder / "pointer.scr");
    script << "@pointer 300,300\nMATERIALMAP\nB\n1F\n\n@pointer 9999\n@pointer 5,5\n@pointer press\n"
              "@pointer drag 5,5\n@pointer drag -50000,-50000\n\nSAVEAS\nafter.json\n";
  }
  const Korb::Testkit::KorbRun run = Korb::Testkit::runKorb(
      {exampleFile("materials.json"), (folder / "pointer.scr").string()}, folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* said :
       {"\"300,300\": no gizmo is shown, no effect", "\"9999\": no such pixel or marker drawn",
        "at (5, 5): nothing", "press: nothing under the pointer, no effect", "dragged to (5, 5)"}) {
    EXPECT_NE(run.output.find(said), std::string::npos) << said << "\n" << run.output;
  }
  EXPECT_EQ(run.output.find("the gizmo changed"), std::string::npos) << run.output;
  std::ifstream saved(folder / "after.json");
  const nlohmann::json box = mapperOf(nlohmann::json::parse(saved), "1F");
  EXPECT_NEAR(columnLength(box, 0), 1, 1e-9);
}

}  // namespace
