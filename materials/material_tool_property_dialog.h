#pragma once
// The material tool property dialog: a tool's name, description and swatch, and its material,
// imported from the tool's XML into a side database, in an appearance editor with its own texture
// editor. OK writes the edited material back into the tool's XML. While it is open the material
// dictionary's palette reactor is off.
#include <memory>
#include <string>

#include "hostapi/db/object_id.h"
#include "hostapi/mfc/gdi.h"
#include "hostapi/mtl/material_ui.h"
#include "hostapi/ui/ny_ui_dialog.h"
#include "materials/material_static.h"

class CMaterialAppearanceEditorHost;
class CMaterialTextureEditorPalette;
class CMaterialTextureEditorPaletteSet;
class NyDbDatabase;
class NyTcCatalogItem;
struct IXMLDOMNode;

inline constexpr UINT kToolPropertyDialogId = 1179;
inline constexpr UINT kToolEditorAreaId = 1001;
inline constexpr UINT kToolHiddenLabelId = 1418;
inline constexpr UINT kToolSwatchPictureId = 1435;
inline constexpr UINT kToolNameId = 1436;
inline constexpr UINT kToolDescriptionId = 1438;
// The swatch menu's commands.
inline constexpr UINT kSetToolImageCommand = 101;
inline constexpr UINT kDeleteToolImageCommand = 102;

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
  const CString& openingName() const { return openingName_; }
  CMaterialTextureEditorPaletteSet* textureEditorPaletteSet() const { return textureEditorSet_; }
  CMaterialTextureEditorPalette* textureEditorPalette() const { return textureEditorPalette_; }
  void setTextureEditor(CMaterialTextureEditorPaletteSet* set, CMaterialTextureEditorPalette* palette) {
    textureEditorSet_ = set;
    textureEditorPalette_ = palette;
  }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnDestroy();
  afx_msg void OnContextMenu(CWnd* window, CPoint point);
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg void onSetToolImage();
  afx_msg void onDeleteToolImage();
  DECLARE_MESSAGE_MAP()

 private:
  // The tool's material into the side database; false (no material) when it cannot be imported.
  bool importMaterial(IXMLDOMNode* toolData);
  void applyTheme();
  void createAppearanceEditor();
  void layoutAppearanceEditor();
  void onToolImageContextMenu(CPoint point);
  // The edited material written back into the tool's XML; false (a message shown, the tool as it
  // was) when it cannot be.
  bool writeMaterialIntoTool(IXMLDOMNode* toolData);

  NyTcCatalogItem* tool_;
  Torvelin::MaterialUI::AppearanceEditor* editor_ = nullptr;
  std::unique_ptr<CMaterialAppearanceEditorHost> host_;
  CMaterialStatic swatch_;
  std::unique_ptr<NyDbDatabase> side_;
  NyDbObjectId materialId_;
  CString openingName_;
  CString name_;
  CString description_;
  CBrush backgroundBrush_;
  COLORREF textColor_ = 0;
  COLORREF backgroundColor_ = 0;
  std::unique_ptr<CFont> font_;
  bool reactorWasEnabled_ = false;
  CMaterialTextureEditorPaletteSet* textureEditorSet_ = nullptr;
  CMaterialTextureEditorPalette* textureEditorPalette_ = nullptr;
};

// The tool dialog's texture editor: the material editor's own one closed first, then made (once),
// placed beside the dialog and shown or hidden.
void showTextureEditorForToolDialog(CTMToolPropertyDlg* dialog, bool show);
// The tool's swatches rendered anew from the dialog's material (with `force`, or when the tool has
// none and its pictures are not the user's), the 64-pixel one shown; 1 when one is shown.
int updateToolSwatchImage(CTMToolPropertyDlg* dialog, bool force);

// A tool's name as it may stand in XML text: "&" first, then both quotes and both angle brackets, as
// entities (an entity already in the name is escaped again).
std::wstring escapeToolNameForXml(const std::wstring& name);
// Every "CMatToolPropertyDlg_10000" of the text replaced by the escaped opening name.
std::wstring replaceOpeningNamePlaceholder(std::wstring text, const std::wstring& openingName);
