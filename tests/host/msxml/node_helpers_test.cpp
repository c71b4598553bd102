// The host's XML node helpers that tools' data is searched and emptied with.
#include <gtest/gtest.h>

#include "hostapi/msxml/nyut_xml.h"
#include "tests/host/msxml/dom_test_support.h"

namespace {

// One search: the document, the name looked for, the expected return code and, on a hit, which
// element must be the one found.
struct NestedCase {
  const wchar_t* xml;
  const wchar_t* name;
  HRESULT answer;
  const wchar_t* found;  // the found element's "n" attribute
};

// Elements carry a distinct `n`, so the test can tell which of several equal names was found.
// Other case, text and comments do not count as a match, and the root itself does, because the
// search starts at the document above it.
const NestedCase kNested[] = {
    {L"<Tool><Material n='child'/></Tool>", L"Material", S_OK, L"child"},
    {L"<Tool><A><B><Material n='deep'/></B></A></Tool>", L"Material", S_OK, L"deep"},
    // Document order: the deep one in the first branch comes before the later child.
    {L"<Tool><A><Material n='first'/></A><Material n='second'/></Tool>", L"Material", S_OK, L"first"},
    {L"<Tool><material n='case'/></Tool>", L"Material", S_FALSE, nullptr},
    {L"<Tool>Material<!--Material--></Tool>", L"Material", S_FALSE, nullptr},
    {L"<Material n='root'/>", L"Material", S_OK, L"root"},
};

TEST(NodeHelpers, TheNestedChildIsTheFirstElementOfItsNameBelowTheNode) {
  for (const NestedCase& c : kNested) {
    CComPtr<IXMLDOMDocument> document = parse(c.xml);
    CComPtr<IXMLDOMNode> found;
    EXPECT_EQ(NyUt::GetNestedChildNode(document, c.name, &found), c.answer) << c.xml;
    // On a miss the result must be null, and there is no element whose `n` could be read, so the
    // case ends here.
    if (c.found == nullptr) {
      EXPECT_FALSE(found) << c.xml;
      continue;
    }
    ASSERT_TRUE(found) << c.xml;
    std::wstring n;
    EXPECT_EQ(NyUt::GetAttributeValue(found, L"n", n), S_OK);
    EXPECT_EQ(n, c.found) << c.xml;
  }
  CComPtr<IXMLDOMNode> none;
  // A missing start node is an invalid argument, unlike a search that runs and finds nothing,
  // which gives S_FALSE.
  EXPECT_EQ(NyUt::GetNestedChildNode(nullptr, L"Material", &none), E_INVALIDARG);
}

TEST(NodeHelpers, RemovingTheChildrenLeavesTheNodeEmptyAndNestedSearchFindsNothing) {
  // The tool holds text, an element with a child of its own and a comment, so the removal has to
  // handle children of different kinds.
  CComPtr<IXMLDOMDocument> document =
      parse(L"<Tool>text<Material><TessaraMaterial/></Material><!--c--></Tool>");
  CComPtr<IXMLDOMNode> tool = selectOne(document, L"Tool");
  ASSERT_EQ(NyUt::RemoveChildren(tool), S_OK);
  EXPECT_EQ(xmlOf(tool), L"<Tool/>");
  CComPtr<IXMLDOMNode> found;
  // The search starts at the document again. The inner element was only a grandchild of the tool
  // and must have left the tree together with its parent.
  EXPECT_EQ(NyUt::GetNestedChildNode(document, L"TessaraMaterial", &found), S_FALSE);
}

}  // namespace
