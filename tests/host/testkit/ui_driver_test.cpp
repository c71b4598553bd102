/*
 * Message boxes are answered from a queue in a single shared driver instead of by a user. A test
 * queues button ids, calls MessageBoxW and then reads the driver's record of each box. Without a
 * usable answer the box presses its default button and the record says so.
 */
#include "host/testkit/ui_driver.h"

#include <gtest/gtest.h>

#include "hostapi/mfc/message_box.h"

namespace {

using Korb::Testkit::UiDriver;

// The driver is one object for the whole program, so it is reset on both sides of a test: leftover
// answers would otherwise reach the next box.
class UiDriverTest : public testing::Test {
 protected:
  void SetUp() override { UiDriver::instance().reset(); }
  void TearDown() override { UiDriver::instance().reset(); }
};

TEST_F(UiDriverTest, AnswersInOrderAndRecordsEveryBox) {
  UiDriver::instance().answerMessageBox(IDNO);
  UiDriver::instance().answerMessageBox(IDCANCEL);
  EXPECT_EQ(MessageBoxW(nullptr, L"first", L"A", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, L"second", L"B", MB_OKCANCEL | MB_ICONEXCLAMATION), IDCANCEL);
  const auto& boxes = UiDriver::instance().messageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, L"first");
  EXPECT_EQ(boxes[0].caption, L"A");
  EXPECT_EQ(boxes[0].buttons, (std::vector<int>{IDYES, IDNO}));
  EXPECT_EQ(boxes[1].type, MB_OKCANCEL | MB_ICONEXCLAMATION);
  EXPECT_FALSE(boxes[1].tookDefault);
  MessageBoxW(nullptr, L"third", nullptr, MB_OK);
  EXPECT_EQ(UiDriver::instance().messageBoxes().at(2).caption, L"Error") << "a box without a caption";
}

TEST_F(UiDriverTest, WithoutAnswerPressesTheDefaultButton) {
  EXPECT_EQ(MessageBoxW(nullptr, L"t", L"c", MB_OK), IDOK);
  EXPECT_EQ(MessageBoxW(nullptr, L"t", L"c", MB_YESNOCANCEL), IDYES);
  // The third of Yes, No and Cancel is the default here.
  EXPECT_EQ(MessageBoxW(nullptr, L"t", L"c", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
  EXPECT_EQ(MessageBoxW(nullptr, L"t", L"c", MB_RETRYCANCEL | MB_DEFBUTTON2), IDCANCEL);
  for (const auto& box : UiDriver::instance().messageBoxes()) {
    EXPECT_TRUE(box.tookDefault);
  }
}

TEST_F(UiDriverTest, AnAnswerThatIsNoButtonIsRefused) {
  UiDriver::instance().answerMessageBox(IDYES);
  EXPECT_EQ(MessageBoxW(nullptr, L"t", L"c", MB_OKCANCEL), IDOK);
  const auto& box = UiDriver::instance().messageBoxes().back();
  EXPECT_TRUE(box.tookDefault);
  EXPECT_EQ(box.refusedAnswer, IDYES);
  // The refused answer is used up and does not wait for the next box.
  EXPECT_EQ(UiDriver::instance().pendingMessageBoxAnswers(), 0u);
}

}  // namespace
