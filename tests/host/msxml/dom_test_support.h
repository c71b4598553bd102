/*
 * Wraps the DOM calls that tests repeat, so that a test can work with plain strings, counts and
 * smart pointers. Each helper checks the return code itself and then hands back the result.
 * `parse` builds on `newDocument`, and `childCountOf` builds on `lengthOf`. The checks are EXPECT
 * and not ASSERT, because an ASSERT can only be used in a function that returns void; after a
 * failed check the helper therefore still returns.
 */
#pragma once
// Small helpers for tests that drive the DOM stand-in.
#include <gtest/gtest.h>

#include <string>

#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/msxml/msxml6.h"

inline CComPtr<IXMLDOMDocument> newDocument() {
  CComPtr<IXMLDOMDocument> document;
  EXPECT_EQ(document.CoCreateInstance(CLSID_DOMDocument60), S_OK);
  return document;
}

inline CComPtr<IXMLDOMDocument> parse(const wchar_t* xml) {
  CComPtr<IXMLDOMDocument> document = newDocument();
  // Starts as false, so a load that succeeds without setting the flag is noticed.
  VARIANT_BOOL ok = VARIANT_FALSE;
  EXPECT_EQ(document->loadXML(CComBSTR(xml), &ok), S_OK) << xml;
  EXPECT_EQ(ok, VARIANT_TRUE);
  return document;
}

inline std::wstring xmlOf(IXMLDOMNode* node) {
  CComBSTR xml;
  EXPECT_EQ(node->get_xml(&xml), S_OK);
  return xml.str();
}

inline std::wstring textOf(IXMLDOMNode* node) {
  CComBSTR text;
  EXPECT_EQ(node->get_text(&text), S_OK);
  return text.str();
}

inline std::wstring nameOf(IXMLDOMNode* node) {
  CComBSTR name;
  EXPECT_EQ(node->get_nodeName(&name), S_OK);
  return name.str();
}

// The path is evaluated from `node`, so it may start at a document or at any element. A path
// without a match fails the check and gives a null pointer.
inline CComPtr<IXMLDOMNode> selectOne(IXMLDOMNode* node, const wchar_t* path) {
  CComPtr<IXMLDOMNode> found;
  EXPECT_EQ(node->selectSingleNode(CComBSTR(path), &found), S_OK) << path;
  return found;
}

inline long lengthOf(IXMLDOMNodeList* list) {
  // No list has length -1, so a call that leaves the value untouched cannot pass for an empty
  // list.
  long length = -1;
  EXPECT_EQ(list->get_length(&length), S_OK);
  return length;
}

inline long childCountOf(IXMLDOMNode* node) {
  CComPtr<IXMLDOMNodeList> children;
  EXPECT_EQ(node->get_childNodes(&children), S_OK);
  return lengthOf(children);
}
