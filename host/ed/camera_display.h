#pragma once
// Camera display: switching CAMERADISPLAY on gives every view of the working drawing a camera
// object (see hostapi/db/camera.h).

namespace Korb {

// Attaches the host's reactor to CAMERADISPLAY; attaching again changes nothing.
void installCameraDisplay();

}  // namespace Korb
