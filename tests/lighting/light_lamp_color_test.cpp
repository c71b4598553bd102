// The lamp colour dialog and its export: the preset rows (a fifteenth for the custom colour), the two
// numberings of the mode, the Kelvin spin past the range refused at the next reading, the filter
// multiplied onto the lamp (white and black), the swatches, and Cancel changing nothing.
#include <gtest/gtest.h>

#include "host/testkit/host_session.h"
#include "host/testkit/ui_driver.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/mfc/gdi.h"
#include "hostapi/scene/lamp_color_util.h"
#include "hostapi/ui/color_object.h"
#include "lighting/light_lamp_color_dlg.h"

using Korb::Testkit::DialogUser;
using Korb::Testkit::UiDriver;

namespace {

// The tests reach the controls through these ids, so they have to match the dialog's resource.
constexpr int kPresetCombo = 2032;
constexpr int kFilterCombo = 2027;
constexpr int kKelvinEdit = 2038;
constexpr int kKelvinSpin = 2074;
constexpr int kResultText = 2201;
constexpr int kResultSwatch = 2070;

class LampColor : public ::testing::Test {
 protected:
  // The smart pointer returned holds the reference, so a caller keeps it in a variable for as long
  // as the dialog uses the raw pointer from get().
  CComPtr<INyCmColorObject> filter(int red, int green, int blue) {
    CComPtr<INyCmColorObject> colour;
    EXPECT_TRUE(SUCCEEDED(colour.CoCreateInstance(CLSID_NyCmColorObject)));
    colour->SetRGB(red, green, blue);
    return colour;
  }
  static std::wstring text(DialogUser& user, int id) {
    wchar_t buffer[128] = {};
    GetWindowTextW(user.control(id), buffer, 128);
    return buffer;
  }
  Korb::Testkit::HostSession host;
};

}  // namespace

TEST_F(LampColor, ThePresetRowsHaveAFifteenthForTheCustomColour) {
  struct Case {
    int preset;
    int rows;
    std::wstring selected;
    std::wstring result;
  };
  // The custom colour 0x1E140A is a COLORREF with red in the low byte: 0x0A, 0x14 and 0x1E give
  // 10,20,30, which the white filter leaves as it is. An empty result means that the text is not
  // compared for that case.
  const Case cases[] = {{14, 15, L"Custom", L"10,20,30"}, {5, 14, L"Incandescent", L""}};
  for (const Case& c : cases) {
    int rows = 0;
    std::wstring selected, result;
    UiDriver::instance().answerDialog([&](DialogUser& user) {
      rows = int(SendMessageW(user.control(kPresetCombo), CB_GETCOUNT, 0, 0));
      selected = text(user, kPresetCombo);
      result = text(user, kResultText);
      user.cancel();
    });
    int mode = 1, preset = c.preset;
    double kelvin = 5000;
    const auto white = filter(255, 255, 255);
    // The export returns 2 for a cancelled dialog and 1 for a confirmed one.
    EXPECT_EQ(PopupLampColorDlg(white.get(), &mode, &kelvin, &preset, 0x1E140A), 2);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(selected, c.selected);
    if (!c.result.empty()) {
      EXPECT_EQ(result, c.result);
    }
  }
}

TEST_F(LampColor, TheExportNumbersKelvin0AndPreset1AndConfirmingGivesThemBack) {
  UiDriver::instance().answerDialog([](DialogUser& user) {
    user.check(2211, true);  // the preset radio
    user.choose(kPresetCombo, L"Halogen");
    user.ok();
  });
  int mode = 0, preset = 0;
  double kelvin = 4500;
  const auto white = filter(255, 255, 255);
  // The mode goes in as 0 and comes back as 1 because the user changed the radio. Halogen comes
  // back as preset 7, while the Kelvin value, which no step touched, stays at 4500.
  ASSERT_EQ(PopupLampColorDlg(white.get(), &mode, &kelvin, &preset, 0), 1);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(preset, 7);
  EXPECT_EQ(kelvin, 4500);
  // A null filter gives the same 2 as a cancel; no answer is queued for it, as no dialog is
  // expected.
  EXPECT_EQ(PopupLampColorDlg(nullptr, &mode, &kelvin, &preset, 0), 2);
}

TEST_F(LampColor, AStepPastTheRangeIsRefusedAtTheNextReadingAndTheDialogStaysOpen) {
  std::wstring afterSpin;
  bool openAfterOk = false;
  UiDriver::instance().answerDialog([&](DialogUser& user) {
    user.setText(kKelvinEdit, L"20000");
    // One step adds 10, and the spin does not hold the value at the limit, so the edit shows
    // 20010. The range is checked when OK reads the field.
    user.spin(kKelvinSpin, true);
    afterSpin = text(user, kKelvinEdit);
    // The answer is queued before OK, because the message box opens and waits inside that call.
    UiDriver::instance().answerMessageBox(IDOK);
    user.ok();
    openAfterOk = user.isOpen();
    user.setText(kKelvinEdit, L"2700");
    user.ok();
  });
  int mode = 0, preset = 0;
  double kelvin = 20000;
  const auto white = filter(255, 255, 255);
  const size_t boxes = UiDriver::instance().messageBoxes().size();
  ASSERT_EQ(PopupLampColorDlg(white.get(), &mode, &kelvin, &preset, 0), 1);
  EXPECT_EQ(afterSpin, L"20010");
  EXPECT_TRUE(openAfterOk);
  // At least one new box is asked for and not exactly one; the last of them has to name the limit
  // 20000.
  EXPECT_GE(UiDriver::instance().messageBoxes().size(), boxes + 1);
  EXPECT_NE(UiDriver::instance().messageBoxes().back().text.find(L"20000"), std::wstring::npos);
  EXPECT_EQ(kelvin, 2700);
  EXPECT_EQ(mode, 0);
}

TEST_F(LampColor, WhiteLetsTheLampThroughAndBlackMakesItBlack) {
  NyGiColorRGB lamp;
  LampColorUtil::kelvinToRGB(2700, lamp);
  // The expected text is built with int(), which cuts off the fraction as the dialog's text does.
  // Rounding here would give values one too high for some channels.
  const std::wstring lampText = std::to_wstring(int(lamp.red * 255)) + L"," +
                                std::to_wstring(int(lamp.green * 255)) + L"," +
                                std::to_wstring(int(lamp.blue * 255));
  struct Case {
    int filter;
    std::wstring result;
  };
  const Case cases[] = {{255, lampText}, {0, L"0,0,0"}};
  for (const Case& c : cases) {
    std::wstring result;
    COLORREF swatch = 0;
    UiDriver::instance().answerDialog([&](DialogUser& user) {
      result = text(user, kResultText);
      // The pixel is read from the window itself while the dialog is open, a little inside the
      // swatch to keep off its border.
      HDC dc = GetDC(user.control(kResultSwatch));
      swatch = GetPixel(dc, 5, 5);
      ReleaseDC(user.control(kResultSwatch), dc);
      user.cancel();
    });
    int mode = 0, preset = 0;
    double kelvin = 2700;
    const auto colour = filter(c.filter, c.filter, c.filter);
    EXPECT_EQ(PopupLampColorDlg(colour.get(), &mode, &kelvin, &preset, 0), 2);
    EXPECT_EQ(result, c.result);
    // The low byte of a COLORREF is red. At 2700 Kelvin the lamp's red is full, so a white filter
    // leaves 255, and a black one multiplies it by 0.
    EXPECT_EQ(swatch & 0xFF, c.filter == 0 ? 0u : 255u);
  }
}

TEST_F(LampColor, ChoosingAFilterTintsTheResultAndCancelChangesNothing) {
  std::wstring result;
  UiDriver::instance().answerDialog([&](DialogUser& user) {
    user.choose(kFilterCombo, L"Red");
    // The result follows the choice at once, without OK: the red filter keeps the lamp's full red
    // and takes green and blue to 0.
    result = text(user, kResultText);
    user.cancel();
  });
  int mode = 0, preset = 3;
  double kelvin = 6600;
  const auto colour = filter(10, 20, 30);
  EXPECT_EQ(PopupLampColorDlg(colour.get(), &mode, &kelvin, &preset, 0), 2);
  EXPECT_EQ(result, L"255,0,0");
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(preset, 3);
  EXPECT_EQ(kelvin, 6600);
  long red = 0, green = 0, blue = 0;
  colour->get_Red(&red), colour->get_Green(&green), colour->get_Blue(&blue);
  // The three channels are packed into one number, each with its own byte, so a single comparison
  // covers them all: 10, 20 and 30 make 1971210.
  EXPECT_EQ(red + green * 256 + blue * 65536, 10 + 20 * 256 + 30 * 65536);
}
