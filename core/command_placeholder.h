#pragma once
// What a command of this module that this build does not offer yet says when it is run.
void printCommandNotAvailable(const wchar_t* globalName);
