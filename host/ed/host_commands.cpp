// The host's own commands, in the group "KORB_HOST".
#include "host/ed/host_commands.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

#include "host/db/undo_record.h"
#include "host/ed/command_line.h"
#include "host/ed/command_processor.h"
#include "host/ed/prompt_input.h"
#include "host/ed/view_sun_client.h"
#include "host/mtl/material_browser_model.h"
#include "host/tc/tool_palette_command.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

void print(const std::wstring& text) {
  CommandLine::instance().print(text);
}

void newCommand() {
  nyDocManagerPtr()->newDocument();
}

void openCommand() {
  std::wstring path;
  // A failed prompt and an empty answer both end the command quietly, without marking it
  // cancelled.
  if (!readAnswer(L"Enter name of drawing to open: ", path) || path.empty()) {
    return;
  }
  std::wstring error;
  if (nyDocManagerPtr()->openDocument(path, error) == nullptr) {
    print(L"Cannot open " + path + L": " + error + L"\n");
  }
}

void saveAsCommand() {
  std::wstring path;
  if (!readAnswer(L"Save drawing as: ", path) || path.empty()) {
    return;
  }
  std::wstring error;
  if (!nyDocManagerPtr()->saveDocument(curDoc(), path, error)) {
    print(L"Cannot save " + path + L": " + error + L"\n");
  }
}

// Ends the running command as cancelled rather than completed; the counted undo and redo use it
// for a broken-off or invalid answer.
void cancelled() {
  CommandProcessor::instance().cancelRunningCommand();
}

// A whole number of at least 1, Enter for 1; 0 for anything else.
int stepCount(const std::wstring& text) {
  if (text.empty()) return 1;
  // Six digits at most keep std::stoi within range: `999999` is accepted, `1000000` is not. Signs
  // and blanks are refused as well, and `0` comes out as 0, which the caller also treats as
  // invalid.
  if (text.size() > 6 || !std::all_of(text.begin(), text.end(), [](wchar_t c) { return std::iswdigit(c); })) {
    return 0;
  }
  return std::stoi(text);
}

// Null without a document or database; stepBack then does nothing and prints nothing.
Db::UndoRecord* currentUndo() {
  NyApDocument* document = curDoc();
  return document != nullptr && document->database() != nullptr ? &Db::UndoRecord::of(*document->database())
                                                                : nullptr;
}

// Undoes (or redoes) up to `count` commands, naming each.
void stepBack(int count, bool redo) {
  Db::UndoRecord* undo = currentUndo();
  // Stops at the first step that fails. Asked for 3 with 2 commands recorded, it names both and
  // then says that everything has been undone.
  for (int i = 0; i < count && undo != nullptr; ++i) {
    std::wstring command;
    if (!(redo ? undo->redo(command) : undo->undo(command))) {
      print(redo ? L"Nothing to redo.\n" : L"Everything has been undone.\n");
      return;
    }
    print((redo ? L"Redone: " : L"Undone: ") + command + L"\n");
  }
}

// Shared by UNDO and MREDO. No step is taken unless the whole answer is valid, so a bad count
// leaves the drawing as it was.
void countedSteps(const wchar_t* prompt, bool redo) {
  std::wstring text;
  if (!readAnswer(prompt, text)) {
    cancelled();
    return;
  }
  const int count = stepCount(text);
  if (count == 0) {
    print(L"Requires a whole number of at least 1.\n");
    cancelled();
    return;
  }
  stepBack(count, redo);
}

void undoCommand() {
  countedSteps(L"Enter the number of operations to undo <1>: ", false);
}

void uCommand() {
  // A single step without a prompt.
  stepBack(1, false);
}

void mredoCommand() {
  countedSteps(L"Enter the number of operations to redo <1>: ", true);
}

// Reports a failure on the command line; success prints nothing here.
void saveUnder(const std::wstring& path) {
  std::wstring error;
  if (!nyDocManagerPtr()->saveDocument(curDoc(), path, error)) {
    print(L"Cannot save " + path + L": " + error + L"\n");
  }
}

// SAVE asks for the name, Enter keeping the drawing's own; QSAVE saves under it at once.
void saveCommand() {
  if (curDoc() == nullptr) return;
  const std::wstring current = curDoc()->fileName();
  std::wstring path;
  if (!readAnswer(L"Save drawing as <" + current + L">: ", path)) {
    cancelled();
    return;
  }
  // Enter falls back on the name read before the prompt, the same one the prompt displayed.
  saveUnder(path.empty() ? current : path);
}

void qsaveCommand() {
  if (curDoc() != nullptr) saveUnder(curDoc()->fileName());
}

// Writes a value as SETVAR displays it: a double of 0.5 becomes 0.5000, a string gets quotes, a
// point becomes three numbers with commas. A value of a type not listed gives empty text.
std::wstring valueText(const NyVariableValue& value) {
  if (auto* s = std::get_if<short>(&value)) return std::to_wstring(*s);
  if (auto* i = std::get_if<int>(&value)) return std::to_wstring(*i);
  if (auto* d = std::get_if<double>(&value)) return formatText(L"%.4f", *d);
  if (auto* t = std::get_if<std::wstring>(&value)) return L"\"" + *t + L"\"";
  if (auto* p = std::get_if<std::array<double, 3>>(&value)) {
    return formatText(L"%.4f,%.4f,%.4f", (*p)[0], (*p)[1], (*p)[2]);
  }
  return L"";
}

// `like` is the variable's present value and decides how the text is read; `out` is set only on
// success.
bool parseValue(const NyVariableValue& like, const std::wstring& text, NyVariableValue& out) {
  if (std::holds_alternative<std::wstring>(like)) {
    out = text;
    return true;
  }
  if (std::holds_alternative<std::array<double, 3>>(like)) {
    std::array<double, 3> point{};
    // Two coordinates are enough: `1,2` gives 1,2,0, as the array starts at zero.
    if (std::swscanf(text.c_str(), L"%lf,%lf,%lf", &point[0], &point[1], &point[2]) < 2) {
      return false;
    }
    out = point;
    return true;
  }
  wchar_t* end = nullptr;
  const double number = std::wcstod(text.c_str(), &end);
  // The number has to take up the whole text: `12` passes, `12a` and an empty text do not.
  if (end == text.c_str() || *end != 0) {
    return false;
  }
  // Goes out as a double even when the variable holds a short or an int; setValue decides whether
  // it accepts that.
  out = number;
  return true;
}

void setVarCommand() {
  std::wstring name;
  if (!readAnswer(L"Enter variable name: ", name) || name.empty()) {
    return;
  }
  NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(name.c_str());
  if (variable == nullptr) {
    print(L"Unknown variable name.\n");
    return;
  }
  // A read-only variable is displayed and the command ends before asking for a value.
  if (variable->isReadOnly()) {
    print(formatText(L"%s = %s (read only)\n", variable->name(), valueText(variable->value()).c_str()));
    return;
  }
  std::wstring text;
  // Enter keeps the present value, for string variables too.
  if (!readAnswer(formatText(L"Enter new value for %s <%s>: ", variable->name(),
                             valueText(variable->value()).c_str()),
                  text) ||
      text.empty()) {
    return;
  }
  NyVariableValue value;
  // Text that does not parse and a result of setValue other than 5100 get the same message.
  if (!parseValue(variable->value(), text, value) || variable->setValue(value) != 5100) {
    print(L"Invalid value.\n");
  }
}

void loadModuleCommand() {
  std::wstring name;
  if (!readAnswer(L"Module file name: ", name) || name.empty()) {
    return;
  }
  // Only success is announced here; a failed load adds no line of its own.
  if (nyrxDynamicLinker()->loadModule(name.c_str(), true, false)) {
    print(name + L" loaded.\n");
  }
}

void unloadModuleCommand() {
  std::wstring name;
  if (!readAnswer(L"Module file name: ", name) || name.empty()) {
    return;
  }
  // Tested first, so that a module that is not loaded gets its own message. One that is loaded but
  // does not unload prints nothing here.
  if (!nyrxDynamicLinker()->isModuleLoaded(name.c_str())) {
    print(name + L" is not loaded.\n");
  } else if (nyrxDynamicLinker()->unloadModule(name.c_str(), true, false)) {
    print(name + L" unloaded.\n");
  }
}

void modulesCommand() {
  print(L"Loaded modules:\n");
  for (const std::wstring& name : nyrxDynamicLinker()->loadedModules()) {
    print(L"  " + name + L"\n");
  }
}

// Walks all groups on the command stack, so the modules' commands are listed along with the host's
// own.
void commandsCommand() {
  NyEdCommandStack* stack = nyedRegCmds();
  if (stack == nullptr) {
    return;
  }
  for (const std::wstring& group : stack->groupNames()) {
    const auto commands = stack->commandsOfGroup(group.c_str());
    print(formatText(L"Group %s (%d commands):\n", group.c_str(), static_cast<int>(commands.size())));
    for (const NyEdCommand* command : commands) {
      print(formatText(L"  %-28s %s\n", command->globalName.c_str(), command->localName.c_str()));
    }
  }
}

// Leaves the objects picked as the pick-first set, for the next command to work on.
void selectCommand() {
  ads_name set{};
  // Any other result leaves the pick-first set as it was, and there is no selection to free.
  if (nyedSSGet(L"_A", nullptr, nullptr, nullptr, set) != RTNORM) return;
  nyedSSSetFirst(set, nullptr);
  // Freed only after it has been handed over as the pick-first set, since the call above still
  // needs it.
  nyedSSFree(set);
}

// Invalidates the whole client area of the drawing view, so no part keeps the earlier picture.
void redrawView() {
  int left = 0, top = 0, right = 0, bottom = 0;
  nygsGetDrawingViewClientRect(left, top, right, bottom);
  nygsInvalidateDrawingView(left, top, right, bottom, true);
}

short currentViewport() {
  NyVariableValue value;
  nyedGetVarValue(L"CVPORT", value);
  // Only a value held as a short is used; any other type gives viewport 2.
  const short* number = std::get_if<short>(&value);
  return number != nullptr ? *number : 2;
}

// Draws the view anew; from the first REGEN on, the view follows the active sun.
void regenCommand() {
  print(L"Regenerating model.\n");
  // Comes before the redraw, so that the picture requested below can already take the sun into
  // account.
  followActiveSun();
  redrawView();
}

// The current viewport looks at its target from the direction of the point given (a vector from
// the target); its target, lens and projection stay.
void viewPointCommand() {
  // A viewport record that cannot be opened is reported as paper space.
  NyDbObjectPointer<NyDbAbstractViewTableRecord> viewport(nygsViewportId(currentViewport()), NyDb::kForRead);
  if (!viewport) {
    print(L"** VPOINT cannot be used in paper space **\n");
    return;
  }
  const NyGeVector3d current = viewport->viewDirection();
  // Closed before the prompt, so the record is not held open while the user answers; it is opened
  // again for writing below.
  viewport.close();
  std::wstring text;
  if (!readAnswer(formatText(L"Specify a view point <%.4f,%.4f,%.4f>: ", current.x, current.y, current.z),
                  text) ||
      text.empty()) {
    return;
  }
  NyGeVector3d direction;
  wchar_t rest = 0;
  // Exactly three numbers with nothing after them: `1,1,1` passes, `1,1` and `1,1,1x` do not.
  // `0,0,0` has no direction, and %lf also reads `inf`, which the finite test catches.
  if (std::swscanf(text.c_str(), L"%lf,%lf,%lf%lc", &direction.x, &direction.y, &direction.z, &rest) != 3 ||
      !std::isfinite(direction.length()) || direction.length() == 0) {
    print(L"Invalid point.\n");
    return;
  }
  // The viewport number is read again after the prompt, so the change goes to the viewport that is
  // current now.
  NyDbObjectPointer<NyDbAbstractViewTableRecord> record(nygsViewportId(currentViewport()), NyDb::kForWrite);
  if (!record || record->setViewDirection(direction) != Korb::eOk) {
    print(L"The view cannot be changed.\n");
    return;
  }
  // Closed before the redraw, so that the record is no longer open for writing when the view is
  // drawn.
  record.close();
  print(L"Regenerating model.\n");
  redrawView();
}

void setShort(const wchar_t* name, short value) {
  // Writes through restoreValue, unlike SETVAR, which uses setValue and turns read-only variables
  // away. An unknown name is passed over silently.
  if (NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(name)) {
    variable->restoreValue(value);
  }
}

// The clean-screen mode hides the host's palettes and toolbars; the palettes' modules hear the
// commands end and hide or restore their own.
void cleanScreenOnCommand() {
  setShort(L"CLEANSCREENSTATE", 1);
}
void cleanScreenOffCommand() {
  setShort(L"CLEANSCREENSTATE", 0);
}

// The ends of a reference edit and of the block editor; what they save is the host's.
void refCloseCommand() {
  if (NyRxVariable* name = NyRxVariablesDictionary::get()->getVariable(L"REFEDITNAME")) {
    name->restoreValue(std::wstring());
  }
}
void blockCloseCommand() {
  setShort(L"BLOCKEDITOR", 0);
}

// The units dialog is the host's; the stand-in only ends the command, which is what others hear.
void unitsCommand() {}

// Leaves a request with the command processor instead of ending anything from within the running
// command.
void quitCommand() {
  CommandProcessor::instance().requestQuit();
}

}  // namespace

// Safe to call again: finding LOADMODULE stands for the whole table being present, so that row has
// to stay in the table for a repeated call to be recognised.
void registerHostCommands() {
  NyEdCommandStack* stack = nyedRegCmds();
  if (stack == nullptr || stack->lookupCmd(L"LOADMODULE") != nullptr) {
    return;
  }
  // One table line: the name, the command flags and the function run.
  struct Row {
    const wchar_t* name;
    int flags;
    NyRxFunctionPtr function;
  };
  const Row rows[] = {
      {L"NEW", NYRX_CMD_SESSION, newCommand},
      {L"OPEN", NYRX_CMD_SESSION, openCommand},
      {L"SAVEAS", NYRX_CMD_MODAL, saveAsCommand},
      {L"SAVE", NYRX_CMD_MODAL, saveCommand},
      {L"QSAVE", NYRX_CMD_MODAL, qsaveCommand},
      {L"UNDO", NYRX_CMD_MODAL, undoCommand},
      {L"U", NYRX_CMD_MODAL, uCommand},
      {L"MREDO", NYRX_CMD_MODAL, mredoCommand},
      {L"SETVAR", NYRX_CMD_MODAL, setVarCommand},
      {L"LOADMODULE", NYRX_CMD_SESSION, loadModuleCommand},
      {L"UNLOADMODULE", NYRX_CMD_SESSION, unloadModuleCommand},
      {L"MODULES", NYRX_CMD_MODAL, modulesCommand},
      {L"COMMANDS", NYRX_CMD_MODAL, commandsCommand},
      {L"SELECT", NYRX_CMD_MODAL, selectCommand},
      {L"REGEN", NYRX_CMD_MODAL, regenCommand},
      {L"VPOINT", NYRX_CMD_MODAL, viewPointCommand},
      {L"QUIT", NYRX_CMD_SESSION, quitCommand},
      {L"CLEANSCREENON", NYRX_CMD_MODAL, cleanScreenOnCommand},
      {L"CLEANSCREENOFF", NYRX_CMD_MODAL, cleanScreenOffCommand},
      {L"REFCLOSE", NYRX_CMD_MODAL, refCloseCommand},
      {L"BCLOSE", NYRX_CMD_MODAL, blockCloseCommand},
      {L"UNITS", NYRX_CMD_MODAL, unitsCommand},
      {L"BROWSER", NYRX_CMD_SESSION, materialBrowserCommand},
      {L"BACKGROUND", NYRX_CMD_MODAL, backgroundCommand},
      {L"EDITOR", NYRX_CMD_SESSION, materialEditorCommand},
      {L"TOOLPALETTE", NYRX_CMD_SESSION, toolPaletteCommand},
  };
  for (const Row& row : rows) {
    // The same text serves as global and local name, so COMMANDS lists each of these names twice
    // on its line.
    stack->addCommand(L"KORB_HOST", row.name, row.name, row.flags, row.function);
  }
}

}  // namespace Korb
