#pragma once
// The block table and its records; "*Model_Space" and "*Paper_Space" are in every drawing made with
// defaults. A block record owns the entities appended to it, in the order they were appended.
#include <memory>
#include <vector>

#include "hostapi/db/symbol_table.h"

class NyDbEntity;
class NyDbBlockTableRecordIterator;

inline constexpr const wchar_t* NYDB_MODEL_SPACE = L"*Model_Space";
inline constexpr const wchar_t* NYDB_PAPER_SPACE = L"*Paper_Space";

class KORB_API NyDbBlockTableRecord : public NyDbSymbolTableRecord {
 public:
  NYRX_DECLARE_MEMBERS(NyDbBlockTableRecord);
  NyDbBlockTableRecord();
  ~NyDbBlockTableRecord() override;

  // Adds a new entity to the record's database, owned by the record; it stays open for write for
  // the caller to close. An entity without a layer goes on layer "0", one without a material takes
  // its material by layer. eNotOpenForWrite, eNullPtr, eInvalidInput for an entity that is in a
  // database already, eNoDatabase for a record that is not in a database.
  Korb::ErrorStatus appendNyDbEntity(NyDbObjectId& id, NyDbEntity* entity);
  Korb::ErrorStatus appendNyDbEntity(NyDbEntity* entity) {
    NyDbObjectId id;
    return appendNyDbEntity(id, entity);
  }
  // The entities that are not erased, in their order.
  std::unique_ptr<NyDbBlockTableRecordIterator> newIterator() const;

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  std::vector<NyDbObjectId> entities_;
};

class KORB_API NyDbBlockTableRecordIterator {
 public:
  explicit NyDbBlockTableRecordIterator(std::vector<NyDbObjectId> ids) : ids_(std::move(ids)) {}
  bool done() const { return position_ >= ids_.size(); }
  void step() {
    if (!done()) {
      ++position_;
    }
  }
  Korb::ErrorStatus getEntityId(NyDbObjectId& id) const;
  Korb::ErrorStatus getEntity(NyDbEntity*& entity, NyDb::OpenMode mode, bool openErased = false) const;

 private:
  std::vector<NyDbObjectId> ids_;
  std::size_t position_ = 0;
};

class KORB_API NyDbBlockTable : public NyDbSymbolTable {
 public:
  NYRX_DECLARE_MEMBERS(NyDbBlockTable);
  NyDbBlockTable();
  ~NyDbBlockTable() override;

 protected:
  const NyRxClass* recordClass() const override;
};
