#pragma once
// A drawing database: owns its objects, gives out their handles and ids, keeps the drawing's header
// values, and is saved to and read from a drawing file.
//
// A database made with defaults holds: the named-object dictionary with the material dictionary
// "KORB_MATERIAL" (materials "ByBlock", "ByLayer" and "Global"); the layer table with "0" (material
// Global); the registered-application table with "KORB"; the block table with "*Model_Space" and
// "*Paper_Space"; the viewport table with "*Active" (showing the visual style "2dWireframe"); an
// empty view table; the visual-style dictionary "KORB_VISUALSTYLE" (see visual_style.h). An empty
// database holds nothing; it is made to read a drawing file into.
//
// The drawing file is JSON: the header values, the handle seed, the ids of the database's tables
// and one record per object (handle, class name, owner handle, the fields of each class). Erased
// objects are not saved, and an id of an object that is not saved is written as the null handle
// "0". Records of classes this host does not know are read as proxies and written back as read.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "hostapi/db/geometry.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/object_id.h"
#include "hostapi/korb_api.h"
#include "hostapi/rx/rx_object.h"
#include "hostapi/status.h"

class NyDbObject;

// A header value. It is the type of the editor's system-variable values, so the drawing's
// variables are stored as they are.
using NyDbHeaderValue = std::variant<std::monostate, short, int, double, std::wstring, std::array<double, 3>>;

class KORB_API NyDbDatabase : public NyRxObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbDatabase);
  explicit NyDbDatabase(bool buildDefaultDrawing = true);
  // Every object says goodbye to its reactors before any is deleted; ids of the database are no
  // longer valid afterwards. A working database that is deleted stops being the working one.
  ~NyDbDatabase() override;
  NyDbDatabase(const NyDbDatabase&) = delete;
  NyDbDatabase& operator=(const NyDbDatabase&) = delete;

  NyDbObjectId namedObjectsDictionaryId() const { return namedObjects_; }
  NyDbObjectId layerTableId() const { return layerTable_; }
  NyDbObjectId regAppTableId() const { return regAppTable_; }
  NyDbObjectId blockTableId() const { return blockTable_; }
  NyDbObjectId viewportTableId() const { return viewportTable_; }
  NyDbObjectId viewTableId() const { return viewTable_; }
  // Layer "0", model space, paper space and the "*Active" viewport record, found by name; null when
  // the drawing has none.
  NyDbObjectId layerZero() const;
  NyDbObjectId modelSpaceId() const;
  NyDbObjectId paperSpaceId() const;
  NyDbObjectId currentViewportTableRecordId() const;
  // Whether the registered-application table has the name (compared ignoring case).
  bool hasRegisteredApplication(const wchar_t* name) const;
  // The material dictionary and its three reserved materials, found by key; null when missing.
  NyDbObjectId materialDictionaryId() const;
  NyDbObjectId byBlockMaterial() const;
  NyDbObjectId byLayerMaterial() const;
  NyDbObjectId globalMaterial() const;
  // The material new objects take (CMATERIAL); the ByLayer material unless set. Not kept in the file.
  NyDbObjectId cmaterial() const { return cmaterial_.isNull() ? byLayerMaterial() : cmaterial_; }
  void setCmaterial(const NyDbObjectId& material) { cmaterial_ = material; }

  // Adds a new object without owner; it stays open for write for the caller to close. eNullPtr, or
  // eInvalidInput for an object that is in a database already.
  Korb::ErrorStatus addNyDbObject(NyDbObjectId& id, NyDbObject* object);
  // The id of the handle; eKeyNotFound when no object has it.
  Korb::ErrorStatus getNyDbObjectId(NyDbObjectId& id, const NyDbHandle& handle) const;
  // The next handle the database gives out.
  NyDbHandle handseed() const { return handseed_; }

  // Header values by name (names compared ignoring case, stored upper-case).
  bool getHeaderValue(const wchar_t* name, NyDbHeaderValue& value) const;
  // eInvalidInput for an empty name or no value.
  Korb::ErrorStatus setHeaderValue(const wchar_t* name, const NyDbHeaderValue& value);
  std::vector<std::wstring> headerNames() const;
  // The header values the host reads itself (a numeric value of another type is converted).
  short insunits() const { return shortHeader(L"INSUNITS", 1); }
  Korb::ErrorStatus setInsunits(short units) { return setHeaderValue(L"INSUNITS", units); }
  short lunits() const { return shortHeader(L"LUNITS", 2); }
  Korb::ErrorStatus setLunits(short units) { return setHeaderValue(L"LUNITS", units); }
  short measurement() const { return shortHeader(L"MEASUREMENT", 0); }
  Korb::ErrorStatus setMeasurement(short measurement) { return setHeaderValue(L"MEASUREMENT", measurement); }
  NyGePoint2d limmin() const { return pointHeader(L"LIMMIN", {0.0, 0.0}); }
  Korb::ErrorStatus setLimmin(const NyGePoint2d& point) { return setPointHeader(L"LIMMIN", point); }
  NyGePoint2d limmax() const { return pointHeader(L"LIMMAX", {12.0, 9.0}); }
  Korb::ErrorStatus setLimmax(const NyGePoint2d& point) { return setPointHeader(L"LIMMAX", point); }

  // The drawing's place on Earth (LATITUDE, LONGITUDE, TIMEZONE, NORTHDIRECTION): the system
  // variables while the drawing is the current document's, its header otherwise. The setters refuse
  // a value out of range with eInvalidInput and change nothing then.
  double latitude() const;
  Korb::ErrorStatus setLatitude(double latitude);
  double longitude() const;
  Korb::ErrorStatus setLongitude(double longitude);
  int timeZone() const;
  Korb::ErrorStatus setTimeZone(int timeZone);
  double northDirection() const;
  Korb::ErrorStatus setNorthDirection(double degrees);

  // Undo recording: the host's UNDO puts back what a command changed, from snapshots of the objects
  // taken as the command first opens them for write; changes made while recording is off are not
  // undone.
  void disableUndoRecording(bool disable) { undoRecording_ = !disable; }
  bool undoRecording() const { return undoRecording_; }

  // Keeps of the ids those that nothing in the drawing refers to (erased objects do not count, nor
  // an owner naming what it owns). The database's tables, layer "0", the blocks of model and paper
  // space, the "*Active" viewport and the reserved materials are never purgeable.
  Korb::ErrorStatus purge(std::vector<NyDbObjectId>& ids) const;

  // Reads a drawing file (a host path) into an empty database. On failure nothing is read and the
  // message says why: eLoadFailed when the file cannot be read, eInvalidInput when it is not a
  // drawing (not JSON, a record or field of the wrong form, a database that is not empty),
  // eInvalidObjectId when a handle names no object of the file.
  Korb::ErrorStatus readDwgFile(const wchar_t* fileName, std::wstring* message = nullptr);
  // Saves the drawing to the file (a host path); a file that was there is replaced only once the
  // new one is complete. eInvalidInput when it cannot be written, with the reason in the message.
  Korb::ErrorStatus saveAs(const wchar_t* fileName, std::wstring* message = nullptr);

  std::uint64_t serial() const { return serial_; }

 private:
  friend class NyDbObject;
  friend struct NyDbObjectAccess;
  friend class NyDbDrawingFile;

  short shortHeader(const wchar_t* name, short fallback) const;
  NyGePoint2d pointHeader(const wchar_t* name, NyGePoint2d fallback) const;
  Korb::ErrorStatus setPointHeader(const wchar_t* name, const NyGePoint2d& point);
  NyDbObject* objectAt(std::uint64_t handle) const;
  NyDbObjectId adopt(NyDbObject* object, const NyDbObjectId& owner, std::uint64_t handle = 0);
  void buildDefaultDrawing();
  void setDefaultHeader();
  void clear();
  bool isEmpty() const { return objects_.empty(); }

  std::uint64_t serial_;
  NyDbHandle handseed_{1};
  std::map<std::uint64_t, std::unique_ptr<NyDbObject>> objects_;
  // The same objects by handle without order: every open looks its object up here. The handles the
  // drawing hands out itself are small and dense and index a table; larger ones, from files, a hash.
  static constexpr std::uint64_t kDenseHandles = 1u << 20;
  std::vector<NyDbObject*> denseIndex_;
  std::unordered_map<std::uint64_t, NyDbObject*> sparseIndex_;
  std::map<std::wstring, NyDbHeaderValue> header_;
  NyDbObjectId cmaterial_;
  NyDbObjectId namedObjects_;
  NyDbObjectId layerTable_;
  NyDbObjectId regAppTable_;
  NyDbObjectId blockTable_;
  NyDbObjectId viewportTable_;
  NyDbObjectId viewTable_;
  bool undoRecording_ = true;
};
