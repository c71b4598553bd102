#pragma once
// The module's one application object: its registration with the host and the long-lived members
// that the other subsystems reach through it.
#include <memory>

#include "core/oxm_module_loader.h"
#include "core/ref_edit_reactor.h"
#include "core/rx_korb_application.h"
#include "lighting/light_esw_reactor.h"
#include "materials/material_drop_target.h"
#include "materials/material_reactor.h"

struct SwatchRenderHolder;

class Dovrane : public RxKorbApplication {
 public:
  Dovrane();
  ~Dovrane() override;

  int initApp(void* appPackage, bool linkerRequest, const wchar_t* resourceLibraryName, const wchar_t* serviceName,
              const wchar_t* commandGroup, const wchar_t* moduleName) override;

  RefEditReactor& refEditReactor() { return refEditReactor_; }
  NyMaterialReactor& materialReactor() { return materialReactor_; }
  LightEswReactor& lightReactor() { return lightReactor_; }
  OxmModuleLoader& renderModuleLoader() { return renderModuleLoader_; }
  CTessaraMaterialUiDropTarget* dropTarget() { return dropTarget_.get(); }
  SwatchRenderHolder* swatchRenderHolder() const { return swatchRenderHolder_; }
  SwatchRenderHolder* getSwatchRenderer();

 private:
  void registerCommands();
  void emptyClipboardOfOwnMaterial();

  RefEditReactor refEditReactor_;
  NyMaterialReactor materialReactor_;
  bool materialReactorFlag_ = false;
  LightEswReactor lightReactor_;
  OxmModuleLoader renderModuleLoader_;
  SwatchRenderHolder* swatchRenderHolder_ = nullptr;
  std::unique_ptr<CTessaraMaterialUiDropTarget> dropTarget_;
};

// The application object, from the process-attach notification until the module is unloaded.
Dovrane* dovraneApp();
void setDovraneApp(Dovrane* app);
