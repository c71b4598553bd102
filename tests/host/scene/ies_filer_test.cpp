// The web file reader: each form of the format, tilt lists, numbers laid out as the format allows,
// the symmetry a file's planes show, the project's example webs, and every kind of bad file with an
// error that names the file and the line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/tools/web_files.h"
#include "hostapi/scene/photometric_web.h"
#include "hostapi/win/text.h"

namespace {

// Runs photometric web files through the reader and the look-up class and compares what comes out
// with values worked out by hand. parsed() feeds text held in memory to iesParse under the name
// test.ies and hands back the record, while the tests of files on disk call iesRead. The look-up
// tests pass such a record to PhotoWebIES::iesConvert first and then ask for candela at given
// angles. A record made by iesCreate is held in a Record, whose deleter gives it back through
// IESFiler::destroy when the test leaves its scope.
struct RecordDeleter {
  void operator()(IES* record) const { IESFiler::destroy(record); }
};
using Record = std::unique_ptr<IES, RecordDeleter>;

// Success is the default expectation; the test of bad files passes eInvalidInput and gets the
// refused record back to look at its error.
Record parsed(const std::string& text, Korb::ErrorStatus expected = Korb::eOk) {
  Record record(IESFiler::iesCreate());
  // An ASSERT cannot stand in a function that returns a value, so a test goes on with the record
  // even when the status is wrong. The record's own error text is printed to explain the failure.
  EXPECT_EQ(IESFiler::iesParse(record.get(), text, L"test.ies"), expected) << Korb::toUtf8(record->error);
  return record;
}

// Two vertical angles, two planes: the smallest full file after its header lines.
const char* kSmallBody =
    "1 1000 1 2 2 1 2 0.5 0.5 0.2\n"
    "1 1 50\n"
    "0 90\n"
    "0 180\n"
    "100 50\n"
    "80 40\n";

std::filesystem::path exampleWeb(const char* name) {
  return std::filesystem::path(KORB_SOURCE_DIR) / "examples" / "webs" / name;
}

}  // namespace

TEST(IesFiler, ReadsEachFormOfTheFormat) {
  struct Case {
    const char* header;
    IES::Form form;
    size_t keywords;
  };
  // The first header has no version line and is taken as the 1986 form, where the two free text
  // lines count as keywords. The third ends its lines with CR LF while the body appended to it
  // uses LF alone. The last has three bracketed lines but two keywords, because [MORE] continues
  // the one before it.
  const Case cases[] = {
      {"Korb test lamp\nmade by hand\nTILT=NONE\n", IES::k1986, 2},
      {"IESNA91\n[TEST] T-91\n[MANUFAC] Korb\nTILT=NONE\n", IES::k1991, 2},
      {"IESNA:LM-63-1995\r\n[TEST] T-95\r\nTILT=NONE\r\n", IES::k1995, 1},
      {"IESNA:LM-63-2002\n[TEST] T-02\n[LUMINAIRE] first\n[MORE] second\nTILT=NONE\n", IES::k2002, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    const Record record = parsed(std::string(c.header) + kSmallBody);
    EXPECT_EQ(record->form, c.form);
    EXPECT_EQ(record->keywords.size(), c.keywords);
    EXPECT_EQ(record->tilt, IES::kTiltNone);
    EXPECT_EQ(record->numberOfLamps, 1);
    EXPECT_FLOAT_EQ(record->lumensPerLamp, 1000);
    EXPECT_EQ(record->unitsType, 2);
    EXPECT_FLOAT_EQ(record->inputWatts, 50);
    EXPECT_EQ(record->verticalAngles, (std::vector<float>{0, 90}));
    EXPECT_EQ(record->horizontalAngles, (std::vector<float>{0, 180}));
    // Values lie plane by plane: 100 and 50 belong to plane 0, 80 and 40 to plane 180. candela(1,
    // 0) takes the plane first, so it reads index 1 * 2 + 0 = 2, which is 80.
    EXPECT_EQ(record->candelaValues, (std::vector<float>{100, 50, 80, 40}));
    EXPECT_FLOAT_EQ(record->candela(1, 0), 80);
  }
  const Record joined = parsed(std::string(cases[3].header) + kSmallBody);
  // The continued text is joined to LUMINAIRE with a line break, and no keyword named MORE is
  // kept.
  EXPECT_EQ(joined->keywords[1].first, L"LUMINAIRE");
  EXPECT_EQ(joined->keywords[1].second, L"first\nsecond");
}

TEST(IesFiler, ReadsTiltIncludeWithItsAnglesAndFactors) {
  // After TILT=INCLUDE come the lamp geometry (1), the count (4), four angles over two lines and
  // four factors over two lines. The count decides where each list ends, not the line breaks.
  const Record record = parsed("IESNA:LM-63-1995\nTILT=INCLUDE\n1\n4\n0 30\n60 90\n1.0 0.95 0.9\n0.8\n" +
                               std::string(kSmallBody));
  EXPECT_EQ(record->tilt, IES::kTiltInclude);
  EXPECT_EQ(record->lampGeometry, 1);
  EXPECT_EQ(record->tiltAngles, (std::vector<float>{0, 30, 60, 90}));
  EXPECT_EQ(record->tiltFactors, (std::vector<float>{1.0f, 0.95f, 0.9f, 0.8f}));
  // Four values here show that the reader took up the body at the right number after the tilt
  // lists.
  EXPECT_EQ(record->candelaValues.size(), 4u);
}

TEST(IesFiler, TakesNumbersSpreadOverLinesAndSeparatedByCommas) {
  // The counts are 2 and 2, so after the watts (+10) the numbers 0 and 90 are the vertical angles,
  // 0 and 180 the planes and the last four the candela values. A comma, a blank line, trailing
  // blanks and a missing final line break all fall between numbers here and change nothing.
  const Record record = parsed(
      "IESNA:LM-63-2002\nTILT=NONE\n1 -1 2.5\n2 2\n1 2 0 0 0\n1 1 +10\n0,\n90 0 180 100 50 \n\n 80\n40");
  EXPECT_FLOAT_EQ(record->lumensPerLamp, -1);
  EXPECT_FLOAT_EQ(record->candelaMultiplier, 2.5f);
  EXPECT_FLOAT_EQ(record->inputWatts, 10);
  // The multiplier of 2.5 is not applied on reading: the record keeps the file's raw values, and
  // scaling is left to iesConvert.
  EXPECT_EQ(record->candelaValues, (std::vector<float>{100, 50, 80, 40}));
}

TEST(IesFiler, RefusesBadFilesNamingTheLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // part of the message, after "test.ies, "
  };
  const std::string header = "IESNA:LM-63-2002\n[TEST] X\nTILT=NONE\n";
  const Case cases[] = {
      {"no TILT line", "IESNA:LM-63-2002\n[TEST] X\n", "line 3: the file ends before its TILT= line"},
      {"a tilt file", "IESNA:LM-63-2002\nTILT=lamp.tlt\n" + std::string(kSmallBody),
       "line 2: TILT=lamp.tlt names a tilt file of its own"},
      {"cut short", header + "1 1000 1 2 2 1 2 0.5 0.5 0.2\n1 1 50\n0 90\n0 180\n100 50\n80\n",
       "line 10: the file ends where a candela value was expected"},
      {"more values than counted", header + kSmallBody + "7\n",
       "line 10: nothing more was expected, \"7\" found"},
      {"text for a number", header + "1 1000 1 2 2 1 2 0.5 wide 0.2\n",
       "line 4: a length was expected, \"wide\" found"},
      {"a fraction for a count", header + "1 1000 1 2.5 2 1 2 0.5 0.5 0.2\n",
       "line 4: a number of vertical angles from 1 to 2001 was expected, 2.5 found"},
      {"an absurd count", header + "1 1000 1 2 90000 1 2 0.5 0.5 0.2\n",
       "line 4: a number of horizontal angles from 1 to 3601 was expected, 90000 found"},
      {"no vertical angles", header + "1 1000 1 0 2 1 2 0.5 0.5 0.2\n",
       "line 4: a number of vertical angles from 1 to 2001 was expected, 0 found"},
      {"no horizontal angles", header + "1 1000 1 2 0 1 2 0.5 0.5 0.2\n",
       "line 4: a number of horizontal angles from 1 to 3601 was expected, 0 found"},
      {"type A", header + "1 1000 1 2 2 3 2 0.5 0.5 0.2\n", "line 4: photometric type 3 is not read"},
      {"units type 3", header + "1 1000 1 2 2 1 3 0.5 0.5 0.2\n", "line 4: a units type from 1 to 2"},
      {"vertical angles out of order", header + "1 1000 1 2 2 1 2 0.5 0.5 0.2\n1 1 50\n90 0\n",
       "line 6: a vertical angles out of order: 0 follows 90"},
      {"a vertical angle out of range", header + "1 1000 1 2 2 1 2 0.5 0.5 0.2\n1 1 50\n0 190\n",
       "line 6: a vertical angle 190 lies outside 0 to 180"},
      {"a horizontal angle out of range", header + "1 1000 1 2 2 1 2 0.5 0.5 0.2\n1 1 50\n0 90\n0 400\n",
       "line 7: a horizontal angle 400 lies outside 0 to 360"},
      {"a negative candela value", header + "1 1000 1 2 2 1 2 0.5 0.5 0.2\n1 1 50\n0 90\n0 180\n100 -5\n",
       "line 8: a candela value below 0"},
      {"a zero multiplier", header + "1 1000 0 2 2 1 2 0.5 0.5 0.2\n",
       "line 4: a candela multiplier above 0"},
      {"a tilt count of 0", "IESNA:LM-63-1995\nTILT=INCLUDE\n1\n0\n",
       "line 4: a number of tilt angles from 1"},
      {"infinite", header + "1 1e999 1 2 2 1 2 0.5 0.5 0.2\n",
       "line 4: lumens per lamp was expected, \"1e999\" found"},
      {"empty", "", "line 1: the file ends before its TILT= line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Record record = parsed(c.text, Korb::eInvalidInput);
    // rfind with a start of 0 can match at position 0 alone, so this asks whether the message
    // begins with the file name.
    EXPECT_EQ(Korb::toUtf8(record->error).rfind("test.ies, ", 0), 0u) << Korb::toUtf8(record->error);
    EXPECT_NE(Korb::toUtf8(record->error).find(c.error), std::string::npos) << Korb::toUtf8(record->error);
    // A refused file leaves no candela values behind, not even where good ones were read first, as
    // the 100 before the -5 or the full four before the surplus 7.
    EXPECT_TRUE(record->candelaValues.empty());
  }
}

TEST(IesFiler, ReadsTheFileNamedAndRefusesWhatIsNoWebFile) {
  // One record serves all the reads below, so the later errors must replace what the successful
  // read left in it.
  Record record(IESFiler::iesCreate());
  ASSERT_EQ(IESFiler::iesRead(record.get(), exampleWeb("wallwash.ies").wstring().c_str()), Korb::eOk)
      << Korb::toUtf8(record->error);
  EXPECT_EQ(record->form, IES::k1995);
  EXPECT_EQ(record->numberOfHorizontalAngles, 9);

  const std::wstring missing = (std::filesystem::temp_directory_path() / "korb-no-such.ies").wstring();
  EXPECT_EQ(IESFiler::iesRead(record.get(), missing.c_str()), Korb::eInvalidInput);
  EXPECT_EQ(record->error, missing + L": no such file");
  // A folder exists but cannot be read as a web file. The test fixes just the start of its
  // message, the path and a colon.
  const std::wstring folder = std::filesystem::temp_directory_path().wstring();
  EXPECT_EQ(IESFiler::iesRead(record.get(), folder.c_str()), Korb::eInvalidInput);
  EXPECT_EQ(record->error.rfind(folder + L": ", 0), 0u);
  EXPECT_EQ(IESFiler::iesRead(record.get(), L""), Korb::eInvalidInput);
  // The record is null and the file is missing as well; the null record decides the status.
  EXPECT_EQ(IESFiler::iesRead(nullptr, missing.c_str()), Korb::eNullPtr);
}

TEST(PhotoWebIes, NamesTheSymmetryOfThePlanes) {
  struct Case {
    std::vector<float> horizontal;
    PhotoWebIES::Symmetry symmetry;
  };
  // The first and last planes tell these cases apart: 0 to 90 is a quadrant, while 0 to 180, 90 to
  // 270 and this full circle of 0, 180 and 360 are lateral. Planes from 0 to 120 fit none of these
  // and come out as partial.
  const Case cases[] = {
      {{0}, PhotoWebIES::kRotational},        {{0, 45, 90}, PhotoWebIES::kQuadrant},
      {{0, 90, 180}, PhotoWebIES::kLateral},  {{90, 180, 270}, PhotoWebIES::kLateral},
      {{0, 180, 360}, PhotoWebIES::kLateral}, {{0, 60, 120}, PhotoWebIES::kPartial},
  };
  for (const Case& c : cases) {
    IES record;
    // Nothing but the angle list is filled in, so symmetryOf has to work from the list itself and
    // not from the record's separate plane count.
    record.horizontalAngles = c.horizontal;
    EXPECT_EQ(PhotoWebIES::symmetryOf(record), c.symmetry) << c.horizontal.back();
  }
}

TEST(PhotoWebIes, LooksValuesUpBetweenTheAnglesAndThroughTheSymmetry) {
  // Planes 0 and 90 of a quadrant file; the multiplier (4) and ballast factor (0.5) scale every value.
  const Record record = parsed(
      "IESNA:LM-63-2002\nTILT=NONE\n1 1000 4 3 2 1 2 0 0 0\n0.5 1 50\n0 45 90\n0 90\n50 30 0\n100 50 10\n");
  PhotoWebIES web;
  ASSERT_TRUE(web.iesConvert(record.get(), true, L"q.ies", L""));
  EXPECT_EQ(web.symmetry(), PhotoWebIES::kQuadrant);
  // The highest value in the file is 100, and 100 * 4 * 0.5 = 200.
  EXPECT_DOUBLE_EQ(web.peakCandela(), 200);
  struct Case {
    double vertical, horizontal, candela;
  };
  // At (22.5, 0) the value lies halfway between 50 and 30, so 40 * 2 = 80; at (45, 45) it lies
  // halfway between the planes' 30 and 50, again 80. Plane 180 mirrors to 0 and gives 30 * 2 = 60,
  // planes 270 and -90 mirror to 90, and planes 135 and 315 to 45. Whole turns drop out, so 720 is
  // plane 0. Vertical angles past the file's last one give 0.
  const Case cases[] = {
      {0, 0, 100},   {22.5, 0, 80},  {45, 45, 80},   {45, 90, 100}, {90, 90, 20},
      {45, 180, 60}, {45, 270, 100}, {45, -90, 100}, {45, 135, 80}, {45, 315, 80},
      {90.5, 0, 0},  {180, 0, 0},    {0, 720, 100},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(web.candela(c.vertical, c.horizontal), c.candela, 1e-9) << c.vertical << ", " << c.horizontal;
  }
  PhotoWebIES plain;
  // With false as the second argument neither factor is applied, and the peak stays at the file's
  // own 100.
  ASSERT_TRUE(plain.iesConvert(record.get(), false, L"q.ies", L""));
  EXPECT_DOUBLE_EQ(plain.peakCandela(), 100);
  EXPECT_FALSE(plain.iesConvert(nullptr, true, L"", L""));
  // A record with no angles and no values is refused just as a null one is.
  IES empty;
  EXPECT_FALSE(plain.iesConvert(&empty, true, L"", L""));
}

TEST(PhotoWebIes, TheExampleWebsFollowTheirFormulas) {
  // Each file on disk is held against the formula in its recipe, so a recipe and its file have to
  // change together.
  for (const Korb::Tools::WebRecipe& recipe : Korb::Tools::exampleWebs()) {
    SCOPED_TRACE(recipe.fileName);
    Record record(IESFiler::iesCreate());
    ASSERT_EQ(IESFiler::iesRead(record.get(), exampleWeb(recipe.fileName).wstring().c_str()), Korb::eOk)
        << Korb::toUtf8(record->error);
    PhotoWebIES web;
    ASSERT_TRUE(web.iesConvert(record.get(), true, L"", L""));
    // Between the file's angles the look-up interpolates, so the formula holds to a few percent.
    for (double v = 0; v <= 90; v += 7.5) {
      for (double h = 0; h < 360; h += 25) {
        // The allowance is 6 percent of the web's peak and not of the value at this angle, so
        // places where the light falls to nearly nothing do not demand a tiny error.
        EXPECT_NEAR(web.candela(v, h), recipe.candela(v, h), 0.06 * web.peakCandela()) << v << ", " << h;
      }
    }
  }
  // This example brings the 1991 form and an included tilt list together in a file read from disk.
  Record flood(IESFiler::iesCreate());
  ASSERT_EQ(IESFiler::iesRead(flood.get(), exampleWeb("floodlight.ies").wstring().c_str()), Korb::eOk);
  EXPECT_EQ(flood->form, IES::k1991);
  EXPECT_EQ(flood->tilt, IES::kTiltInclude);
  EXPECT_EQ(PhotoWebIES::symmetryOf(*flood), PhotoWebIES::kLateral);
}
