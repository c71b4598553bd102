#pragma once
// A document's IPersistStreamInit: an object of its own that holds the document and answers every
// other interface as the document does.
#include "hostapi/com/persist_stream.h"

namespace Korb::Dom {

class DocumentObject;

// S_OK with a new reference in `object`.
HRESULT handOutPersistStream(DocumentObject* document, void** object) noexcept;

}  // namespace Korb::Dom
