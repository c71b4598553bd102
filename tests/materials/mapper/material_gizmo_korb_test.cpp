// The gizmo example through korb: pointer lines drag the box's grip, turn it on its Z ring, raise the
// cylinder's top and pull in a corner of the floor's rectangle, and the saved drawing holds the
// mappers the gizmos left; pointer lines that reach nothing change nothing.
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
  EXPECT_NE(run.output.find("[Pointer] press on handle 4"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[Pointer] press on grip 1004"), std::string::npos) << run.output;
  // The brick block: wider along its X only, then turned a quarter about Z round its base point,
  // which stays where it was.
  const nlohmann::json box = mapperOf(drawing, "1F");
  EXPECT_EQ(box["projection"], 2);
  EXPECT_GT(columnLength(box, 0), 1.1);
  EXPECT_NEAR(columnLength(box, 1), 1, 1e-9);
  EXPECT_NEAR(columnLength(box, 2), 1, 1e-9);
  const double turn = std::atan2(box["transform"][4].get<double>(), box["transform"][0].get<double>());
  EXPECT_NEAR(turn * 180 / M_PI, 90, 0.5);
  EXPECT_NEAR(box["transform"][3].get<double>(), -90, 1e-9);
  EXPECT_NEAR(box["transform"][7].get<double>(), 10, 1e-9);
  // The drum: taller over the same bottom.
  const nlohmann::json drum = mapperOf(drawing, "20");
  EXPECT_EQ(drum["projection"], 3);
  EXPECT_GT(columnLength(drum, 2), 1.1);
  EXPECT_NEAR(drum["transform"][11].get<double>(), 0, 1e-9);
  // The floor, 240 wide from x -120 to 120 and fitted by reseT: its far left corner pulled in
  // shrinks the rectangle both ways while the near right corner stays.
  const nlohmann::json floor = mapperOf(drawing, "1D");
  EXPECT_EQ(floor["projection"], 1);
  EXPECT_LT(columnLength(floor, 0), 0.9);
  EXPECT_LT(columnLength(floor, 1), 0.9);
  EXPECT_NEAR(floor["transform"][3].get<double>() + 240 * columnLength(floor, 0), 120, 1e-6);
  EXPECT_NEAR(floor["transform"][7].get<double>(), -60, 1e-9);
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
