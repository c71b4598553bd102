// Popup menus: items changed by position and by command, checks, and tracking answered by the
// user at the screen (by id, text or submenu path; grayed items and separators cannot be chosen).
#include "hostapi/mfc/menu.h"

#include <gtest/gtest.h>

#include "host/testkit/host_session.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/mfc/wnd.h"

namespace {

// gtest builds the fixture anew for each test, so every test gets a host session of its own.
// session_ is declared first and so is set up before the driver is fetched.
class Menu : public testing::Test {
 protected:
  Korb::Testkit::HostSession session_{false};
  Korb::Testkit::UiDriver& driver_ = Korb::Testkit::UiDriver::instance();
};

CString textAt(const CMenu& menu, UINT position) {
  CString text;
  menu.GetMenuString(position, text, MF_BYPOSITION);
  return text;
}

TEST_F(Menu, ItemsChangeByPositionAndByCommandIntoSubmenus) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 2001, L"&Delete");
  menu.AppendMenu(MF_SEPARATOR);
  CMenu glyph;
  glyph.CreatePopupMenu();
  glyph.AppendMenu(MF_STRING, 2002, L"Automatic");
  glyph.AppendMenu(MF_STRING, 2004, L"On");
  glyph.AppendMenu(MF_STRING, 2003, L"Off");
  // Detach hands the submenu over to the menu; otherwise glyph's destructor would destroy a handle
  // the menu still uses.
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(glyph.Detach()), L"Glyph Display");
  ASSERT_EQ(menu.GetMenuItemCount(), 3u);
  // A separator has the id 0, and an item that opens a submenu answers -1.
  EXPECT_EQ(menu.GetMenuItemID(1), 0u);
  EXPECT_EQ(menu.GetMenuItemID(2), static_cast<UINT>(-1));

  EXPECT_TRUE(menu.ModifyMenu(2001, MF_BYCOMMAND | MF_STRING, 2001, L"Delete Lights"));
  EXPECT_EQ(textAt(menu, 0), CString(L"Delete Lights"));
  // By command the search reaches the submenu's items.
  EXPECT_EQ(menu.CheckMenuItem(2004, MF_CHECKED), MF_UNCHECKED);
  // The state is asked from the outer menu, though item 2004 sits in the submenu.
  EXPECT_EQ(menu.GetMenuState(2004, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  CMenu* sub = menu.GetSubMenu(2);
  ASSERT_NE(sub, nullptr);
  // Positions 0 to 2 form the group and 2 ("Off") is chosen, so "On" at position 1 loses the check
  // it got above.
  EXPECT_TRUE(sub->CheckMenuRadioItem(0, 2, 2, MF_BYPOSITION));
  EXPECT_EQ(sub->GetMenuState(2004, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(sub->GetMenuState(2, MF_BYPOSITION) & (MF_CHECKED | MFT_RADIOCHECK), MF_CHECKED | MFT_RADIOCHECK);

  // The last position is the submenu's item, which leaves the first text item and the separator.
  EXPECT_TRUE(menu.RemoveMenu(menu.GetMenuItemCount() - 1, MF_BYPOSITION));
  EXPECT_EQ(menu.GetMenuItemCount(), 2u);
  EXPECT_FALSE(menu.RemoveMenu(9999, MF_BYCOMMAND));
  EXPECT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 2005, L"Properties"));
  EXPECT_EQ(menu.GetMenuItemID(0), 2005u);
}

// The scripted answer and the id that tracking should return for it; 0 means that nothing was
// chosen.
struct TrackCase {
  const char* name;
  std::wstring answer;
  UINT chosen;
};

// gtest finds this by the argument's type and prints the case's name instead of its raw bytes.
void PrintTo(const TrackCase& c, std::ostream* out) {
  *out << c.name;
}

class MenuTracking : public Menu, public testing::WithParamInterface<TrackCase> {};

TEST_P(MenuTracking, TheAnswerChoosesAnItemThatCanBeChosen) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 2001, L"&Delete");
  menu.AppendMenu(MF_STRING | MF_GRAYED, 2005, L"Properties");
  menu.AppendMenu(MF_SEPARATOR);
  // Once appended, the submenu belongs to the menu and is destroyed with it.
  HMENU glyph = CreatePopupMenu();
  AppendMenuW(glyph, MF_STRING, 2004, L"On");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(glyph), L"Glyph Display");
  driver_.answerMenu(GetParam().answer);
  // With TPM_RETURNCMD the chosen id is the return value and no command is sent, so no owner
  // window is needed.
  EXPECT_EQ(static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 20, nullptr)), GetParam().chosen);
  ASSERT_EQ(driver_.menus().size(), 1u);
  // Four entries of the menu itself and "On" from the submenu.
  EXPECT_EQ(driver_.menus().back().items.size(), 5u);
}

// "delete" finds "&Delete", so the match passes over the ampersand and the case of letters. A
// submenu's item is reached by its path, but the entry that opens the submenu is no choice.
INSTANTIATE_TEST_SUITE_P(Answers, MenuTracking,
                         testing::Values(TrackCase{"ById", L"2001", 2001},
                                         TrackCase{"ByText", L"delete", 2001},
                                         TrackCase{"BySubmenuPath", L"Glyph Display > On", 2004},
                                         TrackCase{"GrayedRefused", L"Properties", 0},
                                         TrackCase{"SubmenuItselfRefused", L"Glyph Display", 0},
                                         TrackCase{"Cancelled", L"cancel", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menu, WithoutAnAnswerTheMenuClosesAndAChoiceIsSentToTheOwner) {
  class Owner : public CWnd {
   public:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
      command = static_cast<UINT>(wParam);
      return TRUE;
    }
    UINT command = 0;
  } owner;
  ASSERT_TRUE(owner.CreateEx(0, L"AfxWnd", L"owner", 0, RECT{0, 0, 10, 10}, nullptr, 0));
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 2000, L"Show Description");
  // Without TPM_RETURNCMD the result just tells whether something was chosen. No answer is
  // scripted yet, so the menu closes by default and the owner hears nothing.
  EXPECT_FALSE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 0, 0, &owner));
  EXPECT_TRUE(driver_.menus().back().tookDefault);
  EXPECT_EQ(owner.command, 0u);
  driver_.answerMenu(L"Show Description");
  EXPECT_TRUE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 0, 0, &owner));
  // The choice arrives as a WM_COMMAND whose wParam is the item's id.
  EXPECT_EQ(owner.command, 2000u);
}

}  // namespace
