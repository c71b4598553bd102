#pragma once
// The graphics objects the motion path dialog keeps to draw shaded frames: a kernel of the 3D
// drawing kind, the graphics-system manager, an off-screen device, the drawing's graphics model and
// the imaging services.
class NyGsDevice;
class NyGsGraphicsKernel;
class NyGsManager;
class NyGsModel;
class RyIntImgServices;

// Only the kernel is the dialog's to release; the device and the model go with it.
struct DialogGraphics {
  NyGsManager* manager = nullptr;
  NyGsGraphicsKernel* kernel = nullptr;
  NyGsModel* model = nullptr;
  NyGsDevice* offScreenDevice = nullptr;
  RyIntImgServices* imagingServices = nullptr;
};

// Makes the dialog's graphics objects (letting go first of any an earlier opening of the window
// left). False when the host has no graphics-system manager; the dialog then holds none.
bool InitDialogGraphics(DialogGraphics& graphics);
// Releases the kernel, which takes its device and model with it; the dialog holds none afterwards.
void ReleaseDialogGraphics(DialogGraphics& graphics);
