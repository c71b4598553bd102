#pragma once
// The sun & sky page of the background dialog: the sun properties inspector over the sky preview
// service's preview sun, whose changes it watches to re-render the sky preview and enable the
// dialog's apply button; the inspector's layout state is kept as dialog data.
#include "hostapi/db/object_id.h"
#include "hostapi/db/object_reactor.h"
#include "hostapi/ui/ny_ui_dialog.h"
#include "lighting/background/page_ok_key.h"
#include "lighting/sun_pro_inspector.h"
#include "lighting/sun_pro_inspector_container.h"

class NyBackgroundPreviewByGs;
class NyDbDatabase;
class NySkyBgPreviewSrv;

class NySunSkyPropertyPanel : public CNyUiDialog, public NyDbObjectReactor {
 public:
  static constexpr UINT kTemplateId = 5187;

  // Where the page's properties find their sun: the preview database's.
  class CInspectorImp : public CSunProInspectorContainerBase {
   public:
    explicit CInspectorImp(NySunSkyPropertyPanel& page) : page_(page) {}
    bool isPhotometric() override;
    bool offersSkyCommandButton() override { return false; }
    void refresh() override {}
    void propertyChanged() override;
    NyDbDatabase* database() override;
    int sunId(NyDbObjectId& id) override;
    int openSun(NyDbObjectPointer<NyDbSun>& sun) override;
    bool backgroundType(unsigned& type) override;
    void setBackgroundType(unsigned type) override;
    void syncBackgroundType() override;
    unsigned skyStatusCount() override;
    bool isSkyStatusReadOnly() override;
    unsigned skyStatusIndexFromType(int type, bool illumination) override;
    void typeFromSkyStatusIndex(int index, unsigned& type, bool& illumination) override;
    // The status of setting the preview record's background (the last setBackgroundType).
    int lastBackgroundStatus() const { return lastBackgroundStatus_; }

   private:
    bool sunAndSkyOnly() const { return page_.sunAndSkyOnly_ != 0; }

    NySunSkyPropertyPanel& page_;
    int lastBackgroundStatus_ = 0;
  };

  NySunSkyPropertyPanel();
  ~NySunSkyPropertyPanel() override;

  void setPreview(NyBackgroundPreviewByGs* preview) { preview_ = preview; }
  NyBackgroundPreviewByGs* preview() const { return preview_; }
  // Set by the background dialog when it runs for the sun and sky only.
  void setSunAndSkyOnlyMode(int on) { sunAndSkyOnly_ = on; }
  int sunAndSkyOnlyMode() const { return sunAndSkyOnly_; }
  // The preview sun the page edits (null once the service's database went).
  NyDbObjectId sunId() const;
  NyDbObjectId skyBackgroundId() const { return skyId_; }
  CInspectorImp& container() { return container_; }
  CSunProInspector& inspector() { return inspector_; }

  // The preview sun went away, or a write open of it was closed.
  void objectGoodbye(const NyDbObject* object) override;
  void objectClosed(const NyDbObjectId& objectId) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSize(UINT type, int width, int height);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void layOut();
  void loadState();
  void saveState();
  void detachFromService();

  CInspectorImp container_;
  NyBackgroundPreviewByGs* preview_ = nullptr;
  NyDbDatabase* database_ = nullptr;
  NyDbObjectId skyId_;
  CSunProInspector inspector_;
  NySkyBgPreviewSrv* service_ = nullptr;
  RECT pageRect_{};
  int sunAndSkyOnly_ = 0;
  bool initialised_ = false;
};

// The inspector state's empty document, filled by the inspector control when the page goes.
inline constexpr const char* kSunSkyPanelEmptyState =
    "<?xml version=\"1.0\"?>\n<RenSunSkyPropertyPIState>\n</RenSunSkyPropertyPIState>";
