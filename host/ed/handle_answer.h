#pragma once
// An answer naming an entity of the current drawing by its handle in hexadecimal.
#include <string>

#include "hostapi/db/object_id.h"

namespace Korb {

// True with the entity whose handle the text is; false for other text or a handle of no entity.
bool entityOfHandleAnswer(const std::wstring& text, NyDbObjectId& id);

}  // namespace Korb
