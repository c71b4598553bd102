#include <array>
#include <cstring>
#include <fstream>

#include "host/img/image_readers.h"

namespace Korb::Img {
namespace {

using Reader = bool (*)(const std::filesystem::path&, DecodedImage&, std::string&);

struct Signature {
  const char* bytes;
  std::size_t length;
  Reader reader;
};

// The first bytes of each format this host reads.
constexpr std::array<Signature, 4> kSignatures = {{
    {"\x89PNG\r\n\x1a\n", 8, &readPngFile},
    {"\xFF\xD8\xFF", 3, &readJpegFile},
    {"II*\0", 4, &readTiffFile},
    {"MM\0*", 4, &readTiffFile},
}};

}  // namespace

bool readImageByContent(const std::filesystem::path& path, DecodedImage& image, std::string& error) {
  image = DecodedImage();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  char head[8] = {};
  in.read(head, sizeof head);
  const std::size_t got = std::size_t(in.gcount());
  for (const Signature& signature : kSignatures) {
    if (got >= signature.length && std::memcmp(head, signature.bytes, signature.length) == 0) {
      return signature.reader(path, image, error);
    }
  }
  error = "not a PNG, JPEG or TIFF image";
  return false;
}

}  // namespace Korb::Img
