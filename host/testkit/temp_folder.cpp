/*
 * Gives tests a uniquely named folder that lives as long as its object, plus small helpers to
 * write, read, list and name files in it. Nothing is cached: each helper goes to the file system
 * or converts the path it is given.
 */
#include "host/testkit/temp_folder.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>

#include "hostapi/win/file_system.h"
#include "hostapi/win/text.h"

namespace Korb::Testkit {

TempFolder::TempFolder() {
  static std::atomic<unsigned> counter{0};
  for (;;) {
    path_ = std::filesystem::temp_directory_path() /
            ("korb-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code error;
    // The answer is false when the folder already exists, so a leftover "korb-test-4711-0" makes
    // the loop go on to "korb-test-4711-1". The folder is thus a new one, never shared.
    if (std::filesystem::create_directory(path_, error)) {
      return;
    }
  }
}

TempFolder::~TempFolder() {
  std::error_code error;
  // The error_code overload reports failures without throwing filesystem errors out of the
  // destructor.
  std::filesystem::remove_all(path_, error);
}

std::wstring TempFolder::hostPath(const std::string& name) const {
  return Korb::hostPath(path_ / name);
}

void writeTextFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string readTextFile(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as they are. A file that can't be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::wstring hostFolder(const std::filesystem::path& native) {
  std::wstring text = Korb::fromUtf8(native.string());
  for (wchar_t& c : text) c = c == L'/' ? L'\\' : c;
  // "/tmp/a" becomes "C:\tmp\a\". The backslash is added regardless, so pass the folder without a
  // trailing slash.
  return L"C:" + text + L"\\";
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order; sorting makes the list comparable in tests.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace Korb::Testkit
