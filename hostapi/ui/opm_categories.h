#pragma once
// The category functions of the host's dynamic properties: a property's category name, description,
// weight and parent read from a table of categories, and its category's command buttons from a table
// of buttons. Names are resource strings of the library given.
#include "hostapi/com/bstr.h"
#include "hostapi/com/unknown.h"
#include "hostapi/com/variant.h"
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

// One category; a table ends with the row {-1, 0, 0, -1, -1}.
struct CATEGORY_ENTRY {
  int categoryId;
  UINT nameStringId;
  UINT descriptionStringId;
  int parentCategory;
  int weight;
};

// What a command button does when pressed; 1 when it did something.
using NyOpmCommandButtonProc = int (*)();

// One command button of a category; a table ends with a row of category -1.
struct CATCMDBTN_ENTRY {
  int categoryId;
  UINT textStringId;
  const wchar_t* bitmapName;  // a bitmap resource of the library
  LONG style;
  LONG flags;
  LONG reserved;
  NyOpmCommandButtonProc procedure;
};

// A command button the inspector shows on a category's title row.
struct INyPiCommandButton : IUnknown {
  static constexpr IID iid{0xE15B941D, 0x6777, 0x4646, {0xA7, 0x38, 0x75, 0x8D, 0x26, 0xAA, 0x73, 0x27}};
  virtual HRESULT GetText(BSTR* text) = 0;
  virtual HRESULT GetBitmapName(BSTR* name) = 0;
  // Runs the button's procedure; its answer in `result`.
  virtual HRESULT Press(LONG* result) = 0;

 protected:
  ~INyPiCommandButton() = default;
};

// The category name that a class's own property map gives; S_FALSE (and no name) when the map is
// null or names no such category, so that the caller asks the category table.
KORB_API HRESULT NyOpmGetCategoryNameFromMap(const void* propertyMap, int category, BSTR* name);
// E_POINTER for a null table or out argument, E_FAIL for a category the table lacks.
KORB_API HRESULT NyOpmGetCategoryName(const CATEGORY_ENTRY* entries, int category, HINSTANCE resources,
                                      BSTR* name);
KORB_API HRESULT NyOpmGetCategoryDescription(const CATEGORY_ENTRY* entries, int category, HINSTANCE resources,
                                             BSTR* description);
KORB_API HRESULT NyOpmGetCategoryWeight(const CATEGORY_ENTRY* entries, int category, LONG* weight);
KORB_API HRESULT NyOpmGetParentCategory(const CATEGORY_ENTRY* entries, int category, LONG* parent);
// The category's buttons as VT_ARRAY | VT_UNKNOWN of INyPiCommandButton; E_FAIL when it has none.
KORB_API HRESULT NyOpmGetCategoryCommandButtons(const CATCMDBTN_ENTRY* entries, int category,
                                                HINSTANCE resources, VARIANT* buttons);
