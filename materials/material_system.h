#pragma once
// The material system: the maker's material UI, UI core, units and asset library manager, made ready
// on the first material command in a fixed order, kept in step with the host's locale, units, theme
// and graphics device, and torn down at unload.
#include <memory>

class CMaterialCollectionReactor;
class CMaterialEdReactor;
class CMaterialVKTGlobalReactor;
class CSelectedItemsReactor;
class DovraneGsReactor;
class NyGsGraphicsKernel;
namespace VKT::Devices {
class AVirtualDevice;
}

struct MaterialSystemState {
  bool materialUiReady = false;            // the one attempt was made
  bool uiLocaleSet = false;                // the UI core was set up and told the host's locale
  bool materialSystemInitialised = false;  // the set-up ran to its end
  bool gfxToolkitReady = false;            // the graphics toolkit was initialised for previews
  NyGsGraphicsKernel* graphicsKernel = nullptr;
  DovraneGsReactor* gsReactor = nullptr;
  CMaterialEdReactor* edReactor = nullptr;
  CMaterialCollectionReactor* collectionReactor = nullptr;
  CSelectedItemsReactor* selectedItemsReactor = nullptr;
  CMaterialVKTGlobalReactor* vktGlobalReactor = nullptr;
};

MaterialSystemState& materialSystemState();

// Safe to call any number of times: only the first call works.
void ensureMaterialUiInitialized();
void initMaterialSystem();
// Nothing unless the set-up ran to its end.
void termMaterialSystem();
// The device for the material previews (the caller's), or null.
VKT::Devices::AVirtualDevice* createMaterialVirtualDevice();
void syncMaterialUiTheme();
void updateMaterialUiUnits();

// The unload's part: the teardown when the attempt was made, the UI core, the reference on the
// graphics-system globals, a graphics-configuration reactor left from an attempt that found no asset
// library manager; the flags are cleared so that a later load starts again.
void tearDownMaterialSystem();
// Gives the graphics kernel back to the host when one was taken.
void releaseMaterialGraphicsKernel();
