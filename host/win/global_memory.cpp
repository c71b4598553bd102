/*
 * Hands out memory blocks whose handles are the addresses of heap objects, each owning its bytes
 * and a lock count. A set of live handles lets each call turn down one that is unknown or already
 * freed. The mutex guards that set alone, so one block must not be used from two threads at once.
 */
#include "hostapi/win/global_memory.h"

#include <mutex>
#include <new>
#include <set>
#include <vector>

struct HGLOBAL__ {
  std::vector<unsigned char> bytes;
  int locks = 0;
};

namespace {

// Blocks go between threads only with the data objects that carry them; the set is guarded anyway.
struct Blocks {
  std::mutex mutex;
  std::set<HGLOBAL> live;
};

Blocks& blocks() {
  // Never deleted, so the set still works during static destruction.
  static auto* instance = new Blocks;
  return *instance;
}

HGLOBAL__* liveBlock(HGLOBAL block) {
  std::lock_guard lock(blocks().mutex);
  return blocks().live.count(block) != 0 ? block : nullptr;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, std::size_t bytes) {
  auto* block = new (std::nothrow) HGLOBAL__;
  if (block == nullptr) return nullptr;
  try {
    block->bytes.resize(bytes);
  } catch (const std::bad_alloc&) {
    delete block;
    return nullptr;
  }
  std::lock_guard lock(blocks().mutex);
  blocks().live.insert(block);
  return block;
}

HGLOBAL GlobalReAlloc(HGLOBAL block, std::size_t bytes, UINT /*flags*/) {
  HGLOBAL__* live = liveBlock(block);
  if (live == nullptr) return nullptr;
  try {
    // May move the bytes, so pointers from an earlier GlobalLock go stale; the handle stays.
    live->bytes.resize(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return live;
}

void* GlobalLock(HGLOBAL block) {
  HGLOBAL__* live = liveBlock(block);
  if (live == nullptr) return nullptr;
  ++live->locks;
  // An empty vector may have a null data pointer, which would look like failure.
  static unsigned char empty = 0;
  return live->bytes.empty() ? &empty : live->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block) {
  HGLOBAL__* live = liveBlock(block);
  if (live == nullptr || live->locks == 0) return FALSE;
  return --live->locks > 0 ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL block) {
  HGLOBAL__* live = liveBlock(block);
  return live != nullptr ? live->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  {
    std::lock_guard lock(blocks().mutex);
    // A handle that comes back means failure.
    if (blocks().live.erase(block) == 0) return block;
  }
  delete block;
  return nullptr;
}
