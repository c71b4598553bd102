/*
 * Declares the entry points of the render commands; each acts on the document that is current when
 * it runs.
 */
#pragma once
// Render commands.

void cmdRender();
void cmdRenderCommandLine();
void cmdRenderWindow();
void cmdRenderWindowClose();
void cmdSaveImage();
void cmdRenderCrop();
void cmdRenderPresets();
void cmdRenderPresetsClose();
void cmdRenderEnvironment();
void cmdRenderEnvironmentClose();
void cmdRenderExposure();
void cmdRenderExposureClose();
void cmdRenderPresetsPrompt();
void cmdRenderOutputSize();
