#pragma once
// The typed interfaces of the legacy material model, root to colours: what the exchange reads and
// writes of a legacy material. Each kind of object is made by its class id.
#include "hostapi/legacymtl/legacy_object.h"

// Colours: integers 0 to 255, or floats 0 to 1; ByObject says the object's own colour shows.
struct ILegacyColor : ILegacyObject {
  LEGACY_IDS(1)
  LEGACY_INT(Red)
  LEGACY_INT(Green)
  LEGACY_INT(Blue)
  LEGACY_BOOL(ByObject)
};

struct ILegacyColorF : ILegacyObject {
  LEGACY_IDS(2)
  LEGACY_FLOAT(Red)
  LEGACY_FLOAT(Green)
  LEGACY_FLOAT(Blue)
  LEGACY_BOOL(ByObject)
};

// Value objects: one value each, reached through a getter of their owner.
struct ILegacyFloatValue : ILegacyObject {
  LEGACY_IDS(3)
  LEGACY_FLOAT(Value)
};

struct ILegacyIntValue : ILegacyObject {
  LEGACY_IDS(4)
  LEGACY_INT(Value)
};

struct IIlluminationModelValue : ILegacyObject {
  LEGACY_IDS(5)
  LEGACY_INT(Value)
};

// Holds an ILegacyColor or an ILegacyColorF.
struct ILegacyColorValue : ILegacyObject {
  LEGACY_IDS(6)
  LEGACY_ANY(Color)
};

struct ILegacyUnits : ILegacyObject {
  LEGACY_IDS(7)
  LEGACY_FLOAT(Factor)
  LEGACY_INT(Units)
};

// The library asset data: part 1 (the asset), part 2 (its extra data), their lengths and format.
struct ILegacyMaterialBlob : ILegacyObject {
  LEGACY_IDS(8)
  LEGACY_TEXT(Name)
  LEGACY_INT(Format)
  LEGACY_INT(Length1)
  LEGACY_BYTES(Data1)
  LEGACY_INT(Length2)
  LEGACY_BYTES(Data2)
};

// A list of objects of the model; items travel as VARIANTs holding them.
struct ILegacyObjectList : ILegacyObject {
  LEGACY_IDS(9)
};

// A texture of the map set, named by its id; the texture is an ILegacyBitmap or another kind.
struct ITextureEntry : ILegacyObject {
  LEGACY_IDS(10)
  LEGACY_TEXT(Id)
  LEGACY_TEXT(Name)
  LEGACY_ANY(Texture)
};

// Which channel a texture entry feeds (by the entry's id), how strongly (percent, or for the bump
// channel its own scale) and whether the channel is on.
struct IChannelMap : ILegacyObject {
  LEGACY_IDS(11)
  LEGACY_TEXT(TextureId)
  LEGACY_INT(Channel)
  LEGACY_TEXT(Label)
  LEGACY_SHORT(Amount)
  LEGACY_INT(Enabled)
};

// Of ITextureEntry items.
struct ITextureList : ILegacyObject {
  LEGACY_IDS(12)
};

// Of IChannelMap items.
struct IMapList : ILegacyObject {
  LEGACY_IDS(13)
};

struct ITextureTable : ILegacyObject {
  LEGACY_IDS(14)
  LEGACY_OBJECT(ITextureList, Items)
};

// The value objects of the coordinate parts.
struct IOffsetValue : ILegacyObject {
  LEGACY_IDS(43)
  LEGACY_FLOAT(Value)
};
struct IScaleValue : ILegacyObject {
  LEGACY_IDS(44)
  LEGACY_FLOAT(Value)
};
// 0 mirror, 1 tile, 2 crop. A float is taken as the mode it truncates to.
struct ITilingModeValue : ILegacyObject {
  LEGACY_IDS(45)
  LEGACY_INT(Value)
  HRESULT put_Value(FLOAT value) { return LegacyProperty::putInt(this, L"Value", static_cast<LONG>(value)); }
};
// Angles in radians.
struct IAngleUValue : ILegacyObject {
  LEGACY_IDS(46)
  LEGACY_FLOAT(Value)
};
struct IAngleVValue : ILegacyObject {
  LEGACY_IDS(47)
  LEGACY_FLOAT(Value)
};
struct IAngleWValue : ILegacyObject {
  LEGACY_IDS(48)
  LEGACY_FLOAT(Value)
};

// The parts of texture coordinates: the U, V and W axes, the rotation and the real-world switch.
struct IAxisPartU : ILegacyObject {
  LEGACY_IDS(49)
  LEGACY_OBJECT(IOffsetValue, Offset)
  LEGACY_OBJECT(IScaleValue, Scale)
  LEGACY_OBJECT(ITilingModeValue, TilingMode)
};
struct IAxisPartV : ILegacyObject {
  LEGACY_IDS(50)
  LEGACY_OBJECT(IOffsetValue, Offset)
  LEGACY_OBJECT(IScaleValue, Scale)
  LEGACY_OBJECT(ITilingModeValue, TilingMode)
};
struct IAxisPartW : ILegacyObject {
  LEGACY_IDS(51)
  LEGACY_OBJECT(IOffsetValue, Offset)
  LEGACY_OBJECT(IScaleValue, Scale)
  LEGACY_OBJECT(ITilingModeValue, TilingMode)
};
struct IRotationPart : ILegacyObject {
  LEGACY_IDS(52)
  LEGACY_OBJECT(IAngleUValue, AngleU)
  LEGACY_OBJECT(IAngleVValue, AngleV)
  LEGACY_OBJECT(IAngleWValue, Angle)
};
// 1 when the scales are the material's, converted into drawing units.
struct IRealWorldScalePart : ILegacyObject {
  LEGACY_IDS(53)
  LEGACY_INT(Value)
};

// The mapping kind and the list of parts.
struct ICoordinateParts : ILegacyObject {
  LEGACY_IDS(54)
  LEGACY_INT(MappingKind)
  LEGACY_OBJECT(ILegacyObjectList, Items)
};

// Two-dimensional coordinates; their parts holder travels as a VARIANT holding it.
struct IUvCoordinates : ILegacyObject {
  LEGACY_IDS(55)
  LEGACY_ANY(Parts)
};

// Three-dimensional coordinates; their parts holder travels as the interface itself.
struct IXyzCoordinates : ILegacyObject {
  LEGACY_IDS(64)
  HRESULT get_Parts(ICoordinateParts** value) { return LegacyProperty::getObject(this, L"Parts", value); }
  HRESULT put_Parts(ICoordinateParts* value) {
    VARIANT held;
    VariantInit(&held);
    held.vt = VT_DISPATCH;
    held.pdispVal = value;
    return PutProperty(L"Parts", &held);
  }
};

// Holds the coordinates of a texture (an IUvCoordinates or an IXyzCoordinates).
struct ICoordinatesHolder : ILegacyObject {
  LEGACY_IDS(56)
  LEGACY_ANY(Coordinates)
};

struct IBitmapFile : ILegacyObject {
  LEGACY_IDS(57)
  LEGACY_TEXT(FileName)
};

// 1 when the image is cropped to one copy, not repeated.
struct IBitmapTiling : ILegacyObject {
  LEGACY_IDS(58)
  LEGACY_INT(Tile)
};

struct IBitmapParameters : ILegacyObject {
  LEGACY_IDS(59)
  LEGACY_OBJECT(IBitmapFile, File)
  LEGACY_BOOL(AutoTransform)
  LEGACY_OBJECT(IBitmapTiling, Tiling)
};

// An image file texture with its placement.
struct ILegacyBitmap : ILegacyObject {
  LEGACY_IDS(60)
  LEGACY_OBJECT(IBitmapParameters, BitmapParameters)
  LEGACY_OBJECT(ICoordinatesHolder, CoordinatesHolder)
};

// The typed values of named properties.
struct IFloatParameterValue : ILegacyObject {
  LEGACY_IDS(65)
  LEGACY_FLOAT(Value)
};
struct IIntParameterValue : ILegacyObject {
  LEGACY_IDS(66)
  LEGACY_INT(Value)
};
// On when 1.
struct IBoolParameterValue : ILegacyObject {
  LEGACY_IDS(67)
  LEGACY_INT(Value)
};
// Holds an ILegacyColor or an ILegacyColorF.
struct IColorParameterValue : ILegacyObject {
  LEGACY_IDS(68)
  LEGACY_ANY(Color)
};

// A parameter of a procedural texture: its id, name, type code (0 float, 1 integer, 2 colour, 4
// switch, as a rule) and a value object.
struct INamedProperty : ILegacyObject {
  LEGACY_IDS(69)
  LEGACY_INT(Id)
  LEGACY_TEXT(Name)
  LEGACY_SHORT(Type)
  LEGACY_ANY(Value)
};

// Of INamedProperty items.
struct INamedPropertyList : ILegacyObject {
  LEGACY_IDS(70)
};

struct IParameterBlock : ILegacyObject {
  LEGACY_IDS(71)
  LEGACY_INT(Switch)
  LEGACY_OBJECT(INamedPropertyList, Properties)
};

// Of IParameterBlock items.
struct IParameterBlockList : ILegacyObject {
  LEGACY_IDS(72)
};

// The host's own wood (class id 532) and marble (528) as a legacy map: its parameters in blocks of
// named properties and its XYZ coordinates, which are the map's coordinates holder as well.
struct IWoodMarbleMap : ILegacyObject {
  LEGACY_IDS(73)
  LEGACY_INT(Switch1)
  LEGACY_INT(Switch2)
  LEGACY_INT(Switch3)
  LEGACY_INT(Switch4)
  LEGACY_INT(Switch5)
  LEGACY_INT(ClassId)
  LEGACY_INT(Switch32)
  LEGACY_OBJECT(IParameterBlockList, ParameterBlocks)
  LEGACY_OBJECT(IXyzCoordinates, CoordinatesHolder)
  HRESULT put_Coordinates(IXyzCoordinates* value) {
    return LegacyProperty::putObject(this, L"CoordinatesHolder", value);
  }
};

// A sub-texture of a procedural texture: which slot it fills (1 and 2 for the two components) and the
// id of the texture entry that holds it. Only kind 1 is followed; the export writes it as "enabled".
struct ISubTextureSlot : ILegacyObject {
  LEGACY_IDS(74)
  LEGACY_INT(Kind)
  LEGACY_INT(Slot)
  LEGACY_TEXT(TextureId)
  HRESULT put_Index(LONG value) { return put_Slot(value); }
  HRESULT put_Enabled(LONG value) { return put_Kind(value); }
};

// Of ISubTextureSlot items.
struct ISubTextureList : ILegacyObject {
  LEGACY_IDS(75)
};

// Procedural textures of the legacy model: parameters as named properties, coordinates (UV in a
// holder for the two-dimensional kinds, XYZ as the object itself for the three-dimensional ones)
// and sub-texture slots.
struct ICheckerTexture : ILegacyObject {
  LEGACY_IDS(76)
  LEGACY_OBJECT(INamedPropertyList, Parameters)
  LEGACY_OBJECT(ICoordinatesHolder, CoordinatesHolder)
  LEGACY_OBJECT(ISubTextureList, SubTextures)
};
struct ITileTexture : ILegacyObject {
  LEGACY_IDS(77)
  LEGACY_INT(BrickType)
  LEGACY_OBJECT(INamedPropertyList, Parameters)
  LEGACY_OBJECT(ICoordinatesHolder, CoordinatesHolder)
  LEGACY_OBJECT(ISubTextureList, SubTextures)
};
#define LEGACY_XYZ_COORDINATES                                     \
  LEGACY_OBJECT(IXyzCoordinates, Coordinates)                      \
  HRESULT put_Coordinates(IXyzCoordinates* value) {                \
    return LegacyProperty::putObject(this, L"Coordinates", value); \
  }
struct ISpeckleTexture : ILegacyObject {
  LEGACY_IDS(78)
  LEGACY_OBJECT(INamedPropertyList, Parameters)
  LEGACY_XYZ_COORDINATES
};
struct INoiseTexture : ILegacyObject {
  LEGACY_IDS(79)
  LEGACY_OBJECT(INamedPropertyList, Parameters)
  LEGACY_XYZ_COORDINATES
  LEGACY_OBJECT(ISubTextureList, SubTextures)
};
struct IWaveTexture : ILegacyObject {
  LEGACY_IDS(80)
  LEGACY_OBJECT(INamedPropertyList, Parameters)
  LEGACY_XYZ_COORDINATES
};
#undef LEGACY_XYZ_COORDINATES

// A sub-object of a fixed interface that the owner holds only once one was put (null puts none).
#define LEGACY_SLOT(Interface, Name)                          \
  LEGACY_OBJECT(Interface, Name)                              \
  HRESULT put_##Name(Interface* value) {                      \
    return LegacyProperty::putObject(this, L## #Name, value); \
  }

// The gradient ramp's value objects: the noise type an integer, every other value a float.
struct IRampNoiseType : ILegacyObject {
  LEGACY_IDS(81)
  LEGACY_INT(Value)
};
#define LEGACY_RAMP_VALUE(Interface, n) \
  struct Interface : ILegacyObject {    \
    LEGACY_IDS(n)                       \
    LEGACY_FLOAT(Value)                 \
  };
LEGACY_RAMP_VALUE(IRampNoiseAmount, 82)
LEGACY_RAMP_VALUE(IRampNoiseSize, 83)
LEGACY_RAMP_VALUE(IRampNoisePhase, 84)
LEGACY_RAMP_VALUE(IRampNoiseLevels, 85)
LEGACY_RAMP_VALUE(IRampNoiseThresholdLow, 86)
LEGACY_RAMP_VALUE(IRampNoiseThresholdHigh, 87)
LEGACY_RAMP_VALUE(IRampNoiseThresholdSmooth, 88)
LEGACY_RAMP_VALUE(INodePosition, 89)
LEGACY_RAMP_VALUE(INodeSecondValue, 90)
LEGACY_RAMP_VALUE(INodeInterpType, 91)
#undef LEGACY_RAMP_VALUE

// The ramp's noise: each value absent until put.
struct IRampNoise : ILegacyObject {
  LEGACY_IDS(92)
  LEGACY_SLOT(IRampNoiseType, NoiseType)
  LEGACY_SLOT(IRampNoiseAmount, Amount)
  LEGACY_SLOT(IRampNoiseSize, Size)
  LEGACY_SLOT(IRampNoisePhase, Phase)
  LEGACY_SLOT(IRampNoiseLevels, Levels)
  LEGACY_SLOT(IRampNoiseThresholdLow, ThresholdLow)
  LEGACY_SLOT(IRampNoiseThresholdHigh, ThresholdHigh)
  LEGACY_SLOT(IRampNoiseThresholdSmooth, ThresholdSmooth)
};

// One node (flag) of a ramp.
struct IGradientNode : ILegacyObject {
  LEGACY_IDS(93)
  LEGACY_TEXT(Name)
  LEGACY_SLOT(ILegacyColorValue, Color)
  LEGACY_SLOT(INodePosition, Position)
  LEGACY_SLOT(INodeSecondValue, SecondValue)
  LEGACY_SLOT(INodeInterpType, InterpType)
};

// Of IGradientNode items, in ramp order.
struct IGradientNodeList : ILegacyObject {
  LEGACY_IDS(94)
};

struct IGradientNodeSet : ILegacyObject {
  LEGACY_IDS(95)
  LEGACY_OBJECT(IGradientNodeList, Nodes)
};

struct IGradientInterpolation : ILegacyObject {
  LEGACY_IDS(96)
  LEGACY_INT(InterpType)
  LEGACY_OBJECT(IGradientNodeSet, NodeSet)
};

// The gradient part: its type, the ramp colour (absent until put), interpolation and noise.
struct IGradientParameters : ILegacyObject {
  LEGACY_IDS(97)
  LEGACY_INT(Type)
  LEGACY_SLOT(ILegacyColorValue, Color)
  LEGACY_OBJECT(IGradientInterpolation, Interpolation)
  LEGACY_OBJECT(IRampNoise, Noise)
};

// A gradient ramp: UV coordinates in a holder; slot 1 feeds "Map1", slot n + 1 the node numbered n.
struct IGradientRampTexture : ILegacyObject {
  LEGACY_IDS(98)
  LEGACY_OBJECT(IGradientParameters, Gradient)
  LEGACY_OBJECT(ICoordinatesHolder, CoordinatesHolder)
  LEGACY_OBJECT(ISubTextureList, SubTextures)
};
#undef LEGACY_SLOT

// The textures of a content or shader and the channel maps that use them.
struct IMapSet : ILegacyObject {
  LEGACY_IDS(15)
  LEGACY_OBJECT(ITextureTable, Textures)
  LEGACY_OBJECT(IMapList, Maps)
};

// Channel records of the channel kind's shaders.
struct ILegacyColorChannel : ILegacyObject {
  LEGACY_ANY(Color)
};
struct IAmbientChannel : ILegacyColorChannel {
  LEGACY_IDS(16)
};
struct IDiffuseChannel : ILegacyColorChannel {
  LEGACY_IDS(17)
};
struct ISpecularChannel : ILegacyColorChannel {
  LEGACY_IDS(18)
};
struct IDiffuseChannelB : ILegacyColorChannel {
  LEGACY_IDS(61)
};
struct ITranslucentColorChannel : ILegacyColorChannel {
  LEGACY_IDS(62)
};
struct IShininessChannel : ILegacyObject {
  LEGACY_IDS(19)
  LEGACY_INT(Percent)
};
struct IOpacityChannel : ILegacyObject {
  LEGACY_IDS(20)
  LEGACY_INT(Percent)
};
struct ISelfIlluminationAmount : ILegacyObject {
  LEGACY_IDS(21)
  LEGACY_INT(Percent)
};
// Holds an ISelfIlluminationAmount.
struct ISelfIlluminationChannel : ILegacyObject {
  LEGACY_IDS(22)
  LEGACY_ANY(Amount)
};

struct IShaderChannels : ILegacyObject {
  LEGACY_IDS(23)
  LEGACY_OBJECT(ILegacyObjectList, Items)
};

struct IRefraction : ILegacyObject {
  LEGACY_IDS(24)
  LEGACY_OBJECT(ILegacyFloatValue, Index)
};

struct IReflectivity : ILegacyObject {
  LEGACY_IDS(25)
  LEGACY_OBJECT(ILegacyFloatValue, Amount)
};

struct IExtendedParameters : ILegacyObject {
  LEGACY_IDS(26)
  LEGACY_OBJECT(IRefraction, Refraction)
  LEGACY_OBJECT(IReflectivity, Reflectivity)
  LEGACY_FLOAT(Translucence)
};

// Refraction indexes of one shader kind, as float values; the last one counts.
struct IRefractionList : ILegacyObject {
  LEGACY_IDS(63)
  LEGACY_OBJECT(ILegacyObjectList, Items)
};

// The shader kinds of the channel kind; they differ by which channels they carry.
struct ILegacyShader : ILegacyObject {
  LEGACY_OBJECT(IMapSet, MapSet)
  LEGACY_OBJECT(IShaderChannels, Channels)
  LEGACY_OBJECT(IExtendedParameters, ExtendedParameters)
};
struct IShaderWithoutSpecular : ILegacyShader {
  LEGACY_IDS(27)
};
struct IShaderWithSpecular : ILegacyShader {
  LEGACY_IDS(28)
};
struct IShaderKind3 : ILegacyShader {
  LEGACY_IDS(29)
};
struct IShaderKind4 : ILegacyShader {
  LEGACY_IDS(30)
};
// Its second part is a refraction list in place of the extended parameters.
struct IShaderKind5 : ILegacyObject {
  LEGACY_IDS(31)
  LEGACY_OBJECT(IMapSet, MapSet)
  LEGACY_OBJECT(IShaderChannels, Channels)
  HRESULT get_RefractionList(IRefractionList** value) {
    return LegacyProperty::getObject(this, L"ExtendedParameters", value);
  }
};
struct IShaderKind6 : ILegacyShader {
  LEGACY_IDS(32)
};
struct IShaderKind7 : ILegacyShader {
  LEGACY_IDS(33)
};

// The channel kind's content: a name and one shader.
struct IStandardMtl : ILegacyObject {
  LEGACY_IDS(34)
  LEGACY_TEXT(Name)
  LEGACY_ANY(Shader)
};

struct IPhysicalProperties : ILegacyObject {
  LEGACY_IDS(35)
  LEGACY_OBJECT(ILegacyColorValue, DiffuseColor)
  LEGACY_OBJECT(ILegacyFloatValue, RefractionIndex)
  LEGACY_OBJECT(ILegacyFloatValue, Glossiness)
  LEGACY_OBJECT(ILegacyFloatValue, Transparency)
  LEGACY_OBJECT(ILegacyFloatValue, Translucency)
  LEGACY_OBJECT(ILegacyFloatValue, Luminance)
  LEGACY_OBJECT(ILegacyFloatValue, FactorB)
  LEGACY_OBJECT(ILegacyFloatValue, FactorA)
  LEGACY_OBJECT(ILegacyIntValue, TwoSided)
  LEGACY_OBJECT(ILegacyFloatValue, ColorBleedScale)
  LEGACY_OBJECT(ILegacyFloatValue, IndirectBumpScale)
  LEGACY_OBJECT(ILegacyFloatValue, ReflectanceScale)
  LEGACY_OBJECT(ILegacyFloatValue, TransmittanceScale)
  LEGACY_OBJECT(ILegacyIntValue, LuminanceMode)
};

// Repeats some physical properties with their limits.
struct IMaterialTemplate : ILegacyObject {
  LEGACY_IDS(36)
  LEGACY_TEXT(Name)
  LEGACY_OBJECT(IIlluminationModelValue, IlluminationModel)
  LEGACY_OBJECT(ILegacyColorValue, Color)
  LEGACY_OBJECT(ILegacyFloatValue, ColorLow)
  LEGACY_OBJECT(ILegacyFloatValue, ColorHigh)
  LEGACY_OBJECT(ILegacyFloatValue, Glossiness)
  LEGACY_OBJECT(ILegacyFloatValue, GlossinessLow)
  LEGACY_OBJECT(ILegacyFloatValue, GlossinessHigh)
  LEGACY_OBJECT(ILegacyFloatValue, Transparency)
  LEGACY_OBJECT(ILegacyFloatValue, TransparencyLow)
  LEGACY_OBJECT(ILegacyFloatValue, TransparencyHigh)
  LEGACY_OBJECT(ILegacyFloatValue, Translucency)
  LEGACY_OBJECT(ILegacyFloatValue, TranslucencyLow)
  LEGACY_OBJECT(ILegacyFloatValue, TranslucencyHigh)
  LEGACY_OBJECT(ILegacyFloatValue, RefractionIndex)
  LEGACY_OBJECT(ILegacyFloatValue, RefractionIndexLow)
  LEGACY_OBJECT(ILegacyFloatValue, RefractionIndexHigh)
};

// The luminance kind's content.
struct IArchitecturalMaterial : ILegacyObject {
  LEGACY_IDS(37)
  LEGACY_TEXT(Name)
  LEGACY_OBJECT(IPhysicalProperties, PhysicalProperties)
  LEGACY_OBJECT(IMaterialTemplate, Template)
  LEGACY_OBJECT(IMapSet, MapSet)
};

// Content kinds that the exchange does not handle.
struct IContentKindA : ILegacyObject {
  LEGACY_IDS(38)
  LEGACY_TEXT(Name)
};
struct IContentKindB : ILegacyObject {
  LEGACY_IDS(39)
  LEGACY_TEXT(Name)
};
struct IContentKindC : ILegacyObject {
  LEGACY_IDS(40)
  LEGACY_TEXT(Name)
};

// The root: identity, units, description, flags, library asset data and one content.
struct ILegacyMaterial : ILegacyObject {
  static constexpr IID iid{0x7A3E5C00 + 41, 0x4C47, 0x4D54, {0x8A, 0x11, 0x4B, 0x4F, 0x52, 0x42, 0x00, 0x00}};
  static constexpr CLSID clsid{0x9A52267F, 0xC8D7, 0x47E2, {0x9E, 0x69, 0x3E, 0x76, 0x74, 0x15, 0x68, 0x94}};
  LEGACY_TEXT(Id)
  LEGACY_TEXT(Creator)
  LEGACY_OBJECT(ILegacyUnits, Units)
  LEGACY_TEXT(Description)
  LEGACY_SHORT(Item2Value)
  LEGACY_INT(Flag1)
  LEGACY_BOOL(Flag2)
  LEGACY_BOOL(Flag4)
  LEGACY_BOOL(DiffuseMapOn)
  LEGACY_BOOL(OpacityMapOn)
  LEGACY_BOOL(ReflectionMapOn)
  LEGACY_BOOL(BumpMapOn)
  // The asset data exists only once CreateBlob made it.
  HRESULT CreateBlob() { return CreateProperty(L"Blob"); }
  LEGACY_OBJECT(ILegacyMaterialBlob, Blob)
  LEGACY_ANY(Content)
};

struct IXMLDOMNode;

// Turns a root into the legacy material XML and back. ReadXml of text that is not a legacy material
// answers E_FAIL and builds nothing; ErrorText then names the line and the element.
struct ILegacyMaterialSerializer : IDispatch {
  static constexpr IID iid{0x7A3E5C00 + 42, 0x4C47, 0x4D54, {0x8A, 0x11, 0x4B, 0x4F, 0x52, 0x42, 0x00, 0x00}};
  static constexpr CLSID clsid{0x978C551B, 0x5919, 0x42F7, {0x81, 0xAB, 0x69, 0x0D, 0x66, 0xAB, 0x7B, 0x78}};

  virtual HRESULT ReadXml(BSTR xml, VARIANT* root) = 0;
  virtual HRESULT SaveXml(VARIANT root, BSTR* xml) = 0;
  virtual HRESULT get_ErrorText(BSTR* text) = 0;
  // ReadXml of the node's XML (an element "Material", or a document holding one), read where it stands
  // when the node is of the host's DOM, so no text is made to be parsed again. Lines in ErrorText are
  // then those of the node's document.
  virtual HRESULT ReadXmlNode(IXMLDOMNode* node, VARIANT* root) = 0;

 protected:
  ~ILegacyMaterialSerializer() = default;
};
