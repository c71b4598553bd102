#pragma once
// The host's command stack: commands in groups under global and local names, with flags and help.
#include <memory>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"
#include "hostapi/win/types.h"

using NyRxFunctionPtr = void (*)();

// Command flags.
inline constexpr int NYRX_CMD_MODAL = 0x00000000;
inline constexpr int NYRX_CMD_TRANSPARENT = 0x00000001;
inline constexpr int NYRX_CMD_USEPICKSET = 0x00000002;
inline constexpr int NYRX_CMD_REDRAW = 0x00000004;
inline constexpr int NYRX_CMD_UNDEFINED = 0x00000200;
inline constexpr int NYRX_CMD_SESSION = 0x00200000;
inline constexpr int NYRX_CMD_INTERRUPTIBLE = 0x00400000;
inline constexpr int NYRX_CMD_NOBEDIT = 0x02000000;

class KORB_API NyEdCommand {
 public:
  std::wstring groupName;
  std::wstring globalName;
  std::wstring localName;
  int flags = 0;
  NyRxFunctionPtr function = nullptr;
  void* uiContext = nullptr;
  int functionCode = -1;
  HINSTANCE resourceInstance = nullptr;
};

class KORB_API NyEdCommandStack : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyEdCommandStack);

  // 0, or 23 when the global name is registered in the group already, 3 for an empty name.
  int addCommand(const wchar_t* groupName, const wchar_t* globalName, const wchar_t* localName, int flags,
                 NyRxFunctionPtr function, void* uiContext = nullptr, int functionCode = -1,
                 HINSTANCE resourceInstance = nullptr, NyEdCommand** madeCommand = nullptr);
  int removeCmd(const wchar_t* groupName, const wchar_t* globalName);
  int removeGroup(const wchar_t* groupName);
  // A command by global name (or, with `local`, by local name), in any group; undefined commands
  // are found only by their global name.
  const NyEdCommand* lookupCmd(const wchar_t* name, bool global = true) const;
  std::vector<std::wstring> groupNames() const;
  std::vector<const NyEdCommand*> commandsOfGroup(const wchar_t* groupName) const;

 private:
  std::vector<std::unique_ptr<NyEdCommand>> commands_;
};

// The command stack from the system registry, or null when there is none.
KORB_API NyEdCommandStack* nyedRegCmds();

// Help registration of a command or function: the host opens `topic` of `helpFile` on F1.
KORB_API int nyedSetFunHelp(const wchar_t* functionName, const wchar_t* helpFile, const wchar_t* topic,
                            int command);
// Opens help as F1 would.
KORB_API int nyedHelp(const wchar_t* helpFile, const wchar_t* topic, int command);
