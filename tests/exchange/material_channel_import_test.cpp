// The channel kind through the legacy material XML: its shaders' records, extended parameters and
// refraction list come into the material, and a material of that kind makes the round trip.
#include "exchange/material_xml_importer.h"
#include "host/testkit/com_failures.h"
#include "hostapi/win/text.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

// Wraps one colour in a channel element. Components are whole numbers on the 0 to 255 scale, and
// byObject is false, so the colour given is the one to be used.
std::wstring colour(const wchar_t* element, int r, int g, int b) {
  return L"<" + std::wstring(element) + L"><ColorRGB red=\"" + std::to_wstring(r) + L"\" green=\"" +
         std::to_wstring(g) + L"\" blue=\"" + std::to_wstring(b) + L"\" byObject=\"false\"/></" + element +
         L">";
}

// The arguments come as index, reflectivity, translucence, although the XML puts the translucence
// first, as an attribute. The index is a plain number; the other two are percentages, so 40 comes
// in as 0.4.
std::wstring extended(const wchar_t* index, const wchar_t* reflectivity, const wchar_t* translucence) {
  return L"<ExtendedParameters translucence=\"" + std::wstring(translucence) +
         L"\"><Refraction><Index value=\"" + index + L"\"/></Refraction><Reflectivity><Amount value=\"" +
         reflectivity + L"\"/></Reflectivity></ExtendedParameters>";
}

// The records go into the shader's channel list, while second follows that list inside the same
// shader element. It takes the extended parameters, and left empty it gives a shader without them.
std::wstring shader(const wchar_t* kind, const std::wstring& records, const std::wstring& second = L"") {
  return L"<Material><Units factor=\"1\" units=\"0\"/><StandardMtl name=\"S\"><" + std::wstring(kind) +
         L"><Channels><Items>" + records + L"</Items></Channels>" + second + L"</" + kind +
         L"></StandardMtl></Material>";
}

// The static readers below each pick one value out of a getter that also fills a colour or a map,
// so that the tests can compare single numbers.
class MaterialChannelImport : public ExchangeTest {
 protected:
  // The material "name" after the import of the XML; the import's answer in `answer`.
  NyDbObjectPointer<NyDbMaterial> importInto(const std::wstring& name, const std::wstring& xml,
                                             int expected = 1) {
    // Each call adds a material of its own, so the tests give every import a new name. Values left
    // by an earlier import cannot then pass for the result of a later one.
    const NyDbObjectId id = addMaterial(name.c_str());
    const auto tool = toolDocument(xml, name.c_str());
    EXPECT_EQ(importMaterialXml(select(tool, L"/Tool/Data/Material"), id), expected) << Korb::toUtf8(xml);
    return NyDbObjectPointer<NyDbMaterial>(id, NyDb::kForRead);
  }

  // The gloss has no getter of its own: it is the third value that getSpecular fills, next to the
  // colour and the map.
  static double gloss(const NyDbMaterial& m) {
    NyGiMaterialColor c;
    NyGiMaterialMap map;
    double value = 0;
    m.getSpecular(c, map, value);
    return value;
  }
  static NyCmEntityColor specular(const NyDbMaterial& m) {
    NyGiMaterialColor c;
    NyGiMaterialMap map;
    double value = 0;
    m.getSpecular(c, map, value);
    return c.color();
  }
  static double opacity(const NyDbMaterial& m) {
    NyGiMaterialMap map;
    double value = 0;
    m.getOpacity(value, map);
    return value;
  }
  static double refraction(const NyDbMaterial& m) {
    NyGiMaterialMap map;
    double value = 0;
    m.getRefraction(value, map);
    return value;
  }
};

TEST_F(MaterialChannelImport, RecordsComeIn) {
  // Each record carries a different value, so a record that lands in the wrong property shows up.
  // Percentages come in as fractions: a shininess of 30 becomes a gloss of 0.3, and an opacity of
  // 60 becomes 0.6.
  const auto m = importInto(
      L"A", shader(L"ShaderWithSpecular",
                   colour(L"AmbientChannel", 10, 20, 30) + colour(L"DiffuseChannel", 200, 100, 50) +
                       colour(L"SpecularChannel", 1, 2, 3) + L"<ShininessChannel percent=\"30\"/>" +
                       L"<OpacityChannel percent=\"60\"/><SelfIlluminationChannel><SelfIlluminationAmount "
                       L"percent=\"35\"/></SelfIlluminationChannel>",
                   extended(L"1.5", L"40", L"50")));
  NyGiMaterialColor ambient;
  m->getAmbient(ambient);
  EXPECT_EQ(ambient.color(), NyCmEntityColor(10, 20, 30));
  EXPECT_EQ(m->diffuseColor(), NyCmEntityColor(200, 100, 50));
  EXPECT_EQ(specular(*m.object()), NyCmEntityColor(1, 2, 3));
  EXPECT_DOUBLE_EQ(gloss(*m.object()), 0.3);
  EXPECT_DOUBLE_EQ(opacity(*m.object()), 0.6);
  EXPECT_DOUBLE_EQ(m->selfIllumination(), 0.35);
  // The index is compared at float precision, unlike the percentages around it.
  EXPECT_FLOAT_EQ(float(refraction(*m.object())), 1.5f);
  EXPECT_DOUBLE_EQ(m->reflectivity(), 0.4);
  EXPECT_DOUBLE_EQ(m->translucence(), 0.5);
  EXPECT_EQ(m->mode(), 1);
  // The kind with specular sets model 0; the kind without it sets model 1, as the range test below
  // checks.
  EXPECT_EQ(m->illuminationModel(), 0);
}

// The import hands percentages over unclamped, and the material keeps them as given.
TEST_F(MaterialChannelImport, PercentagesOutOfRangeAreNotClampedIntoIt) {
  const auto m =
      importInto(L"U", shader(L"ShaderWithSpecular",
                              L"<ShininessChannel percent=\"-20\"/><OpacityChannel percent=\"150\"/>",
                              extended(L"1", L"0", L"0")));
  // Both ends pass straight through: -20 percent becomes -0.2 and 150 percent becomes 1.5.
  EXPECT_DOUBLE_EQ(gloss(*m.object()), -0.2);
  EXPECT_DOUBLE_EQ(opacity(*m.object()), 1.5);
}

// Unlike the channel percentages, these two are checked against 0 to 100, and a value outside
// becomes 0, not the nearest bound. A reflectivity of 100 is still inside and gives 1.0, while
// 100.5 gives 0.
TEST_F(MaterialChannelImport, ExtendedParametersOutsideTheirRangeCountAsZero) {
  const struct {
    const wchar_t* reflectivity;
    const wchar_t* translucence;
    double reflectivityAfter, translucenceAfter;
  } cases[] = {{L"100", L"0", 1.0, 0.0}, {L"100.5", L"101", 0.0, 0.0}, {L"-1", L"-0.5", 0.0, 0.0}};
  int made = 0;
  for (const auto& c : cases) {
    const auto m =
        importInto(L"E" + std::to_wstring(++made),
                   shader(L"ShaderWithoutSpecular", L"", extended(L"2", c.reflectivity, c.translucence)));
    EXPECT_DOUBLE_EQ(m->reflectivity(), c.reflectivityAfter) << Korb::toUtf8(c.reflectivity);
    EXPECT_DOUBLE_EQ(m->translucence(), c.translucenceAfter) << Korb::toUtf8(c.translucence);
    EXPECT_EQ(m->illuminationModel(), 1);
  }
}

TEST_F(MaterialChannelImport, TheTranslucentKindTakesItsTranslucenceFromTheColours) {
  // No extended parameters are passed, so the colour records are the only source of the
  // translucence.
  auto m = importInto(L"T1", shader(L"ShaderKind3", colour(L"TranslucentColorChannel", 255, 0, 0) +
                                                        colour(L"DiffuseChannel", 0, 0, 255)));
  EXPECT_DOUBLE_EQ(m->translucence(), 1.0);
  m = importInto(L"T2", shader(L"ShaderKind3", colour(L"DiffuseChannel", 0, 0, 255)));
  EXPECT_DOUBLE_EQ(m->translucence(), 0.0) << "without a translucent record";
  // This shader kind can hold two diffuse records. When the second is the only one present, its
  // colour becomes the material's diffuse colour.
  m = importInto(L"T3", shader(L"ShaderKind3", colour(L"DiffuseChannelB", 9, 8, 7)));
  EXPECT_EQ(m->diffuseColor(), NyCmEntityColor(9, 8, 7)) << "the second diffuse record";
}

TEST_F(MaterialChannelImport, TheRefractionListsLastItemDecides) {
  // Builds extended parameters whose refraction is a list of typed values, in place of the single
  // index that extended() writes.
  const auto list = [](const std::wstring& items) {
    return L"<ExtendedParameters><Items>" + items + L"</Items></ExtendedParameters>";
  };
  // Both items are floats, so the later 1.5 wins over 1.1.
  auto m = importInto(
      L"R1", shader(L"ShaderKind5", L"", list(L"<FloatValue value=\"1.1\"/><FloatValue value=\"1.5\"/>")));
  EXPECT_FLOAT_EQ(float(refraction(*m.object())), 1.5f);
  m = importInto(L"R2",
                 shader(L"ShaderKind5", L"", list(L"<FloatValue value=\"1.5\"/><IntValue value=\"3\"/>")));
  // The last item is not a float, so the index falls to 1.0. Neither the earlier 1.5 nor the
  // integer 3 is used.
  EXPECT_FLOAT_EQ(float(refraction(*m.object())), 1.0f) << "an object of another kind last";
}

TEST_F(MaterialChannelImport, ASelfIlluminationRecordWithoutAnAmountChangesNothing) {
  const auto m =
      importInto(L"S", shader(L"ShaderKind6", L"<SelfIlluminationChannel/>", extended(L"1", L"0", L"0")));
  // The record is there but has no amount inside, and the new material's 0 must stay.
  EXPECT_DOUBLE_EQ(m->selfIllumination(), 0.0);
}

// The model always gives a shader its map set, whose answer is the shader's.
TEST_F(MaterialChannelImport, WithoutARefractionPartTheMapSetAnswers) {
  Korb::Testkit::ComFailureScope scope;
  // Set before the import, whose call it changes. S_FALSE still passes the SUCCEEDED macro, so the
  // expected 1.0 in place of the XML's 1.7 shows that the importer does not accept this answer as
  // a refraction part.
  Korb::Testkit::failComOperation(L"IExtendedParameters::get_Refraction", S_FALSE);
  const auto m = importInto(L"F", shader(L"ShaderKind7", L"", extended(L"1.7", L"0", L"0")));
  EXPECT_FLOAT_EQ(float(refraction(*m.object())), 1.0f) << "nothing of the extended parameters is read";
  Korb::Testkit::clearComFailures();
}

// Both shader kinds that the export writes come back in every record.
TEST_F(MaterialChannelImport, TheChannelKindMakesTheRoundTrip) {
  // Model 0 is exported as the kind with specular and model 1 as the one without.
  for (const int model : {0, 1}) {
    SCOPED_TRACE(model == 0 ? "with specular" : "without specular");
    const std::wstring name = L"Channel " + std::to_wstring(model);
    const NyDbObjectId id = addMaterial(name.c_str());
    {
      // The inner block ends the write access before the material is exported below.
      NyDbObjectPointer<NyDbMaterial> m(id, NyDb::kForWrite);
      NyGiMaterialMap none;
      m->setMode(1);
      m->setIlluminationModel(model);
      m->setAmbient(NyGiMaterialColor(NyCmEntityColor(11, 22, 33)));
      m->setDiffuse(NyGiMaterialColor(NyCmEntityColor(120, 130, 140)), none);
      m->setSpecular(NyGiMaterialColor(NyCmEntityColor(250, 240, 230)), none, 0.42);
      m->setOpacity(0.75, none);
      m->setSelfIllumination(0.25);
      m->setRefraction(1.33, none);
      m->setReflectivity(0.5);
      // An eighth is 12.5 percent, so this value also shows that the percentage is not rounded to
      // a whole number on the way.
      m->setTranslucence(0.125);
    }
    const std::wstring xml = exported(id);
    ASSERT_FALSE(xml.empty());
    // The XML goes into a second, newly added material, so nothing can match merely because it was
    // never changed.
    const auto back = importInto(name + L" back", xml);
    NyGiMaterialColor ambient;
    back->getAmbient(ambient);
    EXPECT_EQ(ambient.color(), NyCmEntityColor(11, 22, 33));
    EXPECT_EQ(back->diffuseColor(), NyCmEntityColor(120, 130, 140));
    // The kind without specular brings no specular colour back, so the colour is compared for
    // model 0 alone. The gloss below must survive in both kinds.
    if (model == 0) {
      EXPECT_EQ(specular(*back.object()), NyCmEntityColor(250, 240, 230));
    }
    EXPECT_DOUBLE_EQ(gloss(*back.object()), 0.42);
    EXPECT_DOUBLE_EQ(opacity(*back.object()), 0.75);
    EXPECT_DOUBLE_EQ(back->selfIllumination(), 0.25);
    EXPECT_FLOAT_EQ(float(refraction(*back.object())), 1.33f);
    EXPECT_DOUBLE_EQ(back->reflectivity(), 0.5);
    EXPECT_DOUBLE_EQ(back->translucence(), 0.125);
    EXPECT_EQ(back->mode(), 1);
    EXPECT_EQ(back->illuminationModel(), model);
  }
}

}  // namespace
