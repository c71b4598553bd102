#pragma once
// The bridge to the host's render window in "NyMgd.dll": each operation hands a fixed command name,
// the document and an integer to the bridge's "nymgdRunRenderCommand". Without the bridge (no
// runner) every operation does nothing. The render road looks the runner up and adds the window's
// other commands.
#include "hostapi/rx/string_array.h"

class NyApDocument;

namespace Glarion {

using RenderCommandRunner = void (*)(const NyString& command, NyApDocument* document, int value);

class RenderWindowHost {
 public:
  RenderWindowHost(NyApDocument* document, RenderCommandRunner runner)
      : document_(document), runner_(runner) {}
  virtual ~RenderWindowHost() = default;
  RenderWindowHost(const RenderWindowHost&) = delete;
  RenderWindowHost& operator=(const RenderWindowHost&) = delete;

  // The document's render context goes away: the window lets go of it.
  void destroyRenderWindow() const { send(L"RENDERWINDOWDESTROY", -1); }

 protected:
  void send(const wchar_t* command, int value) const {
    if (runner_ != nullptr) {
      runner_(NyString(command), document_, value);
    }
  }

 private:
  NyApDocument* document_;
  RenderCommandRunner runner_;
};

}  // namespace Glarion
