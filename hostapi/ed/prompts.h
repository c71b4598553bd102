#pragma once
// The host's command-line prompts: integers, reals, texts, keywords and points, with the input
// rules set by nyedInitGet for the next prompt.
#include <string>

#include "hostapi/db/resbuf.h"
#include "hostapi/korb_api.h"

// Input rules of nyedInitGet.
inline constexpr int RSG_NONULL = 0x0001;  // Enter alone is not an answer
inline constexpr int RSG_NOZERO = 0x0002;
inline constexpr int RSG_NONEG = 0x0004;
inline constexpr int RSG_OTHER = 0x0080;   // any text is taken as an answer of its own (RTKWORD)

// Rules and keywords for the next prompt only. Keywords are separated by blanks; a list of the form
// "Local words _Global words" gives each local keyword its global name. A keyword's capital letters
// are the short form the user may type.
KORB_API int nyedInitGet(int rules, const wchar_t* keywords);

// Each answers 5100 with the value, 5000 (RTNONE) for Enter when allowed, -5005 (RTKWORD) when a
// keyword was typed (nyedGetInput gives its global name), or -5002 (RTCAN) when cancelled. Input of
// the wrong kind gets the host's message and the prompt again.
KORB_API int nyedGetInt(const wchar_t* prompt, int* result);
KORB_API int nyedGetReal(const wchar_t* prompt, double* result);
KORB_API int nyedGetString(int allowBlanks, const wchar_t* prompt, std::wstring* result);
KORB_API int nyedGetKword(const wchar_t* prompt, std::wstring* result);
KORB_API int nyedGetPoint(const ads_point basePoint, const wchar_t* prompt, ads_point result);
KORB_API int nyedGetCorner(const ads_point basePoint, const wchar_t* prompt, ads_point result);
// The keyword of the last prompt that answered RTKWORD.
KORB_API int nyedGetInput(std::wstring* result);
