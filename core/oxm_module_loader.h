#pragma once
// Loads one host module by name and remembers how that went.
#include <string>

class OxmModuleLoader {
 public:
  OxmModuleLoader() = default;
  virtual ~OxmModuleLoader();
  OxmModuleLoader(const OxmModuleLoader&) = delete;
  OxmModuleLoader& operator=(const OxmModuleLoader&) = delete;

  // 0 loaded, 503 the host could not load it, 374 an empty name. Asking again for the name held
  // (ignoring case) answers the kept status without trying again.
  virtual int load(const std::wstring& moduleName);
  virtual const std::wstring& name() const { return name_; }
  // Unloads the module when this loader loaded it; forgets the name either way.
  virtual void unload();
  int status() const { return status_; }

 private:
  std::wstring name_;
  int status_ = 374;
};
