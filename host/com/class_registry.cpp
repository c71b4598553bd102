#include "host/com/class_registry.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "host/testkit/com_failures.h"
#include "hostapi/com/co_create.h"

namespace Korb {
namespace {

struct GuidLess {
  bool operator()(const GUID& a, const GUID& b) const {
    return std::tie(a.Data1, a.Data2, a.Data3) < std::tie(b.Data1, b.Data2, b.Data3) ||
           (std::tie(a.Data1, a.Data2, a.Data3) == std::tie(b.Data1, b.Data2, b.Data3) &&
            std::lexicographical_compare(a.Data4, a.Data4 + 8, b.Data4, b.Data4 + 8));
  }
};

struct ClassTable {
  std::mutex mutex;
  std::map<CLSID, ComClassFactory, GuidLess> classes;
};

ClassTable& classTable() {
  static ClassTable table;
  return table;
}

ComClassFactory findClass(const CLSID& clsid) {
  auto& table = classTable();
  std::lock_guard lock(table.mutex);
  const auto found = table.classes.find(clsid);
  return found == table.classes.end() ? ComClassFactory() : found->second;
}

}  // namespace

ComClassFactory registerComClass(const CLSID& clsid, ComClassFactory factory) {
  auto& table = classTable();
  std::lock_guard lock(table.mutex);
  ComClassFactory previous;
  if (const auto found = table.classes.find(clsid); found != table.classes.end()) {
    previous = std::move(found->second);
    table.classes.erase(found);
  }
  if (factory) table.classes.emplace(clsid, std::move(factory));
  return previous;
}

}  // namespace Korb

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  if ((context & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)) == 0) return REGDB_E_CLASSNOTREG;
  if (const auto failure = Korb::Testkit::takeComFailure(L"CoCreateInstance")) return *failure;
  const Korb::ComClassFactory factory = Korb::findClass(clsid);
  return factory ? factory(iid, object) : REGDB_E_CLASSNOTREG;
}
