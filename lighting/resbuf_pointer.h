#pragma once
// Scoped owner of the head of a host result-buffer chain.
#include "hostapi/db/resbuf.h"

class resbufPointer {
 public:
  explicit resbufPointer(resbuf* chain = nullptr) : chain_(chain) {}
  virtual ~resbufPointer() { nyutRelRb(chain_); }
  resbufPointer(const resbufPointer&) = delete;
  resbufPointer& operator=(const resbufPointer&) = delete;

  // Holds the new chain, releasing the one held; nothing happens when it is the one held.
  virtual resbuf* reset(resbuf* chain) {
    if (chain != chain_) {
      nyutRelRb(chain_);
      chain_ = chain;
    }
    return chain_;
  }
  // Gives the chain up without releasing it.
  virtual resbuf* release() {
    resbuf* chain = chain_;
    chain_ = nullptr;
    return chain;
  }
  resbuf* get() const { return chain_; }

 private:
  resbuf* chain_;
};
