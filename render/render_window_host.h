#pragma once
// The bridge to the host's render window in "NyMgd.dll": each operation hands a fixed command name,
// the document and an integer to the bridge's "nymgdRunRenderCommand". Without the bridge (no
// runner) every operation does nothing. The render road adds the window's other commands.
#include <string>

#include "hostapi/mgd/render_command.h"

class NyApDocument;

namespace Glarion {

using RenderCommandRunner = NyMgdRunRenderCommandFunction;

// The bridge's entry when "NyMgd.dll" is loaded already (it is never loaded for this), else null.
RenderCommandRunner findRenderCommandRunner();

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
      runner_(std::wstring(command), document_, value);
    }
  }

 private:
  NyApDocument* document_;
  RenderCommandRunner runner_;
};

}  // namespace Glarion
