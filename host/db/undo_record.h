#pragma once
// The drawing's undo: the changes of each command, as snapshots of the objects it changed taken at
// their first write open (an object added by the command is "erased" before it). Undoing a command
// puts its objects back as they were, through write opens, so their reactors hear of it; what was
// undone can be redone until the next command changes the drawing.
#include <map>
#include <string>
#include <vector>

#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"

class NyDbDatabase;
class NyDbObject;

namespace Korb::Db {

class KORB_API UndoRecord {
 public:
  // The undo of a database, made when first asked for; forgotten with the database.
  static UndoRecord& of(const NyDbDatabase& database);
  static void forget(const NyDbDatabase& database);

  // The changes from here to endGroup are one command's; groups do not nest (an inner begin is part of
  // the outer group).
  void beginGroup(const std::wstring& command);
  void endGroup();
  bool inGroup() const { return depth_ > 0; }

  // Called by the database as objects are opened for write, added or erased without an open.
  void noteWriteOpen(const NyDbObject& object);
  void noteAdded(const NyDbObject& object);

  // Transactions of the document's transaction manager, nested: each keeps snapshots of what is
  // written or added inside it (whether or not a command's group is open). Ending one hands its
  // snapshots to the enclosing one; aborting one puts its objects back. False when none is open.
  void beginTransaction();
  bool endTransaction();
  bool abortTransaction();
  int transactionDepth() const { return static_cast<int>(transactions_.size()); }

  // Puts the last group's objects back; false when nothing is left to undo. The command's name is
  // given back.
  bool undo(std::wstring& command);
  bool redo(std::wstring& command);
  std::size_t undoCount() const { return undo_.size(); }
  std::size_t redoCount() const { return redo_.size(); }

 private:
  struct Snapshot {
    NyDbObjectId id;
    NyDbJson fields;
    bool erased = false;
  };
  struct Group {
    std::wstring command;
    std::vector<Snapshot> snapshots;
    std::map<std::uint64_t, bool> seen;  // handles already snapshot in the group
  };

  static Snapshot snapshotOf(const NyDbObject& object, bool erased);
  // Restores the group's snapshots, newest first, and answers the group that puts them back again.
  static Group restore(const Group& group);
  static void keep(Group& group, const NyDbObject& object, bool erased);
  void noteInTransactions(const NyDbObject& object, bool erased);

  std::vector<Group> undo_;
  std::vector<Group> redo_;
  std::vector<Group> transactions_;
  Group current_;
  int depth_ = 0;
  bool restoring_ = false;
};

}  // namespace Korb::Db
