/*
 * Implements the library's editor host interface twice, so that the same editor widgets can run in
 * two different windows. Each class holds a pointer to the window it serves and turns requests
 * into calls on that window or on the material services. Notifications with empty bodies need no
 * work here, and the capability questions have fixed answers. The two free functions at the end
 * are shared by both classes.
 */
#pragma once
// What the material editors ask of their host: the material editor palette's (CMaterialEditorHost)
// and the material tool property dialog's appearance editor's (CMaterialAppearanceEditorHost), which
// edits a material of a side database and offers no duplicates, no browser and no drawing assets.
#include <string>
#include <vector>

#include "hostapi/mtl/material_ui.h"

// The hosts only store pointers to these, so forward declarations are enough and the palette and
// dialog headers stay out of this one.
class CMaterialEditorPalette;
class CTMToolPropertyDlg;
class CRyUiPaletteSet;

using torvelin::platform::assets::BrowserItem;
using torvelin::platform::assets::IAssetInstance;

// Request kinds of ClearConvertedFlag: 1 clears the mark, 2 only answers yes.
inline constexpr int kClearConvertedMark = 1;
// Both hosts answer false for any kind other than these two, and for a null asset whatever the
// kind.
inline constexpr int kKeepConvertedMark = 2;

// Created by the palette's constructor and deleted by its destructor after the editor widgets,
// which were given this object through SetHost and must not outlive it.
class CMaterialEditorHost : public Torvelin::MaterialUI::MaterialEditorHost {
 public:
  using MaterialInfo = Torvelin::MaterialUI::MaterialInfo;
  explicit CMaterialEditorHost(CMaterialEditorPalette* palette) : palette_(palette) {}

  // The path keeps its value when the dialog gives back no name.
  bool BrowseForFile(const std::wstring& caption, const std::vector<std::wstring>& filters, int filterCount,
                     int defaultFilter, std::wstring& path) override;
  // The channels go in as the starting colour and are changed only on a true answer. The preview
  // may be null.
  bool PickColor(unsigned char& red, unsigned char& green, unsigned char& blue,
                 void (*preview)(unsigned char, unsigned char, unsigned char)) override;
  void ShowMaterialBrowser(bool show) override;
  void ShowTextureEditor(bool show) override;
  // Takes a client width; the frame's border is added on top of it.
  void SetTextureEditorWidth(int width) override;
  void OnTextureEditorClosed() override {}
  bool IsMaterialBrowserVisible() override;
  bool ShowTextureEditorHelp() override;
  void ShowHelp() override;
  void CommitAsset(IAssetInstance* asset) override;
  void CommitAssetAndRefresh(IAssetInstance* asset) override;
  void OnEditStarted() override {}
  void OnEditEnded() override {}
  void OnPreviewRendered() override {}
  void OnNameChanged() override {}
  void OnDescriptionChanged() override {}
  void OnPropertyChanged() override {}
  // An info with a null asset means that no duplicate was made; the same holds for
  // DuplicateEditedMaterial.
  MaterialInfo DuplicateMaterial(IAssetInstance* asset) override;
  MaterialInfo DuplicateEditedMaterial(IAssetInstance* asset) override;
  bool RenameMaterial(IAssetInstance* asset, const std::wstring& newName) override;
  bool IsReadOnly() override { return false; }
  void OnThemeChanged() override {}
  bool ClearConvertedFlag(IAssetInstance* asset, int requestKind) override;
  // The edit argument has no effect: the material is added to the drawing in the same way for
  // either value.
  IAssetInstance* AddToDrawing(const BrowserItem* item, bool edit) override;
  void OnTextureChanged() override {}
  // A fixed answer, like the two below. It does not switch anything off: the matching requests
  // above still do their work when called.
  bool CanDuplicate() override { return false; }
  bool CanShowBrowser() override { return false; }
  bool CanAddToDrawing() override { return false; }
  // Besides finding or making the asset, this moves the palette's observer to it when it is not
  // null.
  IAssetInstance* GetDrawingAsset(const MaterialInfo& material) override;
  bool IsInSideDatabase() override { return false; }

 private:
  // Not owned. The palette owns this host, so the pointer stays good for the host's lifetime.
  CMaterialEditorPalette* palette_;
};

// Requests that have no meaning for the tool dialog answer null, false or an empty info instead of
// failing, so a caller must check the result. Those that do work go through dialog_ or the
// functions shared with the palette's host.
class CMaterialAppearanceEditorHost : public Torvelin::MaterialUI::MaterialEditorHost {
 public:
  using MaterialInfo = Torvelin::MaterialUI::MaterialInfo;
  explicit CMaterialAppearanceEditorHost(CTMToolPropertyDlg* dialog) : dialog_(dialog) {}
  ~CMaterialAppearanceEditorHost() override { dialog_ = nullptr; }

  bool BrowseForFile(const std::wstring& caption, const std::vector<std::wstring>& filters, int filterCount,
                     int defaultFilter, std::wstring& path) override;
  // The preview is accepted to fit the interface but not passed on, so the dialog runs without
  // live updates.
  bool PickColor(unsigned char& red, unsigned char& green, unsigned char& blue,
                 void (*preview)(unsigned char, unsigned char, unsigned char)) override;
  void ShowMaterialBrowser(bool) override {}
  void ShowTextureEditor(bool show) override;
  void SetTextureEditorWidth(int width) override;
  void OnTextureEditorClosed() override {}
  bool IsMaterialBrowserVisible() override { return false; }
  bool ShowTextureEditorHelp() override;
  void ShowHelp() override {}
  // Also renews the tool's picture, which the palette's host has no need of.
  void CommitAsset(IAssetInstance* asset) override;
  void CommitAssetAndRefresh(IAssetInstance* asset) override;
  void OnEditStarted() override {}
  void OnEditEnded() override {}
  void OnPreviewRendered() override {}
  void OnNameChanged() override {}
  void OnDescriptionChanged() override {}
  void OnPropertyChanged() override {}
  MaterialInfo DuplicateMaterial(IAssetInstance*) override { return EmptyMaterialInfo(); }
  MaterialInfo DuplicateEditedMaterial(IAssetInstance*) override { return EmptyMaterialInfo(); }
  bool RenameMaterial(IAssetInstance*, const std::wstring&) override { return false; }
  bool IsReadOnly() override { return false; }
  void OnThemeChanged() override {}
  bool ClearConvertedFlag(IAssetInstance* asset, int requestKind) override;
  IAssetInstance* AddToDrawing(const BrowserItem*, bool) override { return nullptr; }
  void OnTextureChanged() override {}
  bool CanDuplicate() override { return false; }
  bool CanShowBrowser() override { return false; }
  bool CanAddToDrawing() override { return false; }
  IAssetInstance* GetDrawingAsset(const MaterialInfo&) override { return nullptr; }
  bool IsInSideDatabase() override { return false; }

  static MaterialInfo EmptyMaterialInfo() { return {}; }

 private:
  // Not owned. A null pointer turns the texture editor requests into no action and lets a commit
  // go through without renewing the picture.
  CTMToolPropertyDlg* dialog_;
};

// The host's colour dialog on a colour: the chosen one's red, green and blue, with a live preview
// when the library gives one; false when cancelled (the values left alone).
bool pickEditorColor(unsigned char& red, unsigned char& green, unsigned char& blue,
                     void (*preview)(unsigned char, unsigned char, unsigned char));
// Fits a floating palette set's frame to a client `width`; the last window call's answer.
BOOL fitPaletteFrameToWidth(CRyUiPaletteSet* set, int width);
