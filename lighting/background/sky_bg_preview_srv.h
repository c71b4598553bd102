#pragma once
// The sky-background preview service: in document mode the sun and sky user interface edits the
// drawing's active sun; in preview mode a sun of the module's private database, with a unit box and
// a sky bound to the sun, copied to and from the drawing only when asked.
#include <memory>

#include "hostapi/db/object_id.h"

class NyDbDatabase;
class NyDbObjectReactor;

class NyDovraneDbService {
 public:
  enum Mode : unsigned int { kDocumentMode = 0, kPreviewMode = 1 };

  NyDovraneDbService() = default;
  explicit NyDovraneDbService(std::unique_ptr<NyDbDatabase> database);
  virtual ~NyDovraneDbService();
  NyDovraneDbService(const NyDovraneDbService&) = delete;
  NyDovraneDbService& operator=(const NyDovraneDbService&) = delete;

  virtual bool setSunReactorAttached(int /*attach*/) { return true; }

  unsigned int mode() const { return mode_; }
  void setMode(unsigned int mode) { mode_ = mode; }
  NyDbDatabase* privateDatabase() const { return database_.get(); }

 protected:
  std::unique_ptr<NyDbDatabase> database_;
  unsigned int mode_ = kDocumentMode;
};

class NySkyBgPreviewSrv : public NyDovraneDbService {
 public:
  // The service, made with its filled private database when none exists; null when the database
  // cannot be filled (the next call tries again).
  static NySkyBgPreviewSrv* instance();
  // The service when one exists; never makes one.
  static NySkyBgPreviewSrv* existing();
  // Deletes the service when one exists (the module does at unload).
  static void destroy();

  // Mode 0 the active document's database, mode 1 the private one, else null.
  NyDbDatabase* database() const;
  // The preview sky's sun (the sky is made again when missing); the id is left as given when there is none.
  NyDbObjectId& previewSunId(NyDbObjectId& sunId);
  // 11 when the preview viewport record has a background, else 0; false when the record does not open.
  bool previewBackgroundType(unsigned int& type) const;
  // Copies a drawing sun (or, with `currentViewport`, the active sun) and the drawing's place into the
  // preview: 600 without a preview sun.
  int copySunToPreview(const NyDbObjectId& sunId, bool currentViewport);
  // Copies the preview sun and place back onto the drawing; the drawing's viewport takes the preview's
  // kind of background when exactly one of them is a sky. 600 for a null id or without a preview sun,
  // 5 when a background type cannot be read.
  int copySunFromPreview(const NyDbObjectId& drawingSunId);
  // Adds (1) or removes (0) the sun & sky page's reactor on the preview sun; true always.
  bool setSunReactorAttached(int attach) override;
  int ensureSkyBackground();
  // The sun & sky page's reactor, not owned.
  void setSunReactor(NyDbObjectReactor* reactor) { sunReactor_ = reactor; }
  NyDbObjectId previewSkyBackgroundId() const { return previewSky_; }
  // The private database goes early (the lights' editor reactor): the service answers no preview sun.
  void releasePrivateDatabase();

 private:
  NySkyBgPreviewSrv() = default;

  NyDbObjectId previewSky_;
  NyDbObjectReactor* sunReactor_ = nullptr;
};

void deleteSkyBgPreviewService();
