// What the tool palette window offers for a tool's picture: which operations, the user's picture
// from a file at both sizes (kept with the palette), and taking it away again.
#include <gtest/gtest.h>

#include <string>

#include "host/img/rgba_png_file.h"
#include "host/tc/tool_palette_files.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/tc/tool_catalog.h"

namespace {

using Korb::Testkit::UiDriver;

// Drives the picture operations of the tool palette window without a user: UiDriver holds the file
// dialog's answer ready, an NyTcUi call runs, and the test then reads the tool's image list, the
// message boxes and the files on disk. The fixture supplies one palette with one tool, and a
// temporary folder for picture files. The kUserImages option links the steps: choosing a picture
// sets it, the offer to delete depends on it, and deleting clears it.
class ToolImageOperations : public testing::Test {
 protected:
  void SetUp() override {
    palette = NyTcGetManager()->AddPalette(L"Materials");
    tool = new NyTcTool;
    tool->SetName(L"Brick");
    ASSERT_TRUE(palette->AddChild(tool));
  }

  // A 2 x 2 picture: red, green / blue, white.
  std::wstring writePicture() {
    std::string error;
    // The bytes run red, green, blue, alpha for each pixel, top row first.
    EXPECT_TRUE(Korb::Img::writeRgbaPngFile(
        files / "quarters.png", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255},
        error));
    return files.hostPath("quarters.png");
  }

  Korb::Testkit::HostSession session;
  Korb::Testkit::TempFolder files;
  // Neither pointer is owned here: the catalog holds the palette and the palette holds the tool,
  // so both are dead after the manager's clear().
  NyTcPalette* palette = nullptr;
  NyTcTool* tool = nullptr;
};

TEST_F(ToolImageOperations, WhatIsOfferedDependsOnTheItemItsPaletteAndWhosePictureItShows) {
  EXPECT_EQ(NyTcUiGetSupportedImageOperation(tool), kNyTcImageSet);
  // The option is set without adding a picture, so the offer to delete follows the flag and not
  // the number of images.
  tool->GetImageList()->SetOption(NyTcImageList::kUserImages);
  EXPECT_EQ(NyTcUiGetSupportedImageOperation(tool), kNyTcImageSet | kNyTcImageDelete);
  palette->SetReadOnly(true);
  EXPECT_EQ(NyTcUiGetSupportedImageOperation(tool), 0u);
  EXPECT_EQ(NyTcUiGetSupportedImageOperation(palette), 0u);
  EXPECT_EQ(NyTcUiGetSupportedImageOperation(nullptr), 0u);
  NyTcTool loose;
  EXPECT_EQ(NyTcUiGetSupportedImageOperation(&loose), 0u) << "a tool on no palette";
}

TEST_F(ToolImageOperations, AChosenPictureBecomesTheUsersAtBothSizesAndIsKeptWithThePalette) {
  // The answer must be ready before the call, because the prompt runs the dialog to its end before
  // it returns.
  UiDriver::instance().answerFileDialog(writePicture());
  ASSERT_EQ(NyTcUiPromptAndSetImage(tool, nullptr), 1);
  NyTcImageList& images = *tool->GetImageList();
  EXPECT_EQ(images.GetOption() & NyTcImageList::kUserImages, NyTcImageList::kUserImages);
  ASSERT_EQ(images.GetImageCount(), 2);
  const NyTcImage* large = images.GetImageOfSize(64);
  ASSERT_NE(large, nullptr);
  ASSERT_NE(images.GetImageOfSize(32), nullptr);
  EXPECT_EQ(large->GetHeight(), 64);
  // Rows of 64 pixels follow each other, 4 bytes a pixel: (63, 0) starts at byte 252 and (0, 63)
  // at 63 * 64 * 4 = 16128. Alpha is left out of the comparison.
  const auto bgraAt = [&](int x, int y) {
    const std::uint8_t* p = &large->pixels()[(std::size_t(y) * 64 + std::size_t(x)) * 4];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  // The corners lie farthest from the seams between the four colours, where scaling up may blend
  // them, and together they would also show a flipped or mirrored picture.
  EXPECT_EQ(bgraAt(0, 0), (std::vector<int>{0, 0, 255})) << "red, stored blue first";
  EXPECT_EQ(bgraAt(63, 0), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(bgraAt(0, 63), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(bgraAt(63, 63), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(UiDriver::instance().fileDialogs().back().title, L"Specify Image");

  // The palette's file was written with the pictures beside it.
  const std::vector<std::uint8_t> largePixels = large->pixels();
  // This ends the palette and its tool, so tool, images and large must not be used from here on;
  // the pixels were copied first for that reason.
  NyTcGetManager()->clear();
  Korb::loadToolPalettes();
  auto* back = static_cast<NyTcTool*>(NyTcUiGetActivePalette()->GetChild(0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetImageList()->GetOption(), NyTcImageList::kUserImages);
  ASSERT_EQ(back->GetImageList()->GetImageCount(), 2);
  EXPECT_EQ(back->GetImageList()->GetImageOfSize(64)->pixels(), largePixels);
}

TEST_F(ToolImageOperations, ACancelledDialogOrAFileThatIsNoPictureChangesNothing) {
  NyTcImage kept;
  kept.SetPixels(1, 1, {1, 2, 3, 4});
  tool->GetImageList()->AddImage(kept);
  UiDriver::instance().cancelFileDialog();
  EXPECT_EQ(NyTcUiPromptAndSetImage(tool, nullptr), 0);
  // The name ends like a picture's but the content is text, so the refusal comes from reading the
  // file and is reported in a message box.
  Korb::Testkit::writeTextFile(files / "notes.png", "no picture");
  UiDriver::instance().answerFileDialog(files.hostPath("notes.png"));
  EXPECT_EQ(NyTcUiPromptAndSetImage(tool, nullptr), 0);
  ASSERT_FALSE(UiDriver::instance().messageBoxes().empty());
  EXPECT_NE(UiDriver::instance().messageBoxes().back().text.find(L"notes.png cannot be the tool's picture"),
            std::wstring::npos);
  EXPECT_EQ(tool->GetImageList()->GetImageCount(), 1);
  EXPECT_EQ(tool->GetImageList()->GetOption(), 0u);
  // Neither attempt may save: a palette file here would mean that the failed change was written.
  EXPECT_FALSE(std::filesystem::exists(Korb::toolPaletteFile(*palette)));
}

TEST_F(ToolImageOperations, DeletingTakesOnlyTheUsersPictureAndTheFilesGo) {
  EXPECT_EQ(NyTcUiDeleteImage(tool), 0) << "no picture of the user's";
  UiDriver::instance().answerFileDialog(writePicture());
  ASSERT_EQ(NyTcUiPromptAndSetImage(tool, nullptr), 1);
  // Without files here first, finding the folder empty after the deletion would prove nothing.
  ASSERT_FALSE(std::filesystem::is_empty(Korb::toolPaletteImageFolder(*palette)));

  EXPECT_EQ(NyTcUiDeleteImage(tool), 1);
  EXPECT_EQ(tool->GetImageList()->GetImageCount(), 0);
  EXPECT_EQ(tool->GetImageList()->GetOption() & NyTcImageList::kUserImages, 0u);
  // The folder itself has to remain, since is_empty throws for a path that does not exist.
  EXPECT_TRUE(std::filesystem::is_empty(Korb::toolPaletteImageFolder(*palette)));
  EXPECT_EQ(NyTcUiDeleteImage(tool), 0);
}

}  // namespace
