// Icons and cursors: a cursor made from copies of an icon's bitmaps, its hot spot kept as given, the
// shown cursor, and handles that are not live refused.
#include "hostapi/win/cursor.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "hostapi/mfc/pointer.h"
#include "hostapi/win/gdi_object.h"

namespace {

// CreateBitmap copies the pixels, so the vector may go at the return; the caller has to delete the
// bitmap.
HBITMAP square(int side, std::uint32_t pixel) {
  std::vector<std::uint32_t> pixels(std::size_t(side * side), pixel);
  return CreateBitmap(side, side, 1, 32, pixels.data());
}

TEST(Cursor, IsMadeOfCopiesAndKeepsItsHotSpot) {
  ICONINFO info;
  info.fIcon = FALSE;
  // As a DWORD, -4 is 0xFFFFFFFC. A hot spot left of the bitmap has to come back unclamped.
  info.xHotspot = static_cast<DWORD>(-4);
  info.yHotspot = 16;
  info.hbmColor = square(16, 0xFF3070B0);
  info.hbmMask = square(16, 0xFF000000);
  HCURSOR cursor = CreateIconIndirect(&info);
  // The originals go before the cursor is first used, so whatever is read from it later can only
  // come from its own copies.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  ASSERT_NE(cursor, nullptr);
  ICONINFO read;
  ASSERT_TRUE(GetIconInfo(cursor, &read));
  EXPECT_EQ(read.fIcon, FALSE);
  EXPECT_EQ(read.xHotspot, 0xFFFFFFFCu);
  EXPECT_EQ(read.yHotspot, 16u);
  BITMAP colour;
  ASSERT_NE(GetObjectW(read.hbmColor, sizeof(colour), &colour), 0)
      << "the bitmaps handed out are live copies";
  EXPECT_EQ(colour.bmWidth, 16);
  DeleteObject(read.hbmColor);
  DeleteObject(read.hbmMask);

  // SetCursor returns the cursor shown before, so this expects none to be shown when the test
  // starts.
  EXPECT_EQ(SetCursor(cursor), nullptr);
  EXPECT_EQ(GetCursor(), cursor);
  EXPECT_TRUE(DestroyCursor(cursor));
  EXPECT_EQ(GetCursor(), nullptr) << "a destroyed cursor is not shown";
  EXPECT_FALSE(DestroyCursor(cursor));
  EXPECT_FALSE(GetIconInfo(cursor, &read));
  // Setting the dead handle changes nothing: no cursor was shown before, and none is shown after.
  EXPECT_EQ(SetCursor(cursor), nullptr);
  EXPECT_EQ(GetCursor(), nullptr);
}

TEST(Cursor, NeedsBothBitmaps) {
  ICONINFO info;
  info.hbmColor = square(8, 0xFFFFFFFF);
  EXPECT_EQ(CreateIconIndirect(&info), nullptr);
  EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
  // A failed creation does not take the bitmap over, so it is still the test's to delete.
  DeleteObject(info.hbmColor);
}

TEST(Cursor, WaitScopesNestAndTheOutermostPutsBackTheCursorShownBefore) {
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  SetCursor(arrow);
  {
    const CWaitCursor outer;
    EXPECT_STREQ(describeCursor(GetCursor()), L"standard 32514");
    {
      const CWaitCursor inner;
      SetCursor(nullptr);  // a message box in between
      CWaitCursor again;
      // The scopes end in reverse order, this one first and then the inner one. Neither may bring
      // back the arrow or the null cursor, because the outer scope still holds the wait.
      again.Restore();
    }
    EXPECT_STREQ(describeCursor(GetCursor()), L"standard 32514") << "the inner scope leaves the wait";
  }
  EXPECT_EQ(GetCursor(), arrow);
  SetCursor(nullptr);
}

}  // namespace
