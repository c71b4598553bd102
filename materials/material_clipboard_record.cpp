#include "materials/material_clipboard_record.h"

#include <cstring>

DWORD materialRecordProcessId(const std::string& record) {
  DWORD processId = 0;
  if (record.size() >= sizeof(processId)) {
    std::memcpy(&processId, record.data(), sizeof(processId));
  }
  return processId;
}
