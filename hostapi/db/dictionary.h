#pragma once
// A dictionary: objects under text keys. Keys are compared ignoring case (as the host compares
// names) and kept as given; entries keep the order in which they were made. The dictionary owns
// its entries: setting an entry makes the dictionary its owner, and erasing the dictionary erases
// them. Erased entries are passed over by look-ups, counts and iterators.
//
// Keys the dictionary refuses (eInvalidKey): the empty key, a key with a control character or one
// of  < > / \ " : ; ? * | , = `  (a '*' is allowed as the first character, for the host's
// anonymous keys such as "*MotionPath1") and any key the testkit refuses ("dictionarySetAt:<KEY>").
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "hostapi/db/db_types.h"
#include "hostapi/db/object.h"
#include "hostapi/korb_api.h"

class NyDbDictionaryIterator;

class KORB_API NyDbDictionary : public NyDbObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbDictionary);
  NyDbDictionary();
  ~NyDbDictionary() override;

  // eKeyNotFound when no entry has the key.
  Korb::ErrorStatus getAt(const wchar_t* key, NyDbObjectId& id) const;
  Korb::ErrorStatus getAt(const wchar_t* key, NyDbObject*& object, NyDb::OpenMode mode) const;
  // The key of an entry; eKeyNotFound when the id is no entry.
  Korb::ErrorStatus nameAt(const NyDbObjectId& id, std::wstring& key) const;
  bool has(const wchar_t* key) const;
  bool has(const NyDbObjectId& id) const;
  int numEntries() const;

  // Enters the object under the key. A new object is added to the dictionary's database and stays
  // open for write for the caller to close; a resident object must belong to the same database.
  // An entry already under the key is erased and the new object takes its place in the order.
  // eNotOpenForWrite, eInvalidKey, eNullPtr for no object, eInvalidObjectId for an object of
  // another database, eNoDatabase for a dictionary that is not in a database.
  Korb::ErrorStatus setAt(const wchar_t* key, NyDbObject* object, NyDbObjectId& id);
  // Takes the entry out; its object stays in the database without owner (it is not erased).
  Korb::ErrorStatus remove(const wchar_t* key);
  Korb::ErrorStatus remove(const wchar_t* key, NyDbObjectId& id);
  Korb::ErrorStatus remove(const NyDbObjectId& id);
  // Gives an entry a new key: eKeyNotFound for no such entry, eDuplicateKey when another entry has
  // the new key, eInvalidKey for a refused key.
  Korb::ErrorStatus setName(const wchar_t* oldKey, const wchar_t* newKey);

  // The entries as they are now, in their order.
  std::unique_ptr<NyDbDictionaryIterator> newIterator() const;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

  // The host's rule for keys (without the testkit's refusals).
  static bool isValidKey(const wchar_t* key);

 private:
  friend struct NyDbObjectAccess;
  struct Entry {
    std::wstring key;
    NyDbObjectId id;
  };
  std::vector<Entry>::const_iterator findLive(const wchar_t* key) const;
  std::vector<Entry>::iterator findAny(const wchar_t* key);
  Korb::ErrorStatus renameEntry(const NyDbObjectId& id, const wchar_t* newKey);
  // The positions of the entries under the key, in order; the index is made again after entries
  // were taken out or given new keys, and kept up as entries are added.
  const std::vector<std::size_t>& positionsOf(const wchar_t* key) const;
  void entriesRearranged() { keyIndexValid_ = false; }

  std::vector<Entry> entries_;
  mutable std::unordered_map<std::wstring, std::vector<std::size_t>> keyIndex_;
  mutable bool keyIndexValid_ = false;
};

class KORB_API NyDbDictionaryIterator {
 public:
  struct Entry {
    std::wstring key;
    NyDbObjectId id;
  };
  explicit NyDbDictionaryIterator(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  bool done() const { return position_ >= entries_.size(); }
  // Steps to the next entry; false when the iterator is done then.
  bool next() {
    if (!done()) {
      ++position_;
    }
    return !done();
  }
  const wchar_t* name() const { return done() ? L"" : entries_[position_].key.c_str(); }
  NyDbObjectId objectId() const { return done() ? NyDbObjectId() : entries_[position_].id; }
  Korb::ErrorStatus getObject(NyDbObject*& object, NyDb::OpenMode mode) const;

 private:
  std::vector<Entry> entries_;
  std::size_t position_ = 0;
};
