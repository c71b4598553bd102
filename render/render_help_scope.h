#pragma once
// The render help topic of one prompt or render, with the F1 filter installed, for as long as the
// scope lives; both go on every way out, an exception included.
#include "render/render_help_key.h"

class RenderHelpScope {
 public:
  explicit RenderHelpScope(const wchar_t* topic) {
    renderHelpTopic = topic;
    installRenderHelpFilter();
  }
  ~RenderHelpScope() { removeRenderHelpFilter(); }
  RenderHelpScope(const RenderHelpScope&) = delete;
  RenderHelpScope& operator=(const RenderHelpScope&) = delete;
};
