/*
 * Turns a typed hexadecimal handle into the id of an entity in the current document's database,
 * leaving `id` untouched on failure.
 */
#include "host/ed/handle_answer.h"

#include "hostapi/db/database.h"
#include "hostapi/db/entity.h"
#include "hostapi/db/handle.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/document.h"

namespace Korb {

bool entityOfHandleAnswer(const std::wstring& text, NyDbObjectId& id) {
  NyDbDatabase* database = curDoc() != nullptr ? curDoc()->database() : nullptr;
  // Sixteen hexadecimal digits fill 64 bits, so the conversion below cannot overflow.
  if (database == nullptr || text.empty() || text.size() > 16 ||
      text.find_first_not_of(L"0123456789abcdefABCDEF") != std::wstring::npos) {
    return false;
  }
  const NyDbHandle handle(std::wcstoull(text.c_str(), nullptr, 16));
  NyDbObjectId found;
  if (database->getNyDbObjectId(found, handle) != Korb::eOk) return false;
  // Opening it rules out objects that are not entities.
  NyDbObjectPointer<NyDbEntity> entity(found, NyDb::kForRead);
  if (!entity) return false;
  id = found;
  return true;
}

}  // namespace Korb
