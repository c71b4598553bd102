// Until the command-line render prompts are built, a command-line render asks nothing and renders
// with the drawing's output settings and active preset, as the job copied them.
#include "render/render_prompts.h"

int promptRenderOptions(RenderJob& /*job*/) {
  return 0;
}
