/*
 * Construction switches the material reactor off and makes sure the current document is
 * write-locked; destruction gives back just the lock taken here. Test locked() before changing
 * materials, since the lock can be refused.
 */
#include "materials/material_operation_guard.h"

#include "core/dovrane.h"
#include "core/static_resource_library.h"
#include "hostapi/ed/document.h"

MaterialOperationGuard::MaterialOperationGuard() {
  NyApDocument* document = nyDocManagerPtr()->curDocument();
  Dovrane* app = dovraneApp();
  if (document == nullptr || app == nullptr) return;
  reactorWasEnabled_ = app->materialReactor().isEnabled();
  app->materialReactor().enable(false);
  // An existing write lock is enough. lockedDocument_ stays null, so the destructor leaves that
  // lock to its holder.
  if ((document->myLockMode() & NyAp::kWrite) != 0) {
    status_ = 0;
    return;
  }
  const std::wstring localName = staticResourceLibrary().loadResourceString(41090);
  status_ =
      nyDocManagerPtr()->lockDocument(document, NyAp::kWrite, L"MATERIALOPERATION", localName.c_str(), false);
  if (status_ == 0) lockedDocument_ = document;
}

MaterialOperationGuard::~MaterialOperationGuard() {
  // The reactor stays off: whoever switched it off before us switches it on again.
  if (reactorWasEnabled_ && dovraneApp() != nullptr) dovraneApp()->materialReactor().setDirty(false);
  if (lockedDocument_ != nullptr) nyDocManagerPtr()->unlockDocument(lockedDocument_);
}
