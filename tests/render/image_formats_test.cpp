// The format table as its readers see it: every extension of every row reaches the row's writer, is
// accepted by the output prompt, is kept by the file dialog and stands in the dialog's filters.
#include "render/image_formats.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "host/testkit/case_printer.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/win/text.h"
#include "render/render_file_dialog.h"
#include "render/render_output_prompts.h"

namespace {

using Korb::Testkit::hostFolder;
using Korb::Testkit::UiDriver;

// The row is an index into imageFormats(), and the extension includes its dot.
struct TableExtension {
  std::size_t row;
  std::wstring extension;
};

// GoogleTest finds this function by the argument's type, so it has to stand in the same namespace
// as the struct.
void PrintTo(const TableExtension& value, std::ostream* out) {
  Korb::Testkit::printCase(out, value.extension, value.row);
}

std::wstring inCapitals(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// Each extension as the table spells it and in capitals.
std::vector<TableExtension> everyExtension() {
  std::vector<TableExtension> all;
  const auto formats = imageFormats();
  for (std::size_t row = 0; row < formats.size(); ++row) {
    for (const wchar_t* extension : formats[row].extensions) {
      // Each extension gives two cases, so a row with two extensions gives four.
      all.push_back({row, extension});
      all.push_back({row, inCapitals(extension)});
    }
  }
  return all;
}

// The dot is dropped because GoogleTest allows only letters, digits and underscores in a case
// name. Names must also be unique, so the same extension in two rows would be refused when the
// tests are registered.
std::string caseName(const testing::TestParamInfo<TableExtension>& info) {
  return Korb::toUtf8(info.param.extension.substr(1));
}

// The patterns of a shown filter, "Description (*.a;*.b)" giving "*.a" and "*.b".
std::vector<std::wstring> patternsOf(const std::wstring& filter) {
  // Searching from the end finds the last pair of brackets, so brackets within the description do
  // no harm.
  const std::size_t open = filter.rfind(L'(');
  const std::size_t close = filter.rfind(L')');
  std::vector<std::wstring> patterns;
  if (open == std::wstring::npos || close == std::wstring::npos || close < open) return patterns;
  std::size_t start = open + 1;
  // Each turn takes the text up to a semicolon. When there is none left, find gives npos, which is
  // larger than close, and the loop ends. For "(*.a;*.b)" the loop adds "*.a" and the line after
  // it adds "*.b".
  for (std::size_t end = filter.find(L';', start); end < close; end = filter.find(L';', start)) {
    patterns.push_back(filter.substr(start, end - start));
    start = end + 1;
  }
  patterns.push_back(filter.substr(start, close - start));
  return patterns;
}

bool listsExtension(const std::wstring& filter, const std::wstring& extension) {
  for (const std::wstring& pattern : patternsOf(filter)) {
    // The whole pattern is compared, so ".tif" is not found in "*.tiff". Case is ignored because
    // half of the cases are in capitals.
    if (Korb::equalsNoCase(pattern, L"*" + extension)) return true;
  }
  return false;
}

class EveryTableExtension : public testing::TestWithParam<TableExtension> {
 protected:
  const ImageFormat& format() const { return imageFormats()[GetParam().row]; }
  std::wstring shot() const { return L"shot" + GetParam().extension; }
  // The dialog's filters list all formats first, then one line a format in table order, from 1.
  int ownFilterLine() const { return static_cast<int>(GetParam().row) + 2; }

  Korb::Testkit::HostSession host_;
  Korb::Testkit::TempFolder temp_;
};

TEST_P(EveryTableExtension, PicksTheWriterOfItsRow) {
  EXPECT_EQ(imageWriterForExtension(GetParam().extension), format().writer);
  // Compares addresses, not contents: the lookup must return the table's own row.
  EXPECT_EQ(imageFormatOfExtension(GetParam().extension), &format());
}

TEST_P(EveryTableExtension, IsAcceptedByTheOutputPrompt) {
  const std::wstring typed = L"C:\\out\\" + shot();
  // "Yes" answers the first question and the path the second. The empty third answer ends the
  // prompt if the name is refused, so that the checks below fail instead of waiting for input.
  Korb::Testkit::type({L"Yes", typed, L""});  // the last only read when the name was refused
  std::wstring name;
  EXPECT_EQ(promptOutputFile(name), 0);
  EXPECT_EQ(name, typed);
}

TEST_P(EveryTableExtension, IsKeptByTheFileDialogUnderAnyFilterAndListedInItsOwn) {
  const std::wstring folder = hostFolder(temp_.path());
  for (const int line : {1, ownFilterLine(), ownFilterLine() == 2 ? 3 : 2}) {
    UiDriver::instance().answerFileDialog(folder + shot(), line);
    std::wstring path;
    ASSERT_EQ(showRenderFileDialog(path), 1) << line;
    EXPECT_EQ(path, folder + shot()) << line;
  }
  const auto& filters = UiDriver::instance().fileDialogs().front().filters;
  // One filter for each format and the one for all formats.
  ASSERT_EQ(filters.size(), imageFormats().size() + 1);
  EXPECT_TRUE(listsExtension(filters[0], GetParam().extension)) << filters[0];
  const std::wstring& own = filters[static_cast<std::size_t>(ownFilterLine() - 1)];
  EXPECT_TRUE(listsExtension(own, GetParam().extension)) << own;
}

INSTANTIATE_TEST_SUITE_P(Table, EveryTableExtension, testing::ValuesIn(everyExtension()), caseName);

TEST(ImageFormatTable, ABareNameGetsTheFirstExtensionOfTheChosenFormat) {
  Korb::Testkit::HostSession host;
  Korb::Testkit::TempFolder temp;
  const std::wstring folder = hostFolder(temp.path());
  const auto formats = imageFormats();
  for (std::size_t row = 0; row < formats.size(); ++row) {
    UiDriver::instance().answerFileDialog(folder + L"shot", static_cast<int>(row) + 2);
    std::wstring path;
    ASSERT_EQ(showRenderFileDialog(path), 1) << row;
    EXPECT_EQ(path, folder + L"shot" + *formats[row].extensions.begin()) << row;
  }
}

}  // namespace
