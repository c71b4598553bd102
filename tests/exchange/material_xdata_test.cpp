// Reading one item of a material's "KORB" extended data.
#include <gtest/gtest.h>

#include "exchange/material_xdata.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/database.h"
#include "hostapi/db/material.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/status.h"
#include "lighting/resbuf_pointer.h"

namespace {

class MaterialXdata : public ::testing::Test {
 protected:
  void SetUp() override {
    material_ = new NyDbMaterial();
    NyDbObjectId id;
    ASSERT_EQ(database_.addNyDbObject(id, material_), Korb::eOk);
  }
  void TearDown() override { material_->close(); }

  // The seven items of the list with their defaults, item 4 holding `name`.
  void writeDefaultList(const wchar_t* name) {
    resbufPointer list(nyutBuildList(1001, L"KORB", 1070, short{-1}, 1070, short{3}, 1070, short{-4}, 1000, name,
                                     1071, std::int32_t{70000}, 1070, short{0}, 0));
    ASSERT_EQ(material_->setXData(list.get()), Korb::eOk);
  }

  Korb::Testkit::HostSession host_;
  NyDbDatabase database_;
  NyDbMaterial* material_ = nullptr;
};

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
  EXPECT_EQ(getMaterialXdata(material_, 4, 1000, nullptr, nullptr), Korb::eInvalidInput);
  EXPECT_EQ(getMaterialXdata(material_, 3, 1000, nullptr, &text), Korb::eNoXdata);
}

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

}  // namespace
