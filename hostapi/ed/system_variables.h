#pragma once
// The host's system variables: typed values by name, with reactors told after a change.
#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"

using NyVariableValue = std::variant<std::monostate, short, int, double, std::wstring, std::array<double, 3>>;

class NyRxVariable;

class KORB_API NyRxVariableChangedEventArgs {
 public:
  NyRxVariableChangedEventArgs(NyVariableValue oldValue, NyVariableValue newValue)
      : oldValue_(std::move(oldValue)), newValue_(std::move(newValue)) {}
  const NyVariableValue& oldValue() const { return oldValue_; }
  const NyVariableValue& newValue() const { return newValue_; }

 private:
  NyVariableValue oldValue_;
  NyVariableValue newValue_;
};

class KORB_API NyRxVariableReactor {
 public:
  virtual ~NyRxVariableReactor();
  virtual void changed(const NyRxVariable* /*sender*/, const NyRxVariableChangedEventArgs& /*args*/) {}
};

class KORB_API NyRxVariable {
 public:
  NyRxVariable(std::wstring name, NyVariableValue initial, bool storedInDrawing, bool readOnly);
  const wchar_t* name() const { return name_.c_str(); }
  const NyVariableValue& value() const { return value_; }
  // The host's value before anything set it.
  const NyVariableValue& initialValue() const { return initial_; }
  bool storedInDrawing() const { return storedInDrawing_; }
  bool isReadOnly() const { return readOnly_; }
  // Sets a value of the variable's own type (a short, long or real is converted between the three);
  // answers 5100, or -5001 for a value of another kind or a read-only variable. Reactors are told
  // after the value has changed.
  int setValue(const NyVariableValue& value);
  // Numbers outside [low, high] are refused like a value of another kind.
  void setRange(double low, double high) {
    low_ = low;
    high_ = high;
  }
  double low() const { return low_; }
  double high() const { return high_; }
  // Whether a number lies within the range (values that are not numbers always do).
  bool inRange(const NyVariableValue& value) const;
  // Sets the value without telling anyone (a drawing's variables when it becomes current).
  void restoreValue(const NyVariableValue& value) { value_ = value; }
  void addReactor(NyRxVariableReactor* reactor);
  void removeReactor(NyRxVariableReactor* reactor);

 private:
  std::wstring name_;
  NyVariableValue initial_;
  NyVariableValue value_;
  bool storedInDrawing_;
  bool readOnly_;
  double low_ = -1e300;
  double high_ = 1e300;
  std::vector<NyRxVariableReactor*> reactors_;
};

class KORB_API NyRxVariablesDictionary {
 public:
  static NyRxVariablesDictionary* get();
  // Null when the host has no such variable (names compared without regard to case).
  NyRxVariable* getVariable(const wchar_t* name) const;
  std::vector<NyRxVariable*> variables() const;
  // Every variable back to the host's initial value, without telling anyone.
  void resetToDefaults();

 private:
  NyRxVariablesDictionary();
  std::vector<std::unique_ptr<NyRxVariable>> variables_;
};

// The value of a system variable: 5100, or -5001 when the host has no such variable.
KORB_API int nyedGetVarValue(const wchar_t* name, NyVariableValue& value);
// Sets a system variable as a user would: 5100, or -5001 when it is unknown, read-only or the value
// does not suit it.
KORB_API int nyedSetVarValue(const wchar_t* name, const NyVariableValue& value);
