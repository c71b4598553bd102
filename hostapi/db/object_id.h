#pragma once
// PROVISIONAL until the drawing database lands.
class NyDbDatabase;
class NyDbObjectId {
 public:
  bool isNull() const { return true; }
  bool isValid() const { return false; }
  NyDbDatabase* database() const { return nullptr; }
};
