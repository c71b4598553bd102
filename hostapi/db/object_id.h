#pragma once
// The id of a database object: which database (by its serial number, never reused in a process)
// and which handle. An id is a plain value; it never points into freed memory. An id of a database
// that was deleted, or a handle the database never gave out, is not valid.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "hostapi/db/handle.h"
#include "hostapi/korb_api.h"

class NyDbDatabase;
class NyRxClass;

class KORB_API NyDbObjectId {
 public:
  constexpr NyDbObjectId() = default;
  static const NyDbObjectId kNull;

  constexpr bool isNull() const { return handle_ == 0; }
  // The database is alive and has an object under the handle (erased or not).
  bool isValid() const;
  bool isErased() const;
  // The database, or null for a null id or one whose database is gone.
  NyDbDatabase* database() const;
  constexpr NyDbHandle handle() const { return NyDbHandle(handle_); }
  // The class of the object, or null when the id is not valid.
  NyRxClass* objectClass() const;

  constexpr std::uint64_t databaseSerial() const { return serial_; }
  // Used by the database when it gives out an id.
  static constexpr NyDbObjectId fromParts(std::uint64_t databaseSerial, std::uint64_t handle) {
    NyDbObjectId id;
    id.serial_ = handle != 0 ? databaseSerial : 0;
    id.handle_ = handle;
    return id;
  }

  friend constexpr bool operator==(const NyDbObjectId&, const NyDbObjectId&) = default;
  friend constexpr auto operator<=>(const NyDbObjectId&, const NyDbObjectId&) = default;

 private:
  std::uint64_t serial_ = 0;
  std::uint64_t handle_ = 0;
};

template <>
struct std::hash<NyDbObjectId> {
  std::size_t operator()(const NyDbObjectId& id) const noexcept {
    return std::hash<std::uint64_t>()(id.databaseSerial() * 0x9E3779B97F4A7C15ull ^ id.handle().value());
  }
};
