#pragma once
// The bridge to the host's render window in "NyMgd.dll": each operation hands a fixed command name,
// the document and an integer to the bridge's "nymgdRunRenderCommand". Without the bridge (no
// runner) every operation does nothing.
#include <string>

#include "hostapi/mgd/render_command.h"

class NyApDocument;

namespace Glarion {

using RenderCommandRunner = NyMgdRunRenderCommandFunction;

// The bridge's entry when "NyMgd.dll" is loaded already (it is never loaded for this), else null.
RenderCommandRunner findRenderCommandRunner();

// What the host's render window is told; the render context owns one for its document.
class INyRenderWindowHost {
 public:
  virtual ~INyRenderWindowHost() = default;
  virtual void onRenderStart(int jobId) const = 0;
  virtual void onRenderEnd() const = 0;
  virtual void showRenderWindow() const = 0;
  virtual void closeRenderWindow() const = 0;
  virtual void destroyRenderWindow() const = 0;
  virtual void showRenderPresets() const = 0;
  virtual void closeRenderPresets() const = 0;
  virtual void showRenderExposure() const = 0;
  virtual void closeRenderExposure() const = 0;
  virtual void showRenderEnvironment() const = 0;
  virtual void closeRenderEnvironment() const = 0;
  virtual void saveRenderWindowImage() const = 0;
};

class RenderWindowHost final : public INyRenderWindowHost {
 public:
  RenderWindowHost(NyApDocument* document, RenderCommandRunner runner)
      : document_(document), runner_(runner) {}
  // Silent: the context tells the window with destroyRenderWindow before it lets the host go, once.
  ~RenderWindowHost() override = default;
  RenderWindowHost(const RenderWindowHost&) = delete;
  RenderWindowHost& operator=(const RenderWindowHost&) = delete;

  void onRenderStart(int jobId) const override { send(L"RENDERSTART", jobId); }
  void onRenderEnd() const override { send(L"RENDEREND", -1); }
  void showRenderWindow() const override { send(L"RENDERWINDOW", -1); }
  void closeRenderWindow() const override { send(L"RENDERWINDOWCLOSE", -1); }
  // The document's render context goes away: the window lets go of it.
  void destroyRenderWindow() const override { send(L"RENDERWINDOWDESTROY", -1); }
  void showRenderPresets() const override { send(L"RENDERPRESETS", -1); }
  void closeRenderPresets() const override { send(L"RENDERPRESETSCLOSE", -1); }
  void showRenderExposure() const override { send(L"RENDEREXPOSURE", -1); }
  void closeRenderExposure() const override { send(L"RENDEREXPOSURECLOSE", -1); }
  void showRenderEnvironment() const override { send(L"RENDERENVIRONMENT", -1); }
  void closeRenderEnvironment() const override { send(L"RENDERENVIRONMENTCLOSE", -1); }
  void saveRenderWindowImage() const override { send(L"SAVEIMG", -1); }

 private:
  void send(const wchar_t* command, int value) const {
    if (runner_ != nullptr) {
      runner_(std::wstring(command), document_, value);
    }
  }

  NyApDocument* document_;
  RenderCommandRunner runner_;
};

}  // namespace Glarion
