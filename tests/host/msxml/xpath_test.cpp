/*
 * Runs XPath selections against small in-memory documents and checks the HRESULT together with the
 * node or list handed back. A test parses its text, then selects either from the document or from
 * a node found earlier, which fixes where a relative path starts. The cases separate three
 * outcomes: a match, an empty result, and an expression that is refused.
 */
#include "tests/host/msxml/dom_test_support.h"

namespace {

constexpr const wchar_t* kToolData =
    L"<ToolData><Material><StandardMtl name=\"std\"/><Group><ArchitecturalMaterial name=\"first\"/>"
    L"</Group><ArchitecturalMaterial name=\"second\"/></Material></ToolData>";

// The node must be a non-null element with a string name attribute, since the EXPECT checks record
// a failure but let the function run on. The returned wstring is a copy, made before the variant
// frees its string.
std::wstring nameAttributeOf(IXMLDOMNode* node) {
  CComPtr<IXMLDOMElement> element;
  EXPECT_EQ(node->QueryInterface(&element), S_OK);
  CComVariant name;
  EXPECT_EQ(element->getAttribute(CComBSTR(L"name"), &name), S_OK);
  return name.bstrVal;
}

}  // namespace

TEST(DomXPath, SelectsDescendantsInDocumentOrder) {
  auto document = parse(kToolData);
  // "first" sits one level deeper, inside Group, so getting it before "second" shows that results
  // follow document order and not depth.
  CComPtr<IXMLDOMNode> material = selectOne(document, L"ToolData/Material");
  ASSERT_TRUE(material);
  CComPtr<IXMLDOMNodeList> found;
  ASSERT_EQ(material->selectNodes(CComBSTR(L".//ArchitecturalMaterial"), &found), S_OK);
  ASSERT_EQ(lengthOf(found), 2);
  CComPtr<IXMLDOMNode> item;
  ASSERT_EQ(found->get_item(0, &item), S_OK);
  EXPECT_EQ(nameAttributeOf(item), L"first");
  ASSERT_EQ(found->get_item(1, &item), S_OK);
  EXPECT_EQ(nameAttributeOf(item), L"second");
  // item still holds "second" before this call, so the null check after it proves that an index
  // past the end clears the out pointer.
  EXPECT_EQ(found->get_item(2, &item), S_FALSE);
  EXPECT_EQ(item.get(), nullptr);

  CComPtr<IXMLDOMNode> single = selectOne(material, L".//ArchitecturalMaterial");
  EXPECT_EQ(nameAttributeOf(single), L"first");
}

TEST(DomXPath, NothingSelectedIsSFalse) {
  auto document = parse(kToolData);
  CComPtr<IXMLDOMNode> none;
  EXPECT_EQ(document->selectSingleNode(CComBSTR(L"//Missing"), &none), S_FALSE);
  EXPECT_EQ(none.get(), nullptr);
  CComPtr<IXMLDOMNodeList> empty;
  // Unlike the single-node call, a list selection without matches succeeds and gives a list of
  // length 0.
  ASSERT_EQ(document->selectNodes(CComBSTR(L"//Missing"), &empty), S_OK);
  EXPECT_EQ(lengthOf(empty), 0);
}

TEST(DomXPath, SelectsAttributesAndTheRelativeChild) {
  auto document = parse(L"<Palette><SunProperties topToWholeRatio=\"0.58\"/></Palette>");
  CComPtr<IXMLDOMElement> root;
  ASSERT_EQ(document->get_documentElement(&root), S_OK);
  CComPtr<IXMLDOMNode> sun = selectOne(root, L"SunProperties");
  EXPECT_EQ(nameOf(sun), L"SunProperties");
  CComPtr<IXMLDOMNode> ratio = selectOne(sun, L"@topToWholeRatio");
  EXPECT_EQ(textOf(ratio), L"0.58");
  // The path is relative to the node it is asked of.
  CComPtr<IXMLDOMNode> fromDocument;
  // The document's child is Palette, so the path that matched from the root element matches
  // nothing from here.
  EXPECT_EQ(document->selectSingleNode(CComBSTR(L"SunProperties"), &fromDocument), S_FALSE);
}

TEST(DomXPath, BadExpressionsFail) {
  auto document = parse(kToolData);
  // count(//Material) is well-formed XPath but yields a number, not nodes, so it fails like the
  // malformed ones.
  const wchar_t* bad[] = {L"", L"//[", L"count(//Material)", L"@@x"};
  for (const wchar_t* query : bad) {
    CComPtr<IXMLDOMNode> node;
    EXPECT_EQ(document->selectSingleNode(CComBSTR(query), &node), E_FAIL) << query;
    CComPtr<IXMLDOMNodeList> nodes;
    EXPECT_EQ(document->selectNodes(CComBSTR(query), &nodes), E_FAIL) << query;
  }
}

TEST(DomXPath, SelectionDoesNotFollowLaterChanges) {
  auto document = parse(L"<a><b/><b/></a>");
  CComPtr<IXMLDOMNodeList> found;
  ASSERT_EQ(document->selectNodes(CComBSTR(L"a/b"), &found), S_OK);
  CComPtr<IXMLDOMNode> root = selectOne(document, L"a");
  CComPtr<IXMLDOMNode> first;
  ASSERT_EQ(found->nextNode(&first), S_OK);
  ASSERT_EQ(root->removeChild(first, nullptr), S_OK);
  // The list keeps both nodes it selected, although one has left the tree.
  EXPECT_EQ(lengthOf(found), 2);
  CComPtr<IXMLDOMNode> second;
  EXPECT_EQ(found->nextNode(&second), S_OK);
  EXPECT_NE(second.get(), first.get());
  CComPtr<IXMLDOMNode> past;
  EXPECT_EQ(found->nextNode(&past), S_FALSE);
  EXPECT_EQ(found->reset(), S_OK);
  CComPtr<IXMLDOMNode> again;
  EXPECT_EQ(found->nextNode(&again), S_OK);
  // After the reset the iteration starts over at the removed node, the very same object as before.
  EXPECT_EQ(again.get(), first.get());
}
