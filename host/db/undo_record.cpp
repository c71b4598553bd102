/*
 * Gathers snapshots of objects into command groups and open transactions, and plays them back for
 * undo, redo and abort. All three go through restore, which records the present state before it
 * overwrites it; undo and redo push that result onto the opposite stack. While restoring_ is set,
 * the write opens made by a restore are not noted as new changes.
 */
#include "host/db/undo_record.h"

#include <memory>

#include "host/db/object_access.h"
#include "hostapi/db/database.h"
#include "hostapi/db/object.h"

namespace Korb::Db {

namespace {

// The map holds pointers, so a reference given out by of stays good while other databases come and
// go, until forget.
std::map<std::uint64_t, std::unique_ptr<UndoRecord>>& records() {
  static std::map<std::uint64_t, std::unique_ptr<UndoRecord>> byDatabase;
  return byDatabase;
}

}  // namespace

UndoRecord& UndoRecord::of(const NyDbDatabase& database) {
  std::unique_ptr<UndoRecord>& record = records()[database.serial()];
  if (!record) record = std::make_unique<UndoRecord>();
  return *record;
}

void UndoRecord::forget(const NyDbDatabase& database) {
  records().erase(database.serial());
}

void UndoRecord::beginGroup(const std::wstring& command) {
  // Inner groups only count: begin "A", begin "B", end, end yields a single group named "A".
  if (depth_++ > 0) return;
  current_ = Group{command, {}, {}};
}

void UndoRecord::endGroup() {
  if (depth_ == 0 || --depth_ > 0) return;
  // A command that changed nothing leaves no undo step and also keeps the redo stack.
  if (current_.snapshots.empty()) return;
  undo_.push_back(std::move(current_));
  redo_.clear();  // a new change: what was undone stays undone
  current_ = Group{};
}

UndoRecord::Snapshot UndoRecord::snapshotOf(const NyDbObject& object, bool erased) {
  NyDbDwgFiler filer(NyDb::kCopyFiler, object.database());
  object.dwgOutFields(&filer);
  return {object.objectId(), filer.fields(), erased};
}

void UndoRecord::keep(Group& group, const NyDbObject& object, bool erased) {
  // Only the first snapshot of an object counts, since it holds the state before the group;
  // emplace reports false for a handle already seen.
  if (group.seen.emplace(object.handle().value(), true).second)
    group.snapshots.push_back(snapshotOf(object, erased));
}

void UndoRecord::noteInTransactions(const NyDbObject& object, bool erased) {
  if (restoring_) return;
  // Every open transaction keeps its own snapshot, so ending an inner one can simply drop its
  // group, and an outer abort still reaches those objects.
  for (Group& transaction : transactions_) keep(transaction, object, erased);
}

void UndoRecord::beginTransaction() {
  transactions_.push_back(Group{});
}

bool UndoRecord::endTransaction() {
  // Every enclosing transaction kept its own snapshots as the objects were written.
  if (transactions_.empty()) return false;
  transactions_.pop_back();
  return true;
}

bool UndoRecord::abortTransaction() {
  if (transactions_.empty()) return false;
  Group aborted = std::move(transactions_.back());
  transactions_.pop_back();
  restoring_ = true;
  restore(aborted);
  restoring_ = false;
  return true;
}

void UndoRecord::noteWriteOpen(const NyDbObject& object) {
  // This comes before the test of the command group, because transactions record even when no
  // command is open.
  noteInTransactions(object, object.isErased());
  if (depth_ == 0 || restoring_ || !object.database()->undoRecording()) return;
  if (!current_.seen.emplace(object.handle().value(), true).second) return;
  current_.snapshots.push_back(snapshotOf(object, object.isErased()));
}

void UndoRecord::noteAdded(const NyDbObject& object) {
  noteInTransactions(object, true);
  if (depth_ == 0 || restoring_ || !object.database()->undoRecording()) return;
  if (!current_.seen.emplace(object.handle().value(), true).second) return;
  current_.snapshots.push_back(snapshotOf(object, true));  // before the command it was not there
}

UndoRecord::Group UndoRecord::restore(const Group& group) {
  Group back{group.command, {}, {}};
  // Walking backwards while inserting at the front keeps the order: group {A, B} restores B, then
  // A, and back is again {A, B}.
  for (auto it = group.snapshots.rbegin(); it != group.snapshots.rend(); ++it) {
    NyDbObject* object = NyDbObjectAccess::find(it->id);
    // An object open elsewhere is left as it is: a write open would be refused anyway.
    if (object == nullptr || NyDbObjectAccess::open(object, NyDb::kForWrite) != Korb::eOk) continue;
    // This has to come before dwgInFields, or the way back would hold the restored state instead
    // of the present one.
    back.snapshots.insert(back.snapshots.begin(), snapshotOf(*object, object->isErased()));
    NyDbDwgFiler in(NyDb::kCopyFiler, object->database(), it->fields);
    object->dwgInFields(&in);
    object->assertWriteEnabled();
    NyDbObjectAccess::setErased(object, it->erased);
    object->close();
  }
  return back;
}

bool UndoRecord::undo(std::wstring& command) {
  if (undo_.empty()) return false;
  Group group = std::move(undo_.back());
  undo_.pop_back();
  restoring_ = true;
  redo_.push_back(restore(group));
  restoring_ = false;
  command = group.command;
  return true;
}

bool UndoRecord::redo(std::wstring& command) {
  if (redo_.empty()) return false;
  Group group = std::move(redo_.back());
  redo_.pop_back();
  restoring_ = true;
  // The group goes straight onto undo_ and not through endGroup, which would clear the steps still
  // left to redo.
  undo_.push_back(restore(group));
  restoring_ = false;
  command = group.command;
  return true;
}

}  // namespace Korb::Db
