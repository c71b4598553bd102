#pragma once
// The platform's internet connection state.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

// Kinds of connection reported in the flags.
inline constexpr DWORD INTERNET_CONNECTION_LAN = 0x02;

// TRUE when the machine has a connection to the internet; the flags (may be null) then tell its
// kind. The reserved value must be 0.
KORB_API BOOL InternetGetConnectedState(DWORD* flags, DWORD reserved);
