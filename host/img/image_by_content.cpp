/*
 * Picks the reader for a picture file by comparing its first bytes with a table of signatures. The
 * first match decides: its reader opens the file again by path, and its result is final even if it
 * fails. The extension is asked only when no signature matches.
 */
#include <array>
#include <cctype>
#include <cstring>
#include <fstream>

#include "host/img/image_readers.h"

namespace Korb::Img {
namespace {

using Reader = bool (*)(const std::filesystem::path&, DecodedImage&, std::string&);

struct Signature {
  const char* bytes;
  // Given outright because some signatures contain zero bytes, where a string length would stop:
  // "II*\0" would count as 3, not 4.
  std::size_t length;
  Reader reader;
};

// The first bytes of each format this host reads.
constexpr std::array<Signature, 12> kSignatures = {{
    {"\x89PNG\r\n\x1a\n", 8, &readPngFile},
    {"\xFF\xD8\xFF", 3, &readJpegFile},
    {"II*\0", 4, &readTiffFile},
    {"MM\0*", 4, &readTiffFile},
    {"GIF87a", 6, &readGifFile},
    {"GIF89a", 6, &readGifFile},
    {"BM", 2, &readBmpFile},
    // Manufacturer 10, a version, run-length encoding 1.
    {"\x0A\x00\x01", 3, &readPcxFile},
    {"\x0A\x02\x01", 3, &readPcxFile},
    {"\x0A\x03\x01", 3, &readPcxFile},
    {"\x0A\x04\x01", 3, &readPcxFile},
    {"\x0A\x05\x01", 3, &readPcxFile},
}};

bool namesTga(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".tga";
}

}  // namespace

bool readImageByContent(const std::filesystem::path& path, DecodedImage& image, std::string& error) {
  image = DecodedImage();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  // Holds the longest signature, PNG's 8 bytes; a longer one in the table needs a larger buffer.
  char head[8] = {};
  in.read(head, sizeof head);
  const std::size_t got = std::size_t(in.gcount());
  for (const Signature& signature : kSignatures) {
    // The count of bytes got is tested first, so a file of 2 bytes can match "BM" but is not
    // compared with longer signatures.
    if (got >= signature.length && std::memcmp(head, signature.bytes, signature.length) == 0) {
      return signature.reader(path, image, error);
    }
  }
  if (namesTga(path)) return readTgaFile(path, image, error);
  error = "not a PNG, JPEG, TIFF, BMP, GIF, TGA or PCX image";
  return false;
}

}  // namespace Korb::Img
