#pragma once
// Opening objects by id, and the scoped pointer that closes what it opened.
//
// Statuses of an open: eNullObjectId for a null id; eInvalidObjectId for an id whose database is
// gone or that names no object of its database; eWasErased for an erased object unless erased
// objects are asked for; eWrongObjectType when the object is not of the class asked for (nothing is
// opened then); eOnLockedLayer for an entity on a locked layer opened for write; eWasOpenForRead /
// eWasOpenForWrite by the open rules (see object.h).
#include <utility>

#include "hostapi/db/db_types.h"
#include "hostapi/db/object.h"
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"
#include "hostapi/status.h"

class NyRxClass;

KORB_API Korb::ErrorStatus nydbOpenNyDbObject(NyDbObject*& object, const NyDbObjectId& id,
                                              NyDb::OpenMode mode, bool openErased = false,
                                              const NyRxClass* requiredClass = nullptr);

template <typename T>
Korb::ErrorStatus nydbOpenObject(T*& object, const NyDbObjectId& id, NyDb::OpenMode mode,
                                 bool openErased = false) {
  NyDbObject* opened = nullptr;
  const Korb::ErrorStatus es = nydbOpenNyDbObject(opened, id, mode, openErased, T::desc());
  object = es == Korb::eOk ? T::cast(opened) : nullptr;
  return es;
}

// Holds one object: one it opened (closed when the pointer lets go) or a new one (deleted when it
// lets go without having been added to a database; closed once it was added).
template <typename T>
class NyDbObjectPointer {
 public:
  NyDbObjectPointer() = default;
  NyDbObjectPointer(const NyDbObjectId& id, NyDb::OpenMode mode, bool openErased = false) {
    open(id, mode, openErased);
  }
  // Takes over an object that is new or that the caller opened.
  explicit NyDbObjectPointer(T* object)
      : object_(object), status_(object != nullptr ? Korb::eOk : Korb::eNullPtr) {}
  ~NyDbObjectPointer() { close(); }
  NyDbObjectPointer(const NyDbObjectPointer&) = delete;
  NyDbObjectPointer& operator=(const NyDbObjectPointer&) = delete;
  NyDbObjectPointer(NyDbObjectPointer&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)), status_(other.status_) {}
  NyDbObjectPointer& operator=(NyDbObjectPointer&& other) noexcept {
    if (this != &other) {
      close();
      object_ = std::exchange(other.object_, nullptr);
      status_ = other.status_;
    }
    return *this;
  }

  Korb::ErrorStatus open(const NyDbObjectId& id, NyDb::OpenMode mode, bool openErased = false) {
    close();
    status_ = nydbOpenObject(object_, id, mode, openErased);
    return status_;
  }
  // Makes a new object of the class.
  Korb::ErrorStatus create() {
    close();
    object_ = new T();
    status_ = Korb::eOk;
    return status_;
  }
  Korb::ErrorStatus openStatus() const { return status_; }
  T* object() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  Korb::ErrorStatus close() {
    T* held = std::exchange(object_, nullptr);
    if (held == nullptr) {
      return Korb::eOk;
    }
    if (!held->isDatabaseResident()) {
      delete held;
      return Korb::eOk;
    }
    return held->close();
  }
  // Lets go of the object without closing or deleting it.
  T* release() { return std::exchange(object_, nullptr); }

 private:
  T* object_ = nullptr;
  Korb::ErrorStatus status_ = Korb::eNullObjectId;
};
