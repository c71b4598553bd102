#pragma once
// The maker's UI core (locale and themes of its widgets) and its units manager (locale of the
// numbers it shows).
#include <string>

#include "hostapi/korb_api.h"

namespace Torvelin::UICore {

class KORB_API CoreUIManager {
 public:
  // Makes the one instance; the argument is the library's own and may be null.
  static bool Initialize(void* reserved);
  static void Uninitialize();
  // Null before Initialize and after Uninitialize (and when the testkit takes the UI core away).
  static CoreUIManager* Instance();

  void SetCurrentLocale(const std::wstring& locale) { locale_ = locale; }
  const std::wstring& GetCurrentLocale() const { return locale_; }
  // The locale's three-letter language name as the host's platform gives it ("enu" for "en-US",
  // "deu" for "de-DE"); "enu" for a locale it does not know.
  std::wstring GetCurrentLocaleThreeLetterISOLanguageName() const;
  // Theme 1 "Dark", theme 3 "Light"; any other number names none (empty).
  std::wstring GetThemeName(int theme) const;

 private:
  std::wstring locale_ = L"en-US";
};

}  // namespace Torvelin::UICore

namespace torvelin::platform::core::units {

class KORB_API UnitsManager {
 public:
  // Null when the testkit takes the units manager away.
  static UnitsManager* Instance();
  void SetCurrentLocale(const std::wstring& locale) { locale_ = locale; }
  const std::wstring& GetCurrentLocale() const { return locale_; }
  void reset() { locale_ = L"en-US"; }

 private:
  std::wstring locale_ = L"en-US";
};

}  // namespace torvelin::platform::core::units
