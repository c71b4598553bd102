/*
 * Carries system variable values between the host's variant type and result buffers. A read
 * fetches the variant first and lets fill write it into the caller's buffer; a write converts the
 * buffer with valueOf and reaches the setter only when that gives a value. A null buffer is
 * answered with RTERROR in both directions.
 */
#include "hostapi/ed/sysvar_resbuf.h"

#include <optional>

#include "hostapi/db/resbuf.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"

namespace {

std::optional<NyVariableValue> valueOf(const resbuf& buffer) {
  switch (buffer.restype) {
    case RTSHORT:
      return NyVariableValue(buffer.resval.rint);
    case RTLONG:
      // The cast selects the variant's int alternative, the one that fill writes back as RTLONG.
      return NyVariableValue(static_cast<int>(buffer.resval.rlong));
    case RTREAL:
      return NyVariableValue(buffer.resval.rreal);
    case RTSTR:
      if (buffer.resval.rstring == nullptr) return std::nullopt;
      return NyVariableValue(std::wstring(buffer.resval.rstring));
    case RT3DPOINT:
      return NyVariableValue(
          std::array<double, 3>{buffer.resval.rpoint[0], buffer.resval.rpoint[1], buffer.resval.rpoint[2]});
    default:
      return std::nullopt;
  }
}

int fill(const NyVariableValue& value, resbuf& result) {
  if (const short* s = std::get_if<short>(&value)) {
    result.restype = RTSHORT;
    result.resval.rint = *s;
  } else if (const int* i = std::get_if<int>(&value)) {
    result.restype = RTLONG;
    result.resval.rlong = *i;
  } else if (const double* d = std::get_if<double>(&value)) {
    result.restype = RTREAL;
    result.resval.rreal = *d;
  } else if (const std::wstring* text = std::get_if<std::wstring>(&value)) {
    wchar_t* copy = nullptr;
    // The buffer needs its own copy of the text, because the variant is a local of nyedGetVar and
    // dies on return. The copy comes before the type is set, so a failed one leaves the buffer as
    // it was.
    if (nyutNewString(text->c_str(), copy) != RTNORM) return RTERROR;
    result.restype = RTSTR;
    result.resval.rstring = copy;
  } else if (const auto* point = std::get_if<std::array<double, 3>>(&value)) {
    result.restype = RT3DPOINT;
    for (int k = 0; k < 3; ++k) result.resval.rpoint[k] = (*point)[k];
  } else {
    return RTERROR;
  }
  return RTNORM;
}

}  // namespace

int nyedGetVar(const wchar_t* name, resbuf* result) {
  NyVariableValue value;
  if (result == nullptr || nyedGetVarValue(name, value) != RTNORM) {
    return RTERROR;
  }
  return fill(value, *result);
}

int nyedSetVar(const wchar_t* name, const resbuf* value) {
  if (value == nullptr) {
    return RTERROR;
  }
  const std::optional<NyVariableValue> given = valueOf(*value);
  // A buffer of another type, or a string buffer with a null pointer, ends here without touching
  // the variable.
  return given ? nyedSetVarValue(name, *given) : RTERROR;
}
