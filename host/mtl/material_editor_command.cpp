// The EDITOR line of korb scripts: acts on the material editor that is on the screen (its
// appearance properties, its tabs, the name and description, the texture editor on a map) and
// prints what a user sees happen.
#include "host/ed/command_line.h"
#include "host/ed/prompt_input.h"
#include "host/mfc/standard_controls.h"
#include "host/mtl/material_browser_model.h"
#include "hostapi/mfc/tab_control.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/ui/palette_set.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

using Torvelin::MaterialUI::AppearanceEditor;
using Torvelin::MaterialUI::InformationEditor;
using Torvelin::MaterialUI::MaterialEditor;
using Torvelin::MaterialUI::TextureEditor;

// Climbs from the editor's parent window, and the first palette set found decides. The editor's
// own visibility is not looked at, so one on a hidden tab still counts; without a palette set
// above it the answer is false.
bool onScreen(const MaterialEditor& editor) {
  for (HWND w = GetParent(editor.GetWindowId()); IsWindow(w); w = GetParent(w)) {
    CWnd* object = CWnd::FromHandlePermanent(w);
    if (object != nullptr && object->IsKindOf(RUNTIME_CLASS(CRyUiPaletteSet))) {
      return static_cast<CRyUiPaletteSet*>(object)->IsVisible() != FALSE;
    }
  }
  return false;
}

// Searches from the newest editor back, so the latest one of the wanted type on a visible palette
// wins. The pointer is borrowed; null means none qualifies.
template <class Editor>
Editor* shown() {
  const auto editors = Torvelin::MaterialUI::liveMaterialEditors();
  for (auto it = editors.rbegin(); it != editors.rend(); ++it) {
    if (auto* editor = dynamic_cast<Editor*>(*it); editor != nullptr && onScreen(*editor)) return editor;
  }
  return nullptr;
}

std::wstring materialName(const MaterialEditor& editor) {
  return editor.GetMaterial() != nullptr ? editor.GetMaterial()->name() : L"(none)";
}

std::wstring setProperty(AppearanceEditor& editor, const std::wstring& rest) {
  // Splits at the first equals sign, so a value may contain further ones. "Color = 200,40,40"
  // gives "Color" and "200,40,40" once the blanks are trimmed.
  const auto equals = rest.find(L'=');
  if (equals == std::wstring::npos) return L"Name the property and its value: set PROPERTY = VALUE";
  const std::wstring property = Korb::trimmed(rest.substr(0, equals), L" ");
  const std::wstring value = Korb::trimmed(rest.substr(equals + 1), L" ");
  std::wstring error;
  if (!editor.SetProperty(property, value, error)) {
    return error + L"; " + property + L" stays " + editor.GetProperty(property) + L".";
  }
  // The value is read back from the asset rather than echoed, so the user sees what was stored:
  // "0.50" for Opacity is reported as 0.5.
  return materialName(editor) + L": " + property + L" is " + editor.GetProperty(property) + L".";
}

std::wstring switchTab(AppearanceEditor& editor, const std::wstring& tab) {
  // The tab control is a sibling of the editor window, so the search runs over the children of
  // their common parent.
  HWND palette = GetParent(editor.GetWindowId());
  for (HWND child = GetWindow(palette, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!hasWindowClass(child, WC_TABCONTROL)) continue;
    const int count = static_cast<int>(SendMessageW(child, TCM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
      wchar_t text[64] = {};
      TCITEMW item;
      // The mask limits the request to the text, which is why the other fields can stay unset. The
      // buffer holds 63 characters and a terminator.
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = 64;
      SendMessageW(child, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
      // Case is ignored in the match, and the answer uses the tab's own spelling. If no label here
      // matches, the search moves on to the next tab control.
      if (equalsNoCase(text, tab)) {
        return clickTab(child, index) ? L"The " + std::wstring(text) + L" tab is shown."
                                      : L"The tab did not change.";
      }
    }
  }
  return L"No tab \"" + tab + L"\".";
}

std::wstring typeText(const std::wstring& what, const std::wstring& text) {
  InformationEditor* editor = shown<InformationEditor>();
  // Being on the screen is not enough here: the palette may be visible while another tab covers
  // the information editor, so its own visibility is tested too.
  if (editor == nullptr || !editor->IsVisible()) return L"The Information tab is not shown.";
  const bool typed = what == L"name" ? editor->TypeName(text) : editor->TypeDescription(text);
  return typed ? L"Typed the " + what + L" \"" + text + L"\"." : L"The " + what + L" cannot be edited.";
}

std::wstring textureEditor(const std::wstring& verb, const std::wstring& rest) {
  TextureEditor* editor = shown<TextureEditor>();
  if (editor == nullptr) return L"The texture editor is not open.";
  std::wstring error;
  if (verb == L"map") {
    return editor->SetMapFile(rest, error) ? editor->GetCurrentTextureAttribute() + L" map is " + rest + L"."
                                           : error;
  }
  double width = 0;
  double height = 0;
  // Both numbers are needed: "2,3" gives width 2 and height 3, while "2" fills only one and is
  // refused. Whether they are above zero is left to SetScale.
  if (std::swscanf(rest.c_str(), L"%lf,%lf", &width, &height) != 2) return L"Give the scale as WIDTH,HEIGHT.";
  return editor->SetScale(width, height, error)
             ? editor->GetCurrentTextureAttribute() + L" map covers " + rest + L"."
             : error;
}

// The first blank ends the verb and the rest keeps its inner blanks, so "texture Bump Image" asks
// for the property "Bump Image". A line without a blank is all verb with an empty rest.
std::wstring act(AppearanceEditor& editor, const std::wstring& line) {
  const auto blank = line.find(L' ');
  const std::wstring verb = line.substr(0, blank);
  const std::wstring rest = blank == std::wstring::npos ? L"" : Korb::trimmed(line.substr(blank + 1), L" ");
  if (equalsNoCase(verb, L"set")) return setProperty(editor, rest);
  if (equalsNoCase(verb, L"tab")) return switchTab(editor, rest);
  if (equalsNoCase(verb, L"name") || equalsNoCase(verb, L"description")) return typeText(verb, rest);
  if (equalsNoCase(verb, L"texture")) {
    return editor.EditTexture(rest) ? L"The texture editor shows the " + rest + L" map."
                                    : L"No map property \"" + rest + L"\" (Image, Bump Image).";
  }
  if (equalsNoCase(verb, L"map") || equalsNoCase(verb, L"scale")) return textureEditor(verb, rest);
  if (equalsNoCase(verb, L"list")) {
    std::wstring text = L"Material " + materialName(editor) + L"\n";
    for (const std::wstring& property : AppearanceEditor::PropertyNames()) {
      text += L"  " + property + L": " + editor.GetProperty(property) + L"\n";
    }
    // Drops the last newline, since the caller adds one after every answer.
    return text.substr(0, text.size() - 1);
  }
  return L"Unknown editor action \"" + verb + L"\" (set, tab, name, description, texture, map, scale, list).";
}

}  // namespace

void materialEditorCommand() {
  std::wstring line;
  // The line is read before the editor is looked for, so a script's answer is used up even when no
  // editor is open. If no answer can be read, nothing is printed.
  if (!readAnswer(L"Material editor [set/tab/name/description/texture/map/scale/list]: ", line)) return;
  // An appearance editor must be on the screen for every verb, including those that go on to act
  // on the information or texture editor.
  AppearanceEditor* editor = shown<AppearanceEditor>();
  if (editor == nullptr) {
    CommandLine::instance().print(L"\nThe material editor is not open.\n");
    return;
  }
  CommandLine::instance().print(L"\n" + act(*editor, line) + L"\n");
}

}  // namespace Korb
