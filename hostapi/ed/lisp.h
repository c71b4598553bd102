#pragma once
// LISP functions that a module defines: a name bound to a function code, and a handler per code.
#include "hostapi/korb_api.h"

using NyLispFunction = int (*)();

// Defines (or redefines) the LISP function under the code; answers 5100.
KORB_API int nyedDefun(const wchar_t* name, int functionCode);
KORB_API int nyedUndef(const wchar_t* name, int functionCode);
// Registers the handler for a code of a function defined before; answers 5100, or -5001 when no
// function has that code.
KORB_API int nyedRegFunc(NyLispFunction handler, int functionCode);
// The handler's result for LISP: nil.
KORB_API int nyedRetNil();
KORB_API int nyedRetT();
