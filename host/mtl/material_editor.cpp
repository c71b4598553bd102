// The material editors' common model: the material they edit, whether it may be edited, its name
// and the preview's render type, and their state text. Their panes come with the editors' palette.
#include "hostapi/mfc/window_api.h"
#include "hostapi/mtl/material_ui.h"

namespace Torvelin::MaterialUI {

namespace {

template <typename Editor>
Editor* makeEditor(HWND parent) {
  if (!IsWindow(parent)) {
    return nullptr;
  }
  auto* editor = new Editor;
  RECT client{};
  GetClientRect(parent, &client);
  editor->attachWindow(CreateWindowExW(0, L"AfxWnd", L"", WS_CHILD, 0, 0, client.right, client.bottom, parent,
                                       0, nullptr, nullptr));
  return editor;
}

}  // namespace

void MaterialEditor::SetHost(MaterialEditorHost* host) {
  host_ = host;
}

void MaterialEditor::SetMaterial(IAssetInstance* asset, bool editable, bool converted) {
  asset_ = asset;
  editable_ = editable;
  converted_ = converted;
}

IAssetInstance* MaterialEditor::GetMaterial() const {
  return asset_;
}

void MaterialEditor::ClearMaterial() {
  asset_ = nullptr;
}

void MaterialEditor::SetNameEditable(bool editable) {
  nameEditable_ = editable;
}

void MaterialEditor::SetRenderType(int renderType) {
  renderType_ = renderType;
}

bool MaterialEditor::LoadState(const std::wstring& state) {
  state_ = state;
  return true;
}

std::wstring MaterialEditor::SaveState() const {
  return state_;
}

AppearanceEditor* AppearanceEditor::Create(HWND parent) {
  return makeEditor<AppearanceEditor>(parent);
}

InformationEditor* InformationEditor::Create(HWND parent) {
  return makeEditor<InformationEditor>(parent);
}

TextureEditor* TextureEditor::Create(HWND parent) {
  return makeEditor<TextureEditor>(parent);
}

void TextureEditor::ShowDoneButton(bool) {}

void TextureEditor::ShowHelpButton(bool) {}

void TextureEditor::ResizePreview(int) {}

int TextureEditor::GetCurrentTextureAttribute() const {
  return 0;
}

}  // namespace Torvelin::MaterialUI
