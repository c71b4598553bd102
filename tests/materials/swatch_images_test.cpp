// Swatch pictures: an asset's swatch stretched to a size, bitmaps written as BMP files, a
// material's tool images, texture samples in temporary files and the scratch material they use.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "core/dovrane.h"
#include "host/testkit/event_log.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/testkit/image_file_reader.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/gi_texture.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/win/file_system.h"
#include "hostapi/win/gdi_object.h"
#include "hostapi/win/text.h"
#include "materials/material_utilities.h"
#include "materials/swatch_exports.h"
#include "materials/swatch_image.h"
#include "materials/swatch_render_holder.h"

namespace {

using torvelin::platform::assets::GetIAssetLibraryManager;

// Points the user's temporary folder somewhere for the length of a test.
class TemporaryFolderSetting {
 public:
  // The old value is copied into a string before setenv runs, since the pointer from getenv may no
  // longer be valid once the variable changes. The setting holds for the whole process.
  explicit TemporaryFolderSetting(const std::string& folder) {
    if (const char* old = std::getenv("TMP")) previous_ = old;
    setenv("TMP", folder.c_str(), 1);
  }
  // An empty previous_ stands for no earlier value, so TMP is then removed rather than set to an
  // empty string.
  ~TemporaryFolderSetting() {
    if (previous_.empty()) {
      unsetenv("TMP");
    } else {
      setenv("TMP", previous_.c_str(), 1);
    }
  }

 private:
  std::string previous_;
};

// Each test gets its own drawing session, cache folder and temporary folder. The application and
// the asset library's cache folder are set through globals, so SetUp has to run before any
// material is rendered.
class SwatchImages : public testing::Test {
 protected:
  void SetUp() override {
    setDovraneApp(&app);
    std::filesystem::create_directory(temp / "cache");
    std::filesystem::create_directory(temp / "tmp");
    // TearDown does not reset this folder, so each test relies on its own SetUp to point the
    // library away from the previous test's folder.
    GetIAssetLibraryManager()->setCacheFolder(temp.hostPath("cache"));
  }
  // Injected failures are cleared so that one left unused cannot hit the next test. The
  // application pointer is reset here because app is a member and is destroyed soon after.
  void TearDown() override {
    Korb::Testkit::clearFailures();
    setDovraneApp(nullptr);
  }
  NyDbDatabase* drawing() const { return session.document()->database(); }

  // The material is closed once it is in the dictionary so that tests can open it by id. The id is
  // then looked up by name in the working drawing, which therefore has to be the session's own.
  // The checks are EXPECTs because gtest's ASSERTs cannot be used in a function that returns a
  // value.
  NyDbObjectId addMaterial(const wchar_t* name, NyCmEntityColor colour) {
    auto* material = new NyDbMaterial();
    material->setName(name);
    material->setDiffuseColor(colour);
    EXPECT_EQ(addMaterialToDictionary(drawing(), material), 1);
    material->close();
    NyDbObjectId id;
    EXPECT_TRUE(getWorkingMaterialIdByName(id, name));
    return id;
  }
  std::vector<std::string> temporaryFiles() const { return Korb::Testkit::namesIn(temp / "tmp"); }

  Korb::Testkit::HostSession session;
  Korb::Testkit::TempFolder temp;
  // Declared after temp because it uses that folder's path; members are destroyed in reverse, so
  // TMP is restored before the folder object goes. The tmp folder itself is only made in SetUp.
  TemporaryFolderSetting temporary{(temp / "tmp").string()};
  Dovrane app;
};

// A 32-bit bitmap whose pixel (x, y) is (x, y, x + y) as red, green, blue.
HBITMAP gradientBitmap(int width, int height) {
  // The caller owns the returned bitmap and has to release it with DeleteObject.
  BITMAPINFO info{};
  info.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down, so row y starts at y * width * 4 and needs no
  // flipping here.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* pixels = static_cast<std::uint8_t*>(bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = pixels + (y * width + x) * 4;
      // The bytes of a pixel run blue, green, red. The sum is cut to eight bits, but the largest
      // bitmap used here, 120 by 120, reaches only 119 + 119 = 238.
      p[0] = std::uint8_t(x + y);
      p[1] = std::uint8_t(y);
      p[2] = std::uint8_t(x);
    }
  }
  return bitmap;
}

// Reads four bytes, lowest first, so at + 3 has to lie inside the data. The top byte is made
// unsigned before the shift because 128 or more shifted by 24 does not fit a signed int.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// A row of 120 pixels takes 360 bytes, already a multiple of 4, so no padding is added here. The
// pixels take 120 * 360 = 43200 bytes, and the two headers of 14 and 40 bytes bring the file to
// 43254.
TEST_F(SwatchImages, A120PixelBitmapIsA24BitBmpOfTwoHeadersAndPaddedRows) {
  HBITMAP bitmap = gradientBitmap(120, 120);
  const std::wstring path = temp.hostPath("sample.bmp");
  ASSERT_EQ(saveBitmapToBmpFile(nullptr, bitmap, path.c_str()), S_OK);
  DeleteObject(bitmap);
  const auto bytes = Korb::Testkit::readFileBytes(temp / "sample.bmp");
  // Has to stop the test on a mismatch, since the header bytes are read below without range
  // checks.
  ASSERT_EQ(bytes.size(), 43254u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  struct Field {
    std::size_t offset;
    std::uint32_t value;
  };
  // The offsets count from the start of the file, so the second header begins at 14. The height at
  // 22 is positive, which means that rows are stored bottom-up.
  for (const Field f : {Field{2, 43254},
                        {6, 0},
                        {10, 54},
                        {14, 40},
                        {18, 120},
                        {22, 120},
                        {30, 0},
                        {34, 43200},
                        {46, 0},
                        {50, 0}}) {
    EXPECT_EQ(le32(bytes, f.offset), f.value) << "offset " << f.offset;
  }
  EXPECT_EQ(bytes[26] | (bytes[27] << 8), 1);   // planes
  EXPECT_EQ(bytes[28] | (bytes[29] << 8), 24);  // bits per pixel
  Korb::Testkit::ReadImage image;
  std::string error;
  ASSERT_TRUE(Korb::Testkit::readBmpFile(temp / "sample.bmp", image, error)) << error;
  // The source bitmap is top-down and the file bottom-up, so saving has to reverse the rows.
  // Without that, the pixel at (0, 0) would read back with a green of 119 instead of 0.
  EXPECT_TRUE(image.storedBottomUp);
  for (const auto& [x, y] : {std::pair{0, 0}, {119, 0}, {0, 119}, {37, 81}}) {
    const std::uint8_t* p = image.pixel(x, y);
    EXPECT_EQ(p[0], x);
    EXPECT_EQ(p[1], y);
    EXPECT_EQ(p[2], std::uint8_t(x + y));
  }
}

TEST_F(SwatchImages, ABmpIsMadeNewForItsOwnerAloneAndNeverOverAFileOrLink) {
  HBITMAP bitmap = gradientBitmap(4, 4);
  const std::wstring path = temp.hostPath("new.bmp");
  ASSERT_EQ(saveBitmapToBmpFile(nullptr, bitmap, path.c_str()), S_OK);
  struct stat status {};
  ASSERT_EQ(::stat((temp / "new.bmp").c_str(), &status), 0);
  // The mode is compared exactly: the owner may read and write, and group and others get nothing.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  // The path now exists, so a second save to it fails instead of overwriting the first picture.
  EXPECT_EQ(saveBitmapToBmpFile(nullptr, bitmap, path.c_str()), E_FAIL);
  Korb::Testkit::writeTextFile(temp / "target", "keep");
  std::filesystem::create_symlink(temp / "target", temp / "planted.bmp");
  // A link counts as an existing file too: the save fails without following it, and the target
  // keeps its text.
  EXPECT_EQ(saveBitmapToBmpFile(nullptr, bitmap, temp.hostPath("planted.bmp").c_str()), E_FAIL);
  EXPECT_EQ(Korb::Testkit::readTextFile(temp / "target"), "keep");
  DeleteObject(bitmap);
}

TEST_F(SwatchImages, AWriteThatFailsLeavesNoFileAndNoBitmapNoFile) {
  HBITMAP bitmap = gradientBitmap(8, 8);
  // The failure strikes after the file has been created, so saving has to delete the unfinished
  // file as well as report E_FAIL.
  Korb::Testkit::failOperation(L"WriteFile", 1);
  EXPECT_EQ(saveBitmapToBmpFile(nullptr, bitmap, temp.hostPath("half.bmp").c_str()), E_FAIL);
  EXPECT_FALSE(std::filesystem::exists(temp / "half.bmp"));
  DeleteObject(bitmap);
  // The handle was deleted on the line above; a bitmap that can no longer be read has to fail
  // without leaving an empty file behind.
  EXPECT_EQ(saveBitmapToBmpFile(nullptr, bitmap, temp.hostPath("gone.bmp").c_str()), E_FAIL);
  EXPECT_FALSE(std::filesystem::exists(temp / "gone.bmp"));
}

// The picture comes from a swatch file in the cache folder, which rendering creates when it is not
// there yet, and is then scaled to the size asked for.
TEST_F(SwatchImages, AnAssetsSwatchIsStretchedToTheSizeAsked) {
  const NyDbObjectId id = addMaterial(L"Red", NyCmEntityColor(200, 30, 30));
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
  ASSERT_EQ(material.openStatus(), Korb::eOk);
  ATL::CImage image;
  renderAssetSwatch(nullptr, material->lookAsset(), 32, 32, image);
  ASSERT_FALSE(image.IsNull());
  EXPECT_EQ(image.GetWidth(), 32);
  EXPECT_EQ(image.GetHeight(), 32);
  EXPECT_EQ(image.GetBPP(), 32);
  // The middle of the ball is red; the full swatch file is 256 pixels across.
  BITMAP described;
  ASSERT_NE(GetObject(image, sizeof described, &described), 0);
  // Rows are 32 * 4 = 128 bytes, so the pixel at row 16, column 16 starts at byte 2112. Being at
  // the centre, it lands on the ball whether rows run up or down.
  const auto* middle = static_cast<const std::uint8_t*>(described.bmBits) + (16 * 32 + 16) * 4;
  // Byte 2 is red and byte 1 green. The margin of 60 leaves room for shading, so the test does not
  // depend on an exact colour.
  EXPECT_GT(middle[2], middle[1] + 60);
  // A single file in the cache shows that the stretched 32 pixel picture is not stored beside the
  // full swatch.
  EXPECT_EQ(Korb::Testkit::namesIn(temp / "cache").size(), 1u);
  // The count is read while image still holds its picture, so rendering has to give GDI+ back
  // itself rather than leave that to the image.
  EXPECT_EQ(ATL::CImage::GdiplusUsers(), 0);
}

TEST_F(SwatchImages, NoSwatchWithoutAnAssetACacheOrAPictureInItsFile) {
  const NyDbObjectId id = addMaterial(L"Red", NyCmEntityColor(200, 30, 30));
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
  ATL::CImage none;
  renderAssetSwatch(nullptr, nullptr, 32, 32, none);
  EXPECT_TRUE(none.IsNull());
  // A swatch file that is no picture.
  std::wstring name;
  ASSERT_TRUE(material->lookAsset()->swatchFileName(0, name));
  // The text is put under the very name the asset gives its swatch, so rendering finds a cached
  // file and fails on its content.
  Korb::Testkit::writeTextFile(temp / "cache" / Korb::toUtf8(name), "not a picture");
  ATL::CImage broken;
  renderAssetSwatch(nullptr, material->lookAsset(), 32, 32, broken);
  EXPECT_TRUE(broken.IsNull());
  NyTcImageList images;
  // The tool images use the same cached swatch, so they fail with it, and a failure adds nothing
  // to the list.
  EXPECT_EQ(NyMtGenerateImage(L"Red", 0, &images), 0);
  EXPECT_EQ(images.GetImageCount(), 0);
  GetIAssetLibraryManager()->setCacheFolder(L"");
  ATL::CImage uncached;
  renderAssetSwatch(nullptr, material->lookAsset(), 32, 32, uncached);
  EXPECT_TRUE(uncached.IsNull());
}

struct ToolImagesCase {
  const char* name;
  int imagesBefore;
  int imagesAfter;
};

// The parameter comes in through WithParamInterface because SwatchImages already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class ToolImages : public SwatchImages, public testing::WithParamInterface<ToolImagesCase> {};

TEST_P(ToolImages, TheSwatchesGoToImagesZeroAndOne) {
  addMaterial(L"Gold", NyCmEntityColor(230, 180, 40));
  NyTcImageList images;
  NyTcImage placeholder;
  HBITMAP tiny = gradientBitmap(2, 2);
  placeholder.Load(tiny);
  DeleteObject(tiny);
  for (int i = 0; i < GetParam().imagesBefore; ++i) images.AddImage(placeholder);
  ASSERT_EQ(NyMtGenerateImage(L"Gold", 0, &images), 1);
  ASSERT_EQ(images.GetImageCount(), GetParam().imagesAfter);
  EXPECT_EQ(images.GetImage(0)->GetWidth(), 32);
  EXPECT_EQ(images.GetImage(1)->GetWidth(), 64);
  // Images beyond the first two have to stay the 2 pixel placeholders, which tells replacing apart
  // from inserting in front.
  for (int i = 2; i < images.GetImageCount(); ++i) EXPECT_EQ(images.GetImage(i)->GetWidth(), 2);
}

// The list ends with at least two images: an empty one gets both, a list of one has its image
// replaced and a second added, and a list of three keeps its length.
INSTANTIATE_TEST_SUITE_P(Lists, ToolImages,
                         testing::Values(ToolImagesCase{"Empty", 0, 2}, ToolImagesCase{"OneImage", 1, 2},
                                         ToolImagesCase{"ThreeImages", 3, 3}),
                         [](const testing::TestParamInfo<ToolImagesCase>& info) { return info.param.name; });

// A null name, a null list and an unknown name each give 0, and a refused call leaves the list
// empty.
TEST_F(SwatchImages, ToolImagesNeedANameAListAndAMaterialOfTheName) {
  addMaterial(L"Gold", NyCmEntityColor(230, 180, 40));
  NyTcImageList images;
  EXPECT_EQ(NyMtGenerateImage(nullptr, 0, &images), 0);
  EXPECT_EQ(NyMtGenerateImage(L"Gold", 0, nullptr), 0);
  EXPECT_EQ(NyMtGenerateImage(L"Silver", 0, &images), 0);
  EXPECT_EQ(images.GetImageCount(), 0);
}

TEST_F(SwatchImages, ATextureSampleIsA120PixelBmpOfItsOwnInTheTemporaryFolder) {
  const NyDbObjectId id = addMaterial(L"Leaf", NyCmEntityColor(77, 179, 77));
  NyString path;
  // Starts as true so that the false checked below can only have come from the call.
  bool flag = true;
  ASSERT_EQ(renderTextureSample(id, 0, path, flag), 1);
  EXPECT_FALSE(flag);
  const std::filesystem::path file = Korb::nativePath(path);
  EXPECT_EQ(file.parent_path(), temp / "tmp");
  const std::string prefix = "KORBMTL" + std::to_string(id.handle().value()) + "_0_";
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix. What follows the prefix has to differ between calls, as the second sample of the same
  // material gets another path.
  EXPECT_EQ(file.filename().string().rfind(prefix, 0), 0u) << file;
  EXPECT_EQ(file.extension(), ".bmp");
  Korb::Testkit::ReadImage image;
  std::string error;
  ASSERT_TRUE(Korb::Testkit::readBmpFile(file, image, error)) << error;
  EXPECT_EQ(image.width, 120);
  EXPECT_GT(image.pixel(60, 60)[1], image.pixel(60, 60)[0] + 40);  // the leaf's green
  NyString second;
  ASSERT_EQ(renderTextureSample(id, 0, second, flag), 1);
  EXPECT_NE(second, path);
}

// A refused channel still sets the flag to false but leaves the path empty. Neither it nor a null
// id may leave a file in the temporary folder.
TEST_F(SwatchImages, OnlyTheDiffuseChannelHasASample) {
  const NyDbObjectId id = addMaterial(L"Leaf", NyCmEntityColor(77, 179, 77));
  NyString path;
  bool flag = true;
  EXPECT_EQ(renderTextureSample(id, 1, path, flag), 0);
  EXPECT_FALSE(flag);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(renderTextureSample(NyDbObjectId(), 0, path, flag), 0);
  EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(SwatchImages, NoSampleWhereTheTemporaryFolderTakesNoFile) {
  const NyDbObjectId id = addMaterial(L"Leaf", NyCmEntityColor(77, 179, 77));
  // This remove works only on an empty folder, so no sample may be made before it. A file then
  // takes the folder's name, TMP points at something that cannot hold files, and that file has to
  // survive untouched.
  std::filesystem::remove(temp / "tmp");
  Korb::Testkit::writeTextFile(temp / "tmp", "a file, not a folder");
  NyString path;
  bool flag = false;
  EXPECT_EQ(renderTextureSample(id, 0, path, flag), 0);
  EXPECT_EQ(Korb::Testkit::readTextFile(temp / "tmp"), "a file, not a folder");
}

// The first sample creates the scratch material in a database apart from the drawing, and later
// samples overwrite that same material. Releasing the slots drops the database and with it the ids
// handed out, so an id must not be kept across a release.
TEST_F(SwatchImages, SamplesShareOneScratchMaterialUntilTheSlotsAreReleased) {
  const NyDbObjectId leaf = addMaterial(L"Leaf", NyCmEntityColor(77, 179, 77));
  const NyDbObjectId gold = addMaterial(L"Gold", NyCmEntityColor(230, 180, 40));
  NyString path;
  bool flag = false;
  SwatchRenderHolder& holder = *app.getSwatchRenderer();
  ASSERT_EQ(renderTextureSample(leaf, 0, path, flag), 1);
  NyDbObjectId first;
  getScratchRenderMaterial(holder, first);
  NyDbDatabase* scratchDatabase = holder.scratchDatabase();
  ASSERT_NE(scratchDatabase, nullptr);
  EXPECT_NE(scratchDatabase, drawing());
  ASSERT_EQ(renderTextureSample(gold, 0, path, flag), 1);
  NyDbObjectId again;
  EXPECT_EQ(getScratchRenderMaterial(holder, again), first);
  {
    // The inner block closes the scratch material before the slots are released; its database must
    // not go away while the object is open.
    NyDbObjectPointer<NyDbMaterial> scratch(first, NyDb::kForRead);
    EXPECT_EQ(scratch->name(), L"_ScratchRenderMaterial_10000");
    EXPECT_EQ(scratch->channelFlags(), NyDbMaterial::kUseDiffuse);
    EXPECT_EQ(scratch->diffuseColor().red(), 230);  // the last sample's colour
  }
  // Success is 0 here, unlike renderTextureSample, which returns 1.
  EXPECT_EQ(releaseSwatchRenderSlots(holder), 0);
  EXPECT_EQ(holder.scratchDatabase(), nullptr);
  EXPECT_FALSE(first.isValid());
  ASSERT_EQ(renderTextureSample(leaf, 0, path, flag), 1);
  NyDbObjectId renewed;
  getScratchRenderMaterial(holder, renewed);
  EXPECT_TRUE(renewed.isValid());
  // The old id still carries the serial of its released database. The new database has another
  // serial, so a stale id cannot be mistaken for the renewed material.
  EXPECT_NE(renewed.databaseSerial(), first.databaseSerial());
}

// A map slot of a generic texture: its scale and, when given, a nested texture.
NyGiVariant textureSlot(double scale, const wchar_t* nested) {
  NyGiVariant slot(NyGiVariant::kTable);
  slot.setElem(L"Scale", NyGiVariant(scale));
  if (nested != nullptr) {
    NyGiVariant sub(NyGiVariant::kTable);
    sub.setElem(L"Type", NyGiVariant(nested));
    slot.setElem(L"SubTexture", sub);
  }
  return slot;
}

// Returns a reference into the map's texture, so the map has to outlive its use. Any texture that
// is not a generic one gives the static empty variant, which equals neither definition compared
// below.
const NyGiVariant& definitionOf(const NyGiMaterialMap& map) {
  static const NyGiVariant none;
  const auto* generic = NyGiGenericTexture::cast(map.texture());
  return generic != nullptr ? generic->definition() : none;
}

// Map1 and Map2 lose their nested textures but keep their scales. Map3 has none to lose, while
// Map5 and the top-level SubTexture lie outside the maps that are stripped and have to come
// through unchanged.
TEST_F(SwatchImages, AGenericTexturesSampleDropsTheTexturesNestedInItsFourMapsOnly) {
  NyGiVariant definition(NyGiVariant::kTable);
  definition.setElem(L"Type", NyGiVariant(L"Checker"));
  definition.setElem(L"Map1", textureSlot(1, L"Marble"));
  definition.setElem(L"Map2", textureSlot(2, L"Wood"));
  definition.setElem(L"Map3", textureSlot(3, nullptr));
  definition.setElem(L"Map5", textureSlot(5, L"Noise"));
  definition.setElem(L"SubTexture", textureSlot(6, nullptr));
  // The expected result starts as a copy of the definition, so an entry that is not replaced below
  // has to match exactly, and an extra or missing one fails the comparison.
  NyGiVariant expected = definition;
  expected.setElem(L"Map1", textureSlot(1, nullptr));
  expected.setElem(L"Map2", textureSlot(2, nullptr));

  const NyDbObjectId id = addMaterial(L"Tiles", NyCmEntityColor(200, 200, 200));
  NyGiMaterialMap map;
  map.setSource(NyGiMaterialMap::kProcedural);
  const NyGiGenericTexture checker(definition);
  map.setTexture(&checker);
  {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
    NyGiMaterialColor colour;
    NyGiMaterialMap old;
    // The colour is read first because setDiffuse takes colour and map together; this replaces the
    // map and keeps the colour. The block then closes the material, which was open for writing,
    // before the sample is rendered.
    material->getDiffuse(colour, old);
    ASSERT_EQ(material->setDiffuse(colour, map), Korb::eOk);
  }
  NyString path;
  bool flag = false;
  ASSERT_EQ(renderTextureSample(id, 0, path, flag), 1);

  NyDbObjectId scratchId;
  getScratchRenderMaterial(*app.getSwatchRenderer(), scratchId);
  NyGiMaterialColor colour;
  NyGiMaterialMap sampled, kept;
  {
    NyDbObjectPointer<NyDbMaterial> scratch(scratchId, NyDb::kForRead);
    scratch->getDiffuse(colour, sampled);
  }
  {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
    material->getDiffuse(colour, kept);
  }
  // Only the definition is trimmed; the map has to stay procedural and not fall back to a plain
  // colour.
  EXPECT_EQ(sampled.source(), NyGiMaterialMap::kProcedural);
  EXPECT_TRUE(definitionOf(sampled) == expected);
  EXPECT_TRUE(definitionOf(kept) == definition);  // the material itself keeps its nested textures
}

TEST_F(SwatchImages, AnImageFileSampleTakesTheMapAsItIs) {
  const NyDbObjectId id = addMaterial(L"Bricks", NyCmEntityColor(180, 80, 60));
  NyGiMaterialMap map;
  map.setSource(NyGiMaterialMap::kFile);
  // The test creates no such picture, so a sample has to succeed even when the image file cannot
  // be found.
  map.setSourceFileName(L"bricks.png");
  map.setBlendFactor(0.5);
  {
    NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
    NyGiMaterialColor colour;
    NyGiMaterialMap old;
    material->getDiffuse(colour, old);
    ASSERT_EQ(material->setDiffuse(colour, map), Korb::eOk);
  }
  NyString path;
  bool flag = false;
  ASSERT_EQ(renderTextureSample(id, 0, path, flag), 1);
  NyDbObjectId scratchId;
  getScratchRenderMaterial(*app.getSwatchRenderer(), scratchId);
  NyDbObjectPointer<NyDbMaterial> scratch(scratchId, NyDb::kForRead);
  NyGiMaterialColor colour;
  NyGiMaterialMap sampled;
  scratch->getDiffuse(colour, sampled);
  // The whole map is compared, so the blend factor of 0.5 has to come across along with the source
  // and file name.
  EXPECT_TRUE(sampled == map);
}

}  // namespace
