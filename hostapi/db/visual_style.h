#pragma once
// Visual styles: how a view shows the drawing ("2dWireframe", "Realistic" ...). The drawing keeps
// them in the named-object dictionary under "KORB_VISUALSTYLE", each under its name; a database
// made with defaults holds "2dWireframe", "Wireframe", "Hidden", "Realistic", "Conceptual" and
// "Shaded", and its "*Active" viewport shows "2dWireframe".
#include <string>

#include "hostapi/db/object.h"

inline constexpr const wchar_t* NYDB_VISUAL_STYLE_DICTIONARY = L"KORB_VISUALSTYLE";

class KORB_API NyDbVisualStyle : public NyDbObject {
 public:
  NYRX_DECLARE_MEMBERS(NyDbVisualStyle);
  NyDbVisualStyle();
  ~NyDbVisualStyle() override;

  const std::wstring& description() const { return description_; }
  Korb::ErrorStatus setDescription(const std::wstring& description);

  Korb::ErrorStatus dwgOutFields(NyDbDwgFiler* filer) const override;
  Korb::ErrorStatus dwgInFields(NyDbDwgFiler* filer) override;

 private:
  std::wstring description_;
};

// The visual style of the current viewport (the working database's "*Active" viewport), null when it
// has none. eNoDatabase without a working database, eKeyNotFound when it has no such viewport, or
// the status of opening it.
KORB_API Korb::ErrorStatus nydbGetViewportVisualStyle(NyDbObjectId& visualStyleId);
// Gives the current viewport the visual style; the statuses as above and as its setVisualStyle.
KORB_API Korb::ErrorStatus nydbSetViewportVisualStyle(const NyDbObjectId& visualStyleId);
