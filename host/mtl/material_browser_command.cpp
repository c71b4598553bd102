// The BROWSER line of korb scripts: acts on the material browser that is on the screen and prints
// what a user sees happen.
#include <cwchar>

#include "host/com/host_data_object.h"
#include "host/ed/command_line.h"
#include "host/ed/prompt_input.h"
#include "host/mfc/message_queue.h"
#include "host/mtl/material_browser_model.h"
#include "host/ui/drawing_view_drop.h"
#include "hostapi/mfc/clipboard.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/ui/palette_set.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

using Torvelin::MaterialUI::BrowserItem;
using Torvelin::MaterialUI::MaterialBrowser;
using Torvelin::MaterialUI::MaterialInfo;

CRyUiPaletteSet* paletteSetOf(const MaterialBrowser& browser) {
  for (HWND w = GetParent(browser.GetWindowId()); IsWindow(w); w = GetParent(w)) {
    CWnd* object = CWnd::FromHandlePermanent(w);
    if (object != nullptr && object->IsKindOf(RUNTIME_CLASS(CRyUiPaletteSet))) {
      return static_cast<CRyUiPaletteSet*>(object);
    }
  }
  return nullptr;
}

// The browser a user can see: the newest whose palette set is shown.
MaterialBrowser* shownBrowser() {
  const auto browsers = Torvelin::MaterialUI::liveMaterialBrowsers();
  for (auto it = browsers.rbegin(); it != browsers.rend(); ++it) {
    CRyUiPaletteSet* set = paletteSetOf(**it);
    if (set != nullptr && set->IsVisible()) {
      return *it;
    }
  }
  return nullptr;
}

std::wstring listing(MaterialBrowser& browser) {
  CRyUiPaletteSet* set = paletteSetOf(browser);
  std::wstring text =
      L"[Palette] " + (set != nullptr ? set->GetName() + L", " + set->placeText() : L"") + L"\n";
  return text + browser.model().describe() + L"\n";
}

struct Key {
  const wchar_t* name;
  UINT code;
};

constexpr Key kKeys[] = {{L"Enter", 0x0D}, {L"Esc", 0x1B},   {L"Tab", 0x09}, {L"Left", 0x25},
                         {L"Up", 0x26},    {L"Right", 0x27}, {L"Down", 0x28}};

std::wstring pressKey(MaterialBrowser& browser, const std::wstring& name) {
  for (const Key& key : kKeys) {
    if (equalsNoCase(name, key.name)) {
      HWND palette = GetParent(browser.GetWindowId());
      PostMessageW(palette, WM_KEYDOWN, key.code, 1);
      PostMessageW(palette, WM_KEYUP, key.code, static_cast<LPARAM>(0xC0000001u));
      MessageQueue::instance().pump();
      return L"Pressed " + std::wstring(key.name) + L".";
    }
  }
  return L"No key \"" + name + L"\" (Enter, Esc, Tab, Left, Up, Right, Down).";
}

constexpr CLIPFORMAT kUnicodeText = 13;

std::wstring effectText(DROPEFFECT effect) {
  if (effect == DROPEFFECT_NOT_HANDLED) return L"not its data";
  return effect == DROPEFFECT_NONE ? L"no drop" : L"copy";
}

// The drag as the view saw it and whether the drop was taken.
std::wstring dragOutcome(const std::wstring& what, POINT pixel, bool control, const DropOutcome& outcome) {
  std::wstring text = L"Dragged " + what + L" to (" + std::to_wstring(pixel.x) + L", " +
                      std::to_wstring(pixel.y) + L")" + (control ? L" with Ctrl" : L"") + L": ";
  if (!outcome.targetFound) return text + L"the view takes no drops.";
  text += L"the view showed " + effectText(outcome.overEffect);
  if (!outcome.dropped) return text + L"; nothing was dropped.";
  const bool taken =
      outcome.dropCalled ? outcome.dropResult != FALSE : outcome.dropExEffect == DROPEFFECT_COPY;
  return text + (taken ? L"; dropped." : L"; the drop was refused.");
}

// "X,Y [ctrl]" or "X,Y TEXT": the pixel and what follows it.
bool readPixel(const std::wstring& rest, POINT& pixel, std::wstring& after) {
  int x = 0;
  int y = 0;
  int read = 0;
  if (std::swscanf(rest.c_str(), L"%d,%d%n", &x, &y, &read) != 2) return false;
  pixel = {x, y};
  after = rest.substr(static_cast<size_t>(read));
  while (!after.empty() && after.front() == L' ') after.erase(0, 1);
  return true;
}

// The widget starts the drag of its selected library material as the real one does: it is dragging
// while the text "library#material" travels in global memory.
std::wstring dragSelected(MaterialBrowser& browser, const std::wstring& rest) {
  POINT pixel{};
  std::wstring after;
  if (!readPixel(rest, pixel, after)) return L"Give the pixel of the view: drag X,Y [ctrl]";
  auto& model = browser.model();
  const BrowserItem* item = model.findItem(model.selectedLibrary, model.selectedItem);
  if (item == nullptr) return L"Select a library material first.";
  const bool control = equalsNoCase(after, L"ctrl");
  const MaterialInfo info{nullptr, model.intern(*item)};
  const auto format = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"MaterialDragFormat"));
  CComPtr<IDataObject> data =
      makeDataObject({{format, wideTextBytes(item->libraryName + L"#" + item->name)}});
  model.dragging = true;
  if (model.host != nullptr) model.host->OnDragStarted(info);
  const DropOutcome outcome =
      dragOntoDrawingView(data, pixel, control ? MK_CONTROL | MK_LBUTTON : MK_LBUTTON);
  model.dragging = false;
  if (model.host != nullptr) model.host->OnDragEnded(info);
  return dragOutcome(item->name, pixel, control, outcome);
}

std::wstring dragText(const std::wstring& rest) {
  POINT pixel{};
  std::wstring text;
  if (!readPixel(rest, pixel, text)) return L"Give the pixel of the view and a text: dragtext X,Y TEXT";
  CComPtr<IDataObject> data = makeDataObject({{kUnicodeText, wideTextBytes(text)}});
  return dragOutcome(L"the text \"" + text + L"\"", pixel, false,
                     dragOntoDrawingView(data, pixel, MK_LBUTTON));
}

std::wstring act(MaterialBrowser& browser, const std::wstring& line) {
  const auto blank = line.find(L' ');
  const std::wstring verb = line.substr(0, blank);
  const std::wstring rest = blank == std::wstring::npos ? L"" : line.substr(blank + 1);
  auto& model = browser.model();
  if (equalsNoCase(verb, L"list")) {
    return listing(browser);
  }
  if (equalsNoCase(verb, L"library")) {
    const auto arrow = rest.find(L" > ");
    if (arrow == std::wstring::npos) {
      return L"Name the library and the material: library LIBRARY > MATERIAL\n";
    }
    return model.selectLibraryItem(rest.substr(0, arrow), rest.substr(arrow + 3)) + L"\n";
  }
  if (equalsNoCase(verb, L"drawing")) {
    return model.selectDrawingMaterial(rest) + L"\n";
  }
  if (equalsNoCase(verb, L"filter")) {
    return model.checkFilter(rest) + L"\n";
  }
  if (equalsNoCase(verb, L"run")) {
    return model.runCommand(rest) + L"\n";
  }
  if (equalsNoCase(verb, L"key")) {
    return pressKey(browser, rest) + L"\n";
  }
  if (equalsNoCase(verb, L"drag")) {
    return dragSelected(browser, rest) + L"\n";
  }
  if (equalsNoCase(verb, L"dragtext")) {
    return dragText(rest) + L"\n";
  }
  return L"Unknown browser action \"" + verb +
         L"\" (library, drawing, filter, run, key, drag, dragtext, list).\n";
}

}  // namespace

void materialBrowserCommand() {
  std::wstring line;
  if (!readAnswer(L"Material browser [library/drawing/filter/run/key/list]: ", line)) {
    return;
  }
  MaterialBrowser* browser = shownBrowser();
  if (browser == nullptr) {
    CommandLine::instance().print(L"\nThe material browser is not open.\n");
    return;
  }
  CommandLine::instance().print(L"\n" + act(*browser, line));
}

}  // namespace Korb
