#pragma once
// The sky-background preview service over a private preview database.

class NySkyBgPreviewSrv {
 public:
  virtual ~NySkyBgPreviewSrv() = default;
};

// Made on first use; deleted at unload.
extern NySkyBgPreviewSrv* skyBgPreviewService;

void deleteSkyBgPreviewService();
