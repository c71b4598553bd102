// Reading one item of a material's "KORB" extended data.
#include "exchange/material_xdata.h"

#include <gtest/gtest.h>

#include "host/testkit/host_session.h"
#include "hostapi/db/database.h"
#include "hostapi/db/material.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/status.h"
#include "lighting/resbuf_pointer.h"

namespace {

// Keeps one material open in a fresh database and checks how single items of its extended data are
// read and written. A test either stores a complete list itself or lets a setter make the default
// one, then reads items back by position and group code. Positions count from 1, after the record
// with the application name. An item is returned or changed only when its group code is the one
// asked for.
class MaterialXdata : public ::testing::Test {
 protected:
  // The material stays open after it is added, so tests use the pointer directly. TearDown closes
  // it before the database member is destroyed.
  void SetUp() override {
    material_ = new NyDbMaterial();
    NyDbObjectId id;
    ASSERT_EQ(database_.addNyDbObject(id, material_), Korb::eOk);
  }
  void TearDown() override { material_->close(); }

  // The seven items of the list with their defaults, item 4 holding `name`.
  void writeDefaultList(const wchar_t* name) {
    // The -4 needs its sign kept when widened to 32 bits, and 70000 does not fit in 16 bits: a
    // truncating read would give 4464. The final 0 ends the argument list.
    resbufPointer list(nyutBuildList(1001, L"KORB", 1070, short{-1}, 1070, short{3}, 1070, short{-4}, 1000,
                                     name, 1071, std::int32_t{70000}, 1070, short{0}, 0));
    ASSERT_EQ(material_->setXData(list.get()), Korb::eOk);
  }

  // Declared before the database so that it is constructed first and destroyed last.
  Korb::Testkit::HostSession host_;
  NyDbDatabase database_;
  NyDbMaterial* material_ = nullptr;
};

// A material without a list and a null material give different statuses. The preset 7 shows that
// the output is not touched when there is no list.
TEST_F(MaterialXdata, NoListAndNoObject) {
  std::int32_t value = 7;
  std::wstring text;
  EXPECT_EQ(getMaterialXdata(material_, 3, 1070, &value, nullptr), Korb::eNoXdata);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(getMaterialXdata(nullptr, 3, 1070, &value, &text), Korb::eInvalidInput);
}

TEST_F(MaterialXdata, ReadsItemsByGroupCode) {
  writeDefaultList(L"Template");
  std::int32_t value = 0;
  EXPECT_EQ(getMaterialXdata(material_, 3, 1070, &value, nullptr), Korb::eOk);
  EXPECT_EQ(value, -4);  // widened with its sign
  EXPECT_EQ(getMaterialXdata(material_, 5, 1071, &value, nullptr), Korb::eOk);
  EXPECT_EQ(value, 70000);
  std::wstring text;
  EXPECT_EQ(getMaterialXdata(material_, 4, 1000, nullptr, &text), Korb::eOk);
  EXPECT_EQ(text, L"Template");
  // A null output for the requested type is an input error, whereas a group code that differs from
  // the item's counts as no data.
  EXPECT_EQ(getMaterialXdata(material_, 4, 1000, nullptr, nullptr), Korb::eInvalidInput);
  EXPECT_EQ(getMaterialXdata(material_, 3, 1000, nullptr, &text), Korb::eNoXdata);
}

// Position 9 is clamped to item 6, the last one, which is a 1070 holding 0. The group code is
// still checked after clamping, so asking for 1071 there finds nothing.
TEST_F(MaterialXdata, AnItemPastTheEndReadsTheLastItem) {
  writeDefaultList(L"T");
  std::int32_t value = 9;
  EXPECT_EQ(getMaterialXdata(material_, 9, 1070, &value, nullptr), Korb::eOk);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(getMaterialXdata(material_, 9, 1071, &value, nullptr), Korb::eNoXdata);
}

TEST_F(MaterialXdata, ALongTextIsReturnedWhole) {
  const std::wstring longName(1000, L'x');
  writeDefaultList(longName.c_str());
  std::wstring text;
  EXPECT_EQ(getMaterialXdata(material_, 4, 1000, nullptr, &text), Korb::eOk);
  EXPECT_EQ(text, longName);
}

TEST_F(MaterialXdata, AFlagOnAMaterialWithoutDataMakesTheDefaultList) {
  ASSERT_EQ(setMaterialXdataFlag2(material_, true), 1);
  const std::pair<int, std::int32_t> defaults[] = {{1, -1}, {2, 3}, {3, 0}, {6, 0}};
  for (const auto& [item, expected] : defaults) {
    std::int32_t value = 99;
    EXPECT_EQ(getMaterialXdata(material_, item, 1070, &value, nullptr), Korb::eOk) << "item " << item;
    EXPECT_EQ(value, expected) << "item " << item;
  }
  std::int32_t flags = 0;
  EXPECT_EQ(getMaterialXdata(material_, 5, 1071, &flags, nullptr), Korb::eOk);
  EXPECT_EQ(flags, 2);
  // The preset distinguishes an empty text that was really written from an output left alone.
  std::wstring text = L"kept";
  EXPECT_EQ(getMaterialXdataString(material_, text), 1);
  EXPECT_EQ(text, L"") << "item 4 holds an empty text by default";
}

// The three calls take the flags item through 1, then 5, then 4, so clearing one bit must not
// disturb its neighbour.
TEST_F(MaterialXdata, FlagsSetAndClearOneBitEach) {
  setMaterialXdataFlag1(material_, true);
  setMaterialXdataFlag4(material_, true);
  setMaterialXdataFlag1(material_, false);
  std::int32_t flags = 0;
  getMaterialXdata(material_, 5, 1071, &flags, nullptr);
  EXPECT_EQ(flags, 4);
  // Several at once: the bits the mask names take the new values, the others stay.
  setMaterialXdata(material_, 5, 1071, 0x18, {});
  // From 0x18, mask 7 lets bits 1 and 2 be set and keeps bit 4 clear, while the 0x10 in the values
  // lies outside the mask and has no effect: 0x1B. The next call clears bits 2 and 8 and leaves
  // 0x11.
  EXPECT_EQ(setMaterialXdataFlags(material_, 1 | 2 | 4, 1 | 2 | 0x10), 1);
  getMaterialXdata(material_, 5, 1071, &flags, nullptr);
  EXPECT_EQ(flags, 0x18 | 1 | 2);
  EXPECT_EQ(setMaterialXdataFlags(material_, 2 | 8, 0), 1);
  getMaterialXdata(material_, 5, 1071, &flags, nullptr);
  EXPECT_EQ(flags, 0x10 | 1);
}

TEST_F(MaterialXdata, WritesOnlyAnItemOfTheGroupCodeAskedFor) {
  writeDefaultList(L"T");
  EXPECT_EQ(setMaterialXdata(material_, 3, 1070, 19, {}), Korb::eOk);
  EXPECT_EQ(setMaterialXdata(material_, 3, 1071, 5, {}), Korb::eNoXdata) << "item 3 is 16 bits";
  EXPECT_EQ(setMaterialXdata(material_, 9, 1000, 0, L"past the end"), Korb::eNoXdata) << "item 6 is no text";
  EXPECT_EQ(setMaterialXdata(nullptr, 3, 1070, 1, {}), Korb::eInvalidInput);
  std::int32_t value = 0;
  getMaterialXdata(material_, 3, 1070, &value, nullptr);
  EXPECT_EQ(value, 19);
  EXPECT_EQ(setMaterialXdataString(material_, std::wstring(600, L'n')), 1);
  std::wstring text;
  getMaterialXdataString(material_, text);
  EXPECT_EQ(text.size(), 600u) << "texts are not cut to a buffer";
  // 1071 keeps 32 bits; 1070 keeps 16.
  EXPECT_EQ(setMaterialXdata(material_, 5, 1071, 0x12345678, {}), Korb::eOk);
  getMaterialXdata(material_, 5, 1071, &value, nullptr);
  EXPECT_EQ(value, 0x12345678);
  // A 1070 item stores the low 16 bits, so 0x12345 becomes 0x2345 without an error status. Callers
  // must check the range themselves.
  EXPECT_EQ(setMaterialXdata(material_, 2, 1070, 0x12345, {}), Korb::eOk);
  getMaterialXdata(material_, 2, 1070, &value, nullptr);
  EXPECT_EQ(value, 0x2345);
}

// Reading answers 1 although no text was delivered, so a caller has to initialise its string and
// cannot rely on the answer alone. Writing to the same item answers 0.
TEST_F(MaterialXdata, AnItemFourThatIsNoTextLeavesTheOutputAlone) {
  resbufPointer list(nyutBuildList(1001, L"KORB", 1070, short{-1}, 1070, short{3}, 1070, short{0}, 1070,
                                   short{8}, 1071, std::int32_t{0}, 1070, short{0}, 0));
  ASSERT_EQ(material_->setXData(list.get()), Korb::eOk);
  std::wstring text = L"untouched";
  EXPECT_EQ(getMaterialXdataString(material_, text), 1);
  EXPECT_EQ(text, L"untouched");
  EXPECT_EQ(setMaterialXdataString(material_, L"x"), 0);
}

}  // namespace
