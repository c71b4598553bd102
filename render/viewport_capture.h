#pragma once
// A picture of the current viewport for the host's other modules: the render it shows, or what it
// shows on screen.
#include <memory>

class DocRenderContext;

namespace Rivo {
class Image;
}

// A new 32-bit image: a copy of the context's viewport render when the viewport is marked as showing
// a render, else the viewport drawn by its current 3D view, else a copy of its screenshot. None
// without image services, for a rendered viewport whose render is gone, or a viewport that shows no
// model.
std::unique_ptr<Rivo::Image> captureViewportImage(const DocRenderContext& context);
