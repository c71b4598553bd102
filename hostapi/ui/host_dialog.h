#pragma once
// Dialogs of the host that a module may implement: the host asks the installed host object to show
// the dialog of its kind.
#include <string>

#include "hostapi/korb_api.h"

class KORB_API NyApHostDialogParams {
 public:
  virtual ~NyApHostDialogParams();
  int returnCode = 0;
};

// The photometric web file navigation dialog's parameters: the file name shown and chosen.
class KORB_API NyApHostDialogIESFileNavParams : public NyApHostDialogParams {
 public:
  std::wstring fileName;
};

class KORB_API NyApHostDialogHost {
 public:
  virtual ~NyApHostDialogHost();
  virtual int showDialog(NyApHostDialogParams* params) = 0;
};

class KORB_API NyApHostDialog {
 public:
  explicit NyApHostDialog(const wchar_t* kind) : kind_(kind) {}
  const std::wstring& kind() const { return kind_; }
  // Installs the object that shows this kind of dialog (null withdraws it); answers the previous one.
  NyApHostDialogHost* setHost(NyApHostDialogHost* host);
  NyApHostDialogHost* host() const { return host_; }
  // 3 when no host is installed, else the host's answer.
  int show(NyApHostDialogParams* params) const;

 private:
  std::wstring kind_;
  NyApHostDialogHost* host_ = nullptr;
};

// The dialog kind of the photometric web file navigation dialog.
KORB_API NyApHostDialog& NyApHostDialogIESFileNav();
