#pragma once
// Whether library asset data travels with the legacy material XML: off when the process variable
// DISABLETESSARA holds 1 to 7 characters beginning with 'Y' or 'y'. Read once per process.
bool isTessaraEnabled();
// Forgets the answer, so that the next question reads the variable again (for tests).
void resetTessaraEnabled();
