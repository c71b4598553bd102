// The serializer of the legacy material model: a new one for every read or save, keeping the text of
// its last failure.
#include <string>

#include "host/com/class_registry.h"
#include "host/com/com_call.h"
#include "host/com/ref_counted.h"
#include "host/legacymtl/legacy_object.h"
#include "host/legacymtl/legacy_xml.h"
#include "host/msxml/dom_node_base.h"
#include "host/testkit/com_failures.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/legacymtl/legacy_material.h"
#include "hostapi/win/text.h"

namespace Korb::Legacy {
namespace {

// The text of a failure stays in problem_ until a later read or save gets past its checks for
// missing arguments and clears it, so a call answered with E_POINTER leaves the older text in
// place.
class Serializer final : public RefCounted<ILegacyMaterialSerializer> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return answerQuery(iid, object, {IUnknown::iid, IDispatch::iid, ILegacyMaterialSerializer::iid});
  }

  HRESULT ReadXml(BSTR text, VARIANT* root) override {
    return guardedComCall(L"ILegacyMaterialSerializer::ReadXml", [&] {
      if (!root) return E_POINTER;
      // The result is empty before the first step that can fail, so a failed read leaves VT_EMPTY.
      // What the caller had in the variant is overwritten, not released.
      VariantInit(root);
      problem_.clear();
      // Up to the terminator: callers hand plain wide text where a BSTR is asked for.
      const std::string utf8 = toUtf8(text ? std::wstring_view(text) : std::wstring_view());
      return handOut(readLegacyXml(utf8, problem_), root);
    });
  }

  HRESULT ReadXmlNode(IXMLDOMNode* node, VARIANT* root) override {
    return guardedComCall(L"ILegacyMaterialSerializer::ReadXmlNode", [&] {
      if (!root) return E_POINTER;
      VariantInit(root);
      if (!node) return E_INVALIDARG;
      problem_.clear();
      CComPtr<ILegacyObject> read;
      // A node of this host's own DOM is read from its tree as it stands, without being dumped to
      // text and parsed again. The text length limit does not apply on this path.
      if (Dom::NodeBase* ours = Dom::NodeBase::of(node)) {
        read = readLegacyXml(ours->xml(), problem_);
      } else {
        // A node of another DOM comes as its text.
        CComBSTR text;
        if (const HRESULT hr = node->get_xml(&text); FAILED(hr)) return hr;
        read = readLegacyXml(toUtf8(text.str()), problem_);
      }
      return handOut(read, root);
    });
  }

  HRESULT SaveXml(VARIANT root, BSTR* text) override {
    return guardedComCall(L"ILegacyMaterialSerializer::SaveXml", [&] {
      if (!text) return E_POINTER;
      *text = nullptr;
      problem_.clear();
      // A variant of another type becomes null here, and so shares the refusal below with objects
      // of a foreign class and with model objects that are not a material.
      LegacyObject* object = LegacyObject::of(root.vt == VT_DISPATCH ? root.pdispVal : nullptr);
      if (!object || *object->row().iid != ILegacyMaterial::iid) {
        problem_ = L"only a legacy material's root is saved";
        return E_INVALIDARG;
      }
      const auto written = writeLegacyXml(*object, problem_);
      if (!written) return E_FAIL;
      *text = SysAllocStringLen(written->data(), static_cast<UINT>(written->size()));
      return *text ? S_OK : E_OUTOFMEMORY;
    });
  }

  HRESULT get_ErrorText(BSTR* text) override {
    if (!text) return E_POINTER;
    return CComBSTR(problem_).CopyTo(text);
  }

 private:
  // A null object means that the read failed and left its reason in problem_. Otherwise Detach
  // passes the reference on to the variant, and the caller releases it by clearing that.
  static HRESULT handOut(CComPtr<ILegacyObject> read, VARIANT* root) {
    if (!read) return E_FAIL;
    root->vt = VT_DISPATCH;
    root->pdispVal = read.Detach();
    return S_OK;
  }

  std::wstring problem_;
};

HRESULT createSerializer(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (const auto failure = Testkit::takeComFailure(L"CoCreateInstance:ILegacyMaterialSerializer"))
    return *failure;
  try {
    // The smart pointer holds the object during the query. If the interface is refused, leaving
    // the block drops that reference and the object goes with it.
    CComPtr<ILegacyMaterialSerializer> made(new Serializer);
    return made->QueryInterface(iid, object);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

// The registration runs as a side effect of initializing this constant. The comma expression drops
// the call's own result and yields true.
[[maybe_unused]] const bool registered =
    (registerComClass(ILegacyMaterialSerializer::clsid, createSerializer), true);

}  // namespace
}  // namespace Korb::Legacy
