/*
 * Checks how attributes are found, written, removed and turned into text, through both the element
 * and its attribute map. Each test parses a small document, takes an element from it and compares
 * return codes, variants and the serialised XML. A miss is answered with S_FALSE and a cleared
 * result, while a refused write gives an error code. The map is a view of the element and not a
 * copy, and an attribute object outlives its removal from the element.
 */
#include "tests/host/msxml/dom_test_support.h"

TEST(DomAttributes, MapFindsByExactNameAndCounts) {
  auto document = parse(L"<s SunPropertiesName=\"Sun Properties\" topToWholeRatio=\"0.58\"/>");
  CComPtr<IXMLDOMNode> element = selectOne(document, L"s");
  CComPtr<IXMLDOMNamedNodeMap> attributes;
  ASSERT_EQ(element->get_attributes(&attributes), S_OK);
  long length = 0;
  EXPECT_EQ(attributes->get_length(&length), S_OK);
  EXPECT_EQ(length, 2);
  CComPtr<IXMLDOMNode> found;
  ASSERT_EQ(attributes->getNamedItem(CComBSTR(L"SunPropertiesName"), &found), S_OK);
  EXPECT_EQ(textOf(found), L"Sun Properties");
  // Names are case sensitive. `found` still holds the attribute from the lookup before, so the
  // null check below shows that a miss clears the result.
  EXPECT_EQ(attributes->getNamedItem(CComBSTR(L"sunpropertiesname"), &found), S_FALSE);
  EXPECT_EQ(found.get(), nullptr);
  // Indexes start at zero: with two attributes, 1 is the last one and 2 is already past the end.
  ASSERT_EQ(attributes->get_item(1, &found), S_OK);
  EXPECT_EQ(nameOf(found), L"topToWholeRatio");
  EXPECT_EQ(attributes->get_item(2, &found), S_FALSE);
  CComPtr<IXMLDOMNode> next;
  // The lookups by name and index above have not moved the map's cursor, so the first nextNode
  // still gives the first attribute.
  ASSERT_EQ(attributes->nextNode(&next), S_OK);
  EXPECT_EQ(nameOf(next), L"SunPropertiesName");
  // The map follows the element.
  CComPtr<IXMLDOMElement> asElement;
  ASSERT_EQ(element.QueryInterface(&asElement), S_OK);
  ASSERT_EQ(asElement->setAttribute(CComBSTR(L"third"), CComVariant(3)), S_OK);
  EXPECT_EQ(attributes->get_length(&length), S_OK);
  EXPECT_EQ(length, 3);
}

TEST(DomAttributes, OnlyElementsHaveAttributes) {
  auto document = parse(L"<a>t</a>");
  CComPtr<IXMLDOMNamedNodeMap> attributes;
  // The document node and a text node answer S_FALSE with no map, which differs from an element
  // whose map is merely empty.
  EXPECT_EQ(document->get_attributes(&attributes), S_FALSE);
  EXPECT_EQ(attributes.get(), nullptr);
  EXPECT_EQ(selectOne(document, L"a/text()")->get_attributes(&attributes), S_FALSE);
  CComPtr<IXMLDOMElement> element;
  // A text node does not offer the element interface at all, so setAttribute cannot be reached
  // through it.
  EXPECT_EQ(selectOne(document, L"a/text()").QueryInterface(&element), E_NOINTERFACE);
}

TEST(DomAttributes, ValuesAreStoredAsText) {
  auto document = parse(L"<a/>");
  CComPtr<IXMLDOMElement> a;
  ASSERT_EQ(document->get_documentElement(&a), S_OK);
  struct Case {
    const wchar_t* name;
    CComVariant value;
    const wchar_t* stored;
  };
  // Whatever type goes in, a string comes back. The real number must keep its short form 0.58, and
  // markup characters must come back unescaped.
  const Case cases[] = {
      {L"i", CComVariant(-17), L"-17"},
      {L"r", CComVariant(0.58), L"0.58"},
      {L"t", CComVariant(L"a\"<&>'"), L"a\"<&>'"},
      {L"e", CComVariant(L""), L""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(a->setAttribute(CComBSTR(c.name), c.value), S_OK) << c.name;
    CComVariant read;
    ASSERT_EQ(a->getAttribute(CComBSTR(c.name), &read), S_OK);
    ASSERT_EQ(read.vt, VT_BSTR);
    EXPECT_STREQ(read.bstrVal, c.stored);
  }
  // Escaping happens only when the XML is written. The apostrophe stays as it is because the
  // values are enclosed in double quotes.
  EXPECT_EQ(xmlOf(a), L"<a i=\"-17\" r=\"0.58\" t=\"a&quot;&lt;&amp;&gt;'\" e=\"\"/>");
  // Setting an existing name replaces the value in place: `i` stays first and no second `i`
  // appears.
  ASSERT_EQ(a->setAttribute(CComBSTR(L"i"), CComVariant(5)), S_OK);
  EXPECT_EQ(xmlOf(a), L"<a i=\"5\" r=\"0.58\" t=\"a&quot;&lt;&amp;&gt;'\" e=\"\"/>");

  // A null variant has no text form, so it is refused with a type mismatch and leaves no attribute
  // behind, as the read of `n` below confirms.
  VARIANT null;
  VariantInit(&null);
  null.vt = VT_NULL;
  EXPECT_EQ(a->setAttribute(CComBSTR(L"n"), null), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(a->setAttribute(CComBSTR(L"bad name"), CComVariant(1)), E_FAIL);
  CComVariant absent;
  EXPECT_EQ(a->getAttribute(CComBSTR(L"n"), &absent), S_FALSE);
  // An absent attribute reads as VT_NULL, which tells it apart from `e` above, whose value is an
  // empty string.
  EXPECT_EQ(absent.vt, VT_NULL);
}

TEST(DomAttributes, RemovedAttributeLivesOnWhileReferenced) {
  auto document = parse(L"<a k=\"v\" other=\"o\"/>");
  CComPtr<IXMLDOMElement> a;
  ASSERT_EQ(document->get_documentElement(&a), S_OK);
  CComPtr<IXMLDOMAttribute> k;
  ASSERT_EQ(a->getAttributeNode(CComBSTR(L"k"), &k), S_OK);
  EXPECT_EQ(a->removeAttribute(CComBSTR(L"k")), S_OK);
  // The second removal finds nothing, which is S_FALSE and not an error.
  EXPECT_EQ(a->removeAttribute(CComBSTR(L"k")), S_FALSE);
  EXPECT_EQ(xmlOf(a), L"<a other=\"o\"/>");
  CComBSTR name;
  ASSERT_EQ(k->get_name(&name), S_OK);
  EXPECT_EQ(name.str(), L"k");
  CComVariant value;
  ASSERT_EQ(k->get_value(&value), S_OK);
  EXPECT_STREQ(value.bstrVal, L"v");
  // The detached attribute can still be written, although no element holds it any more.
  ASSERT_EQ(k->put_value(CComVariant(9)), S_OK);
  EXPECT_EQ(textOf(k), L"9");
}

TEST(DomAttributes, ChangingAnIdLeavesNoStaleEntry) {
  // Declared outside the block, so this pointer outlives the document.
  CComPtr<IXMLDOMNode> found;
  {
    auto document = parse(L"<a><b xml:id=\"one\"/></a>");
    CComPtr<IXMLDOMNode> b = selectOne(document, L"a/b");
    CComPtr<IXMLDOMElement> element;
    ASSERT_EQ(b.QueryInterface(&element), S_OK);
    ASSERT_EQ(element->setAttribute(CComBSTR(L"xml:id"), CComVariant(L"two")), S_OK);
    CComPtr<IXMLDOMNode> a = selectOne(document, L"a");
    ASSERT_EQ(a->removeChild(b, nullptr), S_OK);
    // The last references to the removed element go before the lookups. An id entry that still
    // pointed at it would now lead to a node nobody holds.
    element.Release();
    b.Release();
    // `one` was replaced by `two`, and the element with `two` has left the tree, so neither id may
    // find anything.
    EXPECT_EQ(document->selectSingleNode(CComBSTR(L"id('one')"), &found), S_FALSE);
    EXPECT_EQ(document->selectSingleNode(CComBSTR(L"id('two')"), &found), S_FALSE);
  }
}
