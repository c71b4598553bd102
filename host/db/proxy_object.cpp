/*
 * Holds a class name and a JSON value of fields, both moved in by the second constructor.
 */
#include "hostapi/db/proxy_object.h"

#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS(NyDbProxyObject, NyDbObject)

NyDbProxyObject::NyDbProxyObject() = default;
NyDbProxyObject::NyDbProxyObject(std::wstring originalClassName, NyDbJson fields)
    : originalClassName_(std::move(originalClassName)), fields_(std::move(fields)) {}
NyDbProxyObject::~NyDbProxyObject() = default;
