#pragma once
// The legacy renderer's lights as a drawing keeps them: the dictionary "QEL_RENDER" of the named
// objects holds "LIGHTS" (one xrecord per light, under its name) and the xrecords "AMBIENT" and
// "NORTH". A record is a list of keyword and value pairs, the values typed as LISP values.
#include <optional>
#include <string>
#include <vector>

#include "hostapi/db/resbuf_item.h"
#include "hostapi/korb_api.h"

class NyDbDatabase;

namespace Korb::LegacyRender {

// The fields of one record, in the order they were first set.
class KORB_API StoredFields {
 public:
  // The value under the keyword (compared as stored), or null.
  const NyDbResbufItem* find(const std::wstring& keyword) const;
  void set(const std::wstring& keyword, NyDbResbufItem value);
  const std::vector<std::pair<std::wstring, NyDbResbufItem>>& all() const { return fields_; }

  // Keyword and value items, alternately; nullopt when the items are not such pairs.
  static std::optional<StoredFields> fromItems(const NyDbResbufItems& items);
  NyDbResbufItems toItems() const;

 private:
  std::vector<std::pair<std::wstring, NyDbResbufItem>> fields_;
};

// Reads and writes one drawing's records; each call opens and closes what it needs. Statuses are
// the module's own (LegacyRender::Status), 0 for success.
class KORB_API LightStore {
 public:
  explicit LightStore(NyDbDatabase& database) : database_(database) {}

  // The names of the drawing's legacy lights, in the order they were made.
  std::vector<std::wstring> names() const;
  int read(const std::wstring& name, StoredFields& fields) const;
  // Makes the light, or replaces its record; the drawing then carries "QEL_RENDER".
  int write(const std::wstring& name, const StoredFields& fields);
  int remove(const std::wstring& name);
  int rename(const std::wstring& name, const std::wstring& newName);
  // The settings records "AMBIENT" and "NORTH"; a missing one reads as empty.
  StoredFields readSetting(const wchar_t* key) const;
  int writeSetting(const wchar_t* key, const StoredFields& fields);

 private:
  NyDbDatabase& database_;
};

}  // namespace Korb::LegacyRender
