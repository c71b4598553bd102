#pragma once
// The time left of a recording as the progress dialog shows it.
#include <string>

// Hours, minutes and seconds in the resource texts of each form (singular and plural seconds).
std::wstring FormatTimeLeft(int seconds);
