/*
 * Allocates and frees strings that carry their byte length just in front of the characters. The
 * pointer handed out is to the first character, so freeing and measuring both step back to the
 * prefix to find the block's real start.
 */
#include "hostapi/com/bstr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>

#include "host/testkit/com_failures.h"

namespace {

// The byte length sits in the 32 bits before the first character.
using LengthPrefix = std::uint32_t;
// Leaves room for the prefix and the closing zero within a 32-bit byte count. With 4-byte
// characters: (4294967295 - 4) / 4 - 1 = 1073741821.
constexpr UINT kMaxLength =
    (std::numeric_limits<LengthPrefix>::max() - sizeof(LengthPrefix)) / sizeof(OLECHAR) - 1;

LengthPrefix* prefixOf(BSTR text) {
  return reinterpret_cast<LengthPrefix*>(text) - 1;
}

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  if (length > kMaxLength || Korb::Testkit::takeComFailure(L"SysAllocString")) return nullptr;
  void* block = std::malloc(sizeof(LengthPrefix) + (static_cast<std::size_t>(length) + 1) * sizeof(OLECHAR));
  if (!block) return nullptr;
  auto* prefix = static_cast<LengthPrefix*>(block);
  *prefix = static_cast<LengthPrefix>(length * sizeof(OLECHAR));
  auto* characters = reinterpret_cast<OLECHAR*>(prefix + 1);
  // Null text asks for a zero-filled buffer of that length, not for a null string.
  if (text) {
    std::memcpy(characters, text, length * sizeof(OLECHAR));
  } else {
    std::memset(characters, 0, length * sizeof(OLECHAR));
  }
  characters[length] = L'\0';
  return characters;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  const std::size_t length = std::wcslen(text);
  // Compared as size_t first, since the cast to UINT could cut a huge length down to an acceptable
  // one.
  return length > kMaxLength ? nullptr : SysAllocStringLen(text, static_cast<UINT>(length));
}

void SysFreeString(BSTR text) {
  if (text) std::free(prefixOf(text));
}

UINT SysStringLen(BSTR text) {
  // Read from the prefix, so zeros inside the text count too.
  return text ? *prefixOf(text) / sizeof(OLECHAR) : 0;
}
