#pragma once
// Small readings of the host's state that every subsystem uses.

// The integer value of a system variable (a real value truncated toward zero); -1 when it cannot be
// read, is not a number, or is a real whose integer part no 32-bit integer holds.
int getIntSysVar(const wchar_t* name);

// Whether the active document's database is the host's working database.
bool isActiveDocumentWorkingDatabase();
