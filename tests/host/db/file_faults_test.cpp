// Drawing files that are valid JSON of a wrong or hostile kind: each is refused with one line that
// names the file and the place, and the database stays empty; what is only doubtful is warned of.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "host/db/drawing_file.h"
#include "host/testkit/case_printer.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/db/database.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace {

namespace fs = std::filesystem;
using Korb::Testkit::TempFolder;

// The tests look for this exact text at the start of each message, so the path must go to the
// reader in the same form as it comes from here. KORB_TEST_FIXTURES is a macro the build has to
// define as a path.
std::wstring fault(const char* name) {
  return Korb::fromUtf8((fs::path(KORB_TEST_FIXTURES) / "db" / "faults" / name).string());
}

// One row of the fixture-based suite. The text in says is searched for inside the message, so a
// row may give the full reason or just its telling part; the file name in front is checked
// separately.
struct Refusal {
  const char* file;
  Korb::ErrorStatus status;
  const char* says;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Refusal. Without it a failing case would be printed as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) {
  Korb::Testkit::printCase(out, refusal.file, refusal.status);
}

class DrawingFaults : public testing::TestWithParam<Refusal> {};

TEST_P(DrawingFaults, AreRefusedWithTheFileAndThePlaceNamed) {
  // Passing false gives a database with nothing in it. One built by default already has its own
  // objects, and reading into that is refused for a different reason.
  NyDbDatabase database(false);
  const std::wstring name = fault(GetParam().file);
  std::wstring message;
  EXPECT_EQ(database.readDwgFile(name.c_str(), &message), GetParam().status);
  // With a start position of 0, rfind can match at the very beginning alone, so this is a prefix
  // test: the path, a colon and a space must open the message.
  EXPECT_EQ(message.rfind(name + L": ", 0), 0u) << Korb::toUtf8(message);
  EXPECT_NE(Korb::toUtf8(message).find(GetParam().says), std::string::npos) << Korb::toUtf8(message);
  EXPECT_EQ(message.find(L'\n'), std::wstring::npos);
  // Handle 1 must lead nowhere after the refusal, even if its record had been read before the
  // fault was met.
  NyDbObjectId id;
  EXPECT_EQ(database.getNyDbObjectId(id, NyDbHandle(1)), Korb::eKeyNotFound);
}

// A double ends near 1.8e308, so 1e999 and -1e999 are well-formed JSON numbers with no finite
// value. The version 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, which this host
// reads, so the range has to be judged on the wide number. For the lens length both 0 and a
// negative number are tried, since the limit itself is excluded.
INSTANTIATE_TEST_SUITE_P(
    Files, DrawingFaults,
    testing::Values(
        Refusal{
            "lens_length_out_of_range.json", Korb::eInvalidInput,
            "object 2 (NyDbViewportTableRecord): field \"lensLength\" of NyDbAbstractViewTableRecord: the "
            "number 1e999 is out of range"},
        Refusal{"target_out_of_range.json", Korb::eInvalidInput,
                "field \"target\" of NyDbAbstractViewTableRecord: the number -1e999 is out of range"},
        Refusal{"header_out_of_range.json", Korb::eInvalidInput,
                "header value \"CAMERAHEIGHT\": the number 1e999 is out of range"},
        Refusal{"nested_too_deep.json", Korb::eInvalidInput, "nested more than 256 levels deep"},
        Refusal{"version_beyond_32_bits.json", Korb::eInvalidInput,
                "the drawing is of version 4294967297, newer than this host reads (1)"},
        Refusal{"version_zero.json", Korb::eInvalidInput, "the drawing has no version"},
        Refusal{"lens_length_zero.json", Korb::eInvalidInput,
                "object 2 (NyDbViewportTableRecord): field \"lensLength\" of NyDbAbstractViewTableRecord: "
                "the lens "
                "length must be above 0"},
        Refusal{"lens_length_negative.json", Korb::eInvalidInput, "the lens length must be above 0"},
        Refusal{"view_direction_zero.json", Korb::eInvalidInput,
                "field \"viewDirection\" of NyDbAbstractViewTableRecord: a view direction cannot be of "
                "length 0"}),
    Korb::Testkit::CaseNameOfField<&Refusal::file>{});

// The text is a std::string because some rows are put together at run time, while the other two
// members point to literals. No status is kept, as the suite accepts whichever error comes back.
struct TextRefusal {
  const char* name;
  std::string text;
  const char* says;
};

// Prints the name alone: the text of a deep case is more than 200,000 characters long.
void PrintTo(const TextRefusal& refusal, std::ostream* out) {
  Korb::Testkit::printCase(out, refusal.name);
}

class DrawingTextFaults : public testing::TestWithParam<TextRefusal> {};

// Nesting far past the bound must not reach the stack, whichever part of the file holds it.
TEST_P(DrawingTextFaults, AreRefusedWithoutACrash) {
  NyDbDatabase database(false);
  std::wstring message;
  std::vector<std::wstring> warnings;
  // The text goes straight to the parser without a file, so no file name is expected in front of
  // the message. Any status but eOk will do; the reason is checked through the wording.
  EXPECT_NE(NyDbDrawingFile::readText(database, GetParam().text, message, warnings), Korb::eOk);
  EXPECT_NE(Korb::toUtf8(message).find(GetParam().says), std::string::npos) << Korb::toUtf8(message);
}

// Opens and closes the same number of arrays, so nested(3) is "[[[]]]". The result is valid JSON
// at any depth, which leaves the depth as the one thing to refuse.
std::string nested(int levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

// The deep arrays sit in a record's field, in the tables and under a key the format does not know,
// because each place may be read or skipped by different code. DeepUnknownField also has no format
// entry, yet the depth must be the reason given. The last row names an owner that could still
// follow later in the list, so its absence is certain once the objects have been read to the end.
INSTANTIATE_TEST_SUITE_P(
    Texts, DrawingTextFaults,
    testing::Values(
        TextRefusal{"DeepRecordFields",
                    "{\"format\":\"korb-drawing\",\"version\":1,\"objects\":[{\"handle\":\"1\",\"class\":"
                    "\"NyDbXrecord\",\"fields\":{\"NyDbXrecord\":{\"items\":" +
                        nested(100000) + "}}}]}",
                    "nested more than 256 levels deep"},
        TextRefusal{"DeepTables",
                    "{\"format\":\"korb-drawing\",\"version\":1,\"tables\":" + nested(100000) + "}",
                    "nested more than 256 levels deep"},
        TextRefusal{"DeepUnknownField", "{\"x\":" + nested(100000) + "}", "nested more than 256 levels deep"},
        TextRefusal{"Truncated", "{\"format\":\"korb-drawing\",\"version\":1,\"objects\":[{\"handle\"",
                    "not valid JSON"},
        // The records come first and are wrong; the reason is still that this is no drawing.
        TextRefusal{"RecordsOfAnotherProgram", "{\"objects\":[{\"name\":\"x\"}],\"kind\":\"list\"}",
                    "not a drawing"},
        TextRefusal{"NotAnObject", "[1, 2]", "not a drawing"},
        // 2^32 would be vertex 0 if it were cut to 32 bits.
        TextRefusal{"VertexIndexBeyond32Bits",
                    "{\"format\":\"korb-drawing\",\"version\":1,\"objects\":[{\"handle\":\"1\",\"class\":"
                    "\"NyDb3dSolid\",\"fields\":{\"NyDbMeshEntity\":{\"vertices\":[[0,0,0],[1,0,0],[0,1,0]],"
                    "\"faces\":[{\"vertices\":[4294967296,1,2]}]}}}]}",
                    "field \"faces\" of NyDbMeshEntity: a vertex index was expected"},
        TextRefusal{"ForwardOwnerMissing",
                    "{\"format\":\"korb-drawing\",\"version\":1,\"objects\":[{\"handle\":\"1\",\"class\":"
                    "\"NyDbXrecord\",\"owner\":\"5\"}]}",
                    "object 1 (NyDbXrecord): its owner 5 is not in the drawing"}),
    Korb::Testkit::CaseName{});

TEST(DrawingWarnings, NameTheClassAndTheFieldNoClassReads) {
  NyDbDatabase database(false);
  std::wstring message;
  std::vector<std::wstring> warnings;
  // The third argument is the name that messages and warnings carry, which is why the expected
  // lines begin with d.json and not with the fixture's path.
  ASSERT_EQ(NyDbDrawingFile::read(database, Korb::nativePath(fault("unknown_fields.json")), L"d.json",
                                  message, &warnings),
            Korb::eOk)
      << Korb::toUtf8(message);
  // The vectors are compared element by element, so the order counts as well: the drawing's own
  // fields, then those of object 2, then the missing table. The spellings ownr and lensLenght are
  // the unknown keys under test and must match the fixture letter for letter.
  const std::vector<std::wstring> expected = {
      L"d.json: unknown field \"extra\" of the drawing",
      L"d.json: object 2 (NyDbViewportTableRecord): unknown field \"ownr\" of the record",
      L"d.json: object 2 (NyDbViewportTableRecord): unknown section \"NyDbViewRecord\"",
      L"d.json: object 2 (NyDbViewportTableRecord): unknown field \"lensLenght\" of "
      L"NyDbAbstractViewTableRecord",
      L"d.json: the drawing has no \"blocks\" table, which a render needs",
  };
  EXPECT_EQ(warnings, expected);
}

// Every field a class writes, it reads back: a saved drawing loads without a warning.
TEST(DrawingWarnings, ASavedDrawingHasNone) {
  TempFolder folder;
  // Built by default, this database already has content to write, so nothing needs to be added
  // before the save.
  NyDbDatabase saved;
  ASSERT_EQ(saved.saveAs(folder.hostPath("d.json").c_str()), Korb::eOk);
  NyDbDatabase database(false);
  std::wstring message;
  std::vector<std::wstring> warnings;
  ASSERT_EQ(NyDbDrawingFile::read(database, folder / "d.json", L"", message, &warnings), Korb::eOk);
  // The streamed part runs only when the check fails, and then there is at least one warning, so
  // front() is not called on an empty vector.
  EXPECT_TRUE(warnings.empty()) << Korb::toUtf8(warnings.front());
}

TEST(DrawingSave, RefusesANumberThatIsNotFiniteAndSaysWhich) {
  TempFolder folder;
  const std::wstring file = folder.hostPath("d.json");
  NyDbDatabase database;
  ASSERT_EQ(database.saveAs(file.c_str()), Korb::eOk);
  // Kept as the reference for the last check: neither of the two refused saves below may change a
  // byte of this file.
  const std::string before = Korb::Testkit::readTextFile(folder / "d.json");

  std::wstring message;
  // The setter takes infinity without complaint; it is the save that refuses it, since JSON has no
  // way to write such a number.
  ASSERT_EQ(database.setHeaderValue(L"CAMERAHEIGHT", std::numeric_limits<double>::infinity()), Korb::eOk);
  EXPECT_EQ(database.saveAs(file.c_str(), &message), Korb::eInvalidInput);
  EXPECT_NE(message.find(L"header value \"CAMERAHEIGHT\" is not a finite number"), std::wstring::npos)
      << Korb::toUtf8(message);
  // A finite value goes back in first, otherwise the next save could fail on the header again and
  // say nothing about the material.
  ASSERT_EQ(database.setHeaderValue(L"CAMERAHEIGHT", 0.0), Korb::eOk);

  {
    // The block ends the write access to the material before the database is saved.
    NyDbObjectPointer<NyDbMaterial> global(database.globalMaterial(), NyDb::kForWrite);
    NyGiMaterialMap bump;
    bump.setBlendFactor(std::nan(""));
    global->setBump(bump);
  }
  EXPECT_EQ(database.saveAs(file.c_str(), &message), Korb::eInvalidInput);
  EXPECT_NE(message.find(L"(NyDbMaterial): field \"channels\" of NyDbMaterial is not a finite number"),
            std::wstring::npos)
      << Korb::toUtf8(message);
  EXPECT_EQ(Korb::Testkit::readTextFile(folder / "d.json"), before);
}

}  // namespace
