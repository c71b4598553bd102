// The category functions of dynamic properties over their tables.
#include "hostapi/ui/opm_categories.h"

#include <string>
#include <vector>

#include "host/com/com_call.h"
#include "host/com/ref_counted.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/win/resource_library.h"

namespace {

// The table has no length: an entry with categoryId -1 must end it, or the walk runs past its end.
// That makes -1 unusable as a real category. When an id occurs twice, the first entry wins.
const CATEGORY_ENTRY* findCategory(const CATEGORY_ENTRY* entries, int category) {
  for (const CATEGORY_ENTRY* entry = entries; entry->categoryId != -1; ++entry) {
    if (entry->categoryId == category) return entry;
  }
  return nullptr;
}

// With a string id of 0 or no resource module nothing is loaded, and the caller gets an empty
// string and not an error.
HRESULT resourceText(HINSTANCE resources, UINT id, BSTR* text) {
  std::wstring loaded;
  if (id != 0 && resources != nullptr) NyRxResourceInstance(resources).loadString(id, loaded);
  return CComBSTR(loaded).CopyTo(text);
}

// One button of a category, built by NyOpmGetCategoryCommandButtons. It owns copies of its texts,
// while the procedure is a plain function pointer whose module must stay loaded as long as the
// button can be pressed.
class CommandButton : public Korb::RefCounted<INyPiCommandButton> {
 public:
  CommandButton(std::wstring text, std::wstring bitmapName, NyOpmCommandButtonProc procedure)
      : text_(std::move(text)), bitmapName_(std::move(bitmapName)), procedure_(procedure) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return answerQuery(iid, object, {IID_IUnknown, INyPiCommandButton::iid});
  }
  HRESULT GetText(BSTR* text) override {
    return Korb::guardedComCall(L"INyPiCommandButton::GetText", [&] { return CComBSTR(text_).CopyTo(text); });
  }
  HRESULT GetBitmapName(BSTR* name) override {
    return Korb::guardedComCall(L"INyPiCommandButton::GetBitmapName",
                                [&] { return CComBSTR(bitmapName_).CopyTo(name); });
  }
  HRESULT Press(LONG* result) override {
    // A button without a procedure answers 0, and a caller that does not want the answer may pass
    // null.
    const LONG answer = procedure_ != nullptr ? procedure_() : 0;
    if (result != nullptr) *result = answer;
    return S_OK;
  }

 private:
  std::wstring text_;
  std::wstring bitmapName_;
  NyOpmCommandButtonProc procedure_;
};

}  // namespace

HRESULT NyOpmGetCategoryNameFromMap(const void* /*propertyMap*/, int /*category*/, BSTR* name) {
  // Cleared so that the caller is not left with an old pointer to free.
  if (name != nullptr) *name = nullptr;
  // Dynamic properties of this host come without a class property map.
  return S_FALSE;
}

HRESULT NyOpmGetCategoryName(const CATEGORY_ENTRY* entries, int category, HINSTANCE resources, BSTR* name) {
  if (entries == nullptr || name == nullptr) return E_POINTER;
  const CATEGORY_ENTRY* entry = findCategory(entries, category);
  // An unknown category is an error, whereas a known one whose name id is 0 succeeds with an empty
  // name.
  if (entry == nullptr) return E_FAIL;
  return Korb::guardedComCall(L"NyOpmGetCategoryName",
                              [&] { return resourceText(resources, entry->nameStringId, name); });
}

HRESULT NyOpmGetCategoryDescription(const CATEGORY_ENTRY* entries, int category, HINSTANCE resources,
                                    BSTR* description) {
  if (entries == nullptr || description == nullptr) return E_POINTER;
  const CATEGORY_ENTRY* entry = findCategory(entries, category);
  if (entry == nullptr) return E_FAIL;
  return Korb::guardedComCall(L"NyOpmGetCategoryDescription", [&] {
    return resourceText(resources, entry->descriptionStringId, description);
  });
}

HRESULT NyOpmGetCategoryWeight(const CATEGORY_ENTRY* entries, int category, LONG* weight) {
  if (entries == nullptr || weight == nullptr) return E_POINTER;
  const CATEGORY_ENTRY* entry = findCategory(entries, category);
  // On this path the caller's weight is left untouched.
  if (entry == nullptr) return E_FAIL;
  *weight = entry->weight;
  return S_OK;
}

HRESULT NyOpmGetParentCategory(const CATEGORY_ENTRY* entries, int category, LONG* parent) {
  if (entries == nullptr || parent == nullptr) return E_POINTER;
  const CATEGORY_ENTRY* entry = findCategory(entries, category);
  if (entry == nullptr) return E_FAIL;
  *parent = entry->parentCategory;
  return S_OK;
}

HRESULT NyOpmGetCategoryCommandButtons(const CATCMDBTN_ENTRY* entries, int category, HINSTANCE resources,
                                       VARIANT* buttons) {
  if (entries == nullptr || buttons == nullptr) return E_POINTER;
  return Korb::guardedComCall(L"NyOpmGetCategoryCommandButtons", [&]() -> HRESULT {
    // Unlike the other lookups this one gathers every match, because a category may have several
    // buttons. Entries with the ids 3, 5, 3 and the closing -1 give two buttons for category 3, at
    // array positions 0 and 1 in table order. The matches are counted first since the array is
    // created at its final size.
    std::vector<const CATCMDBTN_ENTRY*> found;
    for (const CATCMDBTN_ENTRY* entry = entries; entry->categoryId != -1; ++entry) {
      if (entry->categoryId == category) found.push_back(entry);
    }
    // No buttons is reported as a failure, with the caller's variant unchanged.
    if (found.empty()) return E_FAIL;
    SAFEARRAY* array = SafeArrayCreateVector(VT_UNKNOWN, 0, static_cast<ULONG>(found.size()));
    if (array == nullptr) return E_OUTOFMEMORY;
    for (LONG i = 0; i < static_cast<LONG>(found.size()); ++i) {
      std::wstring text;
      if (resources != nullptr) NyRxResourceInstance(resources).loadString(found[i]->textStringId, text);
      auto* button = new CommandButton(text, found[i]->bitmapName != nullptr ? found[i]->bitmapName : L"",
                                       found[i]->procedure);
      // This reference holds the button during the call below. SafeArrayPutElement adds one of its
      // own for a VT_UNKNOWN element, so the array still holds the button after Release.
      button->AddRef();
      SafeArrayPutElement(array, &i, static_cast<IUnknown*>(button));
      button->Release();
    }
    // The variant must come in initialized, since its old content is freed here. This happens
    // after the array is filled, and from then on the variant owns the array and the buttons in
    // it.
    VariantClear(buttons);
    buttons->vt = VT_ARRAY | VT_UNKNOWN;
    buttons->parray = array;
    return S_OK;
  });
}
