/*
 * Gives a DOM document a separate object for stream persistence, which forwards loading, saving
 * and clearing to the document and keeps no content itself. Each request makes a new adapter.
 */
#include "host/msxml/dom_persist_stream.h"

#include <new>

#include "host/com/ref_counted.h"
#include "host/msxml/dom_document.h"
#include "hostapi/msxml/msxml6.h"

namespace Korb::Dom {
namespace {

class DocumentPersistStream final : public RefCounted<IPersistStreamInit> {
 public:
  // The adapter's own reference keeps the document alive until the destructor releases it, even if
  // the caller has let go of the document.
  explicit DocumentPersistStream(DocumentObject* document) : document_(document) { document_->AddRef(); }
  ~DocumentPersistStream() override { document_->Release(); }
  DocumentPersistStream(const DocumentPersistStream&) = delete;
  DocumentPersistStream& operator=(const DocumentPersistStream&) = delete;

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (iid == IPersistStreamInit::iid) return answerQuery(iid, object, {IPersistStreamInit::iid});
    // Everything else, IUnknown included, is answered by the document, so both objects have the
    // same COM identity.
    return document_->QueryInterface(iid, object);
  }
  HRESULT GetClassID(CLSID* clsid) override {
    if (clsid == nullptr) return E_POINTER;
    *clsid = CLSID_DOMDocument60;
    return S_OK;
  }
  // The stand-in keeps no mark of changes: a document always counts as changed.
  HRESULT IsDirty() override { return S_OK; }
  HRESULT Load(IStream* stream) override { return document_->loadFromStream(stream); }
  HRESULT Save(IStream* stream, BOOL /*clearDirty*/) override { return document_->saveToStream(stream); }
  HRESULT GetSizeMax(std::uint64_t* size) override {
    if (size != nullptr) *size = 0;
    return E_NOTIMPL;
  }
  HRESULT InitNew() override { return document_->clearContent(); }

 private:
  DocumentObject* document_;
};

}  // namespace

HRESULT handOutPersistStream(DocumentObject* document, void** object) noexcept {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  // The function is noexcept, so a throwing `new` would end the process instead of giving
  // E_OUTOFMEMORY.
  auto* persist = new (std::nothrow) DocumentPersistStream(document);
  if (persist == nullptr) return E_OUTOFMEMORY;
  // This reference is the caller's to release.
  persist->AddRef();
  *object = static_cast<IPersistStreamInit*>(persist);
  return S_OK;
}

}  // namespace Korb::Dom
