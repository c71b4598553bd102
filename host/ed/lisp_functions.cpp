/*
 * Keeps a table that ties a LISP name to a function code and, through the code, to a handler.
 * define makes the entry, registerHandler attaches the handler to it, and invoke finds the entry
 * by name and calls the handler. While it runs, a handler reports its result type with nyedRetNil
 * or nyedRetT, and lastReturn gives it afterwards. The nyed functions all work on the one shared
 * table.
 */
#include "host/ed/lisp_functions.h"

#include "hostapi/ed/result_codes.h"
#include "hostapi/win/text.h"

namespace Korb {

LispFunctions& LispFunctions::instance() {
  static LispFunctions functions;
  return functions;
}

int LispFunctions::define(const std::wstring& name, int functionCode) {
  if (name.empty()) {
    return RTERROR;
  }
  for (auto& function : functions_) {
    // Names match without regard to case. A redefinition changes only the code; the entry keeps
    // its handler until registerHandler is called with the new code.
    if (equalsNoCase(function.name, name)) {
      function.functionCode = functionCode;
      return RTNORM;
    }
  }
  functions_.push_back({name, functionCode, nullptr});
  return RTNORM;
}

int LispFunctions::undefine(const std::wstring& name, int functionCode) {
  const auto before = functions_.size();
  // Both name and code must match, so undefining with an old code leaves a redefined function in
  // place.
  std::erase_if(functions_, [&](const LispFunction& f) { return equalsNoCase(f.name, name) && f.functionCode == functionCode; });
  return functions_.size() < before ? RTNORM : RTERROR;
}

int LispFunctions::registerHandler(NyLispFunction handler, int functionCode) {
  bool found = false;
  for (auto& function : functions_) {
    // Several names may share a code and all of them get the handler. With no entry for the code
    // the answer is RTERROR, so define has to come first.
    if (function.functionCode == functionCode) {
      function.handler = handler;
      found = true;
    }
  }
  return found ? RTNORM : RTERROR;
}

const LispFunction* LispFunctions::find(const std::wstring& name) const {
  for (const auto& function : functions_) {
    if (equalsNoCase(function.name, name)) {
      return &function;
    }
  }
  return nullptr;
}

bool LispFunctions::invoke(const std::wstring& name, int& handlerResult) {
  const LispFunction* function = find(name);
  if (function == nullptr || function->handler == nullptr) {
    return false;
  }
  // Cleared before the call, so a handler that reports nothing leaves 0 and not the type of the
  // previous call.
  lastReturn_ = 0;
  handlerResult = function->handler();
  return true;
}

}  // namespace Korb

int nyedDefun(const wchar_t* name, int functionCode) {
  // A null name becomes an empty one, which define refuses with RTERROR.
  return Korb::LispFunctions::instance().define(name != nullptr ? name : L"", functionCode);
}

int nyedUndef(const wchar_t* name, int functionCode) {
  return Korb::LispFunctions::instance().undefine(name != nullptr ? name : L"", functionCode);
}

int nyedRegFunc(NyLispFunction handler, int functionCode) {
  return Korb::LispFunctions::instance().registerHandler(handler, functionCode);
}

int nyedRetNil() {
  Korb::LispFunctions::instance().setLastReturn(RTNIL);
  return RTNORM;
}

int nyedRetT() {
  Korb::LispFunctions::instance().setLastReturn(RTT);
  return RTNORM;
}
