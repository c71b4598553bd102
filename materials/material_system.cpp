#include "materials/material_system.h"

MaterialSystemState& materialSystemState() {
  static MaterialSystemState state;
  return state;
}

void tearDownMaterialSystem() {
  MaterialSystemState& state = materialSystemState();
  state.materialSystemSetUp = false;
  state.uiCoreInitialized = false;
  state.graphicsGlobalsReferenced = false;
}

void releaseMaterialGraphicsKernel() { materialSystemState().graphicsKernel = nullptr; }
