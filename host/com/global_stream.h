#pragma once
// A stream over a block of global memory: reads from the position on, and writes there, growing the
// block as a write passes its end.
#include <cstddef>

#include "host/com/ref_counted.h"
#include "hostapi/com/data_object.h"

namespace Korb {

class GlobalStream final : public RefCounted<IStream> {
 public:
  GlobalStream(HGLOBAL block, bool freeOnRelease) : block_(block), freeOnRelease_(freeOnRelease) {}
  ~GlobalStream() override;

  HRESULT QueryInterface(REFIID iid, void** object) override;
  HRESULT Read(void* buffer, ULONG count, ULONG* read) override;
  HRESULT Write(const void* buffer, ULONG count, ULONG* written) override;
  HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* position) override;

  HGLOBAL block() const { return block_; }

 private:
  HGLOBAL block_;
  bool freeOnRelease_;
  std::size_t position_ = 0;
};

}  // namespace Korb
