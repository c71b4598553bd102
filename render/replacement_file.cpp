/*
 * Joins a pending file to the host form of its temporary path, which stays empty when the file is
 * not ready.
 */
#include "render/replacement_file.h"

// file_ must stay declared before temporaryHostPath_, which is built from it.
ReplacementFile::ReplacementFile(const std::wstring& targetHostPath)
    : file_(targetHostPath.empty() ? std::filesystem::path() : Korb::nativePath(targetHostPath)),
      temporaryHostPath_(file_.isReady() ? Korb::hostPath(file_.writePath()) : std::wstring()) {}

std::optional<Rivo::FileSpecifier> makeFileSpecifier(const ReplacementFile& file) {
  if (!file.isReady()) {
    return std::nullopt;
  }
  return Rivo::FileSpecifier(file.temporaryHostPath());
}
