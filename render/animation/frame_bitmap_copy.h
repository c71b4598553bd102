#pragma once
// A drawn frame copied into the bitmap handed to the video generator, in the row and byte order the
// generator wants for the video format.
namespace Gdiplus {
class Bitmap;
}
namespace Rivo {
class Image;
}

// Whether bitmap row r takes image row height - 1 - r. The video generator wants the top of the
// picture in the bitmap's top row, and for MOV in its bottom row; the snapshot of a shaded frame
// comes bottom-up and a rendered frame top-down.
bool flipsRows(int videoFormat, bool rendered);
// Red and blue exchanged and the fourth byte made opaque, in the row order chosen; false (the bitmap
// untouched) when the sizes differ or the bitmap cannot be locked.
bool copyIntoBitmap(const Rivo::Image& image, bool flip, Gdiplus::Bitmap& bitmap);
