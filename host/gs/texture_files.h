#pragma once
// The image files of a render's textures, found as the render road's missing-maps check finds them
// (the name as given, the drawing's folder, the folders of the QELMAPS setting; an asset's texture
// in the texture library) and read once per scene. A file that is missing or no image leaves its
// material untextured, with one warning on the command line.
#include <map>
#include <memory>
#include <string>

#include "host/gs/raycast/render_scene.h"

namespace Korb::Gs {

class TextureFiles {
 public:
  // The texture of a map's file, or null.
  std::shared_ptr<const Render::Texture> mapTexture(const std::wstring& fileName);
  // The texture of an asset's appearance, or null.
  std::shared_ptr<const Render::Texture> assetTexture(const std::wstring& fileName);

 private:
  std::shared_ptr<const Render::Texture> load(const std::wstring& shownName, const std::wstring& hostPath);

  std::map<std::wstring, std::shared_ptr<const Render::Texture>> loaded_;  // by host path, null: unreadable
};

}  // namespace Korb::Gs
