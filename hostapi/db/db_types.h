#pragma once
// Small enumerations shared by the database's classes.

namespace NyDb {

// How an object is opened. Any number of readers, or one writer; a notify open is always granted
// and blocks nothing (reactors use it to look at an object that is open elsewhere).
enum OpenMode : int { kForRead = 0, kForWrite = 1, kForNotify = 2 };

enum Visibility : int { kVisible = 0, kInvisible = 1 };

// What a filer is used for: the drawing file, copying one object's fields into another of its
// class, or collecting the ids an object names (purge, erasing what an object owns).
enum FilerType : int { kFileFiler = 0, kCopyFiler = 1, kIdFiler = 2 };

// How an object names another: a pointer, or ownership (the owned object lives and dies with its
// owner: erased with it, saved with it).
enum ReferenceType : int { kPointerRef = 0, kOwnershipRef = 1 };

// Kinds of sub-entities; faces are numbered from 1.
enum SubentType : int {
  kNullSubentType = 0,
  kFaceSubentType = 1,
  kEdgeSubentType = 2,
  kVertexSubentType = 3
};

}  // namespace NyDb
