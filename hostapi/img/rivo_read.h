#pragma once
// Reading an image file through the imaging toolkit: the file's one frame, as an image or as rows.
#include <memory>
#include <string>

#include "hostapi/img/rivo_codec.h"

namespace Rivo {

// Image orientations: 2 keeps the rows from the top of the picture.
inline constexpr int kOrientationTopDown = 2;

// Reads the frame of a file in any format the host reads (PNG, JPEG, TIFF, GIF, BMP, PCX; TGA by
// its extension) into 32-bit rows (blue, green, red, alpha).
class KORB_API FileReadDescriptor {
 public:
  explicit FileReadDescriptor(const FileSpecifier& file);
  ~FileReadDescriptor();
  FileReadDescriptor(const FileReadDescriptor&) = delete;
  FileReadDescriptor& operator=(const FileReadDescriptor&) = delete;

  // False when the file could not be read; error() says why.
  bool isValid() const { return image_ != nullptr; }
  const std::string& error() const { return error_; }
  Size size() const;
  const DataModel& dataModel() const;

  // The frame as an image of its own, rows in the orientation asked (only top-down is kept; the
  // tile size is a hint the host does not need); null when the file could not be read.
  std::unique_ptr<Image> readImage(int orientation = kOrientationTopDown, int tileSize = 0);
  // The frame's rows from the top, valid while the descriptor lives; null when unreadable.
  std::unique_ptr<RowSource> readRows() const;

 private:
  std::unique_ptr<Image> image_;
  std::string error_;
};

}  // namespace Rivo
