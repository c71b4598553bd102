#include "render/temp_image_name.h"

#include "hostapi/ed/document.h"
#include "hostapi/scene/render_global.h"
#include "hostapi/win/text.h"
#include "render/render_job.h"

namespace {

// The longest folder, name and extension a host path splits into (each with its terminator).
constexpr std::size_t kMaxDir = 256;
constexpr std::size_t kMaxName = 256;
constexpr std::size_t kMaxExtension = 256;

// The file name part without folder and extension; none when a part is too long for the host.
std::optional<std::wstring> baseName(const std::wstring& path) {
  std::size_t start = 0;
  if (path.size() >= 2 && path[1] == L':') {
    start = 2;
  }
  const std::size_t lastSeparator = path.find_last_of(L"\\/");
  const std::size_t nameStart =
      lastSeparator == std::wstring::npos || lastSeparator < start ? start : lastSeparator + 1;
  const std::size_t dot = path.rfind(L'.');
  const std::size_t nameEnd = dot == std::wstring::npos || dot < nameStart ? path.size() : dot;
  if (nameStart - start >= kMaxDir || nameEnd - nameStart >= kMaxName ||
      path.size() - nameEnd >= kMaxExtension) {
    return std::nullopt;
  }
  return path.substr(nameStart, nameEnd - nameStart);
}

}  // namespace

std::wstring makeTempImageName(const std::optional<std::wstring>& documentFileName, int jobId) {
  if (!documentFileName) {
    return {};
  }
  const auto name = baseName(*documentFileName);
  return name ? Korb::formatText(L"%s-Temp%04d", name->c_str(), jobId) : std::wstring();
}

void makeTempImageName(RenderJob& job) {
  std::optional<std::wstring> documentFileName;
  if (job.document() != nullptr) {
    documentFileName = job.document()->fileName();
  }
  job.renderGlobal().setSaveFileName(makeTempImageName(documentFileName, job.id()).c_str());
}
