#pragma once
// A palette set: the dockable frame of the host's palette framework that holds palettes, shows one
// of them, docks on the frame's sides or floats, offers its context menu, and keeps its state as
// XML in the user profile folder (restored by RestoreControlBar, saved when it is hidden or
// destroyed and when the host unloads the module).
#include <memory>
#include <string>
#include <vector>

#include "hostapi/com/guid.h"
#include "hostapi/com/unknown.h"
#include "hostapi/korb_api.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/mfc/menu.h"
#include "hostapi/ui/palette.h"
#include "hostapi/ui/palette_theme.h"

// Palette-set styles (creation flags).
inline constexpr DWORD PSS_AUTO_ROLLUP = 0x0002;      // the menu offers auto-hide
inline constexpr DWORD PSS_PROPERTIES_MENU = 0x0004;  // the menu offers the set's transparency
inline constexpr DWORD PSS_CLOSE_BUTTON = 0x0008;     // the set can be closed by the user
inline constexpr DWORD PSS_EDIT_NAME = 0x0010;        // the menu offers renaming the set
inline constexpr DWORD PSS_SNAP = 0x0020;             // a floating set snaps to the frame's edges

// Ids of the framework's own items of the set's context menu.
inline constexpr UINT ID_PALETTESET_MOVE = 0xE900;
inline constexpr UINT ID_PALETTESET_SIZE = 0xE901;
inline constexpr UINT ID_PALETTESET_CLOSE = 0xE902;
inline constexpr UINT ID_PALETTESET_ALLOW_DOCKING = 0xE903;
inline constexpr UINT ID_PALETTESET_ANCHOR_LEFT = 0xE904;
inline constexpr UINT ID_PALETTESET_ANCHOR_RIGHT = 0xE905;
inline constexpr UINT ID_PALETTESET_AUTO_HIDE = 0xE906;
inline constexpr UINT ID_PALETTESET_RENAME = 0xE907;
inline constexpr UINT ID_PALETTESET_TRANSPARENCY = 0xE908;

class KORB_API CRyUiPaletteSet : public CControlBar {
  DECLARE_DYNAMIC(CRyUiPaletteSet)

 public:
  CRyUiPaletteSet() = default;
  // `toolId`: the palette tool the host registers for the set; it also names the set's state file.
  explicit CRyUiPaletteSet(const GUID& toolId) : toolId_(toolId), hasToolId_(true) {}
  ~CRyUiPaletteSet() override;

  // A top-level window owned by `parent` (the host's frame) with the title `name`.
  virtual BOOL Create(LPCTSTR name, DWORD style, const RECT& rect, CWnd* parent, DWORD paletteSetStyle = 0);
  // Saves the set's state before the window goes.
  BOOL DestroyWindow() override;

  DWORD GetPaletteSetStyle() const { return paletteSetStyle_; }
  bool HasToolId() const { return hasToolId_; }
  const GUID& GetToolId() const { return toolId_; }
  void SetToolId(const GUID& toolId) {
    toolId_ = toolId;
    hasToolId_ = true;
  }
  std::wstring GetName() const;

  // Palettes: the set does not own them (each palette window goes with the set's window).
  // AddPalette answers the palette's index, -1 for a palette without a window or added already;
  // the first palette added becomes the active one.
  int AddPalette(CRyUiPalette* palette);
  BOOL RemovePalette(CRyUiPalette* palette);
  int GetPaletteCount() const { return static_cast<int>(palettes_.size()); }
  CRyUiPalette* GetPalette(int index) const;
  CRyUiPalette* GetActivePalette() const { return active_; }
  BOOL SetActivePalette(CRyUiPalette* palette);

  CRyUiPaletteTheme* GetTheme() const { return theme_.get(); }

  // Places the set: at `rect` (screen pixels), docked on the side of `dockBarId` or floating for
  // any other id (-1 included), the size kept within the set's minimum and maximum; then, when the
  // profile holds the set's saved state, hands it to Load, which puts the set where it was left.
  virtual void RestoreControlBar(UINT dockBarId, const RECT* rect);

  // The set's own state: its docking side, floating place and size, as attributes of the node (an
  // IXMLDOMElement). Derived sets add their palettes' state around these.
  virtual BOOL Load(IUnknown* node);
  virtual BOOL Save(IUnknown* node);

  // The user asked to close the set (its close button, the menu's Close, a close message); the base
  // hides it through the frame. Only for a set made with PSS_CLOSE_BUTTON.
  virtual void OnClosing();
  // The framework built the set's context menu with its own items; a set adds or removes items
  // here. FALSE keeps the menu from opening.
  virtual BOOL AddContextMenuItems(CMenu* menu, int hitFlag);
  // The sizes the user may give the set (device-independent pixels times the DPI); FALSE: no bound.
  virtual BOOL GetMinimumSize(CSize& size);
  virtual BOOL GetMaximumSize(CSize& size);
  // The host's colour theme changed; the base brings the set's theme in line and redraws.
  virtual void OnThemeChanged();

  // What the user does at the set, as the framework handles it: the context menu at a point
  // (tracked, its choice carried out), the close request, and a new size from dragging an edge.
  void OpenContextMenu(CPoint point);
  void RequestClose();
  void ResizeTo(int width, int height);
  // The focus goes back to the drawing when the active palette allows it; answers whether it went.
  bool ReturnFocusToDrawing();
  // Where the set is, as the screen shows it: "docked right, 300 x 600", "floating at 10,20, ...".
  std::wstring placeText() const;

  // Auto-hide: the set rolls up to its title bar (floating) or to a tab at its side (anchored:
  // docked with auto-hide) while the pointer is away. Turning it on rolls the set up, since the
  // pointer is on the menu, not the set; turning it off rolls it out.
  BOOL GetAutoRollup() const { return autoHide_; }
  void SetAutoRollup(BOOL autoHide);
  BOOL IsAnchored() const { return autoHide_ && !IsFloating(); }
  BOOL RolledUp() const { return rolledUp_; }
  // Only an auto-hide set rolls up.
  void RollUp();
  void RollOut();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  void carryOutFrameworkCommand(UINT id);
  RECT boundedRect(const RECT& rect);

  GUID toolId_{};
  bool hasToolId_ = false;
  DWORD paletteSetStyle_ = 0;
  std::vector<CRyUiPalette*> palettes_;
  CRyUiPalette* active_ = nullptr;
  std::unique_ptr<CRyUiPaletteTheme> theme_ = std::make_unique<CRyUiPaletteTheme>();
  bool autoHide_ = false;
  bool rolledUp_ = false;
  bool saving_ = false;
};
