/*
 * Reads and writes a global memory block through a moving position. The block is locked just for
 * each copy, so it can be resized between calls. The position is shared by reading and writing, so
 * a reader must seek back to see what was just written.
 */
#include "host/com/global_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Korb {

GlobalStream::~GlobalStream() {
  if (freeOnRelease_) GlobalFree(block_);
}

HRESULT GlobalStream::QueryInterface(REFIID iid, void** object) {
  return answerQuery(iid, object, {IID_IUnknown, IStream::iid});
}

HRESULT GlobalStream::Read(void* buffer, ULONG count, ULONG* read) {
  const std::size_t size = GlobalSize(block_);
  // Seek may leave the position past the end; the test keeps the unsigned subtraction from
  // wrapping.
  const std::size_t available = position_ < size ? size - position_ : 0;
  const auto taken = static_cast<ULONG>(std::min<std::size_t>(count, available));
  if (taken > 0) {
    std::memcpy(buffer, static_cast<const unsigned char*>(GlobalLock(block_)) + position_, taken);
    GlobalUnlock(block_);
  }
  position_ += taken;
  if (read != nullptr) *read = taken;
  // A short read is S_FALSE, not an error: from position 8 of 10 bytes, a request for 4 delivers
  // 2.
  return taken == count ? S_OK : S_FALSE;
}

HRESULT GlobalStream::Write(const void* buffer, ULONG count, ULONG* written) {
  if (written != nullptr) *written = 0;
  if (count == 0) return S_OK;
  if (buffer == nullptr) return E_POINTER;
  const std::size_t end = position_ + count;
  // Grows the block only when the write passes its end. If that fails, position and content stay
  // as they were.
  if (end > GlobalSize(block_) && GlobalReAlloc(block_, end, GMEM_MOVEABLE) == nullptr) return E_OUTOFMEMORY;
  std::memcpy(static_cast<unsigned char*>(GlobalLock(block_)) + position_, buffer, count);
  GlobalUnlock(block_);
  position_ = end;
  if (written != nullptr) *written = count;
  return S_OK;
}

HRESULT GlobalStream::Seek(std::int64_t move, DWORD origin, std::uint64_t* position) {
  // An unknown origin becomes -1 and is refused below. In a block of 10 bytes, moving -4 from the
  // end gives position 6, while -11 is refused and the old position stays.
  const auto base = origin == STREAM_SEEK_SET   ? std::int64_t{0}
                    : origin == STREAM_SEEK_CUR ? static_cast<std::int64_t>(position_)
                    : origin == STREAM_SEEK_END ? static_cast<std::int64_t>(GlobalSize(block_))
                                                : std::int64_t{-1};
  if (base < 0 || base + move < 0) return STG_E_INVALIDFUNCTION;
  position_ = static_cast<std::size_t>(base + move);
  if (position != nullptr) *position = position_;
  return S_OK;
}

}  // namespace Korb

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream) {
  if (stream == nullptr) return E_INVALIDARG;
  *stream = nullptr;
  const bool fresh = block == nullptr;
  if (fresh) block = GlobalAlloc(GMEM_MOVEABLE, 0);
  if (block == nullptr) return E_OUTOFMEMORY;
  // Locking serves as a test that the caller's handle is usable.
  if (GlobalLock(block) == nullptr) return E_INVALIDARG;
  GlobalUnlock(block);
  // A block allocated here belongs to the stream, whatever deleteOnRelease says.
  auto* made = new (std::nothrow) Korb::GlobalStream(block, deleteOnRelease != FALSE || fresh);
  if (made == nullptr) return E_OUTOFMEMORY;
  made->AddRef();
  *stream = made;
  return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block) {
  if (block == nullptr) return E_INVALIDARG;
  *block = nullptr;
  // Other IStream implementations have no block to show and are refused. The handle given out is
  // not a copy, so it may die with the stream.
  const auto* global = dynamic_cast<const Korb::GlobalStream*>(stream);
  if (global == nullptr) return E_INVALIDARG;
  *block = global->block();
  return S_OK;
}
