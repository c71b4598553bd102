// A document saved through IPersistStreamInit into a stream on global memory, and read back from
// one: the stream grows as it is written, its position ends at the length, and its block holds the
// document's file text.
#include "hostapi/com/persist_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "dom_test_support.h"

namespace {

CComPtr<IStream> newMemoryStream() {
  CComPtr<IStream> stream;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  return stream;
}

std::string bytesOf(IStream* stream, std::size_t length) {
  HGLOBAL block = nullptr;
  EXPECT_EQ(GetHGlobalFromStream(stream, &block), S_OK);
  EXPECT_GE(GlobalSize(block), length);
  std::string bytes(static_cast<const char*>(GlobalLock(block)), length);
  GlobalUnlock(block);
  return bytes;
}

CComPtr<IPersistStreamInit> persistOf(IXMLDOMDocument* document) {
  CComPtr<IPersistStreamInit> persist;
  EXPECT_EQ(document->QueryInterface(&persist), S_OK);
  return persist;
}

TEST(DocumentStream, SavingWritesTheFileTextAtThePositionWhichEndsAtItsLength) {
  CComPtr<IXMLDOMDocument> document = parse(L"<State>\n</State>");
  CComPtr<IXMLDOMElement> root;
  ASSERT_EQ(document->get_documentElement(&root), S_OK);
  ASSERT_EQ(root->setAttribute(CComBSTR(L"OptionFlags"), CComVariant(std::int32_t{24})), S_OK);
  CComPtr<IStream> stream = newMemoryStream();
  ASSERT_EQ(persistOf(document)->Save(stream, TRUE), S_OK);
  std::uint64_t length = 0;
  ASSERT_EQ(stream->Seek(0, STREAM_SEEK_CUR, &length), S_OK);
  const std::string text = bytesOf(stream, length);
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\"", 0), 0u) << text;
  EXPECT_NE(text.find("<State OptionFlags=\"24\">"), std::string::npos) << text;

  // The same bytes load into another document, from the stream's position on.
  ASSERT_EQ(stream->Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
  CComPtr<IXMLDOMDocument> copy = newDocument();
  ASSERT_EQ(persistOf(copy)->Load(stream), S_OK);
  EXPECT_EQ(textOf(selectOne(copy, L"State/@OptionFlags")), L"24");
}

TEST(DocumentStream, TextThatDoesNotParseFailsTheLoadAndLeavesAnEmptyDocument) {
  CComPtr<IStream> stream = newMemoryStream();
  const std::string broken = "<State><open></State>";
  ULONG written = 0;
  ASSERT_EQ(stream->Write(broken.data(), ULONG(broken.size()), &written), S_OK);
  ASSERT_EQ(stream->Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
  CComPtr<IXMLDOMDocument> document = parse(L"<Kept/>");
  EXPECT_EQ(persistOf(document)->Load(stream), E_FAIL);
  CComPtr<IXMLDOMElement> root;
  EXPECT_EQ(document->get_documentElement(&root), S_FALSE);
  // The persist object is the document's: asked for the document, it answers the same object.
  CComPtr<IXMLDOMDocument> back;
  ASSERT_EQ(persistOf(document)->QueryInterface(&back), S_OK);
  EXPECT_EQ(static_cast<IXMLDOMDocument*>(back), static_cast<IXMLDOMDocument*>(document));
}

TEST(MemoryStream, WritesGrowTheBlockAndOverwriteInsideIt) {
  CComPtr<IStream> stream = newMemoryStream();
  ULONG written = 0;
  ASSERT_EQ(stream->Write("abcdef", 6, &written), S_OK);
  EXPECT_EQ(written, 6u);
  ASSERT_EQ(stream->Seek(2, STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(stream->Write("XYZW12", 6, &written), S_OK);
  std::uint64_t end = 0;
  ASSERT_EQ(stream->Seek(0, STREAM_SEEK_END, &end), S_OK);
  EXPECT_EQ(end, 8u);
  EXPECT_EQ(bytesOf(stream, 8), "abXYZW12");
  HGLOBAL block = nullptr;
  EXPECT_EQ(GetHGlobalFromStream(nullptr, &block), E_INVALIDARG);
  EXPECT_EQ(block, nullptr);
}

}  // namespace
