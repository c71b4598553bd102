#pragma once
// The module's life in the host: the application object, start-up and shut-down.

inline constexpr const wchar_t* kResourceLibraryName = L"NySceneRes.dll";
inline constexpr const wchar_t* kServiceName = L"Dovrane_Service";
inline constexpr const wchar_t* kCommandGroup = L"KORB_Dovrane";
inline constexpr const wchar_t* kObjectEnablerModule = L"NySceneOE.dbx";
inline constexpr const wchar_t* kCompanionModule = L"nydovrane.crx";
inline constexpr const wchar_t* kModuleFileName = L"NyDovrane.oxm";
inline constexpr int kHostApiVersion = 0x00180000;

// Makes the one application object and loads its resource library, unless it exists.
void createApplication();
// 0 success, 3 failure (no application object, or its registration failed).
int initModule(void* appPackage);
// Undoes what initModule and the module's first-use singletons made.
void termModule();
