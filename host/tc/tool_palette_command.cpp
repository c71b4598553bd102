// TOOLPALETTE: what a user sees at the tool palette window and the tool's "Properties..." menu
// item, which hands a tool to the module that made its stock tool.
#include "host/tc/tool_palette_command.h"

#include "host/ed/command_line.h"
#include "host/ed/prompt_input.h"
#include "hostapi/mfc/wnd.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

// Who shows the properties of the tools of a stock tool: a module's export, called as the tool
// palette window's menu calls it.
struct PropertiesHandler {
  // The id a tool must carry for this handler to apply.
  GUID stockToolId;
  const wchar_t* module;
  // The export must have the signature of ShowToolProperties, since openProperties casts its
  // address to that type unchecked.
  const wchar_t* function;
};

constexpr PropertiesHandler kPropertiesHandlers[] = {
    {kNyTcMaterialStockToolId, L"NyDovrane.oxm", L"InvokeTessaraMaterialToolPropertiesDialog"},
};

using ShowToolProperties = int (*)(NyTcCatalogItem* tool, CWnd* parent);

// Null when no entry has the tool's stock tool id; such a tool has no properties to show.
const PropertiesHandler* handlerOf(const NyTcTool& tool) {
  for (const PropertiesHandler& handler : kPropertiesHandlers) {
    if (handler.stockToolId == tool.GetStockToolID()) return &handler;
  }
  return nullptr;
}

std::wstring stockToolName(const NyTcTool& tool) {
  const NyTcStockTool* stock = NyTcGetManager()->stockTool(tool.GetStockToolID());
  // The id may belong to no tool in the stock catalog, for instance in a palette file from
  // elsewhere, so the lookup can fail.
  return stock != nullptr ? stock->GetName() + L" tool" : L"tool of an unknown stock tool";
}

std::wstring quoted(const std::wstring& text) {
  return L"\"" + text + L"\"";
}

// Counts tools at any depth: a palette with two tools and a group of three gives 5. The group
// itself is not counted.
int toolCount(const NyTcCatalogItem& item) {
  int count = 0;
  for (int i = 0; i < item.GetChildCount(); ++i) {
    const NyTcCatalogItem* child = item.GetChild(i);
    count += child->GetType() == kNyTcTool ? 1 : toolCount(*child);
  }
  return count;
}

std::wstring paletteLine(NyTcPalette& palette, int number) {
  // Loading comes first, because the name and tools of a linked palette are in its file. When that
  // fails the line shows the file's name instead and the palette still uses up its number.
  if (!palette.LoadLink())
    return formatText(L"  %d. %s (its file cannot be read)\n", number,
                      palette.linkFile().filename().wstring().c_str());
  const int tools = toolCount(palette);
  // A finished line reads like: 1. "Materials" (3 tools, read-only, active).
  std::wstring line = formatText(L"  %d. %s (%d tool%s", number, quoted(palette.GetName()).c_str(), tools,
                                 tools == 1 ? L"" : L"s");
  if (palette.IsReadOnly()) line += L", read-only";
  if (&palette == NyTcUiGetActivePalette()) line += L", active";
  return line + L")\n";
}

std::wstring listPalettes() {
  std::wstring text = L"Tool palettes:\n";
  int number = 0;
  // Numbers start at 1, and a number still 0 after the loop means there was no palette at all.
  for (NyTcPalette* palette : NyTcGetManager()->palettes()) text += paletteLine(*palette, ++number);
  return number == 0 ? text + L"  none\n" : text;
}

// Names the pictures by their widths in list order, such as "pictures 32, 64 (the user's)" after
// the user has set one.
std::wstring picturesText(NyTcTool& tool) {
  NyTcImageList& images = *tool.GetImageList();
  if (images.GetImageCount() == 0) return L"no picture";
  std::wstring sizes;
  for (int i = 0; i < images.GetImageCount(); ++i)
    sizes += (i == 0 ? L"" : L", ") + std::to_wstring(images.GetImage(i)->GetWidth());
  const bool users = (images.GetOption() & NyTcImageList::kUserImages) != 0;
  return L"pictures " + sizes + (users ? L" (the user's)" : L"");
}

// Appends one line for each tool, and a second one for a description that is not empty. A group
// gets a heading and its contents two spaces further in; items of other types are passed over.
void describeChildren(const NyTcCatalogItem& container, const std::wstring& indent, std::wstring& text) {
  for (int i = 0; i < container.GetChildCount(); ++i) {
    NyTcCatalogItem* item = container.GetChild(i);
    if (item->GetType() == kNyTcGroup) {
      text += indent + L"Group " + quoted(item->GetName()) + L":\n";
      describeChildren(*item, indent + L"  ", text);
      continue;
    }
    if (item->GetType() != kNyTcTool) continue;
    auto& tool = static_cast<NyTcTool&>(*item);
    text +=
        indent + quoted(tool.GetName()) + L", " + stockToolName(tool) + L", " + picturesText(tool) + L"\n";
    if (!tool.GetDescription().empty()) text += indent + L"  " + tool.GetDescription() + L"\n";
  }
}

// The palette named as typed, else the first named so ignoring case: palettes may differ in case
// alone.
NyTcPalette* paletteNamed(const std::wstring& name) {
  NyTcPalette* ignoringCase = nullptr;
  for (NyTcPalette* palette : NyTcGetManager()->palettes()) {
    // A palette whose file cannot be read has no known name, so it cannot be chosen.
    if (!palette->LoadLink()) continue;
    if (palette->GetName() == name) return palette;
    // Only the first such palette is remembered, and the search goes on, because a later one may
    // match exactly. With "Materials" before "materials", typing "materials" finds the second.
    if (ignoringCase == nullptr && equalsNoCase(palette->GetName(), name)) ignoringCase = palette;
  }
  return ignoringCase;
}

// Searches depth first and returns the first match, ignoring case. A tool in an early group is
// thus found before one of the same name that stands after the group.
NyTcTool* toolNamed(const NyTcCatalogItem& container, const std::wstring& name) {
  for (int i = 0; i < container.GetChildCount(); ++i) {
    NyTcCatalogItem* item = container.GetChild(i);
    if (item->GetType() == kNyTcTool && equalsNoCase(item->GetName(), name))
      return static_cast<NyTcTool*>(item);
    if (NyTcTool* inner = toolNamed(*item, name)) return inner;
  }
  return nullptr;
}

std::wstring listTools(const std::wstring& paletteName) {
  NyTcPalette* palette = paletteNamed(paletteName);
  if (palette == nullptr) return L"No tool palette " + quoted(paletteName) + L".\n";
  std::wstring text = L"Tool palette " + quoted(palette->GetName()) + L":\n";
  describeChildren(*palette, L"  ", text);
  // Only direct children count here, so a palette that holds just an empty group shows the group's
  // heading and not "no tools".
  return palette->GetChildCount() == 0 ? text + L"  no tools\n" : text;
}

// The tool's menu item "Properties...": the stock tool's module shows them; a confirmed change is
// kept in the palette's file.
std::wstring openProperties(const std::wstring& path) {
  // The first separator splits the line, so a tool's name may contain " > " but a palette's may
  // not. In "Materials > Brick" it is found at 9 and the tool's name starts at 12.
  const std::size_t arrow = path.find(L" > ");
  if (arrow == std::wstring::npos) return L"Name the tool as PALETTE > TOOL.\n";
  NyTcPalette* palette = paletteNamed(trimmed(path.substr(0, arrow)));
  if (palette == nullptr) return L"No tool palette " + quoted(trimmed(path.substr(0, arrow))) + L".\n";
  NyTcTool* tool = toolNamed(*palette, trimmed(path.substr(arrow + 3)));
  if (tool == nullptr) return L"No tool " + quoted(trimmed(path.substr(arrow + 3))) + L" on that palette.\n";
  const PropertiesHandler* handler = handlerOf(*tool);
  if (handler == nullptr)
    return L"The tool " + quoted(tool->GetName()) + L" has no properties this host can show.\n";
  // The module is looked up by name at each call, so the answer follows whether it is loaded at
  // that moment.
  const auto show = reinterpret_cast<ShowToolProperties>(
      nyrxDynamicLinker()->getModuleSymbol(handler->module, handler->function));
  if (show == nullptr)
    return formatText(L"The properties of the tool %s cannot be shown: %s is not loaded.\n",
                      quoted(tool->GetName()).c_str(), handler->module);
  NyTcUiManager* window = NyTcUiGetManager();
  // Without a palette window manager the dialog gets no parent, and the view is not updated
  // afterwards either.
  CWnd* parent = window != nullptr ? CWnd::FromHandle(window->GetToolPaletteWindow()) : nullptr;
  const int answer = show(tool, parent);
  // Only the answer 1 counts as a confirmed change; with any other the palette is not updated.
  if (answer != 1) return L"The tool's properties were not changed.\n";
  if (window != nullptr) window->UpdateView(palette);
  return L"The tool " + quoted(tool->GetName()) + L" was changed and its palette kept.\n";
}

}  // namespace

// Splits the line at its first space into a verb, matched ignoring case, and the rest. "tools
// Stone Floor" gives the palette name "Stone Floor", so names with spaces need no quotes.
std::wstring toolPaletteAction(const std::wstring& line) {
  const std::wstring text = trimmed(line);
  const std::size_t space = text.find(L' ');
  const std::wstring verb = text.substr(0, space);
  // A verb alone must be caught here: npos + 1 wraps to 0 and would hand the verb back as its own
  // argument.
  const std::wstring rest = space == std::wstring::npos ? L"" : trimmed(text.substr(space + 1));
  if (equalsNoCase(verb, L"list")) return listPalettes();
  if (equalsNoCase(verb, L"tools")) return listTools(rest);
  if (equalsNoCase(verb, L"properties")) return openProperties(rest);
  return L"Unknown tool palette action " + quoted(verb) + L" (list, tools, properties).\n";
}

void toolPaletteCommand() {
  std::wstring line;
  // When no answer is read the command ends without printing anything.
  if (!readAnswer(L"Tool palettes [list/tools/properties]: ", line)) return;
  CommandLine::instance().print(L"\n" + toolPaletteAction(line));
}

}  // namespace Korb
