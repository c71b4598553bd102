/*
 * Checks how nodes are built, moved, removed, copied and walked, and how long they live. Tests
 * change a small tree and compare its XML, so the order and place of nodes can be read directly
 * from the expected string. Two rules run through them: a node belongs to one document and cannot
 * be appended to another, and a node that is still referenced stays usable after it has left the
 * tree, even when the document pointer is gone. Blocks inside the tests end the document pointer's
 * life early to prove the second rule.
 */
#include "tests/host/msxml/dom_test_support.h"

namespace {

CComPtr<IXMLDOMNode> newElement(IXMLDOMDocument* document, const wchar_t* name) {
  CComPtr<IXMLDOMNode> node;
  // The empty string means no namespace. The new node belongs to the document but has no parent
  // until it is appended.
  EXPECT_EQ(document->createNode(CComVariant(NODE_ELEMENT), CComBSTR(name), CComBSTR(L""), &node), S_OK);
  return node;
}

CComPtr<IXMLDOMElement> rootOf(IXMLDOMDocument* document) {
  CComPtr<IXMLDOMElement> root;
  EXPECT_EQ(document->get_documentElement(&root), S_OK);
  return root;
}

}  // namespace

TEST(DomTree, AppendsBuildsAndMovesNodes) {
  auto document = newDocument();
  CComPtr<IXMLDOMNode> palette = newElement(document, L"Palette");
  // A node can be written as XML before it is part of the tree.
  EXPECT_EQ(xmlOf(palette), L"<Palette/>");
  ASSERT_EQ(document->appendChild(palette, nullptr), S_OK);
  CComPtr<IXMLDOMNode> first = newElement(document, L"First");
  CComPtr<IXMLDOMNode> second = newElement(document, L"Second");
  CComPtr<IXMLDOMNode> appended;
  ASSERT_EQ(palette->appendChild(first, &appended), S_OK);
  // The node handed back is the same object and not a new one for the same element, so pointers
  // can be compared.
  EXPECT_EQ(appended.get(), first.get());
  ASSERT_EQ(palette->appendChild(second, nullptr), S_OK);
  EXPECT_EQ(xmlOf(document), L"<Palette><First/><Second/></Palette>\r\n");
  // Appending a child again moves it to the end; moving it below a sibling takes it out here.
  ASSERT_EQ(palette->appendChild(first, nullptr), S_OK);
  EXPECT_EQ(xmlOf(palette), L"<Palette><Second/><First/></Palette>");
  ASSERT_EQ(second->appendChild(first, nullptr), S_OK);
  EXPECT_EQ(xmlOf(palette), L"<Palette><Second><First/></Second></Palette>");

  CComPtr<IXMLDOMNode> parent;
  ASSERT_EQ(first->get_parentNode(&parent), S_OK);
  EXPECT_EQ(parent.get(), second.get());
  CComPtr<IXMLDOMDocument> owner;
  ASSERT_EQ(first->get_ownerDocument(&owner), S_OK);
  EXPECT_EQ(owner.get(), document.get());
  // A document has no owner. The call also clears `owner`, which still held the document from the
  // call before.
  EXPECT_EQ(document->get_ownerDocument(&owner), S_FALSE);
  EXPECT_EQ(owner.get(), nullptr);
}

TEST(DomTree, RefusesAppendsThatBreakTheTree) {
  auto document = parse(L"<a><b/></a>");
  auto other = parse(L"<x/>");
  CComPtr<IXMLDOMNode> a = selectOne(document, L"a");
  CComPtr<IXMLDOMNode> b = selectOne(document, L"a/b");
  CComPtr<IXMLDOMNode> text;
  ASSERT_EQ(document->createNode(CComVariant(NODE_TEXT), CComBSTR(L""), CComBSTR(L""), &text), S_OK);
  // The document parsed here is only a temporary, so from the next line on the attribute is what
  // keeps its own tree alive.
  CComPtr<IXMLDOMNode> attribute = selectOne(parse(L"<y z='1'/>"), L"y/@z");

  // An append that would break the structure gives E_FAIL, here a loop, since `a` already contains
  // `b`.
  EXPECT_EQ(b->appendChild(a, nullptr), E_FAIL) << "an ancestor";
  EXPECT_EQ(a->appendChild(a, nullptr), E_FAIL) << "itself";
  EXPECT_EQ(document->appendChild(newElement(document, L"second"), nullptr), E_FAIL) << "second root";
  EXPECT_EQ(document->appendChild(text, nullptr), E_FAIL) << "text at the top";
  EXPECT_EQ(text->appendChild(newElement(document, L"c"), nullptr), E_FAIL) << "below text";
  // Nodes of another document and null are invalid arguments, whatever their place in the tree
  // would be.
  EXPECT_EQ(a->appendChild(selectOne(other, L"x"), nullptr), E_INVALIDARG) << "another document";
  EXPECT_EQ(a->appendChild(attribute, nullptr), E_INVALIDARG) << "another document's attribute";
  EXPECT_EQ(a->appendChild(nullptr, nullptr), E_INVALIDARG);
  // None of the refused appends may have changed anything, not even by taking a node out of its
  // old place first.
  EXPECT_EQ(xmlOf(document), L"<a><b/></a>\r\n");
}

TEST(DomTree, RemovedNodeLivesOnWhileReferenced) {
  // Both pointers are declared outside the block, so they outlive the document pointer in it.
  CComPtr<IXMLDOMNode> removed;
  CComPtr<IXMLDOMNode> grandchild;
  {
    auto document = parse(L"<a><b n='1'><c>deep</c></b><d/></a>");
    CComPtr<IXMLDOMNode> a = selectOne(document, L"a");
    grandchild = selectOne(document, L"a/b/c");
    ASSERT_EQ(a->removeChild(selectOne(document, L"a/b"), &removed), S_OK);
    EXPECT_EQ(xmlOf(document), L"<a><d/></a>\r\n");
    CComPtr<IXMLDOMNode> parent;
    EXPECT_EQ(removed->get_parentNode(&parent), S_FALSE);
    // `a` is no longer the parent, so a second removal is an invalid argument.
    EXPECT_EQ(a->removeChild(removed, nullptr), E_INVALIDARG) << "no longer a child";
  }
  // The document object is gone; the removed subtree and its document stay usable.
  EXPECT_EQ(xmlOf(removed), L"<b n=\"1\"><c>deep</c></b>");
  CComPtr<IXMLDOMDocument> owner;
  // The document can be reached again from the removed node, although the test has dropped its own
  // pointer to it.
  ASSERT_EQ(removed->get_ownerDocument(&owner), S_OK);
  EXPECT_EQ(xmlOf(owner), L"<a><d/></a>\r\n");
  // The removed node still belongs to this document, so it can go back in, this time as the last
  // child.
  ASSERT_EQ(rootOf(owner)->appendChild(removed, nullptr), S_OK);
  EXPECT_EQ(xmlOf(owner), L"<a><d/><b n=\"1\"><c>deep</c></b></a>\r\n");
  // After these two releases the test holds only `grandchild`, which now has to keep the tree
  // alive alone.
  removed.Release();
  owner.Release();
  // The last object of all still holds its tree.
  EXPECT_EQ(textOf(grandchild), L"deep");
}

TEST(DomTree, NodeBelowARemovedNodeKeepsItAlive) {
  CComPtr<IXMLDOMNode> inner;
  {
    auto document = parse(L"<a><b><c>deep</c></b></a>");
    inner = selectOne(document, L"a/b/c");
    CComPtr<IXMLDOMNode> a = selectOne(document, L"a");
    // The caller does not ask for the removed node, so once this statement ends only `inner`
    // reaches into the removed part.
    ASSERT_EQ(a->removeChild(selectOne(document, L"a/b"), nullptr), S_OK);
  }
  CComPtr<IXMLDOMNode> parent;
  // The parent is still `b`: removal cut the link above `b`, not the links below it.
  ASSERT_EQ(inner->get_parentNode(&parent), S_OK);
  EXPECT_EQ(xmlOf(parent), L"<b><c>deep</c></b>");
}

TEST(DomTree, RemovedElementKeepsItsNamespace) {
  CComPtr<IXMLDOMNode> removed;
  {
    auto document = parse(L"<r xmlns:k=\"urn:korb\"><k:item k:id=\"7\"/></r>");
    CComPtr<IXMLDOMNode> root = selectOne(document, L"r");
    CComPtr<IXMLDOMNodeList> children;
    ASSERT_EQ(root->get_childNodes(&children), S_OK);
    CComPtr<IXMLDOMNode> item;
    ASSERT_EQ(children->get_item(0, &item), S_OK);
    ASSERT_EQ(root->removeChild(item, &removed), S_OK);
    // The prefix was declared on the old root, which this load replaces. The removed element can
    // therefore not depend on that declaration and must carry its own.
    ASSERT_EQ(document->loadXML(CComBSTR(L"<other/>"), nullptr), S_OK);
  }
  EXPECT_EQ(nameOf(removed), L"k:item");
  // The declaration now stands on the element itself and serves both its name and its attribute.
  EXPECT_EQ(xmlOf(removed), L"<k:item xmlns:k=\"urn:korb\" k:id=\"7\"/>");
}

TEST(DomTree, ChildListIsLiveAndItsCursorAPosition) {
  auto document = parse(L"<a><c1/><c2/><c3/><c4/></a>");
  CComPtr<IXMLDOMNode> a = selectOne(document, L"a");
  CComPtr<IXMLDOMNodeList> children;
  ASSERT_EQ(a->get_childNodes(&children), S_OK);
  std::wstring visited;
  // The cursor is a position in the current list. It gives `c1` at 0, and after the removal
  // position 1 holds `c3`. With `c3` gone only `c2` and `c4` are left, so position 2 is past the
  // end.
  for (;;) {
    CComPtr<IXMLDOMNode> child;
    if (children->nextNode(&child) != S_OK) break;
    visited += nameOf(child) + L" ";
    ASSERT_EQ(a->removeChild(child, nullptr), S_OK);
  }
  // Removing while walking skips every other child.
  EXPECT_EQ(visited, L"c1 c3 ");
  EXPECT_EQ(lengthOf(children), 2);
  EXPECT_EQ(xmlOf(a), L"<a><c2/><c4/></a>");
}

TEST(DomTree, NavigatesSiblingsAndChildren) {
  auto document = parse(L"<a><!--note--><b/>text<?pi data?></a>");
  CComPtr<IXMLDOMNode> a = selectOne(document, L"a");
  VARIANT_BOOL has = VARIANT_FALSE;
  EXPECT_EQ(a->hasChildNodes(&has), S_OK);
  EXPECT_EQ(has, VARIANT_TRUE);
  CComPtr<IXMLDOMNode> node;
  ASSERT_EQ(a->get_firstChild(&node), S_OK);
  std::wstring names;
  // After the last sibling `next` stays null, and assigning it to `node` ends the loop.
  while (node) {
    names += nameOf(node) + L"|";
    CComPtr<IXMLDOMNode> next;
    node->get_nextSibling(&next);
    node = next;
  }
  EXPECT_EQ(names, L"#comment|b|#text|pi|");
  ASSERT_EQ(a->get_lastChild(&node), S_OK);
  CComVariant value;
  // The last child is the processing instruction, whose value is the part after its name.
  EXPECT_EQ(node->get_nodeValue(&value), S_OK);
  EXPECT_STREQ(value.bstrVal, L"data");
  CComPtr<IXMLDOMNode> previous;
  ASSERT_EQ(node->get_previousSibling(&previous), S_OK);
  EXPECT_EQ(textOf(previous), L"text");
  CComPtr<IXMLDOMNode> b = selectOne(document, L"a/b");
  // The answer is also given by the return code: S_FALSE means that there are no children.
  EXPECT_EQ(b->hasChildNodes(&has), S_FALSE);
  EXPECT_EQ(childCountOf(b), 0);
  CComVariant none;
  // An element has no value of its own, which gives S_FALSE and a null variant instead of an empty
  // string.
  EXPECT_EQ(b->get_nodeValue(&none), S_FALSE);
  EXPECT_EQ(none.vt, VT_NULL);
}

TEST(DomTree, TextReplacesChildrenAndKeepsReferencedOnes) {
  auto document = parse(L"<a>one<b>two</b></a>");
  CComPtr<IXMLDOMNode> a = selectOne(document, L"a");
  CComPtr<IXMLDOMNode> b = selectOne(document, L"a/b");
  // The text of an element joins the text of everything below it, in document order.
  EXPECT_EQ(textOf(a), L"onetwo");
  ASSERT_EQ(a->put_text(CComBSTR(L"x < y")), S_OK);
  EXPECT_EQ(xmlOf(a), L"<a>x &lt; y</a>");
  // `b` was replaced in the tree, but it is still referenced here and so keeps its own content.
  EXPECT_EQ(xmlOf(b), L"<b>two</b>");
  // Setting an empty text leaves no text node behind, so the element is written as an empty tag.
  ASSERT_EQ(a->put_text(CComBSTR(L"")), S_OK);
  EXPECT_EQ(xmlOf(a), L"<a/>");
  // A document cannot hold text directly, so it refuses to be given one.
  EXPECT_EQ(document->put_text(CComBSTR(L"no")), E_FAIL);
}

TEST(DomTree, AdjacentTextNodesStaySeparate) {
  auto document = parse(L"<a>one</a>");
  CComPtr<IXMLDOMNode> a = selectOne(document, L"a");
  CComPtr<IXMLDOMNode> text;
  ASSERT_EQ(document->createNode(CComVariant(NODE_TEXT), CComBSTR(L""), CComBSTR(L""), &text), S_OK);
  ASSERT_EQ(text->put_nodeValue(CComVariant(L"two")), S_OK);
  ASSERT_EQ(a->appendChild(text, nullptr), S_OK);
  // libxml2's own append joins neighbouring text nodes and frees the added one. Here both must
  // remain, because `text` still refers to the second.
  EXPECT_EQ(childCountOf(a), 2);
  EXPECT_EQ(textOf(text), L"two");
  EXPECT_EQ(textOf(a), L"onetwo");
}

TEST(DomTree, ClonesDeepOrShallow) {
  auto document = parse(L"<a k=\"v\"><b>t</b></a>");
  CComPtr<IXMLDOMNode> a = selectOne(document, L"a");
  CComPtr<IXMLDOMNode> deep;
  ASSERT_EQ(a->cloneNode(VARIANT_TRUE, &deep), S_OK);
  EXPECT_EQ(xmlOf(deep), L"<a k=\"v\"><b>t</b></a>");
  CComPtr<IXMLDOMNode> parent;
  // A copy belongs to no parent until it is appended somewhere.
  EXPECT_EQ(deep->get_parentNode(&parent), S_FALSE);
  CComPtr<IXMLDOMNode> shallow;
  ASSERT_EQ(a->cloneNode(VARIANT_FALSE, &shallow), S_OK);
  // A shallow copy leaves out the children but keeps the attributes.
  EXPECT_EQ(xmlOf(shallow), L"<a k=\"v\"/>");
  CComPtr<IXMLDOMNode> attributeCopy;
  ASSERT_EQ(selectOne(a, L"@k")->cloneNode(VARIANT_TRUE, &attributeCopy), S_OK);
  EXPECT_EQ(xmlOf(attributeCopy), L"k=\"v\"");
  CComPtr<IXMLDOMNode> documentCopy;
  ASSERT_EQ(document->cloneNode(VARIANT_TRUE, &documentCopy), S_OK);
  // Changing the copy must leave the original as it was, which shows that the two share no nodes.
  ASSERT_EQ(selectOne(documentCopy, L"a")->put_text(CComBSTR(L"changed")), S_OK);
  EXPECT_EQ(xmlOf(document), L"<a k=\"v\"><b>t</b></a>\r\n");
}

TEST(DomTree, CreatesNodesOfEachKind) {
  auto document = parse(L"<root/>");
  CComPtr<IXMLDOMElement> root = rootOf(document);
  struct Case {
    DOMNodeType type;
    const wchar_t* name;
    const wchar_t* value;
    const wchar_t* xml;
  };
  // Only the processing instruction takes a name; the other kinds are created with an empty one.
  // Text and comments are written differently from CDATA, which keeps `<` unescaped.
  const Case cases[] = {
      {NODE_TEXT, L"", L"t & u", L"t &amp; u"},
      {NODE_CDATA_SECTION, L"", L"x<y", L"<![CDATA[x<y]]>"},
      {NODE_COMMENT, L"", L" c ", L"<!-- c -->"},
      {NODE_PROCESSING_INSTRUCTION, L"target", L"data", L"<?target data?>"},
  };
  for (const Case& c : cases) {
    CComPtr<IXMLDOMNode> node;
    // The node is created without content, and its value is set in a second step.
    ASSERT_EQ(document->createNode(CComVariant(c.type), CComBSTR(c.name), CComBSTR(L""), &node), S_OK);
    ASSERT_EQ(node->put_nodeValue(CComVariant(c.value)), S_OK);
    EXPECT_EQ(xmlOf(node), c.xml);
    DOMNodeType type = NODE_INVALID;
    EXPECT_EQ(node->get_nodeType(&type), S_OK);
    EXPECT_EQ(type, c.type);
  }
  CComPtr<IXMLDOMNode> inNamespace;
  ASSERT_EQ(document->createNode(CComVariant(NODE_ELEMENT), CComBSTR(L"k:item"), CComBSTR(L"urn:korb"),
                                 &inNamespace),
            S_OK);
  // The declaration for the prefix is made from the namespace passed in, without the test adding
  // an attribute for it.
  EXPECT_EQ(xmlOf(inNamespace), L"<k:item xmlns:k=\"urn:korb\"/>");

  CComPtr<IXMLDOMNode> node;
  // A name must not start with a digit. The kind is valid, so this is a failure and not an invalid
  // argument.
  EXPECT_EQ(document->createNode(CComVariant(NODE_ELEMENT), CComBSTR(L"1bad"), CComBSTR(L""), &node), E_FAIL);
  // A document cannot be created as a node of another one, and the kind must be a number: its name
  // as a string is refused just below.
  EXPECT_EQ(document->createNode(CComVariant(NODE_DOCUMENT), CComBSTR(L"d"), CComBSTR(L""), &node),
            E_INVALIDARG);
  EXPECT_EQ(document->createNode(CComVariant(L"element"), CComBSTR(L"d"), CComBSTR(L""), &node),
            E_INVALIDARG);
  CComPtr<IXMLDOMElement> element;
  EXPECT_EQ(document->createElement(CComBSTR(L""), &element), E_FAIL);
  ASSERT_EQ(document->createElement(CComBSTR(L"made"), &element), S_OK);
  // An element takes no value, so writing one fails, as opposed to reading one, which gives
  // S_FALSE.
  EXPECT_EQ(element->put_nodeValue(CComVariant(L"x")), E_FAIL);
}

TEST(DomTree, NewContentLeavesOldNodesTheirOwnDocument) {
  auto document = parse(L"<old><kept/></old>");
  CComPtr<IXMLDOMNode> kept = selectOne(document, L"old/kept");
  VARIANT_BOOL ok = VARIANT_FALSE;
  // The document object stays the same and gets a new tree, while the old tree lives on through
  // `kept`.
  ASSERT_EQ(document->loadXML(CComBSTR(L"<new/>"), &ok), S_OK);
  EXPECT_EQ(xmlOf(document), L"<new/>\r\n");
  CComPtr<IXMLDOMDocument> owner;
  ASSERT_EQ(kept->get_ownerDocument(&owner), S_OK);
  // The old tree is now shown by a different document object, since the first one stands for the
  // new content.
  EXPECT_NE(owner.get(), document.get());
  EXPECT_EQ(xmlOf(owner), L"<old><kept/></old>\r\n");
  // After the reload `kept` counts as a node of another document, so it cannot be appended here,
  // although it once came from the same object.
  EXPECT_EQ(rootOf(document)->appendChild(kept, nullptr), E_INVALIDARG);
}
