#pragma once
// The material tool property dialog in its least form: the tool's material, imported into a side
// database, in an appearance editor with its own texture editor; its swatch renewed on every commit.
// While it is open the material dictionary's palette reactor is off.
#include <memory>

#include "hostapi/db/object_id.h"
#include "hostapi/mtl/material_ui.h"
#include "hostapi/ui/ny_ui_dialog.h"
#include "materials/material_static.h"

class CMaterialAppearanceEditorHost;
class CMaterialTextureEditorPalette;
class CMaterialTextureEditorPaletteSet;
class NyDbDatabase;
class NyTcCatalogItem;

inline constexpr UINT kToolPropertyDialogId = 1179;
inline constexpr UINT kToolSwatchPictureId = 1181;
inline constexpr UINT kToolEditorPaneId = 1182;

class CTMToolPropertyDlg : public CNyUiDialog {
 public:
  CTMToolPropertyDlg(NyTcCatalogItem* tool, CWnd* parent);
  ~CTMToolPropertyDlg() override;

  NyTcCatalogItem* tool() const { return tool_; }
  NyDbDatabase* sideDatabase() const { return side_.get(); }
  const NyDbObjectId& materialId() const { return materialId_; }
  Torvelin::MaterialUI::AppearanceEditor* appearanceEditor() const { return editor_; }
  CMaterialAppearanceEditorHost* host() const { return host_.get(); }
  CMaterialStatic& swatchPicture() { return swatch_; }
  CMaterialTextureEditorPaletteSet* textureEditorPaletteSet() const { return textureEditorSet_; }
  CMaterialTextureEditorPalette* textureEditorPalette() const { return textureEditorPalette_; }
  void setTextureEditor(CMaterialTextureEditorPaletteSet* set, CMaterialTextureEditorPalette* palette) {
    textureEditorSet_ = set;
    textureEditorPalette_ = palette;
  }

 protected:
  BOOL OnInitDialog() override;

 private:
  NyTcCatalogItem* tool_;
  std::unique_ptr<CMaterialAppearanceEditorHost> host_;
  Torvelin::MaterialUI::AppearanceEditor* editor_ = nullptr;
  std::unique_ptr<NyDbDatabase> side_;
  NyDbObjectId materialId_;
  CMaterialStatic swatch_;
  CMaterialTextureEditorPaletteSet* textureEditorSet_ = nullptr;
  CMaterialTextureEditorPalette* textureEditorPalette_ = nullptr;
  bool reactorWasEnabled_ = false;
};

// The tool dialog's texture editor: the material editor's own one closed first, then made (once),
// placed beside the dialog and shown or hidden.
void showTextureEditorForToolDialog(CTMToolPropertyDlg* dialog, bool show);
// The tool's swatches rendered anew from the dialog's material (with `force`, or when the tool has
// none and its pictures are not the user's), the 64-pixel one shown; 1 when one is shown.
int updateToolSwatchImage(CTMToolPropertyDlg* dialog, bool force);
