#pragma once
// The scope around every change of drawing materials the module makes: the material dictionary's
// palette reactor is switched off and the current document locked for write for its length.
class NyApDocument;

class MaterialOperationGuard {
 public:
  MaterialOperationGuard();
  ~MaterialOperationGuard();
  MaterialOperationGuard(const MaterialOperationGuard&) = delete;
  MaterialOperationGuard& operator=(const MaterialOperationGuard&) = delete;

  // 0 when the document is write-locked (by this guard or before it); 374 without a document or
  // the application object; otherwise the lock's status.
  int status() const { return status_; }
  bool locked() const { return status_ == 0; }

 private:
  bool reactorWasEnabled_ = false;
  NyApDocument* lockedDocument_ = nullptr;
  int status_ = 374;
};
