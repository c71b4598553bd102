// Joining a folder, a name and an extension into an output path.
#include "render/render_file_path.h"

#include <gtest/gtest.h>

#include <string>

#include "host/testkit/case_printer.h"

namespace {

// Checks over a table how buildFilePath() joins a folder, a name and an extension, each of which
// may be null or empty, into one path with backslashes.
struct PathCase {
  const wchar_t* folder;
  const wchar_t* name;
  const wchar_t* extension;
  const wchar_t* expected;
};

void PrintTo(const PathCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.folder, c.name, c.extension, c.expected);
}

class BuildFilePath : public testing::TestWithParam<PathCase> {};

TEST_P(BuildFilePath, JoinsTheParts) {
  const PathCase& c = GetParam();
  // The old text must be replaced and not added to. The function returns a reference to this same
  // string, which the comparison of addresses checks.
  std::wstring out = L"old";
  EXPECT_EQ(&buildFilePath(out, c.folder, c.name, c.extension), &out);
  EXPECT_EQ(out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildFilePath,
    testing::Values(PathCase{L"C:/out", L"a", nullptr, L"C:\\out\\a"},
                    PathCase{L"C:\\", nullptr, nullptr, L"C:\\"},
                    PathCase{L"C:\\out\\", nullptr, nullptr, L"C:\\out"},
                    PathCase{L"C:\\out\\", L"a", L"png", L"C:\\out\\a.png"},
                    PathCase{L"C:\\out", L"a", L".png", L"C:\\out\\a.png"},
                    PathCase{nullptr, L"a/b", L"jpg", L"a\\b.jpg"},
                    PathCase{nullptr, nullptr, L"png", L".png"}, PathCase{nullptr, nullptr, nullptr, L""},
                    PathCase{L"", L"", L"", L""},
                    PathCase{L"FiLe:///C:/out/a.png", nullptr, nullptr, L"C:\\out\\a.png"},
                    PathCase{L"file:///C:/out", L"a", nullptr, L"C:\\out\\a"},
                    PathCase{L"http:///host/out", L"a", nullptr, L"http:///host/out\\a"},
                    PathCase{L"C:\\out\\\\", nullptr, nullptr, L"C:\\out\\"}),
    Korb::Testkit::CaseNameOfValues<true>{});

}  // namespace
