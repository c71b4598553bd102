// The material utilities: names, new materials, the document lock of an object, a material with
// its fitted box mapper on objects and faces, colours, and the library check with its dialogs.
#include "materials/material_utilities.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/ui_driver.h"
#include "host/tools/courtyard_drawing.h"
#include "host/tools/drawing_steps.h"
#include "host/tools/sample_library.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/reserved_strings.h"
#include "hostapi/mtl/asset_library.h"
#include "hostapi/win/text.h"

namespace {

using Korb::Testkit::UiDriver;

// Works on the drawing of a fresh host session. The helpers return object ids and not pointers, so
// each test opens what it needs in the mode it needs.
class MaterialUtilities : public testing::Test {
 protected:
  NyDbDatabase* drawing() const { return session.document()->database(); }

  NyDbObjectId addMaterial(const wchar_t* name) {
    auto* material = new NyDbMaterial();
    material->setName(name);
    NyDbObjectPointer<NyDbDictionary> dictionary(drawing()->materialDictionaryId(), NyDb::kForWrite);
    NyDbObjectId id;
    EXPECT_EQ(dictionary->setAt(name, material, id), Korb::eOk);
    // setAt fills in the id that is returned. The object is closed straight afterwards so that it
    // can be opened again through that id.
    material->close();
    return id;
  }

  NyDbObjectId addBox(NyGePoint3d lower, NyGePoint3d upper) {
    auto* solid = new NyDb3dSolid();
    const Korb::Examples::MeshShape shape = Korb::Examples::boxShape(lower, upper);
    solid->setMesh(shape.vertices, shape.faces);
    return Korb::Examples::appendToModelSpace(*drawing(), solid);
  }

  // Walks the dictionary entry by entry. Any materials the drawing has of its own are counted too,
  // so tests compare the count before and after.
  size_t materialCount() {
    NyDbObjectPointer<NyDbDictionary> dictionary(drawing()->materialDictionaryId(), NyDb::kForRead);
    size_t count = 0;
    for (auto it = dictionary->newIterator(); !it->done(); it->next()) ++count;
    return count;
  }

  Korb::Testkit::HostSession session;
};

// If the name is taken, digits in a final bracket are counted up until a free name is found: with
// 7 and 8 taken, Brick(7) becomes Brick(9). An empty bracket counts as a number, giving Brick(1).
// Other text in the bracket is part of the name, so Brick(x) gets a bracket of its own. Earlier
// brackets are left alone.
TEST_F(MaterialUtilities, UniqueNamesCountOnFromTheLastBracketOfDigits) {
  const struct {
    std::vector<const wchar_t*> taken;
    const wchar_t* asked;
    const wchar_t* unique;
  } cases[] = {
      {{L"Brick"}, L"Brick", L"Brick(1)"},
      {{L"Brick", L"Brick(1)"}, L"Brick(1)", L"Brick(2)"},
      {{L"Brick(7)"}, L"Brick(7)", L"Brick(8)"},
      {{L"Brick(7)", L"Brick(8)"}, L"Brick(7)", L"Brick(9)"},
      {{L"Brick(x)"}, L"Brick(x)", L"Brick(x)(1)"},
      {{L"Brick()"}, L"Brick()", L"Brick(1)"},
      {{L"Wall (2) (3)"}, L"Wall (2) (3)", L"Wall (2) (4)"},
      {{}, L"Oak", L"Oak"},
  };
  for (const auto& c : cases) {
    // A new database for each case, so names taken in one case cannot influence the next.
    NyDbDatabase database;
    for (const wchar_t* name : c.taken) {
      auto* material = new NyDbMaterial();
      material->setName(name);
      NyDbObjectPointer<NyDbDictionary> dictionary(database.materialDictionaryId(), NyDb::kForWrite);
      NyDbObjectId id;
      dictionary->setAt(name, material, id);
      material->close();
    }
    EXPECT_EQ(makeUniqueMaterialName(c.asked, &database), c.unique) << Korb::toUtf8(c.asked);
  }
  addMaterial(L"Slate");
  EXPECT_EQ(makeUniqueMaterialName(L"Slate", nullptr), L"Slate(1)");  // the working drawing
  EXPECT_EQ(makeUniqueMaterialName(nullptr, drawing()), L"");
}

TEST_F(MaterialUtilities, TheStoredGlobalNameBecomesTheLocalizedOne) {
  // Replaces the host's localized word for the reserved name. The comparison ignores case, as the
  // differently written names below show, and the localized form is then made unique like any
  // other name.
  nydbSetLocalizedReservedString(NyDb::kGlobal, L"Globale");
  EXPECT_EQ(makeUniqueMaterialName(L"GLOBAL", drawing()), L"Globale");
  addMaterial(L"Globale");
  EXPECT_EQ(makeUniqueMaterialName(L"global", drawing()), L"Globale(1)");
  // The replacement is not tied to this drawing. Null takes it back, so later tests meet the usual
  // name again.
  nydbSetLocalizedReservedString(NyDb::kGlobal, nullptr);
  EXPECT_EQ(makeUniqueMaterialName(L"Global", drawing()), L"Global(1)");  // the drawing's own Global
}

TEST_F(MaterialUtilities, NameValidity) {
  // Blanks around a name are accepted, while a name made of nothing but blanks is refused below.
  for (const wchar_t* good : {L"Oak", L"Oak 2", L"Oak-2", L"Oak #2", L"  Oak  "}) {
    EXPECT_TRUE(isValidMaterialName(good)) << Korb::toUtf8(good);
  }
  // Control characters are refused along with the punctuation. The last literal is split in two
  // because the hexadecimal escape would otherwise take the following b as another digit.
  for (const wchar_t* bad : {L"", L"   ", L"a/b", L"a,b", L"a`b", L"a\"b", L"a:b", L"a;b", L"a?b", L"a*b",
                             L"a|b", L"a=b", L"a\\b", L"a<b", L"a>b", L"a\tb", L"a\nb",
                             L"a\x7f"
                             L"b"}) {
    EXPECT_FALSE(isValidMaterialName(bad)) << Korb::toUtf8(bad);
  }
}

// The map scale is one divided by the tile size in drawing units. 48 inches are 48 units in
// inches, 4 in feet and 1219.2 in millimetres, giving 1/48, 1/4 and 1/1219.2. A drawing without
// units is treated like one in inches.
TEST_F(MaterialUtilities, ANewMaterialHasTheLegacyDefaultsAndATileOf48Inches) {
  const struct {
    short insunits;
    double scale;
  } cases[] = {{0, 1 / 48.0}, {1, 1 / 48.0}, {2, 1 / 4.0}, {4, 1 / (48 * 25.4)}};
  for (const auto& c : cases) {
    NyDbDatabase* database = drawing();
    database->setInsunits(c.insunits);
    torvelin::platform::assets::IAssetInstance asset;
    // All cases share one drawing, so each needs its own name. A repeated name would add nothing,
    // and the checks would then read the material of an earlier case.
    const std::wstring name = L"Stone " + std::to_wstring(c.insunits);
    asset.setName(name);
    ASSERT_EQ(newDrawingMaterial(database, name, L"grey stone", &asset), 1);
    NyDbObjectId id;
    ASSERT_TRUE(getMaterialIdByName(database, id, name));
    NyDbObjectPointer<NyDbMaterial> stone(id, NyDb::kForRead);
    NyGiMaterialColor colour;
    NyGiMaterialMap diffuse, bump;
    double gloss = 0, opacity = 0, refraction = 0;
    stone->getDiffuse(colour, diffuse);
    stone->getBump(bump);
    EXPECT_NEAR(diffuse.mapper().transform()(0, 0), c.scale, 1e-12) << "INSUNITS " << c.insunits;
    EXPECT_NEAR(diffuse.mapper().transform()(2, 2), c.scale, 1e-12);
    EXPECT_EQ(colour.color(), NyCmEntityColor(128, 128, 128));
    EXPECT_EQ(colour.method(), NyGiMaterialColor::kOverride);
    EXPECT_EQ(bump.blendFactor(), 0.515);
    // Overwrites both the colour and the map variable, so the diffuse checks have to come before
    // this call.
    stone->getSpecular(colour, diffuse, gloss);
    EXPECT_EQ(colour.color(), NyCmEntityColor(255, 255, 255));
    EXPECT_EQ(gloss, 0.5);
    stone->getOpacity(opacity, diffuse);
    stone->getRefraction(refraction, diffuse);
    EXPECT_EQ(opacity, 1.0);
    EXPECT_EQ(refraction, 1.0);
    EXPECT_EQ(stone->channelFlags(), 127);
    EXPECT_TRUE(stone->twoSided());
    EXPECT_EQ(stone->description(), L"grey stone");
    EXPECT_EQ(stone->getTorvMaterialFlags(), 2);
    ASSERT_NE(stone->getTorvMaterialData(), nullptr);
    EXPECT_NE(stone->getTorvMaterialData(), &asset);  // a copy
  }
}

TEST_F(MaterialUtilities, ATakenNameAddsNothing) {
  addMaterial(L"Stone");
  const size_t before = materialCount();
  // A taken name still answers 1, because a material of that name is there afterwards. The return
  // value does not tell whether one was added; the count does.
  EXPECT_EQ(newDrawingMaterial(drawing(), L"Stone", L"", nullptr), 1);
  EXPECT_EQ(materialCount(), before);
  EXPECT_EQ(newDrawingMaterial(nullptr, L"Slate", L"", nullptr), 0);
  auto* unnamed = new NyDbMaterial();
  EXPECT_EQ(addMaterialToDictionary(drawing(), nullptr), 0);
  delete unnamed;
}

TEST_F(MaterialUtilities, LockObjectDocumentStatuses) {
  const NyDbObjectId box = addBox({0, 0, 0}, {1, 1, 1});
  // A database that belongs to no document. It must outlive the check that uses its material's id.
  NyDbDatabase outside;
  const NyDbObjectId outsideId = outside.globalMaterial();
  {
    DocLock lock;
    EXPECT_EQ(lockObjectDocument(lock, NyDbObjectId()), Korb::eNullObjectId);
  }
  {
    DocLock lock;
    NyDbObjectId stale;
    {
      NyDbDatabase gone;
      // The id is copied out before its database is destroyed at the end of this block. What
      // remains is an id that is not null but leads nowhere, which is a different status from the
      // null id above.
      stale = gone.globalMaterial();
    }
    EXPECT_EQ(lockObjectDocument(lock, stale), Korb::eInvalidObjectId);
  }
  {
    DocLock lock;
    // Success without a locked document: an object outside any open drawing has no document to
    // lock. Callers must not take eOk to mean that lockedDocument() is set.
    EXPECT_EQ(lockObjectDocument(lock, outsideId), Korb::eOk);
    EXPECT_EQ(lock.lockedDocument(), nullptr);
  }
  {
    DocLock lock;
    // Each lock in this test has a block of its own, so it ends before the next one is tried.
    EXPECT_EQ(lockObjectDocument(lock, box), Korb::eOk);
    EXPECT_EQ(lock.lockedDocument(), session.document());
    EXPECT_EQ(session.document()->lockMode(), NyAp::kWrite);
  }
}

TEST_F(MaterialUtilities, AMaterialOnAnObjectOrFaceComesWithAFittedBoxMapper) {
  const NyDbObjectId oak = addMaterial(L"Oak");
  // The box measures 4 by 2 by 1 and starts away from the origin. An unfitted mapper would
  // therefore give a different origin from the one checked below.
  const NyDbObjectId boxId = addBox({1, 2, 3}, {5, 4, 4});
  NyDbObjectPointer<NyDb3dSolid> box(boxId, NyDb::kForWrite);
  ASSERT_EQ(setEntityMaterial(oak, box.object(), true), Korb::eOk);
  EXPECT_EQ(box->materialId(), oak);
  NyGiMapper mapper;
  box->materialMapper(mapper);
  EXPECT_EQ(mapper.projection(), NyGiMapper::kBox);
  EXPECT_EQ(mapper.uTiling(), NyGiMapper::kInheritTiling);
  EXPECT_EQ(mapper.autoTransform(), 0);
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  mapper.transform().getCoordSystem(origin, x, y, z);
  // The axes have length 1 although the box is 4 long and 2 deep: the mapper takes position and
  // direction from the box, but not its size.
  EXPECT_NEAR(x.length(), 1, 1e-12);
  EXPECT_NEAR(y.length(), 1, 1e-12);
  EXPECT_NEAR(origin.distanceTo({1, 2, 3}), 0, 1e-9);  // the box's corner

  const NyDbSubentId face(NyDb::kFaceSubentType, 3);
  // An unknown name is not an error. The face gets the drawing's current material and the call
  // still succeeds.
  ASSERT_EQ(setNamedMaterialOnFace(L"No such", box.object(), face, true), Korb::eOk);
  NyDbObjectId faceMaterial;
  box->getSubentMaterial(face, faceMaterial);
  EXPECT_EQ(faceMaterial, drawing()->cmaterial());  // the name is unknown: CMATERIAL
  NyGiMapper faceMapper;
  ASSERT_EQ(box->getSubentMaterialMapper(face, faceMapper), Korb::eOk);
  EXPECT_EQ(faceMapper, mapper);  // fitted to the whole box

  // The first failure answers: a material of another drawing is refused and no mapper is set.
  NyDbDatabase other;
  // Back to a default mapper first. If the refused call still fitted one, the comparison below
  // would show it; the material is set first and the mapper follows only when that succeeded.
  box->setMaterialMapper(NyGiMapper(), false);
  EXPECT_EQ(setEntityMaterial(other.globalMaterial(), box.object(), true), Korb::eInvalidObjectId);
  box->materialMapper(mapper);
  EXPECT_EQ(mapper, NyGiMapper());
  EXPECT_EQ(setFaceMaterialAndMapper(other.globalMaterial(), box.object(), face, true),
            Korb::eInvalidObjectId);
  ASSERT_EQ(box->getSubentMaterialMapper(face, faceMapper), Korb::eOk);
  EXPECT_EQ(faceMapper.projection(), NyGiMapper::kBox);  // as before the refusal
}

// Two independent axes are enough, since the third can be worked out from them. With two axes
// missing, or two parallel, no direction can be derived and the identity is returned instead.
TEST_F(MaterialUtilities, ABoxMapperFromADegenerateFrameIsTheIdentity) {
  const struct {
    const char* name;
    NyGeMatrix3d frame;
    bool identity;
  } cases[] = {
      {"box", NyGeMatrix3d::alignCoordSys({1, 1, 1}, {2, 0, 0}, {0, 3, 0}, {0, 0, 4}), false},
      {"flat: completed", NyGeMatrix3d::alignCoordSys({1, 1, 1}, {2, 0, 0}, {0, 3, 0}, {0, 0, 0}), false},
      {"two flat axes", NyGeMatrix3d::alignCoordSys({1, 1, 1}, {2, 0, 0}, {0, 0, 0}, {0, 0, 0}), true},
      {"two parallel axes", NyGeMatrix3d::alignCoordSys({1, 1, 1}, {2, 0, 0}, {4, 0, 0}, {0, 0, 0}), true},
  };
  for (const auto& c : cases) {
    const NyGeMatrix3d t = boxMapperTransformOfFrame(c.frame);
    for (int r = 0; r < 4; ++r) {
      // Scaling an axis of zero length to length 1 would divide by zero. This check catches an
      // infinite or undefined entry in any cell of the matrix.
      for (int col = 0; col < 4; ++col) EXPECT_TRUE(std::isfinite(t(r, col))) << c.name;
    }
    EXPECT_EQ(t == NyGeMatrix3d(), c.identity) << c.name;
  }
}

TEST_F(MaterialUtilities, ColoursByTrueColourAndByIndex) {
  unsigned r = 0, g = 0, b = 0;
  EXPECT_TRUE(colorToRgb(NyCmColor::fromRGB(10, 20, 30), r, g, b));
  EXPECT_EQ((std::array<unsigned, 3>{r, g, b}), (std::array<unsigned, 3>{10, 20, 30}));
  EXPECT_TRUE(colorToRgb(NyCmColor::fromIndex(1), r, g, b));
  EXPECT_EQ((std::array<unsigned, 3>{r, g, b}), (std::array<unsigned, 3>{255, 0, 0}));
  // Index 256 stands for a colour taken from the layer, so there is no colour value to give
  // without an entity. A default colour has none either, and both answer false.
  EXPECT_FALSE(colorToRgb(NyCmColor::fromIndex(256), r, g, b));
  EXPECT_FALSE(colorToRgb(NyCmColor(), r, g, b));
}

TEST_F(MaterialUtilities, TheLibraryCheckShowsOneDialogForTheFirstThingMissing) {
  Korb::Testkit::TempFolder temp;
  std::string error;
  ASSERT_TRUE(Korb::Examples::writeSampleLibrary(temp / "Sample.torvlib", error));
  auto* manager = torvelin::platform::assets::GetIAssetLibraryManager();
  const std::wstring libraryPath = Korb::fromUtf8((temp / "Sample.torvlib").string());
  const std::wstring textures = Korb::fromUtf8((temp / "Sample.kvf").string()) + L"/";
  struct Step {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture anything; the manager and both paths
    // are handed in as arguments.
    void (*prepare)(torvelin::platform::assets::IAssetLibraryManager*, const std::wstring&,
                    const std::wstring&);
    const wchar_t* dialog;  // null: installed
  };
  // The steps build on one another and cannot be reordered: the library registered in the second
  // is still there in the third, which adds a texture folder that does not exist, and the fourth
  // points to the real one.
  const Step steps[] = {
      {"no library", [](auto*, const std::wstring&, const std::wstring&) {},
       L"Plandor.TorvelinMaterialLibNotInstalled"},
      {"no texture library",
       [](auto* m, const std::wstring& lib, const std::wstring&) {
         std::wstring e;
         m->registerLibrary(14, lib, e);
       },
       L"Plandor.TorvelinMaterialTexNotInstalled"},
      {"texture folder missing",
       [](auto* m, const std::wstring&, const std::wstring& tex) {
         m->setTextureLibraryFolder(tex + L"gone/");
       },
       L"Plandor.TorvelinMaterialTexNotFound"},
      {"both there",
       [](auto* m, const std::wstring&, const std::wstring& tex) { m->setTextureLibraryFolder(tex); },
       nullptr},
  };
  for (const Step& step : steps) {
    step.prepare(manager, libraryPath, textures);
    // The quiet form comes first. It must give the same answer as the second call but show no
    // dialog.
    EXPECT_EQ(checkMaterialLibraryInstalled(false), step.dialog == nullptr) << step.name;
    EXPECT_TRUE(UiDriver::instance().taskDialogs().empty()) << step.name;
    EXPECT_EQ(checkMaterialLibraryInstalled(true), step.dialog == nullptr) << step.name;
    if (step.dialog == nullptr) {
      EXPECT_TRUE(UiDriver::instance().taskDialogs().empty());
      continue;
    }
    ASSERT_EQ(UiDriver::instance().taskDialogs().size(), 1u) << step.name;
    EXPECT_EQ(UiDriver::instance().taskDialogs()[0].id, step.dialog);
    // Clears the recorded dialogs, so the next step again expects exactly one, its own.
    UiDriver::instance().reset();
  }
  // A library file that went away after it was registered.
  manager->setTextureLibraryFolder(textures);
  // The library stays registered under its old path while the file is gone. This must be told
  // apart from a library that was not registered, and the dialog has to name the path that is
  // missing.
  std::filesystem::rename(temp / "Sample.torvlib", temp / "Moved.torvlib");
  EXPECT_FALSE(checkMaterialLibraryInstalled(true));
  ASSERT_EQ(UiDriver::instance().taskDialogs().size(), 1u);
  EXPECT_EQ(UiDriver::instance().taskDialogs()[0].id, L"Plandor.TorvelinMaterialLibNotFound");
  EXPECT_NE(UiDriver::instance().taskDialogs()[0].content.find(libraryPath), std::wstring::npos);
  EXPECT_EQ(showHostTaskDialog(L"No.Such.Dialog"), -1);
}

}  // namespace
