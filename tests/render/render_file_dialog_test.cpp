// The render output file dialog: typed image extensions kept, the filter's extension given to a
// bare name, and chosen folders that cannot take the file refused with a message.
#include "render/render_file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/testkit/case_printer.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace {

using Korb::Testkit::hostFolder;
using Korb::Testkit::UiDriver;

// Drives showRenderFileDialog() through the UI driver, which is told beforehand what the user will
// do: choose a path under a filter, or cancel. The function answers 1 and fills in the path, or
// answers 0 when the dialog was cancelled or the folder refused; a refusal also shows a message
// box, which the driver records. The paths lie in a temporary folder, so the folder checks meet
// real directories.
class RenderFileDialog : public testing::Test {
 protected:
  Korb::Testkit::HostSession host_;
  Korb::Testkit::TempFolder temp_;
  UiDriver& driver() { return UiDriver::instance(); }
};

struct TypedCase {
  const wchar_t* typed;
  int filter;  // from 1, as listed
  const wchar_t* endsWith;
};

void PrintTo(const TypedCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.typed, c.filter, c.endsWith);
}

class RenderFileDialogNames : public RenderFileDialog, public testing::WithParamInterface<TypedCase> {};

TEST_P(RenderFileDialogNames, KeepsTypedImageExtensionsAndGivesTheFilterOnes) {
  driver().answerFileDialog(hostFolder(temp_.path()) + GetParam().typed, GetParam().filter);
  std::wstring path;
  ASSERT_EQ(showRenderFileDialog(path), 1);
  EXPECT_EQ(path, hostFolder(temp_.path()) + GetParam().endsWith);
}

// Filters count from 1, so 6 is the jpeg entry found at filters[5] below, and a bare name gets the
// first extension of its filter; filter 1 lists all formats and gives bmp. Only the last extension
// counts: shot.tga.png stays as typed under filter 3. As txt is no image extension, png is added
// after it and does not replace it.
INSTANTIATE_TEST_SUITE_P(Cases, RenderFileDialogNames,
                         testing::Values(TypedCase{L"shot.PNG", 2, L"shot.PNG"},
                                         TypedCase{L"shot", 6, L"shot.jpeg"},
                                         TypedCase{L"shot", 1, L"shot.bmp"},
                                         TypedCase{L"shot.tga.png", 3, L"shot.tga.png"},
                                         TypedCase{L"shot.txt", 7, L"shot.txt.png"}),
                         Korb::Testkit::CaseNameOfValues<>{});

TEST_F(RenderFileDialog, ShowsTheImageFiltersAndTheCaption) {
  driver().cancelFileDialog();
  // A value to recognize, showing that a cancelled dialog leaves the caller's string alone.
  std::wstring path = L"kept";
  EXPECT_EQ(showRenderFileDialog(path), 0);
  EXPECT_EQ(path, L"kept");
  ASSERT_EQ(driver().fileDialogs().size(), 1u);
  const auto& shown = driver().fileDialogs().front();
  EXPECT_EQ(shown.title, L"Render Output File");
  EXPECT_TRUE(shown.creatingFile);
  ASSERT_EQ(shown.filters.size(), 7u);
  EXPECT_NE(shown.filters[0].find(L"*.bmp;*.pcx;*.tga;*.tif;*.jpeg;*.jpg;*.png"), std::wstring::npos);
  EXPECT_NE(shown.filters[5].find(L"*.jpeg;*.jpg"), std::wstring::npos);
}

TEST_F(RenderFileDialog, AFolderThatDoesNotExistIsRefusedWithAMessage) {
  // The folder is only named and not created, and the last check makes sure the dialog did not
  // create it either.
  const std::wstring gone = hostFolder(temp_.path() / "gone");
  driver().answerFileDialog(gone + L"shot.png");
  std::wstring path;
  EXPECT_EQ(showRenderFileDialog(path), 0);
  ASSERT_EQ(driver().messageBoxes().size(), 1u);
  const auto& box = driver().messageBoxes().front();
  // A find() result of 0 means that the message begins with the quoted path and a line break.
  EXPECT_EQ(box.text.find(L"\"" + gone + L"shot.png\"\n"), 0u);
  EXPECT_NE(box.text.find(L"folder does not exist"), std::wstring::npos);
  EXPECT_EQ(box.buttons.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(temp_.path() / "gone"));
}

TEST_F(RenderFileDialog, ADriveRootIsRefused) {
  // The drive letter leads to an existing folder, so the refusal comes from the path being a root
  // and not from a missing folder.
  Korb::setDriveRoot(L'Q', temp_.path());
  driver().answerFileDialog(L"Q:\\shot.png");
  std::wstring path;
  EXPECT_EQ(showRenderFileDialog(path), 0);
  EXPECT_EQ(driver().messageBoxes().size(), 1u);
  // Takes the mapping away again, so that it does not outlast the temporary folder it points to.
  Korb::setDriveRoot(L'Q', {});
}

}  // namespace
