// Data objects hand each receiver a medium of its own (global memory or a stream) made from the data
// set on them; MFC's wrapper asks them, attached with or without release, or to the clipboard's.
#include "hostapi/com/data_object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/com/host_data_object.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "hostapi/mfc/clipboard.h"
#include "hostapi/mfc/ole_data_object.h"

namespace {

constexpr CLIPFORMAT kFormat = 0xC123;

// The length comes from the block itself, so zero bytes are kept and no terminator is needed.
std::string blockText(HGLOBAL block) {
  std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
  GlobalUnlock(block);
  return bytes;
}

// Asking for more than the stream holds is fine: the string is cut to the count that was read, so
// asking 10 of "abc" gives three characters. The result of Read is ignored because a short read
// answers S_FALSE.
std::string streamText(IStream* stream, ULONG ask) {
  std::string bytes(ask, '\0');
  ULONG read = 0;
  stream->Read(bytes.data(), ask, &read);
  bytes.resize(read);
  return bytes;
}

// One request: the media the data is offered in, the medium asked for and the one expected back.
struct MediumCase {
  const char* name;
  DWORD offered;
  DWORD asked;
  DWORD given;  // TYMED_NULL: refused
};

class DataObjectMedia : public testing::TestWithParam<MediumCase> {};

TEST_P(DataObjectMedia, EachRequestGetsAMediumOfItsOwnOrARefusal) {
  const MediumCase& c = GetParam();
  CComPtr<IDataObject> data = Korb::makeDataObject({{kFormat, "abc", c.offered}});
  FORMATETC request;
  request.cfFormat = kFormat;
  request.tymed = c.asked;
  STGMEDIUM medium;
  const HRESULT answer = data->GetData(&request, &medium);
  // QueryGetData must agree with GetData, so that a caller who asks first is not refused
  // afterwards.
  EXPECT_EQ(data->QueryGetData(&request) == S_OK, c.given != TYMED_NULL);
  if (c.given == TYMED_NULL) {
    EXPECT_EQ(answer, DV_E_TYMED);
    return;
  }
  // Stops the test here on failure, because the medium below would hold nothing to read.
  ASSERT_EQ(answer, S_OK);
  EXPECT_EQ(medium.tymed, c.given);
  EXPECT_EQ(c.given == TYMED_HGLOBAL ? blockText(medium.hGlobal) : streamText(medium.pstm, 10), "abc");
  // The receiver owns the medium and must release it; releasing also resets tymed, which shows
  // that the medium is spent.
  ReleaseStgMedium(&medium);
  EXPECT_EQ(medium.tymed, TYMED_NULL);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataObjectMedia,
    testing::Values(MediumCase{"GlobalAsGlobal", TYMED_HGLOBAL, TYMED_HGLOBAL, TYMED_HGLOBAL},
                    MediumCase{"StreamAsStream", TYMED_ISTREAM, TYMED_ISTREAM, TYMED_ISTREAM},
                    MediumCase{"BothAskedForAStream", TYMED_HGLOBAL | TYMED_ISTREAM, TYMED_ISTREAM,
                               TYMED_ISTREAM},
                    MediumCase{"GlobalAskedForAStream", TYMED_HGLOBAL, TYMED_ISTREAM, TYMED_NULL},
                    MediumCase{"StreamAskedForGlobal", TYMED_ISTREAM, TYMED_HGLOBAL, TYMED_NULL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataObject, AShortStreamSaysHowMuchItGaveAndSeeksBack) {
  CComPtr<IDataObject> data = Korb::makeDataObject({{kFormat, "xy", TYMED_ISTREAM}});
  FORMATETC request;
  request.cfFormat = kFormat;
  request.tymed = TYMED_ISTREAM;
  STGMEDIUM medium;
  ASSERT_EQ(data->GetData(&request, &medium), S_OK);
  char buffer[8] = {};
  // Starts at a value the read cannot give, so that the 2 below proves the count was written. The
  // position further down starts at 9 for the same reason.
  ULONG read = 99;
  EXPECT_EQ(medium.pstm->Read(buffer, 8, &read), S_FALSE);
  EXPECT_EQ(read, 2u);
  std::uint64_t at = 9;
  EXPECT_EQ(medium.pstm->Seek(0, STREAM_SEEK_SET, &at), S_OK);
  EXPECT_EQ(at, 0u);
  EXPECT_EQ(streamText(medium.pstm, 1), "x");
  // One byte was read after the rewind, so five back would land before the start, and the seek
  // must fail.
  EXPECT_NE(medium.pstm->Seek(-5, STREAM_SEEK_CUR, nullptr), S_OK);
  ReleaseStgMedium(&medium);
}

TEST(DataObject, SetDataTakesBlocksAndStreamsAndAnUnknownFormatIsRefused) {
  CComPtr<IDataObject> data = Korb::makeDataObject({});
  FORMATETC format;
  format.cfFormat = kFormat;
  // With no data at all the format is what is refused, unlike the cases above, where the format is
  // known and only the medium does not fit.
  EXPECT_EQ(data->QueryGetData(&format), DV_E_FORMATETC);
  STGMEDIUM medium;
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 3);
  std::memcpy(GlobalLock(medium.hGlobal), "123", 3);
  GlobalUnlock(medium.hGlobal);
  // TRUE hands the block over to the data object, so the test must not free it.
  ASSERT_EQ(data->SetData(&format, &medium, TRUE), S_OK);
  EXPECT_EQ(medium.hGlobal, nullptr);  // taken over and freed
  COleDataObject wrapper;
  wrapper.Attach(data, FALSE);
  // The wrapper gives out a block of its own, which the caller frees; GlobalFree answers null on
  // success.
  HGLOBAL copy = wrapper.GetGlobalData(kFormat);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(blockText(copy), "123");
  EXPECT_EQ(GlobalFree(copy), nullptr);
  EXPECT_FALSE(wrapper.IsDataAvailable(kFormat + 1));
}

TEST(DataObject, TheWrapperReleasesOnlyWhenAttachedWithRelease) {
  CComPtr<IDataObject> data = Korb::makeDataObject({{kFormat, "a", TYMED_HGLOBAL}});
  {
    COleDataObject borrowed;
    borrowed.Attach(data, FALSE);
    EXPECT_TRUE(borrowed.IsDataAvailable(kFormat));
  }
  // AddRef serves as the probe: 1 from the pointer plus this one makes 2. Had the borrowing
  // wrapper released, the object would already be gone. The added reference is then given to the
  // owning wrapper, whose end brings the count back to 1.
  EXPECT_EQ(data->AddRef(), 2u);  // the one reference of the pointer is still there
  {
    COleDataObject owning;
    owning.Attach(data, TRUE);  // takes the added reference
  }
  EXPECT_EQ(data->AddRef(), 2u);
  // Undoes the probe just above, leaving the last reference to the smart pointer.
  data->Release();
}

TEST(DataObject, TheClipboardsDataObjectOffersBothMediaAndCanBeRefused) {
  Korb::Testkit::HostSession host;
  const UINT format = RegisterClipboardFormatW(L"KorbTestFormat");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardBytes(format, "clip");
  CloseClipboard();
  COleDataObject clipboard;
  ASSERT_TRUE(clipboard.AttachClipboard());
  FORMATETC asStream;
  asStream.cfFormat = static_cast<CLIPFORMAT>(format);
  asStream.tymed = TYMED_ISTREAM;
  // The bytes were set once, yet they can be had as a stream and, below, as a global block.
  EXPECT_TRUE(clipboard.IsDataAvailable(static_cast<CLIPFORMAT>(format), &asStream));
  HGLOBAL block = clipboard.GetGlobalData(static_cast<CLIPFORMAT>(format));
  EXPECT_EQ(blockText(block), "clip");
  GlobalFree(block);
  // Makes the next request for the clipboard's object fail; the wrapper must then stay empty
  // rather than hold a stale pointer.
  Korb::Testkit::failOperation(L"OleGetClipboard", 1);
  COleDataObject refused;
  EXPECT_FALSE(refused.AttachClipboard());
  EXPECT_EQ(refused.GetIDataObject(FALSE), nullptr);
}

TEST(GlobalMemory, ABlockIsFreedOnceAndAFreedOneIsNoLongerThere) {
  // GHND asks for zeroed memory, hence the four NULs expected below.
  HGLOBAL block = GlobalAlloc(GHND, 4);
  EXPECT_EQ(GlobalSize(block), 4u);
  EXPECT_EQ(blockText(block), std::string(4, '\0'));
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  // On failure GlobalFree returns the handle it was given, so a second free is told apart from the
  // null of the first.
  EXPECT_EQ(GlobalFree(block), block);
}

}  // namespace
