/*
 * Wraps an IDataObject pointer together with a flag that says whether the wrapper must release it,
 * and asks the object for data in a clipboard format. The queries answer FALSE or null while
 * nothing is attached. The drop target methods at the end are defaults that accept no drag or
 * drop.
 */
#include "hostapi/mfc/ole_data_object.h"

#include "hostapi/mfc/ole_drop_target.h"

void COleDataObject::Attach(IDataObject* data, BOOL autoRelease) {
  Release();
  data_ = data;
  autoRelease_ = autoRelease != FALSE;
}

IDataObject* COleDataObject::Detach() {
  IDataObject* data = data_;
  data_ = nullptr;
  autoRelease_ = false;
  return data;
}

void COleDataObject::Release() {
  // The flag is read first because Detach clears it. Detaching before the call also leaves the
  // wrapper empty by the time the object's own Release runs.
  const bool release = autoRelease_;
  if (IDataObject* data = Detach(); data != nullptr && release) data->Release();
}

BOOL COleDataObject::AttachClipboard() {
  IDataObject* clipboard = nullptr;
  if (OleGetClipboard(&clipboard) != S_OK || clipboard == nullptr) return FALSE;
  // OleGetClipboard hands over a reference, so the wrapper has to release it.
  Attach(clipboard, TRUE);
  return TRUE;
}

FORMATETC COleDataObject::describe(CLIPFORMAT format, const FORMATETC* description, DWORD media) const {
  // A given description is taken whole; `format` and `media` are then ignored.
  if (description != nullptr) return *description;
  FORMATETC made;
  made.cfFormat = format;
  made.tymed = media;
  return made;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format, FORMATETC* description) {
  if (data_ == nullptr) return FALSE;
  const FORMATETC request = describe(format, description, TYMED_HGLOBAL | TYMED_ISTREAM);
  return data_->QueryGetData(&request) == S_OK ? TRUE : FALSE;
}

BOOL COleDataObject::GetData(CLIPFORMAT format, STGMEDIUM* medium, FORMATETC* description) {
  if (data_ == nullptr || medium == nullptr) return FALSE;
  const FORMATETC request = describe(format, description, TYMED_HGLOBAL | TYMED_ISTREAM);
  return data_->GetData(&request, medium) == S_OK ? TRUE : FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format, FORMATETC* description) {
  if (data_ == nullptr) return nullptr;
  FORMATETC request = describe(format, description, TYMED_HGLOBAL);
  // The caller's description may name other media, but only a global handle can be returned.
  request.tymed = TYMED_HGLOBAL;
  STGMEDIUM medium;
  if (data_->GetData(&request, &medium) != S_OK) return nullptr;
  // With pUnkForRelease null the memory passes to the caller, who must free it. Otherwise the
  // provider keeps it, so the medium is released and null returned.
  if (medium.tymed == TYMED_HGLOBAL && medium.pUnkForRelease == nullptr) return medium.hGlobal;
  ReleaseStgMedium(&medium);
  return nullptr;
}

IDataObject* COleDataObject::GetIDataObject(BOOL addRef) {
  if (data_ != nullptr && addRef) data_->AddRef();
  return data_;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) {
  return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) {
  return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd*) {}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) {
  return FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) {
  return DROPEFFECT_NOT_HANDLED;
}
