// Until the texture library check is built, a render always goes on.
#include "render/texture_library_check.h"

bool checkTextureLibrary() {
  return false;
}
