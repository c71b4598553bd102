/*
 * Builds the table that drives the legacy material model and answers lookups in it. The helpers at
 * the top make property rows and whole interface rows; `makeRows` lists the kinds, then in a
 * second pass links sub-objects to their rows and fills the derived names and keys.
 * `interfaceRows` builds the table on first use and keeps it until the program ends, so pointers
 * into it may be held by objects and class factories. While the library loads, a static
 * initializer walks the table and registers a factory for each class id, which passes its row to
 * `LegacyObject::create`.
 */
#include "host/legacymtl/legacy_interfaces.h"

#include <cctype>

#include "host/com/class_registry.h"
#include "host/legacymtl/legacy_object.h"
#include "hostapi/legacymtl/legacy_material.h"
#include "hostapi/win/text.h"

namespace Korb::Legacy {
namespace {

using K = PropertyKind;

// Fills the part of a row that is written by hand and ties it to the typed interface `I` through
// `makeFacet`. The names and keys derived from the properties stay empty here, and `makeRows` adds
// them at its end. Ids are kept as addresses and names as views, so what is passed in must outlive
// the table; string literals and static ids do.
template <class I>
InterfaceRow row(std::wstring_view interfaceName, std::string_view element,
                 std::vector<PropertyRow> properties, bool collection = false) {
  InterfaceRow made;
  made.iid = &I::iid;
  made.clsid = &I::clsid;
  made.interfaceName = interfaceName;
  made.element = element;
  made.properties = std::move(properties);
  made.collection = collection;
  made.makeFacet = &LegacyFacet<I>::make;
  return made;
}

// A property of kind Object: the sub-object comes into being with its owner and cannot be put,
// only changed through its own interface. The address of `iid` is stored, so a temporary id must
// not be passed.
PropertyRow object(std::wstring_view name, const IID& iid, std::string_view xmlName = {}) {
  return {name, K::Object, &iid, xmlName};
}

// A number wrapped in an object of its own. A reader first gets this property and then the `Value`
// of the object it returns.
PropertyRow floatValue(std::wstring_view name) {
  return object(name, ILegacyFloatValue::iid);
}

// The three parts of a shader. `secondPart` changes the interface behind the third part, but its
// property name, and so its XML element, stays `ExtendedParameters`.
std::vector<PropertyRow> shaderProperties(const IID& secondPart = IExtendedParameters::iid) {
  return {object(L"MapSet", IMapSet::iid), object(L"Channels", IShaderChannels::iid),
          object(L"ExtendedParameters", secondPart)};
}

// Shared by the U, V and W axis parts, which differ in their interface and element but not in
// their properties.
std::vector<PropertyRow> axisProperties() {
  return {object(L"Offset", IOffsetValue::iid), object(L"Scale", IScaleValue::iid),
          object(L"TilingMode", ITilingModeValue::iid)};
}

// The procedural kinds with UV coordinates in a holder, and those with XYZ coordinates of their own.
std::vector<PropertyRow> planarTextureProperties() {
  // `CoordinatesHolder` is fixed and made with the texture. The coordinates themselves are put
  // into the holder's own `Coordinates` property, which starts empty.
  return {object(L"Parameters", INamedPropertyList::iid),
          object(L"CoordinatesHolder", ICoordinatesHolder::iid),
          object(L"SubTextures", ISubTextureList::iid)};
}

// Here `Coordinates` is a Slot: a new texture has none until one is put or created, and a put
// takes nothing but an object whose row is that of `IXyzCoordinates`.
std::vector<PropertyRow> solidTextureProperties(bool withSubTextures) {
  std::vector<PropertyRow> properties = {object(L"Parameters", INamedPropertyList::iid),
                                         {L"Coordinates", K::Slot, &IXyzCoordinates::iid}};
  // Appended last, so the positions of the two properties before it are the same with and without
  // sub-textures.
  if (withSubTextures) properties.push_back(object(L"SubTextures", ISubTextureList::iid));
  return properties;
}

// `component` sets the type of the three colour parts alone; `ByObject` is a Bool in both colour
// rows. With K::Int a put of `Red` needs a VT_I4, with K::Float a VT_R4, since a put does not
// convert.
std::vector<PropertyRow> colorProperties(PropertyKind component) {
  return {{L"Red", component}, {L"Green", component}, {L"Blue", component}, {L"ByObject", K::Bool}};
}

// Lists the kinds first and links them afterwards, so a row may name an interface whose row comes
// later. Object and Held properties must not lead back to their own row through one another:
// making such an object would make sub-objects without end.
std::vector<InterfaceRow> makeRows() {
  std::vector<InterfaceRow> rows;
  rows.push_back(row<ILegacyColor>(L"ILegacyColor", "ColorRGB", colorProperties(K::Int)));
  rows.push_back(row<ILegacyColorF>(L"ILegacyColorF", "ColorRGBF", colorProperties(K::Float)));
  // The value rows share one shape, a single `Value`, and are told apart by interface and class
  // id. As an attribute the property is written `value`.
  rows.push_back(row<ILegacyFloatValue>(L"ILegacyFloatValue", "FloatValue", {{L"Value", K::Float}}));
  rows.push_back(row<ILegacyIntValue>(L"ILegacyIntValue", "IntValue", {{L"Value", K::Int}}));
  rows.push_back(
      row<IIlluminationModelValue>(L"IIlluminationModelValue", "IlluminationModel", {{L"Value", K::Int}}));
  // `Color` is of kind Any, so it can hold an object of either colour row above; it also accepts
  // other objects of the model, as a put checks no interface for this kind.
  rows.push_back(row<ILegacyColorValue>(L"ILegacyColorValue", "ColorValue", {{L"Color", K::Any}}));
  rows.push_back(row<ILegacyUnits>(L"ILegacyUnits", "Units", {{L"Factor", K::Float}, {L"Units", K::Int}}));
  // The lengths and the byte arrays are independent properties: putting `Data1` does not change
  // `Length1`. The lengths start at 0 and the arrays are absent until put.
  rows.push_back(row<ILegacyMaterialBlob>(L"ILegacyMaterialBlob", "TessaraMaterial",
                                          {{L"Name", K::Text},
                                           {L"Format", K::Int},
                                           {L"Length1", K::Int},
                                           {L"Data1", K::Bytes},
                                           {L"Length2", K::Int},
                                           {L"Data2", K::Bytes}}));
  // A collection has no named properties here; its content goes through `Add`, `get_Count` and
  // `get_Item`. `Add` accepts any object of the model, whatever the list's name says.
  rows.push_back(row<ILegacyObjectList>(L"ILegacyObjectList", "List", {}, true));
  // The one-value rows that follow are alike in shape but must stay separate rows: the interface
  // id is what tells an offset from a scale when either is an item of a general list or is checked
  // against a property's interface.
  rows.push_back(row<IOffsetValue>(L"IOffsetValue", "OffsetValue", {{L"Value", K::Float}}));
  rows.push_back(row<IScaleValue>(L"IScaleValue", "ScaleValue", {{L"Value", K::Float}}));
  rows.push_back(row<ITilingModeValue>(L"ITilingModeValue", "TilingModeValue", {{L"Value", K::Int}}));
  rows.push_back(row<IAngleUValue>(L"IAngleUValue", "AngleUValue", {{L"Value", K::Float}}));
  rows.push_back(row<IAngleVValue>(L"IAngleVValue", "AngleVValue", {{L"Value", K::Float}}));
  rows.push_back(row<IAngleWValue>(L"IAngleWValue", "AngleWValue", {{L"Value", K::Float}}));
  rows.push_back(row<IAxisPartU>(L"IAxisPartU", "AxisPartU", axisProperties()));
  rows.push_back(row<IAxisPartV>(L"IAxisPartV", "AxisPartV", axisProperties()));
  rows.push_back(row<IAxisPartW>(L"IAxisPartW", "AxisPartW", axisProperties()));
  // The third property is named `Angle`, not `AngleW`, although its interface is `IAngleWValue`.
  // Lookup by name and the XML element both follow the property name.
  rows.push_back(
      row<IRotationPart>(L"IRotationPart", "RotationPart",
                         {object(L"AngleU", IAngleUValue::iid), object(L"AngleV", IAngleVValue::iid),
                          object(L"Angle", IAngleWValue::iid)}));
  rows.push_back(
      row<IRealWorldScalePart>(L"IRealWorldScalePart", "RealWorldScalePart", {{L"Value", K::Int}}));
  // `MappingKind` becomes the attribute `mappingKind`, while `Items` is a sub-object and keeps its
  // capital as an element name.
  rows.push_back(row<ICoordinateParts>(L"ICoordinateParts", "CoordinateParts",
                                       {{L"MappingKind", K::Int}, object(L"Items", ILegacyObjectList::iid)}));
  // `Parts` starts empty and takes any model object, so nothing in the table forces it to be an
  // `ICoordinateParts`.
  rows.push_back(row<IUvCoordinates>(L"IUvCoordinates", "UvCoordinates", {{L"Parts", K::Any}}));
  rows.push_back(row<IXyzCoordinates>(L"IXyzCoordinates", "XyzCoordinates", {{L"Parts", K::Any}}));
  // Of kind Any so that one holder can carry UV or XYZ coordinates.
  rows.push_back(
      row<ICoordinatesHolder>(L"ICoordinatesHolder", "CoordinatesHolder", {{L"Coordinates", K::Any}}));
  rows.push_back(row<IBitmapFile>(L"IBitmapFile", "BitmapFile", {{L"FileName", K::Text}}));
  rows.push_back(row<IBitmapTiling>(L"IBitmapTiling", "BitmapTiling", {{L"Tile", K::Int}}));
  // `File` and `Tiling` are made with their owner, so a new object can be filled by getting them
  // and putting their values, with no create call before.
  rows.push_back(row<IBitmapParameters>(L"IBitmapParameters", "BitmapParameters",
                                        {object(L"File", IBitmapFile::iid),
                                         {L"AutoTransform", K::Bool},
                                         object(L"Tiling", IBitmapTiling::iid)}));
  rows.push_back(row<ILegacyBitmap>(L"ILegacyBitmap", "Bitmap",
                                    {object(L"BitmapParameters", IBitmapParameters::iid),
                                     object(L"CoordinatesHolder", ICoordinatesHolder::iid)}));
  rows.push_back(
      row<IFloatParameterValue>(L"IFloatParameterValue", "FloatParameterValue", {{L"Value", K::Float}}));
  rows.push_back(row<IIntParameterValue>(L"IIntParameterValue", "IntParameterValue", {{L"Value", K::Int}}));
  // The value is an Int in spite of the row's name: a put must bring a VT_I4, and a VT_BOOL is
  // refused as a type mismatch.
  rows.push_back(
      row<IBoolParameterValue>(L"IBoolParameterValue", "BoolParameterValue", {{L"Value", K::Int}}));
  rows.push_back(
      row<IColorParameterValue>(L"IColorParameterValue", "ColorParameterValue", {{L"Color", K::Any}}));
  // `Type` is a VT_I2, unlike the VT_I4 of `Id`. `Value` takes any model object and is not checked
  // against `Type`.
  rows.push_back(
      row<INamedProperty>(L"INamedProperty", "NamedProperty",
                          {{L"Id", K::Int}, {L"Name", K::Text}, {L"Type", K::Short}, {L"Value", K::Any}}));
  rows.push_back(row<INamedPropertyList>(L"INamedPropertyList", "NamedPropertyList", {}, true));
  // `Properties` is a list made with the block, so items can be added to it at once; the list
  // cannot be replaced by a put.
  rows.push_back(row<IParameterBlock>(L"IParameterBlock", "ParameterBlock",
                                      {{L"Switch", K::Int}, object(L"Properties", INamedPropertyList::iid)}));
  rows.push_back(row<IParameterBlockList>(L"IParameterBlockList", "ParameterBlockList", {}, true));
  // `CoordinatesHolder` differs from the property of the same name in other rows: it holds an
  // `IXyzCoordinates` directly, not an `ICoordinatesHolder`. Being Held, it exists from the start,
  // may be replaced by another object of that interface, and is emptied by putting a null object.
  rows.push_back(row<IWoodMarbleMap>(L"IWoodMarbleMap", "WoodMarbleMap",
                                     {{L"Switch1", K::Int},
                                      {L"Switch2", K::Int},
                                      {L"Switch3", K::Int},
                                      {L"Switch4", K::Int},
                                      {L"Switch5", K::Int},
                                      {L"ClassId", K::Int},
                                      {L"Switch32", K::Int},
                                      object(L"ParameterBlocks", IParameterBlockList::iid),
                                      {L"CoordinatesHolder", K::Held, &IXyzCoordinates::iid}}));
  // `TextureId` is plain text. Neither the table nor a put checks that a texture with that id
  // exists.
  rows.push_back(row<ISubTextureSlot>(L"ISubTextureSlot", "SubTextureSlot",
                                      {{L"Kind", K::Int}, {L"Slot", K::Int}, {L"TextureId", K::Text}}));
  rows.push_back(row<ISubTextureList>(L"ISubTextureList", "SubTextureList", {}, true));
  rows.push_back(row<ICheckerTexture>(L"ICheckerTexture", "CheckerTexture", planarTextureProperties()));
  // The tile texture is the planar set with one more property in front. Position matters, since an
  // object's values and the row's names and keys are all indexed by it; inserting before
  // `makeRows` derives those lists keeps them in step.
  std::vector<PropertyRow> tile = planarTextureProperties();
  tile.insert(tile.begin(), {L"BrickType", K::Int});
  rows.push_back(row<ITileTexture>(L"ITileTexture", "TileTexture", std::move(tile)));
  rows.push_back(row<ISpeckleTexture>(L"ISpeckleTexture", "SpeckleTexture", solidTextureProperties(false)));
  rows.push_back(row<INoiseTexture>(L"INoiseTexture", "NoiseTexture", solidTextureProperties(true)));
  rows.push_back(row<IWaveTexture>(L"IWaveTexture", "WaveTexture", solidTextureProperties(false)));
  // Eight one-value rows for the parts of `IRampNoise` below. The first is an Int and the other
  // seven are Floats, so their puts need different VARIANT types.
  rows.push_back(row<IRampNoiseType>(L"IRampNoiseType", "RampNoiseType", {{L"Value", K::Int}}));
  rows.push_back(row<IRampNoiseAmount>(L"IRampNoiseAmount", "RampNoiseAmount", {{L"Value", K::Float}}));
  rows.push_back(row<IRampNoiseSize>(L"IRampNoiseSize", "RampNoiseSize", {{L"Value", K::Float}}));
  rows.push_back(row<IRampNoisePhase>(L"IRampNoisePhase", "RampNoisePhase", {{L"Value", K::Float}}));
  rows.push_back(row<IRampNoiseLevels>(L"IRampNoiseLevels", "RampNoiseLevels", {{L"Value", K::Float}}));
  rows.push_back(row<IRampNoiseThresholdLow>(L"IRampNoiseThresholdLow", "RampNoiseThresholdLow",
                                             {{L"Value", K::Float}}));
  rows.push_back(row<IRampNoiseThresholdHigh>(L"IRampNoiseThresholdHigh", "RampNoiseThresholdHigh",
                                              {{L"Value", K::Float}}));
  rows.push_back(row<IRampNoiseThresholdSmooth>(L"IRampNoiseThresholdSmooth", "RampNoiseThresholdSmooth",
                                                {{L"Value", K::Float}}));
  // The three values of a gradient node. `INodeInterpType` holds a Float, whereas the `InterpType`
  // of `IGradientInterpolation` is an Int.
  rows.push_back(row<INodePosition>(L"INodePosition", "NodePosition", {{L"Value", K::Float}}));
  rows.push_back(row<INodeSecondValue>(L"INodeSecondValue", "NodeSecondValue", {{L"Value", K::Float}}));
  rows.push_back(row<INodeInterpType>(L"INodeInterpType", "NodeInterpType", {{L"Value", K::Float}}));
  // All eight parts are Slots, so a new noise object holds none of them. A get on an unset part
  // succeeds with an empty VARIANT, and a part appears by a put or by `CreateProperty`.
  rows.push_back(row<IRampNoise>(L"IRampNoise", "RampNoise",
                                 {{L"NoiseType", K::Slot, &IRampNoiseType::iid},
                                  {L"Amount", K::Slot, &IRampNoiseAmount::iid},
                                  {L"Size", K::Slot, &IRampNoiseSize::iid},
                                  {L"Phase", K::Slot, &IRampNoisePhase::iid},
                                  {L"Levels", K::Slot, &IRampNoiseLevels::iid},
                                  {L"ThresholdLow", K::Slot, &IRampNoiseThresholdLow::iid},
                                  {L"ThresholdHigh", K::Slot, &IRampNoiseThresholdHigh::iid},
                                  {L"ThresholdSmooth", K::Slot, &IRampNoiseThresholdSmooth::iid}}));
  // Apart from `Name`, a node's parts are absent until put, so an unset part can be told from one
  // that holds zero.
  rows.push_back(row<IGradientNode>(L"IGradientNode", "GradientNode",
                                    {{L"Name", K::Text},
                                     {L"Color", K::Slot, &ILegacyColorValue::iid},
                                     {L"Position", K::Slot, &INodePosition::iid},
                                     {L"SecondValue", K::Slot, &INodeSecondValue::iid},
                                     {L"InterpType", K::Slot, &INodeInterpType::iid}}));
  rows.push_back(row<IGradientNodeList>(L"IGradientNodeList", "GradientNodeList", {}, true));
  rows.push_back(row<IGradientNodeSet>(L"IGradientNodeSet", "GradientNodeSet",
                                       {object(L"Nodes", IGradientNodeList::iid)}));
  // `InterpType` is a scalar here, but a Slot of the same name in `IGradientNode`. Each object
  // looks names up in its own row, so the two do not clash.
  rows.push_back(
      row<IGradientInterpolation>(L"IGradientInterpolation", "GradientInterpolation",
                                  {{L"InterpType", K::Int}, object(L"NodeSet", IGradientNodeSet::iid)}));
  // `Interpolation` and `Noise` come with the object and `Color` does not, as it is a Slot.
  rows.push_back(row<IGradientParameters>(L"IGradientParameters", "GradientParameters",
                                          {{L"Type", K::Int},
                                           {L"Color", K::Slot, &ILegacyColorValue::iid},
                                           object(L"Interpolation", IGradientInterpolation::iid),
                                           object(L"Noise", IRampNoise::iid)}));
  // Making one such texture makes eight objects: the texture, its gradient, the interpolation, the
  // node set, the node list, the noise, the coordinates holder and the sub-texture list.
  rows.push_back(row<IGradientRampTexture>(
      L"IGradientRampTexture", "GradientRampTexture",
      {object(L"Gradient", IGradientParameters::iid), object(L"CoordinatesHolder", ICoordinatesHolder::iid),
       object(L"SubTextures", ISubTextureList::iid)}));
  // `Texture` is of kind Any, so one entry type serves the bitmap and the procedural textures
  // alike.
  rows.push_back(row<ITextureEntry>(L"ITextureEntry", "TextureEntry",
                                    {{L"Id", K::Text}, {L"Name", K::Text}, {L"Texture", K::Any}}));
  // `Amount` is a Short and `Enabled` an Int, so a VT_BOOL put to `Enabled` is refused.
  rows.push_back(row<IChannelMap>(L"IChannelMap", "ChannelMap",
                                  {{L"TextureId", K::Text},
                                   {L"Channel", K::Int},
                                   {L"Label", K::Text},
                                   {L"Amount", K::Short},
                                   {L"Enabled", K::Int}}));
  rows.push_back(row<ITextureList>(L"ITextureList", "TextureList", {}, true));
  rows.push_back(row<IMapList>(L"IMapList", "MapList", {}, true));
  rows.push_back(row<ITextureTable>(L"ITextureTable", "TextureTable", {object(L"Items", ITextureList::iid)}));
  // The two lists sit at different depths: textures are reached through `Textures` and then
  // `Items`, maps directly through `Maps`.
  rows.push_back(row<IMapSet>(L"IMapSet", "MapSet",
                              {object(L"Textures", ITextureTable::iid), object(L"Maps", IMapList::iid)}));
  // The colour channels share one shape. Since they can all be items of the general list in
  // `IShaderChannels`, the interface is what names an item's role.
  rows.push_back(row<IAmbientChannel>(L"IAmbientChannel", "AmbientChannel", {{L"Color", K::Any}}));
  rows.push_back(row<IDiffuseChannel>(L"IDiffuseChannel", "DiffuseChannel", {{L"Color", K::Any}}));
  rows.push_back(row<ISpecularChannel>(L"ISpecularChannel", "SpecularChannel", {{L"Color", K::Any}}));
  rows.push_back(row<IDiffuseChannelB>(L"IDiffuseChannelB", "DiffuseChannelB", {{L"Color", K::Any}}));
  rows.push_back(row<ITranslucentColorChannel>(L"ITranslucentColorChannel", "TranslucentColorChannel",
                                               {{L"Color", K::Any}}));
  rows.push_back(row<IShininessChannel>(L"IShininessChannel", "ShininessChannel", {{L"Percent", K::Int}}));
  rows.push_back(row<IOpacityChannel>(L"IOpacityChannel", "OpacityChannel", {{L"Percent", K::Int}}));
  rows.push_back(row<ISelfIlluminationAmount>(L"ISelfIlluminationAmount", "SelfIlluminationAmount",
                                              {{L"Percent", K::Int}}));
  // `Amount` is of kind Any, so it may hold a percentage object from the row above or a colour
  // object.
  rows.push_back(row<ISelfIlluminationChannel>(L"ISelfIlluminationChannel", "SelfIlluminationChannel",
                                               {{L"Amount", K::Any}}));
  // The element is `Channels`, without the first word of the interface name, so `findElementRow`
  // must be asked for that shorter name.
  rows.push_back(
      row<IShaderChannels>(L"IShaderChannels", "Channels", {object(L"Items", ILegacyObjectList::iid)}));
  rows.push_back(row<IRefraction>(L"IRefraction", "Refraction", {floatValue(L"Index")}));
  rows.push_back(row<IReflectivity>(L"IReflectivity", "Reflectivity", {floatValue(L"Amount")}));
  // `Refraction` and `Reflectivity` wrap their numbers two objects deep, while `Translucence` is a
  // Float on this object itself.
  rows.push_back(row<IExtendedParameters>(L"IExtendedParameters", "ExtendedParameters",
                                          {object(L"Refraction", IRefraction::iid),
                                           object(L"Reflectivity", IReflectivity::iid),
                                           {L"Translucence", K::Float}}));
  // The shader rows have the same three property names, so code that works by name can treat them
  // alike.
  rows.push_back(
      row<IShaderWithoutSpecular>(L"IShaderWithoutSpecular", "ShaderWithoutSpecular", shaderProperties()));
  rows.push_back(row<IShaderWithSpecular>(L"IShaderWithSpecular", "ShaderWithSpecular", shaderProperties()));
  rows.push_back(row<IShaderKind3>(L"IShaderKind3", "ShaderKind3", shaderProperties()));
  rows.push_back(row<IShaderKind4>(L"IShaderKind4", "ShaderKind4", shaderProperties()));
  rows.push_back(
      row<IRefractionList>(L"IRefractionList", "RefractionList", {object(L"Items", ILegacyObjectList::iid)}));
  // The one shader whose `ExtendedParameters` is an `IRefractionList`: its content is reached
  // through `Items`, and it has no `Refraction` or `Translucence`.
  rows.push_back(row<IShaderKind5>(L"IShaderKind5", "ShaderKind5", shaderProperties(IRefractionList::iid)));
  rows.push_back(row<IShaderKind6>(L"IShaderKind6", "ShaderKind6", shaderProperties()));
  rows.push_back(row<IShaderKind7>(L"IShaderKind7", "ShaderKind7", shaderProperties()));
  rows.push_back(
      row<IStandardMtl>(L"IStandardMtl", "StandardMtl", {{L"Name", K::Text}, {L"Shader", K::Any}}));
  // Each of the 14 properties is a sub-object, even the plain numbers. Setting the refraction
  // index means getting `RefractionIndex` and putting `Value` on it; a put on `RefractionIndex`
  // itself returns E_ACCESSDENIED.
  rows.push_back(row<IPhysicalProperties>(
      L"IPhysicalProperties", "PhysicalProperties",
      {object(L"DiffuseColor", ILegacyColorValue::iid), floatValue(L"RefractionIndex"),
       floatValue(L"Glossiness"), floatValue(L"Transparency"), floatValue(L"Translucency"),
       floatValue(L"Luminance"), floatValue(L"FactorB"), floatValue(L"FactorA"),
       object(L"TwoSided", ILegacyIntValue::iid), floatValue(L"ColorBleedScale"),
       floatValue(L"IndirectBumpScale"), floatValue(L"ReflectanceScale"), floatValue(L"TransmittanceScale"),
       object(L"LuminanceMode", ILegacyIntValue::iid)}));
  // Several names here share length and first letter, such as `Transparency` and `Translucency`,
  // both 12 letters from `T`. Their keys are equal, so the text comparison in `propertyIndex` has
  // to decide.
  rows.push_back(row<IMaterialTemplate>(L"IMaterialTemplate", "Template",
                                        {{L"Name", K::Text},
                                         object(L"IlluminationModel", IIlluminationModelValue::iid),
                                         object(L"Color", ILegacyColorValue::iid),
                                         floatValue(L"ColorLow"),
                                         floatValue(L"ColorHigh"),
                                         floatValue(L"Glossiness"),
                                         floatValue(L"GlossinessLow"),
                                         floatValue(L"GlossinessHigh"),
                                         floatValue(L"Transparency"),
                                         floatValue(L"TransparencyLow"),
                                         floatValue(L"TransparencyHigh"),
                                         floatValue(L"Translucency"),
                                         floatValue(L"TranslucencyLow"),
                                         floatValue(L"TranslucencyHigh"),
                                         floatValue(L"RefractionIndex"),
                                         floatValue(L"RefractionIndexLow"),
                                         floatValue(L"RefractionIndexHigh")}));
  // The largest tree made in one go: 37 objects, of which 15 belong to `PhysicalProperties`, 17 to
  // `Template` and 4 to `MapSet`, besides the material itself.
  rows.push_back(row<IArchitecturalMaterial>(L"IArchitecturalMaterial", "ArchitecturalMaterial",
                                             {{L"Name", K::Text},
                                              object(L"PhysicalProperties", IPhysicalProperties::iid),
                                              object(L"Template", IMaterialTemplate::iid),
                                              object(L"MapSet", IMapSet::iid)}));
  // Three kinds with a name and nothing else, which differ by interface and class id.
  rows.push_back(row<IContentKindA>(L"IContentKindA", "ContentKindA", {{L"Name", K::Text}}));
  rows.push_back(row<IContentKindB>(L"IContentKindB", "ContentKindB", {{L"Name", K::Text}}));
  rows.push_back(row<IContentKindC>(L"IContentKindC", "ContentKindC", {{L"Name", K::Text}}));
  // `Units` exists from the start, `Blob` only after `CreateProperty`, and `Content` once an
  // object is put. `Blob` has an explicit XML name, which is the element name of its own row, in
  // place of the property name.
  rows.push_back(row<ILegacyMaterial>(L"ILegacyMaterial", "Material",
                                      {{L"Id", K::Text},
                                       {L"Creator", K::Text},
                                       object(L"Units", ILegacyUnits::iid),
                                       {L"Description", K::Text},
                                       {L"Item2Value", K::Short},
                                       {L"Flag1", K::Int},
                                       {L"Flag2", K::Bool},
                                       {L"Flag4", K::Bool},
                                       {L"DiffuseMapOn", K::Bool},
                                       {L"OpacityMapOn", K::Bool},
                                       {L"ReflectionMapOn", K::Bool},
                                       {L"BumpMapOn", K::Bool},
                                       {L"Blob", K::Optional, &ILegacyMaterialBlob::iid, "TessaraMaterial"},
                                       {L"Content", K::Any}}));
  // Returns addresses inside `rows`, so it may be used only after the last `push_back`, which
  // could move the rows. An id without a row gives null, and making that sub-object then fails
  // with E_UNEXPECTED.
  const auto rowOf = [&rows](const IID& iid) -> const InterfaceRow* {
    for (const InterfaceRow& r : rows) {
      if (*r.iid == iid) return &r;
    }
    return nullptr;
  };
  // Adds one entry per property to each derived list, in property order, so a single index serves
  // `properties`, `xmlNames`, `wideXmlNames` and `keys`.
  for (InterfaceRow& r : rows) {
    // Widens byte by byte, which is right for ASCII names only. A name with other letters would
    // need a real decoding here and for `wideXmlNames` below.
    r.wideElement.assign(r.element.begin(), r.element.end());
    for (PropertyRow& p : r.properties) {
      std::string name = p.xmlName.empty() ? toUtf8(p.name) : std::string(p.xmlName);
      // Attributes are the scalar kinds: Int, Short, Float, Bool and Text. The others keep their
      // name as it is.
      const bool attribute = !isSubObject(p.kind) && p.kind != K::Bytes && p.kind != K::Any;
      // For example `FileName` becomes `fileName`, while `Data1`, a byte array, stays `Data1`. An
      // explicit XML name is used exactly as written.
      if (attribute && p.xmlName.empty() && !name.empty()) name[0] = static_cast<char>(std::tolower(name[0]));
      // Must come before the next line, which moves `name` away.
      r.wideXmlNames.emplace_back(name.begin(), name.end());
      r.xmlNames.push_back(std::move(name));
      // Scalars, byte arrays and Any properties carry no interface, so their `objectRow` stays
      // null.
      if (p.objectInterface) p.objectRow = rowOf(*p.objectInterface);
      r.keys.push_back(propertyKey(p.name));
    }
  }
  // Moving the table out keeps its rows where they are, and so the row pointers above.
  return rows;
}

// Every class of the model can be made by its class id once the host library is loaded.
[[maybe_unused]] const bool registered = [] {
  for (const InterfaceRow& r : interfaceRows()) {
    // The factory keeps a reference to the row, not a copy. This holds because the table is static
    // and is not changed once built.
    registerComClass(*r.clsid,
                     [&r](REFIID iid, void** object) { return LegacyObject::create(r, iid, object); });
  }
  return true;
}();

}  // namespace

// Built once, on the first call, and thread-safe as a local static. That also lets the initializer
// above use it without depending on the order of static initialization.
const std::vector<InterfaceRow>& interfaceRows() {
  static const std::vector<InterfaceRow> rows = makeRows();
  return rows;
}

// Searches row by row and returns null for an id outside the model.
const InterfaceRow* findInterfaceRow(REFIID iid) {
  for (const InterfaceRow& r : interfaceRows()) {
    if (*r.iid == iid) return &r;
  }
  return nullptr;
}

// The match is exact and case-sensitive, against the class's element name and not the name of a
// property that holds such an object. Null means no class has this element.
const InterfaceRow* findElementRow(std::string_view element) {
  for (const InterfaceRow& r : interfaceRows()) {
    if (r.element == element) return &r;
  }
  return nullptr;
}

}  // namespace Korb::Legacy
