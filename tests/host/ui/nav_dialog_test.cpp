// The navigation file dialog: its own steps in order around the overridable operations, folders
// typed or remembered, filters and their extensions, cancel and the default answers.
#include "hostapi/ui/nav_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/testkit/case_printer.h"
#include "host/testkit/command_line_front.h"
#include "host/win/host_folders.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/win/text.h"
#include "tests/host/mfc/ui_test_support.h"

namespace {

using Korb::Testkit::hostFolder;
using Korb::Testkit::TempFolder;

// Runs the navigation file dialog with scripted answers and checks the chosen name, the folder,
// the filter and the order of the overridable steps. An answer is queued on the driver before
// DoModal, which takes the typed name through combine, preprocess and OK and leaves the result in
// the CNavDataArray the dialog was built with; after a refused name or a folder the same DoModal
// takes the next answer. Typed filter numbers count from 1, while GetFilterIndex counts from 0.
// RecordingNavDialog notes the steps, and RenderLikeNavDialog changes names around the base's own.
void addFilter(CNavFilterArray& filters, const wchar_t* description, const wchar_t* patterns) {
  CNavFilter* filter = filters.AddFilter();
  filter->Add(patterns);
  filter->SetFullDescription(description);
}

// Writes down each overridable step with the text it sees.
class RecordingNavDialog : public CNyUiNavDialog {
 public:
  using CNyUiNavDialog::CNyUiNavDialog;
  std::vector<std::wstring> steps;
  int refuseNames = 0;  // OnFileNameOK refuses this many names first

 protected:
  int CombineDataTextWithFolderName(CNavData* entry, const CString& folder) override {
    steps.push_back(L"combine " + entry->GetText().str() + L" in " + folder.str());
    return CNyUiNavDialog::CombineDataTextWithFolderName(entry, folder);
  }
  int PreprocessData(CNavDataArray& data) override {
    steps.push_back(L"preprocess " + data.GetAt(0)->GetText().str());
    return CNyUiNavDialog::PreprocessData(data);
  }
  int UpdateFileExtension(CString& name) override {
    steps.push_back(L"update " + name.str() + L" to " + GetCurrentFileExtension().str());
    return CNyUiNavDialog::UpdateFileExtension(name);
  }
  // Counts down before the base is asked, so with refuseNames at 1 the first name is refused and
  // the second is judged as usual.
  BOOL OnFileNameOK() override {
    steps.push_back(L"ok " + GetDataArray().GetAt(0)->GetText().str());
    if (refuseNames > 0) {
      --refuseNames;
      return FALSE;
    }
    return CNyUiNavDialog::OnFileNameOK();
  }
};

// Two temporary folders keep the dialog's memory apart from the files it browses. data_ is shared
// by the dialogs a test makes, so chosen() reads what the latest confirmed one stored.
class NavDialogTest : public UiTest::Fixture {
 protected:
  void SetUp() override {
    Korb::setProfileFolder(profile_.path());
    addFilter(filters_, L"All image files", L"*.bmp;*.pcx;*.tga;*.tif;*.jpeg;*.jpg;*.png");
    addFilter(filters_, L"PNG", L"*.png");
    addFilter(filters_, L"JPEG", L"*.jpeg;*.jpg");
    addFilter(filters_, L"All files", L"*.*");
  }
  void TearDown() override { Korb::setProfileFolder(keptProfile_); }
  // Built to create a file, so names of files that do not exist are accepted; a test of opening
  // has to call SetCreatingFile(FALSE) before DoModal.
  std::unique_ptr<RecordingNavDialog> makeDialog() {
    auto dialog = std::make_unique<RecordingNavDialog>(data_, filters_, 0, AfxGetMainWnd());
    dialog->SetDialogCaption(L"Render Output File");
    dialog->SetDefaultInitialFolder(folder().c_str());
    dialog->SetCreatingFile(TRUE);
    return dialog;
  }
  std::wstring folder() const { return hostFolder(files_.path()); }
  std::wstring chosen() const { return data_.GetCount() > 0 ? data_.GetAt(0)->GetText().str() : L"(none)"; }

  std::filesystem::path keptProfile_ = Korb::profileFolder();
  TempFolder profile_;
  TempFolder files_;
  CNavDataArray data_;
  CNavFilterArray filters_;
};

TEST_F(NavDialogTest, AConfirmedNameRunsTheStepsInOrder) {
  driver().answerFileDialog(L"render", 2);
  auto dialog = makeDialog();
  EXPECT_EQ(dialog->DoModal(), IDOK);
  EXPECT_EQ(dialog->steps, (std::vector<std::wstring>{L"combine render in " + folder(),
                                                      L"preprocess " + folder() + L"render.png",
                                                      L"ok " + folder() + L"render.png"}));
  EXPECT_EQ(chosen(), folder() + L"render.png");
  EXPECT_EQ(dialog->GetCurrentFolder(), folder());
  ASSERT_EQ(driver().fileDialogs().size(), 1u);
  EXPECT_EQ(driver().fileDialogs()[0].chosen, folder() + L"render.png");
  EXPECT_EQ(driver().fileDialogs()[0].answer, IDOK);
}

struct ExtensionCase {
  const char* name;
  int filter;  // from 1
  const wchar_t* typed;
  const wchar_t* preprocessed;  // after the folder
};

void PrintTo(const ExtensionCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.filter, c.typed, c.preprocessed);
}

class FilterExtension : public NavDialogTest, public testing::WithParamInterface<ExtensionCase> {};

TEST_P(FilterExtension, ANameWithoutTheFiltersExtensionGetsThePatternTextWithoutItsStar) {
  driver().answerFileDialog(GetParam().typed, GetParam().filter);
  auto dialog = makeDialog();
  ASSERT_EQ(dialog->DoModal(), IDOK);
  // Entry 1 is preprocess, right after combine, so the name is seen once the extension is on and
  // before it is confirmed.
  EXPECT_EQ(dialog->steps.at(1), L"preprocess " + folder() + GetParam().preprocessed);
}

// The pattern text loses just its leading star: *.jpeg;*.jpg makes a into a.jpeg;*.jpg. An
// extension matching one of the patterns, whatever its case, adds nothing, while a.b under PNG
// keeps its own and becomes a.b.png.
INSTANTIATE_TEST_SUITE_P(Cases, FilterExtension,
                         testing::Values(ExtensionCase{"Single", 2, L"a", L"a.png"},
                                         ExtensionCase{"AlreadyThere", 2, L"a.PNG", L"a.PNG"},
                                         ExtensionCase{"SeveralPatterns", 3, L"a", L"a.jpeg;*.jpg"},
                                         ExtensionCase{"SecondPatternMatches", 3, L"a.jpg", L"a.jpg"},
                                         ExtensionCase{"OtherExtension", 2, L"a.b", L"a.b.png"},
                                         ExtensionCase{"AllFilesAppendsNothing", 4, L"notes", L"notes"}),
                         Korb::Testkit::CaseName{});

TEST_F(NavDialogTest, AFullPathMovesTheFolderAndAFolderNameOpensIt) {
  std::filesystem::create_directories(files_ / "sub");
  const std::wstring sub = hostFolder(files_ / "sub");
  driver().answerFileDialog(L"sub");  // a folder: the dialog opens it and stays
  driver().answerFileDialog(L"inside.png");
  auto dialog = makeDialog();
  EXPECT_EQ(dialog->DoModal(), IDOK);
  EXPECT_EQ(chosen(), sub + L"inside.png");

  driver().answerFileDialog(folder() + L"top.png");
  auto again = makeDialog();
  EXPECT_EQ(again->DoModal(), IDOK);
  EXPECT_EQ(again->GetCurrentFolder(), folder());
  // The path is split before the first step: the folder moves and only top.png is left to combine.
  EXPECT_EQ(again->steps.front(), L"combine top.png in " + folder());
  // Slashes are read as backslashes, as a Windows dialog reads them.
  std::wstring slashed = folder() + L"slash.png";
  std::replace(slashed.begin(), slashed.end(), L'\\', L'/');
  driver().answerFileDialog(slashed);
  auto third = makeDialog();
  EXPECT_EQ(third->DoModal(), IDOK);
  EXPECT_EQ(chosen(), folder() + L"slash.png");
}

TEST_F(NavDialogTest, ARelativePathInASubFolderKeepsTheCurrentFolder) {
  driver().answerFileDialog(L"missing\\a.png");
  auto dialog = makeDialog();
  EXPECT_EQ(dialog->DoModal(), IDOK);
  // The folder missing does not exist and is not opened; it stays part of the name, and the
  // current folder does not move.
  EXPECT_EQ(chosen(), folder() + L"missing\\a.png");
  EXPECT_EQ(dialog->GetCurrentFolder(), folder());
}

TEST_F(NavDialogTest, CancelEndsWithTwoAndLeavesTheDataAlone) {
  driver().cancelFileDialog();
  auto dialog = makeDialog();
  EXPECT_EQ(dialog->DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog->steps.empty());
  EXPECT_EQ(data_.GetCount(), 0);
  EXPECT_FALSE(driver().fileDialogs()[0].tookDefault);
}

TEST_F(NavDialogTest, WithoutAnAnswerTheNameInTheBoxIsConfirmedOrTheDialogCancelled) {
  // No answer is queued, and an empty box leaves nothing to confirm, so the default is cancel;
  // with given.png in the box it is OK.
  auto empty = makeDialog();
  EXPECT_EQ(empty->DoModal(), IDCANCEL);
  EXPECT_TRUE(driver().fileDialogs()[0].tookDefault);

  auto named = makeDialog();
  named->SetFileName(L"given.png");
  EXPECT_EQ(named->DoModal(), IDOK);
  EXPECT_EQ(chosen(), folder() + L"given.png");
  EXPECT_TRUE(driver().fileDialogs()[1].tookDefault);
}

TEST_F(NavDialogTest, ARefusedNameKeepsTheDialogOpenForTheNextAnswer) {
  driver().answerFileDialog(L"first.png");
  driver().answerFileDialog(L"second.png");
  auto dialog = makeDialog();
  dialog->refuseNames = 1;
  EXPECT_EQ(dialog->DoModal(), IDOK);
  EXPECT_EQ(chosen(), folder() + L"second.png");
}

TEST_F(NavDialogTest, OpeningAFileThatIsNotThereIsRefusedWithAMessage) {
  Korb::Testkit::writeTextFile(files_ / "here.png", "x");
  driver().answerFileDialog(L"gone.png");
  driver().answerFileDialog(L"here.png");
  auto dialog = makeDialog();
  // An opening dialog asks that the file exist. gone.png brings the message and keeps the dialog
  // open, and here.png, written above, ends it.
  dialog->SetCreatingFile(FALSE);
  EXPECT_EQ(dialog->DoModal(), IDOK);
  ASSERT_EQ(driver().messageBoxes().size(), 1u);
  EXPECT_EQ(driver().messageBoxes()[0].text,
            folder() + L"gone.png\nFile not found.\nCheck the file name and try again.");
  EXPECT_EQ(driver().messageBoxes()[0].caption, L"Render Output File");
  EXPECT_EQ(chosen(), folder() + L"here.png");
}

TEST_F(NavDialogTest, ChoosingAnotherFilterUpdatesTheNameInTheBox) {
  driver().answerFileDialog(L"", 3);
  auto dialog = makeDialog();
  dialog->SetFileName(L"render.png");
  EXPECT_EQ(dialog->DoModal(), IDOK);
  // The filter has already changed when this step runs, so it sees the new pattern text beside the
  // old name.
  EXPECT_EQ(dialog->steps.front(), L"update render.png to *.jpeg;*.jpg");
  EXPECT_EQ(dialog->GetFilterIndex(), 2);
}

TEST_F(NavDialogTest, ANamedDialogRemembersItsFolderAndFilterUnlessAFilterIsForced) {
  std::filesystem::create_directories(files_ / "kept");
  // The full path moves the dialog into kept, so that folder and filter number 2 are what the name
  // RenderOutput remembers.
  driver().answerFileDialog(hostFolder(files_ / "kept") + L"a.png", 2);
  auto first = makeDialog();
  first->SetDialogName(L"RenderOutput");
  ASSERT_EQ(first->DoModal(), IDOK);

  driver().cancelFileDialog();
  auto second = makeDialog();
  second->SetDialogName(L"RenderOutput");
  second->DoModal();
  EXPECT_EQ(second->GetCurrentFolder(), hostFolder(files_ / "kept"));
  EXPECT_EQ(second->GetFilterIndex(), 1);

  driver().cancelFileDialog();
  auto forced = makeDialog();
  forced->SetDialogName(L"RenderOutput");
  // Index 0 differs from the remembered 1, so the check shows that the forced filter wins.
  forced->SetForcedFilterIndex(0);
  forced->DoModal();
  EXPECT_EQ(forced->GetFilterIndex(), 0);

  driver().cancelFileDialog();
  auto unnamed = makeDialog();
  unnamed->DoModal();
  EXPECT_EQ(unnamed->GetCurrentFolder(), folder()) << "a dialog without a name remembers nothing";
}

// A FIFO where the memory is kept would block a reader for ever: the dialog opens with its defaults
// at once, and the FIFO is left as it is.
TEST_F(NavDialogTest, AFifoWhereTheMemoryIsKeptIsNotWaitedFor) {
  const std::filesystem::path memory = profile_ / "NavigationDialogs.json";
  ASSERT_EQ(::mkfifo(memory.c_str(), 0600), 0);
  // Capturing has to start before the dialog touches its memory, or the report naming the file
  // would be missed.
  testing::internal::CaptureStderr();
  driver().answerFileDialog(folder() + L"a.png", 2);
  auto dialog = makeDialog();
  dialog->SetDialogName(L"RenderOutput");
  EXPECT_EQ(dialog->DoModal(), IDOK);
  EXPECT_EQ(dialog->GetFilterIndex(), 1);
  const std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_NE(reported.find("NavigationDialogs.json"), std::string::npos) << reported;
  EXPECT_TRUE(std::filesystem::is_fifo(memory));
}

TEST_F(NavDialogTest, ScriptLinesAnswerAndTheDialogIsReportedAsAUserSeesIt) {
  Korb::Testkit::type({L"@file filter 3 shot", L"@file cancel"});
  std::wstring reported;
  driver().setReportSink([&](const std::wstring& text) { reported += text; });
  auto dialog = makeDialog();
  EXPECT_EQ(dialog->DoModal(), IDOK);
  EXPECT_EQ(chosen(), folder() + L"shot.jpeg;*.jpg") << "the base keeps what the steps made";
  auto cancelled = makeDialog();
  EXPECT_EQ(cancelled->DoModal(), IDCANCEL);
  // The sink refers to the local string, so it is taken out before that string goes out of scope.
  driver().setReportSink(nullptr);
  // Cut at the first File name line, this compares the first dialog's heading, folder and filters;
  // the numbers in the list are those that @file filter takes.
  EXPECT_EQ(reported.substr(0, reported.find(L"  File name:")),
            L"[File dialog] Render Output File\n  Folder: " + folder() +
                L"\n  Files of type: <1 All image files (*.bmp;*.pcx;*.tga;*.tif;*.jpeg;*.jpg;*.png)> <2 PNG "
                L"(*.png)> "
                L"<3 JPEG (*.jpeg;*.jpg)> <4 All files (*.*)>\n");
  EXPECT_NE(reported.find(L"  File name: shot\n  Chosen: " + folder() + L"shot.jpeg;*.jpg\n"),
            std::wstring::npos);
  EXPECT_NE(reported.find(L"  Cancelled\n"), std::wstring::npos);
}

// The render output dialog's overrides, written as that dialog writes them, show that the host's
// steps give it what it relies on: the name ends with the filter's pattern text without its star
// between CombineDataTextWithFolderName and PreprocessData.
class RenderLikeNavDialog : public CNyUiNavDialog {
 public:
  using CNyUiNavDialog::CNyUiNavDialog;

 protected:
  // Looks only at the text after the last dot, so a.Png.jpg counts by its jpg. position is written
  // before the checks: it is the dot's index even when the answer is false, or -1 without a dot.
  bool HasImageExtension(CString text, int* position = nullptr) const {
    const int dot = text.ReverseFind(L'.');
    if (position != nullptr) {
      *position = dot;
    }
    // A dot at 0 is a name such as .png with nothing before it, which is not taken as an
    // extension.
    if (dot <= 0) {
      return false;
    }
    const CString extension = text.Mid(dot + 1);
    for (const wchar_t* known : {L"BMP", L"PCX", L"TGA", L"TIF", L"JPEG", L"JPG", L"PNG"}) {
      if (extension.CompareNoCase(known) == 0) {
        return true;
      }
    }
    return false;
  }
  // Swaps an image extension for the first pattern of the new filter: render.png under
  // *.jpeg;*.jpg is cut to render, the pattern to *.jpeg, and without its star that gives
  // render.jpeg. Another kind of extension is kept and the new one added after it.
  int UpdateFileExtension(CString& name) override {
    if (HasImageExtension(name)) {
      name = name.Left(name.ReverseFind(L'.'));
    }
    CString extension = GetCurrentFileExtension();
    if (extension.Find(L';', 1) > 0) {
      extension = extension.Left(extension.Find(L';'));
    }
    extension.Remove(L'*');
    name += extension;
    return 1;
  }
  // Takes the image extensions off before the base adds the filter's pattern text, and keeps them
  // for PreprocessData to put back. Left on, render.PNG under *.bmp would come out of the base as
  // render.PNG.bmp.
  int CombineDataTextWithFolderName(CNavData* entry, const CString& folder) override {
    if (entry == nullptr) {
      return 2;
    }
    // Cleared on every call, since one dialog may run the steps again after a refused name and the
    // loop below adds to it.
    stripped_.Empty();
    CString text = entry->GetText();
    hadImageExtension_ = HasImageExtension(text);
    int position = -1;
    while (HasImageExtension(text, &position)) {
      // Put in front, because the extensions come off from the right: a.Png.jpg gives .jpg, then
      // .Png.jpg, and leaves a.
      stripped_ = text.Mid(position) + stripped_;
      text = text.Left(position);
    }
    if (hadImageExtension_) {
      entry->SetText(text);
    }
    return CNyUiNavDialog::CombineDataTextWithFolderName(entry, folder);
  }
  // Repairs the name the base has made, so the base goes first. hadImageExtension_ and stripped_
  // come from the CombineDataTextWithFolderName call before it.
  int PreprocessData(CNavDataArray& data) override {
    const int answer = CNyUiNavDialog::PreprocessData(data);
    CNavData* first = data.GetAt(0);
    if (first == nullptr) {
      return answer;
    }
    const CString text = first->GetText();
    // The last dot decides, so a name ending in a whole pattern list, such as render.jpeg;*.jpg,
    // passes by its final jpg and reaches the cutting below.
    if (!HasImageExtension(text)) {
      return answer;
    }
    const CString current = GetCurrentFileExtension();
    if (hadImageExtension_) {
      const CString withoutStar = current.Mid(1);
      if (withoutStar != stripped_) {
        // The base appended exactly the pattern text, so its length is what to cut. For a.Png.jpg
        // under *.bmp the name ends in a.bmp here; four characters go and .Png.jpg comes back.
        first->SetText(text.Left(text.GetLength() - withoutStar.GetLength()) + stripped_);
      }
      return answer;
    }
    const int semicolon = current.Find(L';');
    if (semicolon >= 0) {
      CString firstPattern = current.Left(semicolon);
      firstPattern.Remove(L'*');
      // The text *.jpeg;*.jpg has 12 characters, of which the base appended 11 without the star;
      // those go and .jpeg takes their place, so render ends as render.jpeg.
      first->SetText(text.Left(text.GetLength() - (current.GetLength() - 1)) + firstPattern);
    }
    return answer;
  }

 private:
  CString stripped_;
  bool hadImageExtension_ = false;
};

struct RenderCase {
  const char* name;
  int filter;
  const wchar_t* initial;  // in the file name box at the start
  const wchar_t* typed;    // empty: the box's text is confirmed
  const wchar_t* chosen;
};

void PrintTo(const RenderCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.filter, c.typed, c.chosen);
}

class RenderOutputNames : public NavDialogTest, public testing::WithParamInterface<RenderCase> {};

TEST_P(RenderOutputNames, KeepATypedImageExtensionOrGetTheFiltersFirstOne) {
  CNavFilterArray filters;
  addFilter(filters, L"All image files", L"*.bmp;*.pcx;*.tga;*.tif;*.jpeg;*.jpg;*.png");
  addFilter(filters, L"BMP", L"*.bmp");
  addFilter(filters, L"PCX", L"*.pcx");
  addFilter(filters, L"TGA", L"*.tga");
  addFilter(filters, L"TIF", L"*.tif");
  addFilter(filters, L"JPEG", L"*.jpeg;*.jpg");
  addFilter(filters, L"PNG", L"*.png");
  RenderLikeNavDialog dialog(data_, filters);
  dialog.SetDefaultInitialFolder(folder().c_str());
  dialog.SetCreatingFile(TRUE);
  dialog.SetFileName(GetParam().initial);
  driver().answerFileDialog(GetParam().typed, GetParam().filter);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(chosen(), folder() + GetParam().chosen);
}

// The last case types nothing: switching to JPEG turns render.png into render.jpeg in the box, and
// confirming then takes .jpeg off and puts it back.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderOutputNames,
    testing::Values(RenderCase{"PngTypedWithBmpFilter", 2, L"", L"render.PNG", L"render.PNG"},
                    RenderCase{"NoExtensionWithJpegFilter", 6, L"", L"render", L"render.jpeg"},
                    RenderCase{"NoExtensionWithAllImages", 1, L"", L"render", L"render.bmp"},
                    RenderCase{"PngTypedWithAllImages", 1, L"", L"render.png", L"render.png"},
                    RenderCase{"TwoExtensionsKeptAsTyped", 2, L"", L"a.Png.jpg", L"a.Png.jpg"},
                    RenderCase{"PngBecomesJpegWhenTheFilterChanges", 6, L"render.png", L"", L"render.jpeg"}),
    Korb::Testkit::CaseName{});

}  // namespace
