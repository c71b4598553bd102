/*
 * Makes new random GUIDs and converts GUIDs to and from their text in braces. Both directions go
 * through a 16-byte array in text order, so the byte order of the machine does not matter. New ids
 * come from a store of random bytes kept per thread, which needs no lock and is refilled when used
 * up or after a fork.
 */
#include "hostapi/com/guid.h"

#include <pthread.h>
#include <sys/random.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <optional>

namespace {

constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";

// The 16 bytes of a GUID in the order its text shows them.
void toBytes(const GUID& guid, unsigned char bytes[16]) {
  // Highest byte first: Data1 0x12345678 gives 12 34 56 78.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(guid.Data1 >> (24 - 8 * i));
  bytes[4] = static_cast<unsigned char>(guid.Data2 >> 8);
  bytes[5] = static_cast<unsigned char>(guid.Data2);
  bytes[6] = static_cast<unsigned char>(guid.Data3 >> 8);
  bytes[7] = static_cast<unsigned char>(guid.Data3);
  for (int i = 0; i < 8; ++i) bytes[8 + i] = guid.Data4[i];
}

GUID fromBytes(const unsigned char bytes[16]) {
  GUID guid{};
  for (int i = 0; i < 4; ++i) guid.Data1 = (guid.Data1 << 8) | bytes[i];
  guid.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  guid.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) guid.Data4[i] = bytes[8 + i];
  return guid;
}

int hexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Positions of the dashes inside the braces.
bool isDashPosition(int i) {
  // The opening brace is at 0 and the groups have 8, 4, 4, 4 and 12 digits, so dashes follow at 9,
  // 14, 19 and 24 and the closing brace is at 37.
  return i == 9 || i == 14 || i == 19 || i == 24;
}

std::optional<GUID> parseRegistryForm(LPCOLESTR text) {
  // The exact length is checked before any fixed position is read, so the loop below cannot run
  // past the text.
  if (!text || std::wcslen(text) != kGuidTextCapacity - 1 || text[0] != L'{' || text[37] != L'}') {
    return std::nullopt;
  }
  unsigned char bytes[16];
  int byte = 0;
  for (int i = 1; i < 37;) {
    if (isDashPosition(i)) {
      if (text[i] != L'-') return std::nullopt;
      ++i;
      continue;
    }
    const int high = hexValue(text[i]);
    // Each group has an even number of digits, so a pair never straddles a dash, and the 32 digits
    // fill the 16 bytes exactly.
    const int low = hexValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[byte++] = static_cast<unsigned char>(high * 16 + low);
    i += 2;
  }
  return fromBytes(bytes);
}

// Bumped in a forked child, so that it never hands out the ids its parent holds in store.
std::atomic<unsigned> forkGeneration{0};

void registerForkHandler() {
  // The static makes the registration happen once, even when several threads make their first id
  // together.
  static const bool registered =
      (pthread_atfork(nullptr, nullptr, [] { forkGeneration.fetch_add(1, std::memory_order_relaxed); }),
       true);
  (void)registered;
}

// Random bytes from the kernel, fetched for many ids at a time: one system call per 64 ids instead of
// a generator reseeded for every one.
class RandomStore {
 public:
  bool take(unsigned char bytes[16]) {
    const unsigned generation = forkGeneration.load(std::memory_order_relaxed);
    // A changed generation means this process was forked since the last refill, so the rest of the
    // store is thrown away. The new generation is noted only after a successful refill; a failed
    // one is tried again on the next call.
    if (used_ == sizeof(store_) || generation != generation_) {
      if (!refill()) return false;
      generation_ = generation;
    }
    std::memcpy(bytes, store_ + used_, 16);
    std::memset(store_ + used_, 0, 16);  // an id handed out stays nowhere else
    used_ += 16;
    return true;
  }

 private:
  bool refill() {
    std::size_t filled = 0;
    while (filled < sizeof(store_)) {
      // The kernel may deliver fewer bytes than asked for or be interrupted by a signal, so the
      // loop goes on until the store is full.
      const ssize_t got = getrandom(store_ + filled, sizeof(store_) - filled, 0);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      filled += static_cast<std::size_t>(got);
    }
    used_ = 0;
    return true;
  }

  unsigned char store_[64 * 16];
  // Starts as used up, so the first take fetches bytes.
  std::size_t used_ = sizeof(store_);
  unsigned generation_ = 0;
};

}  // namespace

HRESULT CoCreateGuid(GUID* guid) {
  if (!guid) return E_INVALIDARG;
  // Must come before the store is filled, or a fork could copy stored bytes without the child
  // noticing.
  registerForkHandler();
  thread_local RandomStore store;
  unsigned char bytes[16];
  if (!store.take(bytes)) return E_FAIL;
  // Replaces the upper four bits: 0xAB becomes 0x4B. In byte 8 below only the top two change: 0xE7
  // becomes 0xA7.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the standard variant
  *guid = fromBytes(bytes);
  return S_OK;
}

int StringFromGUID2(REFGUID guid, LPOLESTR text, int capacity) {
  // Text that does not fit is refused whole: nothing is written and 0 is returned.
  if (!text || capacity < kGuidTextCapacity) return 0;
  unsigned char bytes[16];
  toBytes(guid, bytes);
  int out = 0;
  text[out++] = L'{';
  for (int byte = 0; byte < 16; ++byte) {
    // The test is on the output index, which counts the brace and earlier dashes, so it shares its
    // positions with the parser.
    if (isDashPosition(out)) text[out++] = L'-';
    text[out++] = kHexDigits[bytes[byte] >> 4];
    text[out++] = kHexDigits[bytes[byte] & 0xF];
  }
  text[out++] = L'}';
  text[out++] = L'\0';
  // Counts the closing zero: 2 braces, 32 digits, 4 dashes and the zero make 39.
  return out;
}

HRESULT IIDFromString(LPCOLESTR text, IID* iid) {
  if (!iid) return E_INVALIDARG;
  const auto parsed = parseRegistryForm(text);
  // On failure the caller's id is left untouched.
  if (!parsed) return E_INVALIDARG;
  *iid = *parsed;
  return S_OK;
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid) {
  if (!clsid) return E_INVALIDARG;
  const auto parsed = parseRegistryForm(text);
  // Bad text gets a code of its own here, unlike IIDFromString; a null output pointer is
  // E_INVALIDARG in both.
  if (!parsed) return CO_E_CLASSSTRING;
  *clsid = *parsed;
  return S_OK;
}
