/*
 * Reports the display's size, with a fixed 32 bits per pixel and a refresh rate of 60. The size
 * can be changed while the program runs, and its two values are atomics, so another thread may
 * read them meanwhile.
 */
#include "hostapi/gs/display_info.h"

#include <algorithm>
#include <atomic>

#include "host/gs/display_size.h"

namespace Korb::Gs {
namespace {

std::atomic<int> displayWidth{kDefaultDisplayWidth};
std::atomic<int> displayHeight{kDefaultDisplayHeight};

}  // namespace

void setDisplaySize(int width, int height) {
  displayWidth = std::max(width, 0);
  displayHeight = std::max(height, 0);
}

}  // namespace Korb::Gs

void nygsGetDisplayInfo(int& width, int& height, int& bitsPerPixel, int& refreshRate) {
  width = Korb::Gs::displayWidth;
  height = Korb::Gs::displayHeight;
  bitsPerPixel = 32;
  refreshRate = 60;
}
