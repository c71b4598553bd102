/*
 * Asks on the command line where a render goes and, for a window, how large it is and whether and
 * where it is saved. promptRenderOutput runs the destination question and passes on to
 * askWindowOutput, which asks width, height and file in turn. Each step answers 0 or
 * kPromptCancelled: a cancel among the window questions leads back to the destination question,
 * and a cancel there ends the whole. Answers that cannot be used are refused with a message and
 * asked again.
 */
#include "render/render_output_prompts.h"

#include <variant>

#include "core/resource_string.h"
#include "hostapi/ed/print.h"
#include "hostapi/ed/prompts.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/scene/render_global.h"
#include "render/image_file_name.h"
#include "render/image_writer.h"
#include "render/render_check_strings.h"
#include "render/render_file_dialog.h"
#include "render/render_file_path.h"
#include "render/render_image_strings.h"

namespace {

constexpr int kSmallestSide = 1;
constexpr int kLargestSide = 4096;
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
constexpr std::size_t kLongestDestinationAnswer = 133;
// In characters: a name of 260 passes, one of 261 is asked again.
constexpr std::size_t kLongestFileName = 260;
// CMDACTIVE bits of a script or a LISP expression running: no dialog may open then.
constexpr short kScriptActive = 4;
constexpr short kLispActive = 32;

// The text goes in as an argument, so a percent sign in a resource string is not read as a format.
void printResource(unsigned id) {
  nyutPrintf(L"\n%s", resourceString(id).c_str());
}

// When the variable cannot be read or is no short, dialogs are allowed. The two bits make 36: a
// value of 5 shares the 4 with it and forbids them, a value of 1 shares nothing and allows them.
bool dialogsAllowed() {
  NyVariableValue value;
  if (nyedGetVarValue(L"CMDACTIVE", value) != RTNORM) return true;
  const short* active = std::get_if<short>(&value);
  return active == nullptr || (*active & (kScriptActive | kLispActive)) == 0;
}

// Only the extension of the normalised copy is judged; the caller keeps the name as it was
// entered.
bool isWritableImageName(const std::wstring& name) {
  std::wstring normalised;
  buildFilePath(normalised, name.c_str(), nullptr, nullptr);
  return imageWriterForExtension(fileExtension(normalised)) != nullptr;
}

enum class SaveAnswer { kNo, kYes, kCancelled };

// Enter counts as no; a status other than a keyword or Enter cancels.
SaveAnswer askWhetherToSave() {
  nyedInitGet(0, resourceString(kStrSaveKeywords).c_str());
  std::wstring keyword;
  const int status = nyedGetKword(resourceString(kStrSavePrompt).c_str(), &keyword);
  if (status == RTNONE) return SaveAnswer::kNo;
  if (status != RTNORM) return SaveAnswer::kCancelled;
  return keyword == L"Yes" ? SaveAnswer::kYes : SaveAnswer::kNo;
}

// The name typed, or the one chosen in the file dialog for "~"; empty when none was given.
std::wstring askFileName() {
  std::wstring typed;
  if (nyedGetString(1, resourceString(kStrOutputFileNamePrompt).c_str(), &typed) != RTNORM) return {};
  if (typed != L"~") return typed;
  // While a script or LISP expression runs, "~" gives an empty name, and promptOutputFile goes
  // back to asking whether to save.
  if (!dialogsAllowed()) return {};
  std::wstring chosen;
  // The dialog may hold a path it refused; only a path it accepted is a name.
  return showRenderFileDialog(chosen) == 1 ? chosen : std::wstring();
}

enum class Destination { kViewport, kWindow, kCancelled };

Destination askDestination() {
  nyedInitGet(0, resourceString(kStrDestinationKeywords).c_str());
  std::wstring keyword;
  const int status = nyedGetKword(resourceString(kStrDestinationPrompt).c_str(), &keyword);
  if (status != RTNORM && status != RTNONE) return Destination::kCancelled;
  if (keyword.size() > kLongestDestinationAnswer) keyword.resize(kLongestDestinationAnswer);
  // Enter, like a keyword other than Viewport, chooses the window.
  return status == RTNORM && keyword == L"Viewport" ? Destination::kViewport : Destination::kWindow;
}

// Gathers the window answers, so that size and file name reach the render global together, once
// all three questions are answered.
struct WindowOutput {
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  std::wstring fileName;
};

int askWindowOutput(WindowOutput& output) {
  if (promptOutputSize(OutputSide::kWidth, output.width) != 0) return kPromptCancelled;
  if (promptOutputSize(OutputSide::kHeight, output.height) != 0) return kPromptCancelled;
  return promptOutputFile(output.fileName);
}

}  // namespace

// The value is written only on the two ways out that return 0; a cancel leaves the caller's as it
// was.
int promptOutputSize(OutputSide side, int& value) {
  const bool width = side == OutputSide::kWidth;
  const std::wstring prompt = resourceString(width ? kStrOutputWidthSizePrompt : kStrOutputHeightSizePrompt);
  for (;;) {
    int answer = 0;
    const int status = nyedGetInt(prompt.c_str(), &answer);
    if (status == RTNONE) {
      value = width ? kDefaultWidth : kDefaultHeight;
      return 0;
    }
    if (status != RTNORM) return kPromptCancelled;
    if (answer >= kSmallestSide && answer <= kLargestSide) {
      value = answer;
      return 0;
    }
    printResource(kStrOutputSizeOutOfRange);
  }
}

int promptOutputFile(std::wstring& name) {
  for (;;) {
    const SaveAnswer save = askWhetherToSave();
    if (save == SaveAnswer::kCancelled) return kPromptCancelled;
    // Cleared after the cancel test, so a cancel keeps the caller's name, while a no hands back
    // the empty name that promptRenderOutput takes as save off.
    name.clear();
    if (save == SaveAnswer::kNo) return 0;
    const std::wstring entered = askFileName();
    // Goes back to the save question, not to the name, so the user can still answer no.
    if (entered.empty()) continue;
    // Cut, it would name another file, and most likely lose its extension.
    if (entered.size() > kLongestFileName) {
      printResource(kStrOutputFileNameTooLong);
      continue;
    }
    if (!isWritableImageName(entered)) {
      printResource(kStrOutputFileTypeRefused);
      continue;
    }
    name = entered;
    return 0;
  }
}

int promptRenderOutput(NyDbRenderGlobal& global) {
  WindowOutput output;
  for (;;) {
    const Destination destination = askDestination();
    if (destination == Destination::kCancelled) return kPromptCancelled;
    if (destination == Destination::kViewport) {
      global.setProcedure(NyDbRenderGlobal::kView);
      global.setDestination(NyDbRenderGlobal::kViewport);
      // The size and file name in the global are left alone here; with saving off the name is not
      // asked for.
      global.setSaveEnabled(false);
      return 0;
    }
    // Set ahead of the questions, so after a cancel among them, and another at the destination
    // question, the global already says window. Procedure, size and file wait for complete
    // answers.
    global.setDestination(NyDbRenderGlobal::kWindow);
    if (askWindowOutput(output) != 0) continue;
    global.setProcedure(NyDbRenderGlobal::kView);
    global.setDestination(NyDbRenderGlobal::kWindow);
    global.setDimensions(output.width, output.height);
    global.setSaveEnabled(!output.fileName.empty());
    global.setSaveFileName(output.fileName.c_str());
    return 0;
  }
}
