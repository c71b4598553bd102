/*
 * Renders a control and its visible descendants into one RGBA buffer the size of the control's
 * client area, then writes that buffer as a PNG. The painting is recursive, and each window is
 * placed by its offset from the control's top left corner.
 */
#include "host/testkit/control_picture.h"

#include <vector>

#include "host/img/rgba_png_file.h"
#include "host/win/gdi_dc_object.h"
#include "hostapi/mfc/window_api.h"

namespace Korb::Testkit {
namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Paints the window and copies its surface into the picture at (left, top), then its children.
void paintInto(HWND window, int left, int top, Picture& picture) {
  // Without a surface the whole branch is left out, children included.
  const HBITMAP__* surface = paintWindow(window);
  if (surface == nullptr) return;
  for (int y = 0; y < surface->height; ++y) {
    const int row = top + y;
    if (row < 0 || row >= picture.height) continue;
    const std::uint8_t* from = surface->line(y);
    for (int x = 0; x < surface->width; ++x) {
      const int column = left + x;
      if (column < 0 || column >= picture.width) continue;
      std::uint8_t* to =
          &picture.rgba[(std::size_t(row) * std::size_t(picture.width) + std::size_t(column)) * 4];
      // The surface holds blue, green, red in that order, so the first and third bytes are
      // swapped, and alpha is forced to opaque.
      to[0] = from[4 * x + 2], to[1] = from[4 * x + 1], to[2] = from[4 * x], to[3] = 0xFF;
    }
  }
  // Children come after their parent's pixels so that they cover them. A child at (5, 8) in a
  // parent drawn at (10, 20) lands at (15, 28).
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    RECT place{};
    GetWindowRect(child, &place);
    POINT corner{place.left, place.top};
    ScreenToClient(window, &corner);
    paintInto(child, left + corner.x, top + corner.y, picture);
  }
}

}  // namespace

bool saveControlPicture(HWND control, const std::filesystem::path& file, std::string& error) {
  RECT client{};
  if (!IsWindow(control) || !GetClientRect(control, &client) || client.right <= 0 || client.bottom <= 0) {
    error = "the control has no area";
    return false;
  }
  Picture picture{client.right, client.bottom, {}};
  // Starts as opaque white, which remains wherever no window paints.
  picture.rgba.assign(std::size_t(picture.width) * std::size_t(picture.height) * 4, 0xFF);
  paintInto(control, 0, 0, picture);
  return Img::writeRgbaPngFile(file, picture.width, picture.height, picture.rgba, error);
}

}  // namespace Korb::Testkit
