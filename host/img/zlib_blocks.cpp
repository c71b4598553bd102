/*
 * Compresses a buffer as one zlib stream using several threads. compressInBlocks cuts the input
 * into blocks, and runOnWorkers has compressBlock fill one Block slot for each, with a RawDeflate
 * of its own. When all are done, the calling thread joins the pieces in input order between a
 * header and a combined checksum. The tasks share just the read-only input and settings, so they
 * need no lock.
 */
#include "host/img/zlib_blocks.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "host/img/worker_threads.h"

namespace Rivo {

namespace {

// The furthest back a deflate match can reach, 2 to the power of kWindowBits, so a longer
// dictionary would gain nothing.
constexpr std::size_t kWindowBytes = 32768;
constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 8;

// The result of one task. The checksum and the byte count describe the input before compression,
// as adler32_combine needs them.
struct Block {
  std::vector<std::uint8_t> deflated;
  uLong adler = 0;
  std::size_t bytes = 0;
};

// Good for a single run: the output position is taken from total_out, which is not reset.
class RawDeflate {
 public:
  explicit RawDeflate(const ZlibSettings& settings) {
    // Negative window bits ask zlib for raw deflate data. A header and trailer on each block would
    // make the joined stream unreadable.
    ready_ = deflateInit2(&stream_, settings.level, Z_DEFLATED, -kWindowBits, kMemoryLevel,
                          settings.strategy) == Z_OK;
  }
  ~RawDeflate() {
    if (ready_) {
      deflateEnd(&stream_);
    }
  }
  RawDeflate(const RawDeflate&) = delete;
  RawDeflate& operator=(const RawDeflate&) = delete;

  // Compresses the input after the dictionary; the last block finishes the stream, the others
  // end with a sync flush so that the next block starts on a byte boundary.
  bool run(const std::uint8_t* dictionary, std::size_t dictionaryBytes, const std::uint8_t* input,
           std::size_t inputBytes, bool last, std::vector<std::uint8_t>& out) {
    if (!ready_ || (dictionaryBytes > 0 &&
                    deflateSetDictionary(&stream_, dictionary, static_cast<uInt>(dictionaryBytes)) != Z_OK)) {
      return false;
    }
    // deflateBound allows for a finished stream; the extra 16 bytes leave room for the marker that
    // a sync flush adds.
    out.resize(deflateBound(&stream_, static_cast<uLong>(inputBytes)) + 16);
    stream_.next_in = const_cast<Bytef*>(input);
    stream_.avail_in = static_cast<uInt>(inputBytes);
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
      // Set again on each pass, since growing the buffer may move it; total_out keeps the place.
      stream_.next_out = out.data() + stream_.total_out;
      stream_.avail_out = static_cast<uInt>(out.size() - stream_.total_out);
      const int status = deflate(&stream_, flush);
      // A sync flush is complete only when output space is left over. A full buffer may mean that
      // bytes are still pending, so it is doubled and deflate called again with the same flush.
      if (status == Z_STREAM_END || (status == Z_OK && !last && stream_.avail_out > 0)) {
        break;
      }
      if (status != Z_OK && status != Z_BUF_ERROR) {
        return false;
      }
      out.resize(out.size() * 2);
    }
    out.resize(stream_.total_out);
    return true;
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

bool compressBlock(const std::uint8_t* data, std::size_t size, const ZlibSettings& settings,
                   std::size_t index, std::size_t count, Block& block) {
  // With 600000 bytes in blocks of 262144, index 2 starts at 524288 and holds the last 75712
  // bytes.
  const std::size_t start = index * settings.blockBytes;
  block.bytes = std::min(settings.blockBytes, size - start);
  block.adler = adler32(adler32(0, nullptr, 0), data + start, static_cast<uInt>(block.bytes));
  // The first block has nothing before it and so gets no dictionary.
  const std::size_t dictionaryBytes = std::min(start, kWindowBytes);
  RawDeflate deflater(settings);
  return deflater.run(data + start - dictionaryBytes, dictionaryBytes, data + start, block.bytes,
                      index + 1 == count, block.deflated);
}

void putBe32(std::vector<std::uint8_t>& out, uLong value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
  }
}

// The two header bytes: deflate with a 32 KiB window, the level class, no dictionary, check bits.
std::array<std::uint8_t, 2> zlibHeader(int level) {
  const unsigned levelClass = level == 1                  ? 0
                              : level >= 2 && level <= 5  ? 1
                              : level == -1 || level == 6 ? 2
                                                          : 3;
  const unsigned cmf = 0x78;
  unsigned flg = levelClass << 6;
  // Makes the two bytes, read as a big-endian number, a multiple of 31. For level -1, 0x7880 is
  // 30848 with remainder 3, so 28 is added and the second byte becomes 0x9C.
  flg += 31 - ((cmf << 8) + flg) % 31;
  return {static_cast<std::uint8_t>(cmf), static_cast<std::uint8_t>(flg)};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> compressInBlocks(const std::uint8_t* data, std::size_t size,
                                                          const ZlibSettings& settings) {
  // Rounds up, so blockBytes must not be zero. Empty input still gets one block, since the stream
  // needs a final deflate block.
  const std::size_t count = std::max<std::size_t>(1, (size + settings.blockBytes - 1) / settings.blockBytes);
  std::vector<Block> blocks(count);
  const bool compressed = runOnWorkers(count, settings.threads, [&](std::size_t i) {
    return compressBlock(data, size, settings, i, count, blocks[i]);
  });
  if (!compressed) {
    return std::nullopt;
  }
  // Two header bytes and four of checksum.
  std::size_t total = 6;
  for (const Block& block : blocks) {
    total += block.deflated.size();
  }
  std::vector<std::uint8_t> stream;
  stream.reserve(total);
  const auto header = zlibHeader(settings.level);
  stream.insert(stream.end(), header.begin(), header.end());
  uLong adler = adler32(0, nullptr, 0);
  for (const Block& block : blocks) {
    stream.insert(stream.end(), block.deflated.begin(), block.deflated.end());
    // The length passed is that of the block being appended, so the blocks have to be combined in
    // input order.
    adler = adler32_combine(adler, block.adler, static_cast<z_off_t>(block.bytes));
  }
  putBe32(stream, adler);
  return stream;
}

}  // namespace Rivo
