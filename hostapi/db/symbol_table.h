#pragma once
// Symbol tables: named records in the order they were added, names compared ignoring case. The
// table owns its records. A name is refused (eInvalidKey) when it is empty, holds a control
// character or one of  < > / \ " : ; ? * | , = `  (a '*' is allowed as the first character only,
// for the host's own names such as "*Model_Space").
#include <memory>
#include <string>
#include <vector>

#include "hostapi/db/db_types.h"
#include "hostapi/db/object.h"
#include "hostapi/korb_api.h"

class NyDbSymbolTableIterator;

class KORB_API NyDbSymbolTableRecord : public NyDbObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbSymbolTableRecord);
  NyDbSymbolTableRecord();
  ~NyDbSymbolTableRecord() override;

  const std::wstring& name() const { return name_; }
  Korb::ErrorStatus getName(std::wstring& name) const {
    name = name_;
    return Korb::eOk;
  }
  // eInvalidKey for a refused name; eDuplicateKey when another record of its table has it.
  Korb::ErrorStatus setName(const wchar_t* name);

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

  static bool isValidName(const wchar_t* name);

 private:
  std::wstring name_;
};

class KORB_API NyDbSymbolTable : public NyDbObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbSymbolTable);
  NyDbSymbolTable();
  ~NyDbSymbolTable() override;

  // eKeyNotFound when no record (erased ones only when asked for) has the name.
  Korb::ErrorStatus getAt(const wchar_t* name, NyDbObjectId& id, bool getErased = false) const;
  Korb::ErrorStatus getAt(const wchar_t* name, NyDbSymbolTableRecord*& record, NyDb::OpenMode mode,
                          bool openErased = false) const;
  bool has(const wchar_t* name) const;
  bool has(const NyDbObjectId& id) const;
  int numRecords() const;

  // Adds a new record of the table's kind; it stays open for write for the caller to close.
  // eNotOpenForWrite, eNullPtr, eWrongObjectType for a record of another table's kind, eInvalidKey,
  // eDuplicateKey, eNoDatabase for a table that is not in a database.
  Korb::ErrorStatus add(NyDbObjectId& id, NyDbSymbolTableRecord* record);
  Korb::ErrorStatus add(NyDbSymbolTableRecord* record) {
    NyDbObjectId id;
    return add(id, record);
  }

  std::unique_ptr<NyDbSymbolTableIterator> newIterator(bool skipErased = true) const;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 protected:
  // The class of the records this table takes.
  virtual const NyRxClass* recordClass() const;
  // Called once a record has been added (the layer table gives a new layer the Global material).
  virtual void recordAdded(NyDbSymbolTableRecord* /*record*/) {}

 private:
  friend class NyDbSymbolTableRecord;
  std::vector<NyDbObjectId> records_;
};

class KORB_API NyDbSymbolTableIterator {
 public:
  explicit NyDbSymbolTableIterator(std::vector<NyDbObjectId> ids) : ids_(std::move(ids)) {}
  bool done() const { return position_ >= ids_.size(); }
  void step() {
    if (!done()) {
      ++position_;
    }
  }
  Korb::ErrorStatus getRecordId(NyDbObjectId& id) const;
  Korb::ErrorStatus getRecord(NyDbSymbolTableRecord*& record, NyDb::OpenMode mode,
                              bool openErased = false) const;

 private:
  std::vector<NyDbObjectId> ids_;
  std::size_t position_ = 0;
};
