#pragma once
// The host's legacy render module "nyRender.oxm", service "RENDER_SERVICES": the legacy renderer's
// lights, asked for with result-buffer lists of short keywords through one entry point.
#include "hostapi/db/resbuf.h"

inline constexpr const wchar_t* kLegacyRenderServiceName = L"RENDER_SERVICES";
inline constexpr const wchar_t* kLegacyRenderModuleName = L"nyRender.oxm";
inline constexpr const wchar_t* kLegacyRenderEntryPointName = L"qeApiEntryPoint";

namespace LegacyRender {

// What the entry point is asked to do.
enum Code : int { kRequest = 1, kBeginSeries = 15 };

// The module's own statuses (beside 0, success).
enum Status : int {
  kUnreadableRequest = 7,  // an unknown code or keyword, or an item of the wrong type
  kNoDrawing = 8,          // no working drawing, or its light store cannot be opened
  kBrokenRecord = 9,       // the drawing keeps the light in a form the module cannot read
  kNameTaken = 11,         // a light of the new name exists
  kNoSuchLight = 12,
  kStoreRefused = 13,  // the drawing refused the record (a name it cannot keep)
};

}  // namespace LegacyRender

// "qeApiEntryPoint": code 15 with no request readies a series of requests; code 1 carries a request
// list ("ND", "NP", "NS", "M", "D", "R", "A", "NORTH", "L" and their fields) and may fill the reply
// with a new list that the caller frees (nyutRelRb). Answers 0 or a status above.
using LegacyRenderEntryPoint = int (*)(int code, const resbuf* request, resbuf** reply);
