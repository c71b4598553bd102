// The material editors: the material they edit and its state, the appearance editor's properties
// (each edit written to the asset and committed through the host, as the real widget does), the
// information editor's name and description, and the texture editor on the map an appearance editor
// opened it for. One texture edit is open at a time, as the library shows one texture editor.
#include <cmath>
#include <cwchar>
#include <sstream>
#include <vector>

#include "hostapi/mfc/window_api.h"
#include "hostapi/mtl/material_ui.h"

namespace Torvelin::MaterialUI {

namespace {

using torvelin::platform::assets::Appearance;
using torvelin::platform::assets::AppearanceTexture;

// Returns null before anything is allocated when the parent is not a live window, so callers must
// check the result. The child window fills the parent's client area and is created without
// WS_VISIBLE, so it stays hidden until something shows it.
template <typename Editor, typename... Arguments>
Editor* makeEditor(HWND parent, Arguments... arguments) {
  if (!IsWindow(parent)) {
    return nullptr;
  }
  auto* editor = new Editor(arguments...);
  RECT client{};
  GetClientRect(parent, &client);
  editor->attachWindow(CreateWindowExW(0, L"AfxWnd", L"", WS_CHILD, 0, 0, client.right, client.bottom, parent,
                                       0, nullptr, nullptr));
  return editor;
}

// The list is allocated once and never freed, so an editor destroyed late in program exit can
// still remove itself from it. Order is order of construction, oldest first.
std::vector<MaterialEditor*>& liveEditors() {
  static auto* editors = new std::vector<MaterialEditor*>;
  return *editors;
}

// The map an appearance editor opened the texture editor on.
struct TextureEdit {
  AppearanceEditor* from = nullptr;
  std::wstring attribute;
};

// The single record shared by the appearance and texture editors: EditTexture fills it, the
// texture editor's methods read it, and the destructor of the appearance editor it points to
// empties it. A null from means no map is open.
TextureEdit& textureEdit() {
  static TextureEdit edit;
  return edit;
}

// The number must run to the end of the text: "0.5" passes, while "0.5x", "0.5 " and an empty text
// fail. The finite check turns away "inf", "nan" and overflow such as "1e999". The value is
// overwritten even on failure, so pass a variable that may be lost.
bool readNumber(const std::wstring& text, double& value) {
  wchar_t* end = nullptr;
  value = std::wcstod(text.c_str(), &end);
  return end != text.c_str() && *end == L'\0' && std::isfinite(value);
}

// A number out of range has already been stored in value when this returns false; the caller must
// then discard what it passed in.
bool readFraction(const std::wstring& text, double& value, std::wstring& error, const wchar_t* what) {
  if (readNumber(text, value) && value >= 0 && value <= 1) return true;
  error = std::wstring(what) + L" takes a number from 0 to 1";
  return false;
}

// Stream extraction skips blanks, so "200, 40, 40" reads like "200,40,40". A channel of 200 is
// stored as 200 / 255, about 0.784.
bool readColor(const std::wstring& text, double (&color)[3], std::wstring& error) {
  std::wistringstream in(text);
  int channels[3] = {-1, -1, -1};
  wchar_t comma1 = 0;
  wchar_t comma2 = 0;
  in >> channels[0] >> comma1 >> channels[1] >> comma2 >> channels[2];
  std::wstring rest;
  in >> rest;
  // Anything left after the third number, as the 7 in "200,40,40 7", lands in rest and refuses the
  // text.
  const bool valid = !in.bad() && comma1 == L',' && comma2 == L',' && rest.empty();
  for (int channel : channels) {
    if (!valid || channel < 0 || channel > 255) {
      error = L"Color takes red, green and blue from 0 to 255, as in 200,40,40";
      return false;
    }
  }
  // The colour is written only after all three channels have passed, so a refused text leaves it
  // as it was.
  for (int i = 0; i < 3; ++i) color[i] = channels[i] / 255.0;
  return true;
}

// Undoes the division by 255. Rounding matters: a stored 200 / 255 may multiply back to slightly
// under 200, and truncation would then show 199. The channel has to lie between 0 and 1 to fit a
// byte.
unsigned char byteOf(double channel) {
  return static_cast<unsigned char>(std::lround(channel * 255));
}

// Default stream formatting keeps six significant digits, so 0.1234567 shows as 0.123457 while the
// asset holds the full value.
std::wstring numberText(double value) {
  std::wostringstream out;
  out << value;
  return out.str();
}

// The result points into the look passed in and lives only as long as it does. Null means the
// property is not a map, which callers also use as a test of the name; the match is
// case-sensitive.
AppearanceTexture* textureOf(Appearance& look, const std::wstring& attribute) {
  if (attribute == L"Image") return &look.diffuseTexture;
  if (attribute == L"Bump Image") return &look.bumpTexture;
  return nullptr;
}

// The library's preview while a colour is picked: nothing is shown here.
void previewColor(unsigned char, unsigned char, unsigned char) {}

}  // namespace

MaterialEditor::MaterialEditor() {
  liveEditors().push_back(this);
}

MaterialEditor::~MaterialEditor() {
  std::erase(liveEditors(), this);
}

// Hands out a copy, so the vector a caller walks does not shift when editors come or go. The
// pointers are not owned and dangle once their editor is destroyed.
std::vector<MaterialEditor*> liveMaterialEditors() {
  return liveEditors();
}

void MaterialEditor::SetHost(MaterialEditorHost* host) {
  host_ = host;
}

// Only remembers the asset pointer and its state; nothing is written to the asset or reported to
// the host. State 2 makes SetProperty, TypeName and TypeDescription refuse.
void MaterialEditor::SetMaterial(const MaterialInfo& material, int state, bool futureData) {
  asset_ = material.asset;
  state_ = state;
  futureData_ = futureData;
}

IAssetInstance* MaterialEditor::GetMaterial() const {
  return asset_;
}

// Drops the asset only; the state and the future-data flag keep their last values until the next
// SetMaterial.
void MaterialEditor::ClearMaterial() {
  asset_ = nullptr;
}

void MaterialEditor::EnableNameEditing(bool enable) {
  nameEditable_ = enable;
}

bool MaterialEditor::LoadState(const std::wstring& state) {
  stateText_ = state;
  return true;
}

std::wstring MaterialEditor::SaveState() const {
  return stateText_;
}

// The second render type comes first here but last in SetRenderType, so take care with the
// argument order. Quality starts at 1.
AppearanceEditor* AppearanceEditor::Create(HWND parent, int secondRenderType, int renderType) {
  AppearanceEditor* editor = makeEditor<AppearanceEditor>(parent);
  if (editor != nullptr) editor->SetRenderType(renderType, 1, secondRenderType);
  return editor;
}

// Without this the texture editor would go on using a destroyed editor through the shared record.
// An edit opened by another appearance editor is left alone.
AppearanceEditor::~AppearanceEditor() {
  if (textureEdit().from == this) textureEdit() = {};
}

void AppearanceEditor::GetRenderType(int& renderType, int& quality, int& secondRenderType) const {
  renderType = renderType_;
  quality = quality_;
  secondRenderType = secondRenderType_;
}

void AppearanceEditor::SetRenderType(int renderType, int quality, int secondRenderType) {
  renderType_ = renderType;
  quality_ = quality;
  secondRenderType_ = secondRenderType;
}

// Reads what SaveState writes, in the order render type, quality, second render type. All three
// must be read before any is applied, so "render=3,1" returns false and changes nothing.
bool AppearanceEditor::LoadState(const std::wstring& state) {
  int types[3] = {0, 0, 0};
  if (std::swscanf(state.c_str(), L"render=%d,%d,%d", &types[0], &types[1], &types[2]) != 3) return false;
  SetRenderType(types[0], types[1], types[2]);
  return true;
}

std::wstring AppearanceEditor::SaveState() const {
  return L"render=" + std::to_wstring(renderType_) + L"," + std::to_wstring(quality_) + L"," +
         std::to_wstring(secondRenderType_);
}

const std::vector<std::wstring>& AppearanceEditor::PropertyNames() {
  static const std::vector<std::wstring> names{L"Color",      L"Image",       L"Opacity",
                                               L"Bump Image", L"Bump Amount", L"Reflectance"};
  return names;
}

// An empty result can mean no material, an unknown property or a map without a file.
std::wstring AppearanceEditor::GetProperty(const std::wstring& property) const {
  if (asset_ == nullptr) return {};
  const Appearance& look = asset_->appearance();
  if (property == L"Color") {
    return std::to_wstring(byteOf(look.diffuse[0])) + L"," + std::to_wstring(byteOf(look.diffuse[1])) + L"," +
           std::to_wstring(byteOf(look.diffuse[2]));
  }
  if (property == L"Image") return look.diffuseTexture.fileName;
  if (property == L"Bump Image") return look.bumpTexture.fileName;
  if (property == L"Opacity") return numberText(look.opacity);
  if (property == L"Bump Amount") return numberText(look.bumpAmount);
  if (property == L"Reflectance") return numberText(look.reflectance);
  return {};
}

bool AppearanceEditor::SetProperty(const std::wstring& property, const std::wstring& value,
                                   std::wstring& error) {
  if (asset_ == nullptr || state_ == 2) {
    error = L"There is no material to edit";
    return false;
  }
  // Edits go to a copy and reach the asset only through commit. With Opacity "1.5" the copy holds
  // 1.5, but read is false, so commit is skipped and the asset keeps its old opacity.
  Appearance look = asset_->appearance();
  bool read = false;
  if (property == L"Color") {
    read = readColor(value, look.diffuse, error);
  } else if (AppearanceTexture* texture = textureOf(look, property)) {
    texture->fileName = value;
    read = true;
  } else if (property == L"Opacity") {
    read = readFraction(value, look.opacity, error, L"Opacity");
  } else if (property == L"Reflectance") {
    read = readFraction(value, look.reflectance, error, L"Reflectance");
  } else if (property == L"Bump Amount") {
    read = readNumber(value, look.bumpAmount);
    if (!read) error = L"Bump Amount takes a number";
  } else {
    error = L"The appearance has no property \"" + property + L"\"";
  }
  return read && commit(look);
}

// The asset is written before the host is told, so the host finds the new appearance on it. Having
// no host still counts as success.
bool AppearanceEditor::commit(const Appearance& changed) {
  if (asset_ == nullptr) return false;
  asset_->setAppearance(changed);
  if (host_ != nullptr) host_->CommitAsset(asset_);
  return true;
}

bool AppearanceEditor::PickColor() {
  if (asset_ == nullptr || host_ == nullptr) return false;
  Appearance look = asset_->appearance();
  unsigned char red = byteOf(look.diffuse[0]);
  unsigned char green = byteOf(look.diffuse[1]);
  unsigned char blue = byteOf(look.diffuse[2]);
  // The current colour is the picker's starting point, and a false answer leaves the asset
  // untouched. An accepted colour is stored in steps of 1/255: a channel of 0.5 goes in as 128 and
  // comes back as about 0.502, even if the user changed nothing.
  if (!host_->PickColor(red, green, blue, &previewColor)) return false;
  look.diffuse[0] = red / 255.0;
  look.diffuse[1] = green / 255.0;
  look.diffuse[2] = blue / 255.0;
  return commit(look);
}

bool AppearanceEditor::BrowseForImage() {
  if (asset_ == nullptr || host_ == nullptr) return false;
  std::wstring path;
  const std::vector<std::wstring> filters{L"Image files",
                                          L"*.png;*.jpg;*.jpeg;*.bmp;*.tga;*.tif;*.tiff;*.pcx"};
  if (!host_->BrowseForFile(L"Select Image File", filters, 1, 0, path) || path.empty()) return false;
  // Copied after the dialog has closed, so changes made to the asset while it was open are not
  // overwritten. Only the Image map is set here.
  Appearance look = asset_->appearance();
  look.diffuseTexture.fileName = path;
  return commit(look);
}

bool AppearanceEditor::EditTexture(const std::wstring& property) {
  // A blank appearance that serves only to test, through textureOf, whether the property names a
  // map.
  Appearance look;
  if (asset_ == nullptr || host_ == nullptr || textureOf(look, property) == nullptr) return false;
  editedTexture_ = property;
  // Recorded before the host shows the texture editor, so that editor finds its map from the
  // start. It replaces any edit already open.
  textureEdit() = {this, property};
  host_->ShowTextureEditor(true);
  return true;
}

MaterialInfo AppearanceEditor::Duplicate() {
  return asset_ != nullptr && host_ != nullptr ? host_->DuplicateMaterial(asset_) : MaterialInfo{};
}

InformationEditor* InformationEditor::Create(HWND parent) {
  return makeEditor<InformationEditor>(parent);
}

// Writes directly to the asset instead of through commit. The name-editing switch applies to names
// only, not to descriptions.
bool InformationEditor::TypeName(const std::wstring& name) {
  if (asset_ == nullptr || !nameEditable_ || state_ == 2) return false;
  asset_->setName(name);
  return true;
}

bool InformationEditor::TypeDescription(const std::wstring& description) {
  if (asset_ == nullptr || state_ == 2) return false;
  asset_->setDescription(description);
  return true;
}

TextureEditor* TextureEditor::Create(HWND parent) {
  return makeEditor<TextureEditor>(parent);
}

std::wstring TextureEditor::GetCurrentTextureAttribute() const {
  return textureEdit().from != nullptr ? textureEdit().attribute : std::wstring();
}

// Works on the material of the appearance editor that opened the map, not on one of its own, and
// asks for it at each call. If that editor's material has been cleared, the edit is refused though
// the record remains.
bool TextureEditor::SetMapFile(const std::wstring& file, std::wstring& error) {
  AppearanceEditor* from = textureEdit().from;
  if (from == nullptr || from->GetMaterial() == nullptr) {
    error = L"No map is being edited";
    return false;
  }
  if (file.empty()) {
    error = L"A map needs a file";
    return false;
  }
  Appearance look = from->GetMaterial()->appearance();
  // The pointer is not tested because EditTexture records an attribute only after textureOf has
  // accepted it; keep that check if either changes.
  textureOf(look, textureEdit().attribute)->fileName = file;
  // Committing through the opening editor means its host hears of the change.
  return from->commit(look);
}

bool TextureEditor::SetScale(double width, double height, std::wstring& error) {
  AppearanceEditor* from = textureEdit().from;
  if (from == nullptr || from->GetMaterial() == nullptr) {
    error = L"No map is being edited";
    return false;
  }
  // Written as negated comparisons so that NaN, which compares false with everything, is refused
  // together with zero and negative sizes.
  if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
    error = L"A map's scale takes a width and a height above 0";
    return false;
  }
  Appearance look = from->GetMaterial()->appearance();
  AppearanceTexture* texture = textureOf(look, textureEdit().attribute);
  texture->realWidth = width;
  texture->realHeight = height;
  return from->commit(look);
}

}  // namespace Torvelin::MaterialUI
