/*
 * Checks what loading does with text and files: the structure it builds, what a failed load leaves
 * behind, how entities are treated, and whether a saved file reads back the same. The helpers at
 * the top support the tests that touch the outside. One swaps libxml2's process-wide external
 * entity loader to count attempts, and another provides a folder that is deleted again at the end
 * of the test. In most of the rest, a text is parsed and then compared with its serialised form.
 */
#include <libxml/parser.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/testkit/com_failures.h"
#include "tests/host/msxml/dom_test_support.h"

namespace {

// Counts every attempt of libxml2 to open something outside the text, while the test runs.
class ExternalLoadRecorder {
 public:
  // The loader is global to libxml2, so the current one is saved before it is replaced, and the
  // destructor puts it back. Otherwise later tests would run with this one.
  ExternalLoadRecorder() : previous_(xmlGetExternalEntityLoader()) {
    attempts_ = 0;
    xmlSetExternalEntityLoader(record);
  }
  ~ExternalLoadRecorder() { xmlSetExternalEntityLoader(previous_); }
  int attempts() const { return attempts_; }

 private:
  // Returning null means that nothing is opened even when an attempt is made; the attempt is only
  // counted.
  static xmlParserInputPtr record(const char*, const char*, xmlParserCtxtPtr) {
    ++attempts_;
    return nullptr;
  }
  // Static because libxml2 takes a plain function pointer and passes no object to it. The
  // constructor resets the count, so two recorders must not be alive at once.
  static inline int attempts_ = 0;
  xmlExternalEntityLoader previous_;
};

// A folder named after the process id, so test processes running side by side do not share it.
// Within one process the path is the same each time: two of these must not overlap, as the first
// to go deletes the files of both.
class TempFolder {
 public:
  TempFolder() : path_(std::filesystem::temp_directory_path() / ("korb_dom_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::filesystem::path file(const char* name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void write(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // a test loads it.
  std::ofstream(path) << text;
}

std::wstring wide(const std::filesystem::path& path) {
  return path.wstring();
}

}  // namespace

TEST(DomParse, LoadsTextAndAnswersItsStructure) {
  auto document = parse(
      L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Palette>\n  <SunProperties a=\"1\"/>\n</Palette>");
  CComPtr<IXMLDOMElement> root;
  ASSERT_EQ(document->get_documentElement(&root), S_OK);
  EXPECT_EQ(nameOf(root), L"Palette");
  // Whitespace between elements is dropped, as MSXML does without preserveWhiteSpace.
  EXPECT_EQ(childCountOf(root), 1);
  // The XML of a document ends in a line break, while that of a single element does not. The XML
  // declaration is left out here.
  EXPECT_EQ(xmlOf(document), L"<Palette><SunProperties a=\"1\"/></Palette>\r\n");

  DOMNodeType type = NODE_INVALID;
  EXPECT_EQ(document->get_nodeType(&type), S_OK);
  EXPECT_EQ(type, NODE_DOCUMENT);
  EXPECT_EQ(root->get_nodeType(&type), S_OK);
  EXPECT_EQ(type, NODE_ELEMENT);
  CComPtr<IXMLDOMNode> attribute = selectOne(root, L"SunProperties/@a");
  EXPECT_EQ(attribute->get_nodeType(&type), S_OK);
  EXPECT_EQ(type, NODE_ATTRIBUTE);
  auto text = parse(L"<a>t</a>");
  CComPtr<IXMLDOMNode> textNode = selectOne(text, L"a/text()");
  EXPECT_EQ(textNode->get_nodeType(&type), S_OK);
  EXPECT_EQ(type, NODE_TEXT);
  EXPECT_EQ(nameOf(textNode), L"#text");
}

TEST(DomParse, MalformedTextLeavesAnEmptyDocument) {
  // One document is used throughout and starts with content, so the first bad text must also clear
  // what was loaded before.
  auto document = parse(L"<a><b/></a>");
  // In turn: no text at all, a tag that is not closed, two roots, no element, and the same
  // attribute twice.
  const wchar_t* bad[] = {L"", L"<a><b></a>", L"<a/><b/>", L"plain text", L"<a x='1' x='2'/>"};
  for (const wchar_t* text : bad) {
    VARIANT_BOOL ok = VARIANT_TRUE;
    EXPECT_EQ(document->loadXML(CComBSTR(text), &ok), S_FALSE) << text;
    EXPECT_EQ(ok, VARIANT_FALSE);
    CComPtr<IXMLDOMElement> root;
    EXPECT_EQ(document->get_documentElement(&root), S_FALSE);
    EXPECT_EQ(root.get(), nullptr);
  }
}

TEST(DomParse, KeepsTextOutsideAsciiAndEscapesMarkup) {
  auto document = parse(L"<n v=\"Gr\u00fc\u00dfe &amp; \u65e5\u672c\">a &lt; b \U0001F600</n>");
  CComPtr<IXMLDOMElement> root;
  ASSERT_EQ(document->get_documentElement(&root), S_OK);
  // Reading gives the characters themselves, and the XML further down has `&` and `<` escaped
  // again. The last character lies beyond the 16-bit range, so it must survive the conversions in
  // one piece.
  EXPECT_EQ(textOf(root), L"a < b \U0001F600");
  CComVariant value;
  EXPECT_EQ(root->getAttribute(CComBSTR(L"v"), &value), S_OK);
  EXPECT_STREQ(value.bstrVal, L"Gr\u00fc\u00dfe & \u65e5\u672c");
  EXPECT_EQ(xmlOf(root), L"<n v=\"Gr\u00fc\u00dfe &amp; \u65e5\u672c\">a &lt; b \U0001F600</n>");
}

TEST(DomParse, EntitiesAreNeitherFetchedNorExpanded) {
  TempFolder folder;
  // The files really exist and hold a marker text, so if one were fetched, the marker could show
  // up in the result.
  const auto secret = folder.file("secret.txt");
  write(secret, "SECRET-CONTENT");
  const auto dtd = folder.file("outside.dtd");
  write(dtd, "<!ENTITY injected \"SECRET-CONTENT\"><!ATTLIST a added CDATA \"SECRET-CONTENT\">");
  const std::wstring secretUrl = L"file://" + wide(secret);
  const std::wstring dtdUrl = L"file://" + wide(dtd);
  // Four ways to point outside: an entity on a file, an external DTD, a parameter entity that
  // pulls in the DTD, and an entity on a network address.
  const std::wstring texts[] = {
      L"<!DOCTYPE a [<!ENTITY x SYSTEM \"" + secretUrl + L"\">]><a>&x;</a>",
      L"<!DOCTYPE a SYSTEM \"" + dtdUrl + L"\"><a>text</a>",
      L"<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + dtdUrl + L"\"> %p;]><a>text</a>",
      L"<!DOCTYPE a [<!ENTITY x SYSTEM \"http://127.0.0.1:9/secret\">]><a>&x;</a>",
  };
  for (const std::wstring& text : texts) {
    ExternalLoadRecorder recorder;
    auto document = newDocument();
    VARIANT_BOOL ok = VARIANT_FALSE;
    document->loadXML(CComBSTR(text.c_str()), &ok);
    EXPECT_EQ(recorder.attempts(), 0) << text;
    // Refusing such a text and loading it are both accepted. Only a loaded document has content in
    // which the marker could appear.
    if (ok) {
      EXPECT_EQ(xmlOf(document).find(L"SECRET-CONTENT"), std::wstring::npos) << text;
      EXPECT_EQ(textOf(document).find(L"SECRET-CONTENT"), std::wstring::npos) << text;
    }
  }
}

TEST(DomParse, InternalEntityReferencesStayReferences) {
  auto document = parse(L"<!DOCTYPE a [<!ENTITY e \"inner\">]><a>x&e;y</a>");
  CComPtr<IXMLDOMElement> root;
  ASSERT_EQ(document->get_documentElement(&root), S_OK);
  // The reference adds nothing to the text, so `x` and `y` meet, while the XML below still shows
  // it.
  EXPECT_EQ(textOf(root), L"xy");
  EXPECT_EQ(xmlOf(root), L"<a>x&e;y</a>");
  CComPtr<IXMLDOMNodeList> children;
  ASSERT_EQ(root->get_childNodes(&children), S_OK);
  // The children are the text `x`, the reference and the text `y`, so the reference has index 1.
  EXPECT_EQ(lengthOf(children), 3);
  CComPtr<IXMLDOMNode> reference;
  ASSERT_EQ(children->get_item(1, &reference), S_OK);
  DOMNodeType type = NODE_INVALID;
  EXPECT_EQ(reference->get_nodeType(&type), S_OK);
  EXPECT_EQ(type, NODE_ENTITY_REFERENCE);
  EXPECT_EQ(childCountOf(reference), 0);
}

TEST(DomParse, ShowsTheDocumentTypeAsAChild) {
  auto document = parse(L"<!DOCTYPE a [<!NOTATION n SYSTEM \"viewer\">]><a/>");
  CComPtr<IXMLDOMNode> doctype;
  ASSERT_EQ(document->get_firstChild(&doctype), S_OK);
  DOMNodeType type = NODE_INVALID;
  EXPECT_EQ(doctype->get_nodeType(&type), S_OK);
  EXPECT_EQ(type, NODE_DOCUMENT_TYPE);
  EXPECT_EQ(nameOf(doctype), L"a");
  EXPECT_EQ(childCountOf(doctype), 0);
  CComPtr<IXMLDOMNode> copy;
  // The document type can be looked at but neither copied nor given a text.
  EXPECT_EQ(doctype->cloneNode(VARIANT_TRUE, &copy), E_FAIL);
  EXPECT_EQ(doctype->put_text(CComBSTR(L"x")), E_FAIL);
}

TEST(DomParse, RefusesExponentialEntities) {
  std::wstring text = L"<!DOCTYPE z [<!ENTITY l0 \"lol\">";
  // Each level names the one below ten times, so `l9` would stand for 10^9 copies of `lol`, about
  // three billion characters. The load has to fail instead of expanding it.
  for (int level = 1; level <= 9; ++level) {
    text += L"<!ENTITY l" + std::to_wstring(level) + L" \"";
    for (int i = 0; i < 10; ++i) text += L"&l" + std::to_wstring(level - 1) + L";";
    text += L"\">";
  }
  text += L"]><z>&l9;</z>";
  auto document = newDocument();
  VARIANT_BOOL ok = VARIANT_TRUE;
  EXPECT_EQ(document->loadXML(CComBSTR(text.c_str()), &ok), S_FALSE);
  EXPECT_EQ(ok, VARIANT_FALSE);
}

TEST(DomParse, LoadsAndSavesFiles) {
  TempFolder folder;
  const auto source = folder.file("state.xml");
  // The byte E9 is an accented e in the declared encoding but is not valid UTF-8 in this place, so
  // the load works only if the declaration is followed.
  write(source, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><s n=\"\xE9t\xE9\"/>");
  auto document = newDocument();
  VARIANT_BOOL ok = VARIANT_FALSE;
  EXPECT_EQ(document->load(CComVariant(wide(source)), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  EXPECT_EQ(xmlOf(document), L"<s n=\"\u00e9t\u00e9\"/>\r\n");

  const auto saved = folder.file("saved.xml");
  EXPECT_EQ(document->save(CComVariant(wide(saved))), S_OK);
  auto reloaded = newDocument();
  EXPECT_EQ(reloaded->load(CComVariant(wide(saved)), &ok), S_OK);
  // Equal XML after the round trip shows that the saved file names or uses an encoding that the
  // load can read back.
  EXPECT_EQ(xmlOf(reloaded), L"<s n=\"\u00e9t\u00e9\"/>\r\n");

  EXPECT_EQ(reloaded->load(CComVariant(wide(folder.file("missing.xml"))), &ok), S_FALSE);
  EXPECT_EQ(ok, VARIANT_FALSE);
  // Even a file that cannot be found empties the document, which held the reloaded content until
  // now.
  EXPECT_EQ(xmlOf(reloaded), L"");
  // The source must be given as a string; a number is an invalid argument and not a missing file.
  EXPECT_EQ(reloaded->load(CComVariant(1), &ok), E_INVALIDARG);
  EXPECT_EQ(document->save(CComVariant(wide(folder.file("no/such/folder.xml")))), E_ACCESSDENIED);
}

TEST(DomParse, SteeredFailureAnswersInsteadOfRunning) {
  Korb::Testkit::ComFailureScope scope;
  auto document = parse(L"<a><b/></a>");
  // With these arguments the first matching call runs normally, the second gives the chosen error,
  // and the third runs normally again.
  Korb::Testkit::failComOperation(L"IXMLDOMNode::selectSingleNode", E_ACCESSDENIED, 1, 1);
  CComPtr<IXMLDOMNode> found;
  EXPECT_EQ(document->selectSingleNode(CComBSTR(L"a/b"), &found), S_OK);
  EXPECT_EQ(document->selectSingleNode(CComBSTR(L"a/b"), &found), E_ACCESSDENIED);
  EXPECT_EQ(document->selectSingleNode(CComBSTR(L"a/b"), &found), S_OK);
}
