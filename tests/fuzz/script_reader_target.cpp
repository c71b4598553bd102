// korb's script reading: the bytes as a script's lines, taken the ways the host takes them (typed
// input, window answers, dialog actions) and answered to the host's prompts. Commands are not run,
// so that a mutated script cannot write files.
#include <sstream>
#include <string>

#include "fuzz_targets.h"
#include "host/ed/input_queue.h"
#include "host/testkit/dialog_user.h"
#include "hostapi/ed/prompts.h"
#include "hostapi/win/text.h"

namespace Korb::Fuzz {
namespace {

// One prompt of each kind in turn, as the module asks them.
void answerPrompts(std::size_t lines) {
  for (std::size_t turn = 0; !InputQueue::instance().empty() && turn <= lines; ++turn) {
    int whole = 0;
    double real = 0;
    std::wstring text;
    ads_point point{};
    switch (turn % 5) {
      case 0:
        nyedGetInt(L"Whole number: ", &whole);
        break;
      case 1:
        nyedGetReal(L"Real number: ", &real);
        break;
      case 2:
        nyedInitGet(0, L"Yes No _Yes No");
        nyedGetKword(L"Yes or No [Yes/No]: ", &text);
        break;
      case 3:
        nyedGetPoint(nullptr, L"Point: ", point);
        break;
      default:
        nyedGetString(1, L"Text: ", &text);
        break;
    }
  }
}

}  // namespace

void fuzzScriptReader(const std::uint8_t* data, std::size_t size) {
  startFuzzHost();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  InputQueue& queue = InputQueue::instance();
  queue.clear();
  std::string line;
  std::size_t lines = 0;
  while (std::getline(in, line)) {
    const std::wstring typed = fromUtf8(line);
    queue.push(typed);
    ++lines;
    if (typed.rfind(L"@dialog ", 0) == 0) {
      Testkit::DialogAction::parse(typed.substr(8));
    }
  }
  std::wstring rest;
  for (const wchar_t* kind : {L"msgbox", L"taskdialog", L"dialog", L"file"}) {
    queue.takeWindowAnswer(kind, rest);
  }
  answerPrompts(lines);
  queue.clear();
}

}  // namespace Korb::Fuzz
