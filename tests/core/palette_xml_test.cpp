/*
 * Runs the palette XML helpers against a real DOM document that the fixture loads afresh for each
 * test. The helpers answer 1 or 0; readers also reset their output when they answer 0, and
 * functions that hand out a node leave the pointer null. Tests of COM errors first arm a failure
 * for a named DOM operation, then call the helper and compare the thread's last error with the
 * injected HRESULT. The writers differ: a refused setAttribute becomes 0, while other COM errors
 * leave them as _com_error exceptions.
 */
#include "core/palette_xml.h"

#include <gtest/gtest.h>

#include <string>

#include "host/testkit/com_failures.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_error.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/win/process.h"

namespace {

namespace kit = Korb::Testkit;

// The numeric attributes cover the edges of the conversion: negative, no digits, digits followed
// by letters, and two values beyond the range of a 32-bit LONG. Tests rely on the set element
// having no children and on SunProperties having exactly one.
constexpr const wchar_t* kPaletteState =
    L"<Palette><SunProperties>"
    L"<SunPropertiesSet SunPropertiesName=\"Sun Properties\" topToWholeRatio=\"0.58\" empty=\"\" n=\"42\""
    L" neg=\"-17\" junk=\"abc\" lead=\"12abc\" big=\"99999999999\" small=\"-99999999999\"/>"
    L"</SunProperties></Palette>";

class PaletteXmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(document_.CoCreateInstance(CLSID_DOMDocument60), S_OK);
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(document_->loadXML(CComBSTR(kPaletteState), &ok), S_OK);
    palette_ = select(document_, L"Palette");
    set_ = select(document_, L"Palette/SunProperties/SunPropertiesSet");
    ASSERT_TRUE(palette_ && set_);
    // Clears what the setup may have left, so that a last error seen in a test comes from the
    // calls of that test.
    SetLastError(0);
  }

  // The HRESULT is not checked: a path that matches nothing gives a null pointer, which the caller
  // has to test.
  static CComPtr<IXMLDOMNode> select(IXMLDOMNode* node, const wchar_t* path) {
    CComPtr<IXMLDOMNode> found;
    node->selectSingleNode(CComBSTR(path), &found);
    return found;
  }

  static std::wstring xmlOf(IXMLDOMNode* node) {
    CComBSTR xml;
    EXPECT_EQ(node->get_xml(&xml), S_OK);
    return xml.str();
  }

  static long childCount(IXMLDOMNode* node) {
    CComPtr<IXMLDOMNodeList> children;
    EXPECT_EQ(node->get_childNodes(&children), S_OK);
    // Starts at -1 so that a length that was never written is not taken for an element without
    // children.
    long length = -1;
    EXPECT_EQ(children->get_length(&length), S_OK);
    return length;
  }

  static std::wstring attributeOf(IXMLDOMNode* node, const wchar_t* name) {
    CComPtr<IXMLDOMElement> element;
    EXPECT_EQ(node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&element)), S_OK);
    CComVariant value;
    // getAttribute answers S_FALSE for a missing attribute, so comparing with S_OK keeps a missing
    // one apart from one whose text is empty.
    return element->getAttribute(CComBSTR(name), &value) == S_OK ? value.bstrVal : L"<absent>";
  }

  CComPtr<IXMLDOMNode> textNode() { return select(document_, L"//text()|//comment()"); }

  // Declared first and so destroyed last, after the DOM pointers below have been released.
  kit::ComFailureScope failures_;
  CComPtr<IXMLDOMDocument> document_;
  CComPtr<IXMLDOMNode> palette_;
  CComPtr<IXMLDOMNode> set_;
};

// GetLastError() is unsigned while HRESULT is signed. The helpers store the whole HRESULT, so for
// E_ACCESSDENIED the expected value is 0x80070005 and not the Win32 code 5.
DWORD lastErrorOf(HRESULT hr) {
  return static_cast<DWORD>(hr);
}

}  // namespace

TEST_F(PaletteXmlTest, FindsAttributesByExactName) {
  CComPtr<IXMLDOMNode> attribute;
  EXPECT_EQ(GetXmlAttributeNode(set_, L"SunPropertiesName", &attribute), 1);
  ASSERT_TRUE(attribute);
  CComBSTR text;
  attribute->get_text(&text);
  EXPECT_EQ(text.str(), L"Sun Properties");

  // The lookup is case-sensitive. The pointer still holds the node of the first call, so this also
  // shows that a miss overwrites it with null.
  EXPECT_EQ(GetXmlAttributeNode(set_, L"sunpropertiesname", &attribute), 0);
  EXPECT_EQ(attribute.get(), nullptr);
  EXPECT_EQ(GetXmlAttributeNode(palette_, L"SunPropertiesName", &attribute), 0)
      << "an element without attributes";
  EXPECT_EQ(GetXmlAttributeNode(document_, L"SunPropertiesName", &attribute), 0) << "a node without a map";
  EXPECT_EQ(GetXmlAttributeNode(nullptr, L"n", &attribute), 0);
  EXPECT_EQ(GetXmlAttributeNode(set_, nullptr, &attribute), 0);
  EXPECT_EQ(GetXmlAttributeNode(set_, L"n", nullptr), 0);
}

TEST_F(PaletteXmlTest, ReadersAnswerPresentAttributes) {
  std::wstring name = L"stale";
  EXPECT_EQ(ReadSunPropertiesName(set_, name), 1);
  EXPECT_EQ(name, L"Sun Properties");
  double ratio = -1.0;
  EXPECT_EQ(ReadTopToWholeRatio(set_, ratio), 1);
  EXPECT_DOUBLE_EQ(ratio, 0.58);

  struct Case {
    const wchar_t* attribute;
    LONG expected;
  };
  // The conversion is lenient: text without digits gives 0, "12abc" stops at the first letter and
  // gives 12, and values out of range are clamped to the nearest limit. The lower limit is written
  // as -2147483647 - 1 because 2147483648 does not fit a 32-bit LONG before the minus is applied.
  const Case cases[] = {{L"n", 42},
                        {L"neg", -17},
                        {L"junk", 0},
                        {L"lead", 12},
                        {L"empty", 0},
                        {L"big", 2147483647},
                        {L"small", -2147483647 - 1}};
  for (const Case& c : cases) {
    // -5 is none of the expected results, so an output that was not written is noticed.
    LONG value = -5;
    EXPECT_EQ(ReadXmlLongAttribute(set_, c.attribute, value), 1) << c.attribute;
    EXPECT_EQ(value, c.expected) << c.attribute;
  }
}

TEST_F(PaletteXmlTest, EmptyValuesReadAsZeroAndEmpty) {
  // Reloading replaces the content of document_, so the nodes needed afterwards are selected anew;
  // palette_ and set_ still refer to the old tree.
  auto withEmpty = [&](const wchar_t* xml) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(document_->loadXML(CComBSTR(xml), &ok), S_OK);
    return select(document_, L"s");
  };
  CComPtr<IXMLDOMNode> node = withEmpty(L"<s SunPropertiesName=\"\" topToWholeRatio=\"\" v=\"\"/>");
  std::wstring name = L"stale";
  EXPECT_EQ(ReadSunPropertiesName(node, name), 1);
  EXPECT_EQ(name, L"");
  double ratio = -1.0;
  EXPECT_EQ(ReadTopToWholeRatio(node, ratio), 1);
  EXPECT_EQ(ratio, 0.0);
  LONG value = -1;
  EXPECT_EQ(ReadXmlLongAttribute(node, L"v", value), 1);
  EXPECT_EQ(value, 0);
}

// The value alone cannot tell a missing attribute from an unreadable one: "missing" and "junk"
// both leave 0. Only the answer differs, 0 for the first and 1 for the second.
TEST_F(PaletteXmlTest, AbsentAttributesAnswerZeroAndLeaveDefaults) {
  std::wstring name = L"stale";
  EXPECT_EQ(ReadSunPropertiesName(palette_, name), 0);
  EXPECT_EQ(name, L"");
  double ratio = -1.0;
  EXPECT_EQ(ReadTopToWholeRatio(palette_, ratio), 0);
  EXPECT_EQ(ratio, 0.0);
  LONG value = -1;
  EXPECT_EQ(ReadXmlLongAttribute(set_, L"missing", value), 0);
  EXPECT_EQ(value, 0);
  // Set back to -1 so that the call with a null name has to write the 0 itself.
  value = -1;
  EXPECT_EQ(ReadXmlLongAttribute(set_, nullptr, value), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(ReadSunPropertiesName(nullptr, name), 0);
  EXPECT_EQ(ReadTopToWholeRatio(nullptr, ratio), 0);
  EXPECT_EQ(ReadXmlLongAttribute(nullptr, L"n", value), 0);
}

TEST_F(PaletteXmlTest, ReaderTurnsComErrorIntoZeroAndLastError) {
  // The three failures strike different steps of one path: fetching the attribute map, finding the
  // named item in it, and reading the value of the node found. Wherever it breaks, the answer is 0
  // and the output is reset.
  kit::failComOperation(L"IXMLDOMNode::get_nodeValue", E_ACCESSDENIED);
  LONG value = -1;
  EXPECT_EQ(ReadXmlLongAttribute(set_, L"n", value), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(GetLastError(), lastErrorOf(E_ACCESSDENIED));

  kit::failComOperation(L"IXMLDOMNamedNodeMap::getNamedItem", E_UNEXPECTED);
  CComPtr<IXMLDOMNode> attribute;
  EXPECT_EQ(GetXmlAttributeNode(set_, L"n", &attribute), 0);
  EXPECT_EQ(GetLastError(), lastErrorOf(E_UNEXPECTED));
  EXPECT_EQ(attribute.get(), nullptr);

  kit::failComOperation(L"IXMLDOMNode::get_attributes", E_FAIL);
  std::wstring name = L"stale";
  EXPECT_EQ(ReadSunPropertiesName(set_, name), 0);
  EXPECT_EQ(name, L"");
  EXPECT_EQ(GetLastError(), lastErrorOf(E_FAIL));
}

TEST_F(PaletteXmlTest, SelectsTheSunPropertiesChild) {
  CComPtr<IXMLDOMNode> found;
  EXPECT_EQ(SelectSunPropertiesNode(palette_, &found), 1);
  ASSERT_TRUE(found);
  CComBSTR name;
  found->get_nodeName(&name);
  EXPECT_EQ(name.str(), L"SunProperties");

  // SunPropertiesSet lies below SunProperties and has no such child, so the node found before must
  // be replaced with null.
  EXPECT_EQ(SelectSunPropertiesNode(set_, &found), 0);
  EXPECT_EQ(found.get(), nullptr);
  EXPECT_EQ(SelectSunPropertiesNode(nullptr, &found), 0);
  EXPECT_EQ(SelectSunPropertiesNode(palette_, nullptr), 0);

  kit::failComOperation(L"IXMLDOMNode::selectSingleNode", E_FAIL);
  EXPECT_EQ(SelectSunPropertiesNode(palette_, &found), 0);
  EXPECT_EQ(GetLastError(), lastErrorOf(E_FAIL));
  EXPECT_EQ(found.get(), nullptr);
}

TEST_F(PaletteXmlTest, RemovesEveryChild) {
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(document_->loadXML(CComBSTR(L"<s><a/><b/>text<!--c--><d><e/></d><f/></s>"), &ok), S_OK);
  CComPtr<IXMLDOMNode> node = select(document_, L"s");
  // Six direct children: a, b, the text, the comment, d and f. The e inside d is not counted and
  // goes with its parent.
  ASSERT_EQ(childCount(node), 6);
  EXPECT_EQ(RemoveXmlChildren(node), 1);
  EXPECT_EQ(childCount(node), 0);
  EXPECT_EQ(xmlOf(node), L"<s/>");
  // Having nothing to remove is a success; 0 is kept for a null node and for COM errors.
  EXPECT_EQ(RemoveXmlChildren(node), 1) << "a node without children";
  EXPECT_EQ(RemoveXmlChildren(nullptr), 0);
}

TEST_F(PaletteXmlTest, RemoverTurnsComErrorIntoZeroAndLastError) {
  CComPtr<IXMLDOMNode> sun = select(document_, L"Palette/SunProperties");
  kit::failComOperation(L"IXMLDOMNode::get_childNodes", E_OUTOFMEMORY);
  EXPECT_EQ(RemoveXmlChildren(sun), 0);
  EXPECT_EQ(GetLastError(), lastErrorOf(E_OUTOFMEMORY));
  // The failure comes while fetching the child list, before anything is removed.
  EXPECT_EQ(childCount(sun), 1);

  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(document_->loadXML(CComBSTR(L"<s><a/><b/><c/></s>"), &ok), S_OK);
  CComPtr<IXMLDOMNode> node = select(document_, L"s");
  // The last argument lets one removal through before the failure: a is removed, b is refused, and
  // c is not tried.
  kit::failComOperation(L"IXMLDOMNode::removeChild", E_ACCESSDENIED, 1, 1);
  EXPECT_EQ(RemoveXmlChildren(node), 0);
  EXPECT_EQ(GetLastError(), lastErrorOf(E_ACCESSDENIED));
  // There is no rollback. A caller that gets 0 may be left with an element that is partly emptied.
  EXPECT_EQ(xmlOf(node), L"<s><b/><c/></s>");
}

TEST_F(PaletteXmlTest, AppendsBelowAnElementAsLastChild) {
  CComPtr<IXMLDOMNode> sun = select(document_, L"Palette/SunProperties");
  CComPtr<IXMLDOMNode> element;
  EXPECT_EQ(AppendXmlElement(sun, L"GROUPCTRL_TOP", nullptr, &element), 1);
  ASSERT_TRUE(element);
  CComPtr<IXMLDOMNode> last;
  ASSERT_EQ(sun->get_lastChild(&last), S_OK);
  // Compares interface pointers: the node handed out is the one in the tree, not a copy, so
  // writing to it changes the document.
  EXPECT_EQ(last.get(), element.get());
  EXPECT_EQ(xmlOf(element), L"<GROUPCTRL_TOP/>");
  EXPECT_EQ(childCount(sun), 2);
}

TEST_F(PaletteXmlTest, AppendsToADocumentAsItsChild) {
  CComPtr<IXMLDOMDocument> empty;
  ASSERT_EQ(empty.CoCreateInstance(CLSID_DOMDocument60), S_OK);
  CComPtr<IXMLDOMNode> element;
  // A document has no owner document of its own, so the element has to be created by the parent
  // itself here.
  EXPECT_EQ(AppendXmlElement(empty, L"SunProperties", L"ignored", &element), 1);
  CComPtr<IXMLDOMElement> root;
  ASSERT_EQ(empty->get_documentElement(&root), S_OK);
  // The cast brings both sides to the same interface type before the pointers are compared.
  EXPECT_EQ(static_cast<IXMLDOMNode*>(root.get()), element.get());

  // A document takes one element only: the DOM's refusal is a COM error, answered as 0.
  CComPtr<IXMLDOMNode> second;
  EXPECT_EQ(AppendXmlElement(empty, L"Second", nullptr, &second), 0);
  EXPECT_EQ(GetLastError(), lastErrorOf(E_FAIL));
  EXPECT_EQ(second.get(), nullptr);
}

TEST_F(PaletteXmlTest, AppenderChecksItsArguments) {
  CComPtr<IXMLDOMNode> element;
  EXPECT_EQ(AppendXmlElement(set_, L"x", nullptr, nullptr), 0);
  EXPECT_EQ(AppendXmlElement(nullptr, L"x", nullptr, &element), 0);
  EXPECT_EQ(AppendXmlElement(set_, nullptr, nullptr, &element), 0);
  // This argument is not null and gets as far as the DOM, which refuses a name with spaces. Unlike
  // a null argument, that is a COM error with a last error to check.
  EXPECT_EQ(AppendXmlElement(set_, L"not a name", nullptr, &element), 0);
  EXPECT_EQ(GetLastError(), lastErrorOf(E_FAIL));
  EXPECT_EQ(element.get(), nullptr);
}

TEST_F(PaletteXmlTest, FailedAppendHandsOutNothing) {
  kit::failComOperation(L"IXMLDOMNode::appendChild", E_ACCESSDENIED);
  CComPtr<IXMLDOMNode> element;
  // By now the element exists but is not attached. Handing it out would let the caller fill a node
  // that never reaches the document.
  EXPECT_EQ(AppendXmlElement(set_, L"GROUPCTRL_BOTTOM", nullptr, &element), 0);
  EXPECT_EQ(GetLastError(), lastErrorOf(E_ACCESSDENIED));
  EXPECT_EQ(element.get(), nullptr);
  EXPECT_EQ(childCount(set_), 0);

  // Fails one step earlier, while looking for the document that has to create the element.
  kit::failComOperation(L"IXMLDOMNode::get_ownerDocument", E_UNEXPECTED);
  EXPECT_EQ(AppendXmlElement(set_, L"GROUPCTRL_BOTTOM", nullptr, &element), 0);
  EXPECT_EQ(GetLastError(), lastErrorOf(E_UNEXPECTED));
}

TEST_F(PaletteXmlTest, WritesTheSunPropertiesName) {
  CComPtr<IXMLDOMNode> top;
  ASSERT_EQ(AppendXmlElement(set_, L"GROUPCTRL_TOP", nullptr, &top), 1);
  EXPECT_EQ(WriteSunPropertiesName(top, nullptr, L"Sun Properties"), 1);
  EXPECT_EQ(attributeOf(top, L"SunPropertiesName"), L"Sun Properties");

  EXPECT_EQ(WriteSunPropertiesName(set_, L"ignored", L""), 1);
  // A null name means there is nothing to write: the answer is 1 and the present value stays.
  // Success therefore does not prove that the attribute was set.
  EXPECT_EQ(WriteSunPropertiesName(set_, nullptr, nullptr), 1);
  EXPECT_EQ(attributeOf(set_, L"SunPropertiesName"), L"Sun Properties") << "left as it was";

  EXPECT_EQ(WriteSunPropertiesName(nullptr, nullptr, L"x"), 0);
  EXPECT_EQ(WriteSunPropertiesName(document_, nullptr, L"x"), 0) << "not an element";
  EXPECT_EQ(WriteSunPropertiesName(textNode(), nullptr, L"x"), 0);
}

TEST_F(PaletteXmlTest, SetsNumbersAsDecimalText) {
  EXPECT_EQ(SetXmlAttribute(set_, L"minimized", 1), 1);
  EXPECT_EQ(SetXmlAttribute(set_, L"style", -17), 1);
  // The lowest LONG has no positive counterpart, so a conversion that negates first would go wrong
  // on it.
  EXPECT_EQ(SetXmlAttribute(set_, L"n", -2147483647 - 1), 1);
  EXPECT_EQ(attributeOf(set_, L"minimized"), L"1");
  EXPECT_EQ(attributeOf(set_, L"style"), L"-17");
  EXPECT_EQ(attributeOf(set_, L"n"), L"-2147483648");
  EXPECT_EQ(SetXmlAttribute(set_, nullptr, 1), 0);
  EXPECT_EQ(SetXmlAttribute(nullptr, L"x", 1), 0);
  EXPECT_EQ(SetXmlAttribute(document_, L"x", 1), 0);
  EXPECT_EQ(SetXmlAttribute(set_, L"not a name", 1), 0) << "refused by the DOM";
}

TEST_F(PaletteXmlTest, WritersAnswerARefusedWriteWithZero) {
  // The count of 2 gives one refusal to each of the two writers.
  kit::failComOperation(L"IXMLDOMElement::setAttribute", E_ACCESSDENIED, 2);
  EXPECT_EQ(WriteSunPropertiesName(set_, nullptr, L"Other"), 0);
  EXPECT_EQ(SetXmlAttribute(set_, L"style", 3), 0);
  EXPECT_EQ(attributeOf(set_, L"SunPropertiesName"), L"Sun Properties");
}

TEST_F(PaletteXmlTest, WritersLetOtherComErrorsThrough) {
  // Returning normally is a failure too, so a writer that swallowed the error and answered 0 would
  // be noticed.
  auto expectComError = [](HRESULT expected, auto&& call) {
    try {
      call();
      ADD_FAILURE() << "no COM error";
    } catch (const _com_error& error) {
      EXPECT_EQ(error.Error(), expected);
    }
  };
  kit::failComOperation(L"IXMLDOMNode::QueryInterface", E_UNEXPECTED, 2);
  expectComError(E_UNEXPECTED, [&] { WriteSunPropertiesName(set_, nullptr, L"x"); });
  expectComError(E_UNEXPECTED, [&] { SetXmlAttribute(set_, L"x", 1); });

  // An element query answered with E_NOINTERFACE is the ordinary "not an element".
  kit::failComOperation(L"IXMLDOMNode::QueryInterface", E_NOINTERFACE, 2);
  EXPECT_EQ(WriteSunPropertiesName(set_, nullptr, L"x"), 0);
  EXPECT_EQ(SetXmlAttribute(set_, L"x", 1), 0);

  // With -1 the failure serves both calls and stays until it is cleared. That has to happen before
  // attributeOf(), which allocates strings itself.
  kit::failComOperation(L"SysAllocString", E_OUTOFMEMORY, -1);
  expectComError(E_OUTOFMEMORY, [&] { WriteSunPropertiesName(set_, nullptr, L"x"); });
  expectComError(E_OUTOFMEMORY, [&] { SetXmlAttribute(set_, L"x", 1); });
  kit::clearComFailures();
  EXPECT_EQ(attributeOf(set_, L"x"), L"<absent>");
}
