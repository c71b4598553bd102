/*
 * Keeps the single CoreUIManager of the process and answers its locale and theme questions from
 * fixed tables. Instance gives null until Initialize has succeeded and again after Uninitialize,
 * so callers initialize first and drop their pointers before shutdown. The UnitsManager at the end
 * needs no such setup.
 */
#include "hostapi/mtl/ui_core.h"

#include <memory>

#include "host/testkit/failures.h"
#include "hostapi/win/text.h"

namespace Torvelin::UICore {
namespace {

std::unique_ptr<CoreUIManager>& instance() {
  static std::unique_ptr<CoreUIManager> manager;
  return manager;
}

}  // namespace

bool CoreUIManager::Initialize(void* /*reserved*/) {
  if (Korb::Testkit::shouldFail(L"CoreUIManager::Initialize")) return false;
  // A repeated call keeps the existing manager, so pointers already given out stay good. Calls are
  // not counted: one Uninitialize undoes them all.
  if (!instance()) instance() = std::make_unique<CoreUIManager>();
  return true;
}

void CoreUIManager::Uninitialize() {
  instance().reset();
}

CoreUIManager* CoreUIManager::Instance() {
  return instance().get();
}

std::wstring CoreUIManager::GetCurrentLocaleThreeLetterISOLanguageName() const {
  struct Row {
    const wchar_t* locale;
    const wchar_t* name;
  };
  // The platform's names: language and country in one word, not ISO 639-2.
  static constexpr Row kNames[] = {{L"en-US", L"enu"}, {L"en-GB", L"eng"}, {L"de-DE", L"deu"},
                                   {L"fr-FR", L"fra"}, {L"it-IT", L"ita"}, {L"es-ES", L"esn"},
                                   {L"ja-JP", L"jpn"}, {L"zh-CN", L"chs"}, {L"ko-KR", L"kor"}};
  for (const Row& row : kNames) {
    // Case does not matter: "de-de" gives "deu". A locale outside the table, such as "pt-BR",
    // falls through to "enu".
    if (Korb::equalsNoCase(locale_, row.locale)) return row.name;
  }
  return L"enu";
}

std::wstring CoreUIManager::GetThemeName(int theme) const {
  if (theme == 1) return L"Dark";
  if (theme == 3) return L"Light";
  return {};
}

}  // namespace Torvelin::UICore

namespace torvelin::platform::core::units {

UnitsManager* UnitsManager::Instance() {
  static UnitsManager manager;
  // The test switch is asked on each call, so null can come even after an earlier call gave the
  // manager.
  return Korb::Testkit::shouldFail(L"UnitsManager::Instance") ? nullptr : &manager;
}

}  // namespace torvelin::platform::core::units
