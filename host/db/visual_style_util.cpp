/*
 * Lists the visual styles of a database and finds one by name. Both calls open the visual-style
 * dictionary through the named objects dictionary, and use the working database when none is
 * given. A drawing without that dictionary counts as having no styles.
 */
#include "hostapi/db/visual_style_util.h"

#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/visual_style.h"
#include "hostapi/rx/rx_class.h"

namespace {

NyDbDatabase* databaseOrWorking(NyDbDatabase* database) {
  return database != nullptr ? database : nydbHostApplicationServices()->workingDatabase();
}

// The visual-style dictionary, or none (eOk with a closed pointer) when the drawing has none.
Korb::ErrorStatus openStyles(NyDbDatabase* database, NyDbObjectPointer<NyDbDictionary>& styles) {
  if (database == nullptr) {
    return Korb::eNoDatabase;
  }
  NyDbObjectPointer<NyDbDictionary> named(database->namedObjectsDictionaryId(), NyDb::kForRead);
  if (!named) {
    // A null dictionary id means there is nothing to look in, so it is no error; other open
    // failures are passed on.
    return named.openStatus() == Korb::eNullObjectId ? Korb::eOk : named.openStatus();
  }
  NyDbObjectId id;
  if (named->getAt(NYDB_VISUAL_STYLE_DICTIONARY, id) != Korb::eOk) {
    return Korb::eOk;
  }
  return styles.open(id, NyDb::kForRead);
}

}  // namespace

Korb::ErrorStatus NyVSUtil::getVSList(std::vector<std::wstring>& names, NyDbDatabase* database) {
  NyDbObjectPointer<NyDbDictionary> styles;
  if (const Korb::ErrorStatus es = openStyles(databaseOrWorking(database), styles); es != Korb::eOk)
    return es;
  // Cleared only after openStyles succeeds, so an error keeps the caller's list, while a drawing
  // without styles gives an empty one.
  names.clear();
  if (!styles) {
    return Korb::eOk;
  }
  for (auto it = styles->newIterator(); !it->done(); it->next()) {
    // Entries with no class, or one not derived from the visual style class, are skipped.
    if (it->objectId().objectClass() != nullptr &&
        it->objectId().objectClass()->isDerivedFrom(NyDbVisualStyle::desc())) {
      names.emplace_back(it->name());
    }
  }
  return Korb::eOk;
}

Korb::ErrorStatus NyVSUtil::getVSIdByName(const wchar_t* name, NyDbObjectId& visualStyleId,
                                          NyDbDatabase* database) {
  NyDbObjectPointer<NyDbDictionary> styles;
  if (const Korb::ErrorStatus es = openStyles(databaseOrWorking(database), styles); es != Korb::eOk)
    return es;
  if (!styles || name == nullptr) {
    return Korb::eKeyNotFound;
  }
  NyDbObjectId id;
  // An entry of another class is reported as not found, which matches what getVSList shows.
  if (styles->getAt(name, id) != Korb::eOk || id.objectClass() == nullptr ||
      !id.objectClass()->isDerivedFrom(NyDbVisualStyle::desc())) {
    return Korb::eKeyNotFound;
  }
  visualStyleId = id;
  return Korb::eOk;
}
