// Images replace their files through the host's pending file: through symbolic links, under names
// as long as the folder takes, and leaving no other file behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "host/testkit/image_file_reader.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/test_images.h"
#include "render/image_writer.h"

namespace {

namespace fs = std::filesystem;
using Korb::Testkit::namesIn;
using Korb::Testkit::TempFolder;

constexpr const char* kExtensions[] = {".png", ".jpg", ".tif", ".bmp", ".tga", ".pcx"};

// Widens character by character, which is right for plain ASCII extensions such as these.
ImageWriter writerFor(const std::string& extension) {
  return imageWriterForExtension(std::wstring(extension.begin(), extension.end()));
}

// Decoding is the real test: the text "old" is no image, so a file that was not replaced fails
// here.
bool readsBack(const fs::path& path, int width) {
  Korb::Testkit::ReadImage read;
  std::string error;
  return Korb::Testkit::readImageFile(path, read, error) && read.width == width;
}

class ImageReplacement : public testing::Test {
 protected:
  TempFolder folder;
  std::unique_ptr<Rivo::Image> image = Korb::Testkit::makeRenderedLookingImage(9, 5);
};

TEST_F(ImageReplacement, ALinkKeepsItsPlaceAndItsTargetGetsTheImage) {
  for (const std::string extension : kExtensions) {
    const std::string link = "link" + extension;
    const std::string real = "real" + extension;
    Korb::Testkit::writeTextFile(folder / real, "old");
    // The link holds the bare name of its target, which is resolved from the link's own folder.
    fs::create_symlink(real, folder / link);
    ASSERT_TRUE(writerFor(extension)(image.get(), folder.hostPath(link), nullptr)) << extension;
    // symlink_status looks at the link itself. A writer that renamed its new file over the link
    // would leave a regular file here.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / link))) << extension;
    EXPECT_TRUE(readsBack(folder / real, 9)) << extension;
  }
  // Six extensions with a link and a target each make 12 entries; a pending file left behind would
  // be a thirteenth.
  EXPECT_EQ(namesIn(folder.path()).size(), 2 * std::size(kExtensions));
}

TEST_F(ImageReplacement, ANameAsLongAsTheFolderTakesIsWritten) {
  const auto longest = static_cast<std::size_t>(::pathconf(folder.path().c_str(), _PC_NAME_MAX));
  for (const std::string extension : kExtensions) {
    // Fills the limit exactly: with a limit of 255, ".png" gets 251 letters before it. A pending
    // file named by adding to this name would not fit.
    const std::string name = std::string(longest - extension.size(), 'n') + extension;
    ASSERT_TRUE(writerFor(extension)(image.get(), folder.hostPath(name), nullptr)) << extension;
    EXPECT_TRUE(readsBack(folder / name, 9)) << extension;
    // Removed after each round, so that whatever is still in the folder at the end is a leftover.
    fs::remove(folder / name);
  }
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{});
}

}  // namespace
