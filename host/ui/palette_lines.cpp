// Script lines that act on the palettes shown beside the command line, as a user does with the
// pointer: "@inspector" sets a property of the shown property inspector, opens its dialog or presses a
// category's command button; "@properties" does the same at the host's properties palette, or prints
// it; "@pane" minimizes or restores a collapsible pane; "@palette" shows the shown palettes again.
#include <sstream>
#include <vector>

#include "host/ed/command_line.h"
#include "host/ed/input_queue.h"
#include "host/mfc/window.h"
#include "host/ui/palette_framework.h"
#include "host/ui/palette_pointer.h"
#include "host/ui/palette_report.h"
#include "host/ui/properties_palette_view.h"
#include "host/ui/property_inspector_control.h"
#include "hostapi/ui/group_controls.h"
#include "hostapi/ui/palette_set.h"
#include "hostapi/win/text.h"

namespace Korb {
namespace {

constexpr const wchar_t* kVerbs[] = {L"choose", L"text", L"index", L"dialog"};

std::vector<std::wstring> words(const std::wstring& text) {
  std::vector<std::wstring> found;
  std::wistringstream in(text);
  std::wstring word;
  while (in >> word) found.push_back(word);
  return found;
}

std::wstring joined(const std::vector<std::wstring>& parts, std::size_t first, std::size_t end) {
  std::wstring text;
  for (std::size_t i = first; i < end && i < parts.size(); ++i)
    text += (text.empty() ? L"" : L" ") + parts[i];
  return text;
}

void print(const std::wstring& text) {
  CommandLine& commandLine = CommandLine::instance();
  commandLine.beginLine();
  commandLine.print(text);
}

bool readIndex(const std::wstring& text, int& index) {
  if (text.empty() || text.size() > 6) return false;
  index = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    index = index * 10 + (c - L'0');
  }
  return true;
}

// What the user does at an inspector's property: "PROPERTY choose|text|index V", "PROPERTY dialog" or
// "button CATEGORY"; `line` names the script line for its usage text.
bool actOnInspector(InspectorView* inspector, const std::wstring& line, const std::wstring& rest,
                    std::wstring& why) {
  const std::vector<std::wstring> parts = words(rest);
  if (!parts.empty() && equalsNoCase(parts[0], L"button")) {
    const std::wstring category = joined(parts, 1, parts.size());
    if (!inspector->pressCommandButton(category, why)) return false;
    print(L"  [" + category + L"] command button pressed\n");
    return true;
  }
  std::size_t verb = 0;
  while (verb < parts.size() && std::none_of(std::begin(kVerbs), std::end(kVerbs), [&](const wchar_t* known) {
           return equalsNoCase(parts[verb], known);
         })) {
    ++verb;
  }
  if (verb == 0 || verb == parts.size()) {
    why = L"write " + line + L" PROPERTY choose|text|index VALUE, " + line + L" PROPERTY dialog or " + line +
          L" button CATEGORY";
    return false;
  }
  const std::wstring name = joined(parts, 0, verb);
  // The value as written, spaces and all.
  const std::wstring afterVerb = joined(parts, verb + 1, parts.size());
  bool done = false;
  if (equalsNoCase(parts[verb], L"dialog")) {
    done = inspector->openDialog(name, why);
  } else if (equalsNoCase(parts[verb], L"choose")) {
    done = inspector->choose(name, afterVerb, why);
  } else if (equalsNoCase(parts[verb], L"text")) {
    done = inspector->setText(name, afterVerb, why);
  } else {
    int index = 0;
    if (!readIndex(afterVerb, index)) {
      why = L"index needs a whole number from 0";
      return false;
    }
    done = inspector->chooseIndex(name, index, why);
  }
  if (!done) return false;
  InspectorProperty shown;
  if (inspector->describe(name, shown)) print(L"  " + describeProperty(shown) + L"\n");
  return true;
}

bool inspectorLine(const std::wstring& rest, std::wstring& why) {
  InspectorView* inspector = InspectorView::shown();
  if (inspector == nullptr) {
    why = L"no property inspector is shown";
    return false;
  }
  return actOnInspector(inspector, L"@inspector", rest, why);
}

// The host's properties palette: printed as it stands, or one of its properties set as at an inspector.
bool propertiesLine(const std::wstring& rest, std::wstring& why) {
  CRyUiPaletteSet* set = propertiesPaletteSet();
  InspectorView* inspector = propertiesPaletteInspector();
  if (set == nullptr || !set->IsVisible() || inspector == nullptr) {
    why = L"the properties palette is not shown";
    return false;
  }
  if (words(rest).empty()) {
    print(describePaletteSet(*set));
    return true;
  }
  return actOnInspector(inspector, L"@properties", rest, why);
}

CRyUiGroupCtrl* findPane(HWND window, const std::wstring& title) {
  if (!isLiveWindow(window)) return nullptr;
  if (auto* group = dynamic_cast<CRyUiGroupCtrl*>(window->attached);
      group != nullptr && group->GetItem() != nullptr && equalsNoCase(group->GetTitle().GetString(), title)) {
    return group;
  }
  for (HWND child : window->children) {
    if (CRyUiGroupCtrl* found = findPane(child, title)) return found;
  }
  return nullptr;
}

bool paneLine(const std::wstring& rest, std::wstring& why) {
  const std::vector<std::wstring> parts = words(rest);
  if (parts.size() < 2 ||
      (!equalsNoCase(parts.back(), L"minimize") && !equalsNoCase(parts.back(), L"restore"))) {
    why = L"write @pane TITLE minimize or @pane TITLE restore";
    return false;
  }
  const std::wstring title = joined(parts, 0, parts.size() - 1);
  const bool minimize = equalsNoCase(parts.back(), L"minimize");
  for (CRyUiPaletteSet* set : livePaletteSets()) {
    if (!set->IsVisible()) continue;
    CRyUiGroupCtrl* pane = findPane(set->m_hWnd, title);
    if (pane == nullptr) continue;
    // The user clicks the pane's chevron.
    if (pane->IsMinimized() != minimize)
      pane->SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(kRyUiHitChevron), 0);
    print(L"  [" + title + L"] " + (pane->IsMinimized() ? L"minimized" : L"restored") + L"\n");
    return true;
  }
  why = L"no shown palette has a pane \"" + title + L"\"";
  return false;
}

// With a palette set's title and an action, the user acts at that palette's list.
bool paletteLine(const std::wstring& rest, std::wstring& why) {
  if (!rest.empty()) return actOnPalette(rest, why);
  bool shown = false;
  for (CRyUiPaletteSet* set : livePaletteSets()) {
    if (!set->IsVisible()) continue;
    print(describePaletteSet(*set));
    shown = true;
  }
  if (!shown) why = L"no palette is shown";
  return shown;
}

[[maybe_unused]] const bool registered = [] {
  InputQueue::instance().setActionLine(L"inspector", &inspectorLine);
  InputQueue::instance().setActionLine(L"properties", &propertiesLine);
  InputQueue::instance().setActionLine(L"pane", &paneLine);
  InputQueue::instance().setActionLine(L"palette", &paletteLine);
  return true;
}();

}  // namespace
}  // namespace Korb
