#pragma once
// One zlib stream made of blocks compressed side by side, as parallel gzip tools do: each block is
// raw deflate data primed with the 32 KiB before it, ending on a byte boundary (a sync flush) but
// the last, and the blocks' Adler-32 sums are combined into the stream's.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Rivo {

struct ZlibSettings {
  int level = -1;    // zlib's default level
  int strategy = 0;  // Z_DEFAULT_STRATEGY
  std::size_t blockBytes = std::size_t{1} << 18;
  unsigned threads = 0;  // 0: one a core
};

// The zlib stream of the data; none when zlib fails or memory runs out.
std::optional<std::vector<std::uint8_t>> compressInBlocks(const std::uint8_t* data, std::size_t size,
                                                          const ZlibSettings& settings);

}  // namespace Rivo
