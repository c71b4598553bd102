// The scheme the tool palette window shows: its two catalog sets, the palettes as links read from
// the profile folder only when needed, with their groups, tools and pictures in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/ed/command_line.h"
#include "host/img/rgba_png_file.h"
#include "host/tc/tool_palette_files.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "hostapi/tc/tool_catalog.h"

namespace {

// GoogleTest builds a new fixture object for each test, so the session starts before the test body
// and ends after it, and what one test puts in the catalog is not carried on by this object.
class ToolScheme : public testing::Test {
 protected:
  Korb::Testkit::HostSession session;
};

// Builds a square picture of four bytes a pixel. The buffer is filled with 255 first and the loop
// then steps by four, so only the first byte of each pixel takes the given value: solidImage(32,
// 0x10) has 4096 bytes, 1024 of them 0x10. A different size or value gives different pixels, which
// lets the tests tell pictures apart.
NyTcImage solidImage(int size, std::uint8_t blue) {
  NyTcImage image;
  std::vector<std::uint8_t> pixels(std::size_t(size) * std::size_t(size) * 4, 0xFF);
  for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = blue;
  image.SetPixels(size, size, std::move(pixels));
  return image;
}

TEST_F(ToolScheme, HasTheToolCatalogSetAndTheStockToolSetAndNoOther) {
  NyTcManager* catalogs = NyTcGetManager();
  NyTcScheme* scheme = catalogs->GetScheme(L"toolpalettescheme");
  ASSERT_NE(scheme, nullptr);
  // An unknown name and a null name both give null; neither falls back to the one scheme there is.
  EXPECT_EQ(catalogs->GetScheme(L"OtherScheme"), nullptr);
  EXPECT_EQ(catalogs->GetScheme(nullptr), nullptr);
  ASSERT_NE(scheme->GetCatalogSet(kNyTcToolCatalogSet), nullptr);
  EXPECT_EQ(scheme->GetCatalogSet(2), nullptr);
  NyTcCatalogSet* stock = scheme->GetCatalogSet(kNyTcStockToolCatalogSet);
  ASSERT_NE(stock, nullptr);
  ASSERT_EQ(stock->GetCatalogCount(), 1);
  const NyTcCatalogItem* material = stock->GetCatalog(0)->GetChild(0);
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetType(), kNyTcStockTool);
  EXPECT_EQ(material->GetID(), kNyTcMaterialStockToolId);
  // The pointers are compared, so the lookup by id must hand out the very item that hangs in the
  // stock catalog, not an equal one.
  EXPECT_EQ(catalogs->stockTool(kNyTcMaterialStockToolId), material);

  NyTcPalette* first = catalogs->AddPalette(L"One");
  NyTcPalette* second = catalogs->AddPalette(L"Two");
  // Palettes added through the manager show up as children of the first tool catalog, in the order
  // they were added and with that catalog as their parent.
  const NyTcCatalog* tools = scheme->GetCatalogSet(kNyTcToolCatalogSet)->GetCatalog(0);
  ASSERT_EQ(tools->GetChildCount(), 2);
  EXPECT_EQ(tools->GetChild(0), first);
  EXPECT_EQ(tools->GetChild(1), second);
  EXPECT_EQ(first->GetParent(), tools);
}

TEST_F(ToolScheme, TheTestkitTakesTheSchemeOrOneSetAway) {
  NyTcManager* catalogs = NyTcGetManager();
  // With the suffix only the stock tool set goes: the scheme and its other set are still given
  // out. The name without a suffix, further down, takes the whole scheme, so it comes last, after
  // the checks that need a scheme.
  Korb::Testkit::failOperation(L"NyTcScheme::GetCatalogSet:4");
  NyTcScheme* scheme = catalogs->GetScheme(kNyTcToolPaletteScheme);
  EXPECT_EQ(scheme->GetCatalogSet(kNyTcStockToolCatalogSet), nullptr);
  EXPECT_NE(scheme->GetCatalogSet(kNyTcToolCatalogSet), nullptr);
  // The host's own palettes do not go with it.
  EXPECT_NE(catalogs->AddPalette(L"Still"), nullptr);
  Korb::Testkit::failOperation(L"NyTcManager::GetScheme");
  EXPECT_EQ(catalogs->GetScheme(kNyTcToolPaletteScheme), nullptr);
}

// Two palettes written, read back as links: only the first (the active one) is read at the start.
TEST_F(ToolScheme, PalettesAreLinksReadWhenFirstNeededWithGroupsToolsAndPicturesInOrder) {
  NyTcManager* catalogs = NyTcGetManager();
  NyTcPalette* first = catalogs->AddPalette(L"A first");
  NyTcPalette* second = catalogs->AddPalette(L"B second");
  auto* loose = new NyTcTool;
  loose->SetName(L"Loose");
  // The two pictures differ in size and in colour, so a swapped order or one picture read twice
  // would show when the pixels are compared.
  loose->GetImageList()->AddImage(solidImage(32, 0x10));
  loose->GetImageList()->AddImage(solidImage(64, 0x20));
  loose->GetImageList()->SetOption(NyTcImageList::kUserImages);
  auto* group = new NyTcGroup;
  group->SetName(L"Stone");
  auto* granite = new NyTcTool;
  granite->SetName(L"Granite");
  auto* slate = new NyTcTool;
  slate->SetName(L"Slate");
  ASSERT_TRUE(second->AddChild(loose));
  ASSERT_TRUE(second->AddChild(group));
  ASSERT_TRUE(group->AddChild(granite));
  ASSERT_TRUE(group->AddChild(slate));
  // Copied by value before the catalog is emptied, as the old palette must not be used after that.
  const GUID secondId = second->GetID();
  ASSERT_TRUE(Korb::saveToolPalette(*first));
  ASSERT_TRUE(Korb::saveToolPalette(*second));

  // Emptying the catalog makes sure that what is found afterwards was read from the profile folder
  // and is not left over from the objects built above.
  catalogs->clear();
  Korb::loadToolPalettes();
  ASSERT_EQ(catalogs->palettes().size(), 2u);
  NyTcPalette* active = catalogs->palettes()[0];
  NyTcPalette* link = catalogs->palettes()[1];
  EXPECT_EQ(NyTcUiGetActivePalette(), active);
  EXPECT_TRUE(active->IsLinkLoaded());
  EXPECT_EQ(active->GetName(), L"A first");
  EXPECT_TRUE(link->IsLink());
  EXPECT_FALSE(link->IsLinkLoaded());
  EXPECT_EQ(link->GetID(), secondId) << "a link is known by its file's name";
  EXPECT_EQ(link->GetChildCount(), 0);

  // Loading fills the link in place: the same pointer that had no children and stood only for a
  // file now has the name, tools and group.
  ASSERT_TRUE(link->LoadLink());
  EXPECT_TRUE(link->IsLinkLoaded());
  EXPECT_EQ(link->GetName(), L"B second");
  ASSERT_EQ(link->GetChildCount(), 2);
  auto* tool = static_cast<NyTcTool*>(link->GetChild(0));
  // The cast above checks nothing, so the type is asserted before the picture list is used.
  ASSERT_EQ(tool->GetType(), kNyTcTool);
  EXPECT_EQ(tool->GetName(), L"Loose");
  EXPECT_EQ(tool->GetImageList()->GetOption(), NyTcImageList::kUserImages);
  ASSERT_EQ(tool->GetImageList()->GetImageCount(), 2);
  EXPECT_EQ(tool->GetImageList()->GetImage(0)->pixels(), solidImage(32, 0x10).pixels());
  EXPECT_EQ(tool->GetImageList()->GetImage(1)->pixels(), solidImage(64, 0x20).pixels());
  NyTcCatalogItem* backGroup = link->GetChild(1);
  ASSERT_EQ(backGroup->GetType(), kNyTcGroup);
  EXPECT_EQ(backGroup->GetName(), L"Stone");
  ASSERT_EQ(backGroup->GetChildCount(), 2);
  EXPECT_EQ(backGroup->GetChild(0)->GetName(), L"Granite");
  EXPECT_EQ(backGroup->GetChild(1)->GetName(), L"Slate");
  EXPECT_EQ(backGroup->GetChild(1)->GetParent(), backGroup);
  // The search for the owning palette goes up through the group: from Slate to Stone to the
  // palette.
  EXPECT_EQ(NyTcPaletteOf(backGroup->GetChild(1)), link);
  // A second load succeeds without adding the children again, so the count stays at two instead of
  // growing to four.
  EXPECT_TRUE(link->LoadLink()) << "a loaded link is not read again";
  EXPECT_EQ(link->GetChildCount(), 2);
}

TEST_F(ToolScheme, PicturesLieBesideThePaletteAndThoseTakenAwayGo) {
  NyTcPalette* palette = NyTcGetManager()->AddPalette(L"Materials");
  auto* tool = new NyTcTool;
  ASSERT_TRUE(palette->AddChild(tool));
  tool->GetImageList()->AddImage(solidImage(32, 1));
  tool->GetImageList()->AddImage(solidImage(64, 2));
  ASSERT_TRUE(Korb::saveToolPalette(*palette));
  const std::filesystem::path folder = Korb::toolPaletteImageFolder(*palette);
  EXPECT_EQ(folder.parent_path(), Korb::toolPaletteFile(*palette).parent_path());
  int pictures = 0;
  // Only entries ending in .png are counted, so the count stands for the two pictures whatever
  // else may lie in the folder.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    pictures += entry.path().extension() == ".png";
  EXPECT_EQ(pictures, 2);

  // The second save has to remove the files the first one wrote. The folder itself must stay,
  // since is_empty throws for a path that does not exist.
  tool->GetImageList()->RemoveAllImages();
  ASSERT_TRUE(Korb::saveToolPalette(*palette));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// The catalog's order, not the files' names, whatever the ids; an order file's lines that name no
// palette file of the folder are passed over.
TEST_F(ToolScheme, PalettesComeBackInTheCatalogsOrder) {
  NyTcManager* catalogs = NyTcGetManager();
  const wchar_t* names[] = {L"Third by id", L"Second by id", L"First by id"};
  for (int i = 0; i < 3; ++i) {
    NyTcPalette* palette = catalogs->AddPalette(names[i]);
    // The ids run against the order of adding: the last byte is 3, 2 and 1 for i = 0, 1 and 2.
    // Sorting by id or by file name would therefore turn the list round and fail the test.
    palette->SetID({0x6F1D2C3B, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0xA0, std::uint8_t(3 - i)}});
    ASSERT_TRUE(Korb::saveToolPalette(*palette));
  }
  const std::filesystem::path order = Korb::toolPaletteFolder() / "order.txt";
  std::string text;
  {
    std::ifstream in(order);
    // With a null character as the delimiter, getline takes the whole file, line ends included.
    // The inner block closes the stream before the same file is opened for writing.
    std::getline(in, text, '\0');
  }
  // The two lines put in front are a path that leads out of the folder and a well-formed palette
  // file name for which no file exists. The temporary stream is closed at the end of the
  // statement, so the text is on disk before loading.
  std::ofstream(order) << "../elsewhere.xml\n{6F1D2C3B-0000-4000-8000-00000000A009}.xml\n" << text;
  // This palette has a file but no line in the order file. Its id is lower than the others, so
  // sorting by id would put it first; it is expected last, after the listed ones.
  std::ofstream(Korb::toolPaletteFolder() / "{00000000-0000-4000-8000-000000000001}.xml")
      << "<ToolPalette id=\"{00000000-0000-4000-8000-000000000001}\" name=\"Unlisted\"/>";

  catalogs->clear();
  Korb::loadToolPalettes();
  std::vector<std::wstring> back;
  for (NyTcPalette* palette : catalogs->palettes()) {
    // Palettes after the first start as unread links, so each is loaded before its name is asked
    // for.
    palette->LoadLink();
    back.push_back(palette->GetName());
  }
  EXPECT_EQ(back, (std::vector<std::wstring>{L"Third by id", L"Second by id", L"First by id", L"Unlisted"}));
}

struct PictureCase {
  // Names the generated test as well, so it must be unique and made of letters and digits; the
  // test body also compares it to choose what to write.
  const char* name;
  const char* file;  // the Image element's file attribute
  // True puts a readable picture outside the palette's own picture folder.
  bool writePicture;
  const char* said;  // what the command line tells of the picture
};

// Each case fails for one reason: a bare name without a file, a good picture that only the rule
// about names can refuse, and a file in the right place whose content is no PNG.
const PictureCase kBadPictures[] = {
    {"Missing", "{6F1D2C3B-0000-4000-8000-00000000B001}-0.png", false, "cannot be read"},
    {"OutsideTheFolder", "../outside.png", true, "it is no bare file name"},
    {"NoPng", "picture.png", false, "cannot be read"},
};

class ToolSchemeBadPicture : public testing::TestWithParam<PictureCase> {
 protected:
  Korb::Testkit::HostSession session;
};

// The palette is sound; only the picture is left out, and the tool keeps the rest.
TEST_P(ToolSchemeBadPicture, IsNamedAndLeftOutOfAToolThatLoads) {
  const std::filesystem::path folder = Korb::toolPaletteFolder();
  // Makes the palette folder and the picture folder in it; the streams below create files but no
  // folders.
  std::filesystem::create_directories(folder / "{6F1D2C3B-0000-4000-8000-00000000A001}");
  if (GetParam().writePicture) {
    std::string error;
    // Seen from the picture folder this is ../outside.png. The picture is valid, so a loader that
    // followed the path would add it and the image count below would be 1.
    ASSERT_TRUE(Korb::Img::writeRgbaPngFile(folder / "outside.png", 1, 1, {1, 2, 3, 255}, error));
  } else if (std::string(GetParam().name) == "NoPng") {
    std::ofstream(folder / "{6F1D2C3B-0000-4000-8000-00000000A001}" / "picture.png") << "text";
  }
  std::ofstream(folder / "{6F1D2C3B-0000-4000-8000-00000000A001}.xml")
      << "<ToolPalette id=\"{6F1D2C3B-0000-4000-8000-00000000A001}\" name=\"P\">"
         "<Tool id=\"{6F1D2C3B-0000-4000-8000-00000000B001}\" name=\"Brick\" "
         "stockToolId=\"{6F1D2C3B-0000-4000-8000-00000000A002}\"><Image file=\""
      << GetParam().file << "\"/></Tool></ToolPalette>";
  // Emptied just before loading, so the text searched below comes from the load alone.
  Korb::CommandLine::instance().clear();

  Korb::loadToolPalettes();
  NyTcPalette* palette = NyTcUiGetActivePalette();
  ASSERT_EQ(palette->GetName(), L"P");
  ASSERT_EQ(palette->GetChildCount(), 1);
  EXPECT_EQ(static_cast<NyTcTool*>(palette->GetChild(0))->GetImageList()->GetImageCount(), 0);
  const std::wstring said = Korb::CommandLine::instance().transcript();
  EXPECT_NE(said.find(L"of the tool Brick"), std::wstring::npos) << said;
  const std::string expected = GetParam().said;
  // Widening character by character is enough because the expected texts are plain ASCII.
  EXPECT_NE(said.find(std::wstring(expected.begin(), expected.end())), std::wstring::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolSchemeBadPicture, testing::ValuesIn(kBadPictures),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
