#pragma once
// The LISP functions defined by modules, and their invocation as the host's LISP would call them.
#include <string>
#include <vector>

#include "hostapi/ed/lisp.h"
#include "hostapi/korb_api.h"

namespace Korb {

struct LispFunction {
  std::wstring name;
  int functionCode = 0;
  NyLispFunction handler = nullptr;
};

class KORB_API LispFunctions {
 public:
  static LispFunctions& instance();
  int define(const std::wstring& name, int functionCode);
  int undefine(const std::wstring& name, int functionCode);
  int registerHandler(NyLispFunction handler, int functionCode);
  const LispFunction* find(const std::wstring& name) const;
  // Calls the function's handler: false when the function or its handler is missing.
  bool invoke(const std::wstring& name, int& handlerResult);
  void setLastReturn(int type) { lastReturn_ = type; }
  int lastReturn() const { return lastReturn_; }
  std::vector<LispFunction> all() const { return functions_; }
  void clear() { functions_.clear(); }

 private:
  std::vector<LispFunction> functions_;
  int lastReturn_ = 0;
};

}  // namespace Korb
