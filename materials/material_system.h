#pragma once
// The material system that the first material command sets up: the UI core, the graphics-system
// globals and the 3D graphics kernel it renders swatches with.

struct MaterialSystemState {
  bool materialSystemSetUp = false;
  bool uiCoreInitialized = false;
  bool graphicsGlobalsReferenced = false;
  void* graphicsKernel = nullptr;
};

MaterialSystemState& materialSystemState();

// Tears down what the set-up made, each part only when it was made, and clears the set-up flags.
void tearDownMaterialSystem();
// Gives the graphics kernel back to the host when one was taken.
void releaseMaterialGraphicsKernel();
