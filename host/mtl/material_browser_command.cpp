// The BROWSER line of korb scripts: acts on the material browser that is on the screen and prints
// what a user sees happen.
#include "host/ed/command_line.h"
#include "host/ed/prompt_input.h"
#include "host/mfc/message_queue.h"
#include "host/mtl/material_browser_model.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/ui/palette_set.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

using Torvelin::MaterialUI::MaterialBrowser;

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
  return L"Unknown browser action \"" + verb + L"\" (library, drawing, filter, run, key, list).\n";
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
