#pragma once
// The task dialogs of the render road, loaded by id from the task-dialog source of the maker's
// task-dialog library.
#include "hostapi/ui/task_dialog.h"
#include "hostapi/win/types.h"

inline constexpr const wchar_t* kRenderTaskDialogSource = L"/NyTaskDialogs;component/TaskDialogs.xaml";

inline constexpr const wchar_t* kTaskDialogRenderScaleSettings = L"Plandor.RenderScaleSettings";
inline constexpr const wchar_t* kTaskDialogRenderEngineUnits = L"Units.RenderEngine";
inline constexpr const wchar_t* kTaskDialogNoFacesToRender = L"Render.NoFacesToRender";
inline constexpr const wchar_t* kTaskDialogSoftOutOfMemory = L"Render.SoftOutOfMemory";
inline constexpr const wchar_t* kTaskDialogOutOfMemory = L"Render.OutOfMemory";
inline constexpr const wchar_t* kTaskDialogTextureLibraryNotInstalled = L"Plandor.TorvelinMediumTexNotInstalled";
inline constexpr const wchar_t* kTaskDialogTextureLibraryNotInstalledLight =
    L"Plandor.TorvelinMediumTexNotInstalledLight";
inline constexpr const wchar_t* kTaskDialogTextureLibraryToBeInstalled = L"Plandor.TorvelinMediumTexTobeInstalled";

// Answers of the task dialogs.
inline constexpr int kTaskDialogButton1 = 1001;
inline constexpr int kTaskDialogButton2 = 1002;
// The dialog could not be loaded, so it was not shown.
inline constexpr int kTaskDialogNotShown = -1;

// Shows the dialog of the id over the owner (null: no owner), each "{Name}" in its texts replaced by
// the parameter of that name; answers the button pressed, or kTaskDialogNotShown.
int showRenderTaskDialog(const wchar_t* id, HWND owner, const RyTaskDialog::Parameters& parameters = {});
