/*
 * Loads good and bad texts and checks what the parse error object then tells about them. `load`
 * does the work for the tests: it gives each text a new document, gathers the error's code,
 * reason, line and column into one plain struct, and checks that the success flag and the code
 * agree. The tests then look at where an error is located and at the limits on size and nesting
 * depth.
 */
#include "host/msxml/dom_parser.h"
#include "hostapi/win/text.h"
#include "tests/host/msxml/dom_test_support.h"

namespace {

struct ParseErrorOf {
  long code = 0;
  std::wstring reason;
  long line = 0, column = 0;
};

ParseErrorOf load(const std::wstring& text) {
  CComPtr<IXMLDOMDocument> document = newDocument();
  // Starts as true, so a load that fails without writing the flag breaks the agreement check
  // below.
  VARIANT_BOOL ok = VARIANT_TRUE;
  // The return code is not checked, since both outcomes are wanted here and the error object is
  // read in either case.
  document->loadXML(CComBSTR(text), &ok);
  CComPtr<IXMLDOMParseError> error;
  EXPECT_EQ(document->get_parseError(&error), S_OK);
  ParseErrorOf result;
  CComBSTR reason;
  error->get_errorCode(&result.code);
  error->get_reason(&reason);
  error->get_line(&result.line);
  error->get_linepos(&result.column);
  result.reason = reason.str();
  EXPECT_EQ(ok == VARIANT_TRUE, result.code == 0) << "a failed load has an error and only it";
  return result;
}

TEST(DomParseError, NamesTheCodeReasonLineAndColumn) {
  EXPECT_EQ(load(L"<a><b/></a>").code, 0);
  const ParseErrorOf broken = load(L"<a>\n  <b>\n</c></a>");
  EXPECT_NE(broken.code, 0);
  EXPECT_EQ(broken.line, 3);
  EXPECT_GT(broken.column, 0);
  EXPECT_NE(broken.reason.find(L"mismatch"), std::wstring::npos) << Korb::toUtf8(broken.reason);
  EXPECT_EQ(load(L"<a/>").code, 0) << "a later load that succeeds clears the error";
}

TEST(DomParseError, DocumentsAboveTheLimitsAreRefused) {
  // The filler alone reaches the limit, and the tags around it add seven more characters, so the
  // whole text is above it.
  const ParseErrorOf large = load(L"<a>" + std::wstring(Korb::Dom::kMaxDocumentBytes, L'x') + L"</a>");
  EXPECT_EQ(large.code, Korb::Dom::kDocumentTooLarge);
  EXPECT_NE(large.reason.find(L"larger than"), std::wstring::npos);
  std::wstring deep;
  // 300 nested elements are refused and the 200 further down still load, so the depth limit lies
  // somewhere between the two.
  for (int i = 0; i < 300; ++i) deep += L"<d>";
  for (int i = 0; i < 300; ++i) deep += L"</d>";
  const ParseErrorOf tooDeep = load(deep);
  EXPECT_NE(tooDeep.code, 0);
  EXPECT_NE(tooDeep.reason.find(L"depth"), std::wstring::npos)
      << std::string(tooDeep.reason.begin(), tooDeep.reason.end());
  std::wstring fits;
  for (int i = 0; i < 200; ++i) fits += L"<d>";
  for (int i = 0; i < 200; ++i) fits += L"</d>";
  EXPECT_EQ(load(fits).code, 0);
}

}  // namespace
