#pragma once
// The host's drawing window colours dialog: the colours the drawing windows are drawn in, one field
// each as "red,green,blue"; OK makes them current.
namespace Korb {

// Opens on the current colours with the field of the context's element focused; 1 when confirmed.
int runDrawingWindowColorsDialog(int context);

}  // namespace Korb
