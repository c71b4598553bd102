/*
 * Builds an indented text picture of a palette set by walking the window tree of its active
 * palette. A window recognized as an inspector, pane, caption or rich text is printed by its own
 * rule and ends the descent there; any other window adds no line and passes its children on at the
 * same indent.
 */
#include "host/ui/palette_report.h"

#include <sstream>

#include "host/mfc/window.h"
#include "host/testkit/ui_driver.h"
#include "host/ui/property_inspector_control.h"
#include "hostapi/mfc/rich_edit.h"
#include "hostapi/ui/group_controls.h"
#include "hostapi/ui/palette_set.h"

namespace Korb {
namespace {

void describeText(const std::wstring& text, const std::wstring& indent, std::wstring& out) {
  std::wistringstream lines(text);
  std::wstring line;
  while (std::getline(lines, line)) out += indent + line + L"\n";
}

void describeWindow(HWND window, const std::wstring& indent, std::wstring& out) {
  if (!isLiveWindow(window) || (window->style & WS_VISIBLE) == 0) return;
  // Runs at most once. The handle comparison makes sure that the inspector found belongs to this
  // very window.
  for (InspectorView* inspector = InspectorView::inWindow(window);
       inspector != nullptr && inspector->window() == window;) {
    for (const std::wstring& line : describeInspector(*inspector)) out += indent + line + L"\n";
    return;
  }
  auto* group = dynamic_cast<CRyUiGroupCtrl*>(window->attached);
  if (group != nullptr && group->GetItem() != nullptr) {
    out += indent + L"[" + std::wstring(group->GetTitle().GetString()) + L"]" +
           (group->IsMinimized() ? L" (minimized)" : L"") + L"\n";
    // A minimized pane keeps its title line, but its content is left out as the user can't see it.
    if (!group->IsMinimized()) describeWindow(group->GetItem()->m_hWnd, indent + L"  ", out);
    return;
  }
  if (dynamic_cast<PaletteCaption*>(window->attached) != nullptr) {
    out += indent + window->text + L"\n";
    return;
  }
  if (auto* text = dynamic_cast<CRyUiRichEditCtrl*>(window->attached)) {
    describeText(text->GetPlainText(), indent, out);
    return;
  }
  // Walks a copy, so the loop stays valid if the child list changes meanwhile.
  for (HWND child : std::vector<HWND>(window->children)) describeWindow(child, indent, out);
}

}  // namespace

std::wstring describePaletteSet(CRyUiPaletteSet& set) {
  std::wstring out = L"[Palette] " + set.GetName() + (set.IsFloating() ? L" (floating" : L" (docked") +
                     (set.RolledUp() ? L", rolled up)" : L")") + L"\n";
  // The set's other palettes are hidden behind the active one and aren't described.
  CRyUiPalette* palette = set.GetActivePalette();
  if (palette != nullptr) describeWindow(palette->m_hWnd, L"  ", out);
  return out;
}

void reportPaletteSetShown(CRyUiPaletteSet& set) {
  Testkit::UiDriver::instance().reportShownWindow(describePaletteSet(set));
}

}  // namespace Korb
