#include "hostapi/mtl/ui_core.h"

#include <memory>

#include "host/testkit/failures.h"

namespace Torvelin::UICore {
namespace {

std::unique_ptr<CoreUIManager>& instance() {
  static std::unique_ptr<CoreUIManager> manager;
  return manager;
}

}  // namespace

bool CoreUIManager::Initialize(void* /*reserved*/) {
  if (Korb::Testkit::shouldFail(L"CoreUIManager::Initialize")) return false;
  if (!instance()) instance() = std::make_unique<CoreUIManager>();
  return true;
}

void CoreUIManager::Uninitialize() {
  instance().reset();
}

CoreUIManager* CoreUIManager::Instance() {
  return instance().get();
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
  return Korb::Testkit::shouldFail(L"UnitsManager::Instance") ? nullptr : &manager;
}

}  // namespace torvelin::platform::core::units
