/*
 * Prints the resource text, used as a format, with the command's global name.
 */
#include "core/command_placeholder.h"

#include "core/resource_string.h"
#include "core/string_ids.h"
#include "hostapi/ed/print.h"

void printCommandNotAvailable(const wchar_t* globalName) {
  nyutPrintf(resourceString(kStrCommandNotAvailable).c_str(), globalName);
}
