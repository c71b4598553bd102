/*
 * Checks that makeTempImageName drops the folder and the last extension, then adds -Temp and the
 * job id, padded with zeros to at least four digits.
 */
#include "render/temp_image_name.h"

#include <gtest/gtest.h>

namespace {

TEST(TempImageName, IsTheDocumentNameWithTheJobId) {
  EXPECT_EQ(makeTempImageName(std::wstring(L"C:\\Drawings\\Drawing1.dwg"), 7), L"Drawing1-Temp0007");
  EXPECT_EQ(makeTempImageName(std::wstring(L"Drawing1"), 7), L"Drawing1-Temp0007");
  // Only the last dot of the file name starts an extension, so plan.v2.json keeps plan.v2.
  EXPECT_EQ(makeTempImageName(std::wstring(L"/home/a.b/plan.v2.json"), 42), L"plan.v2-Temp0042");
  EXPECT_EQ(makeTempImageName(std::wstring(L"C:\\dir.v2\\plan"), 0), L"plan-Temp0000");
  EXPECT_EQ(makeTempImageName(std::wstring(L"C:\\d\\Drawing1.dwg"), 10000), L"Drawing1-Temp10000");
  EXPECT_EQ(makeTempImageName(std::wstring(L"C:\\d\\Drawing1.dwg"), 123456), L"Drawing1-Temp123456");
}

TEST(TempImageName, EmptyWithoutDocumentOrWithAnUnsplittableName) {
  EXPECT_EQ(makeTempImageName(std::wstring(), 3), L"-Temp0003");
  // A missing name gives nothing, whereas the empty name above still gets its suffix.
  EXPECT_EQ(makeTempImageName(std::nullopt, 3), L"");
  // A part of 300 characters is too long to split, whether it is the name or a folder.
  EXPECT_EQ(makeTempImageName(std::wstring(L"C:\\d\\") + std::wstring(300, L'n') + L".dwg", 3), L"");
  EXPECT_EQ(makeTempImageName(L"C:\\" + std::wstring(300, L'd') + L"\\a.dwg", 3), L"");
}

}  // namespace
