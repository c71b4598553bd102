// UNDO, U and MREDO put back and redo what commands changed in the drawing, object by object, through
// write opens that their reactors hear; SAVE and QSAVE save the drawing under its name; an open can be
// made to answer that the undo holds the object.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/testkit/command_line_front.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/line.h"
#include "hostapi/db/object_reactor.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/command_stack.h"
#include "hostapi/ed/editor.h"
#include "hostapi/win/text.h"

namespace {

NyDbDatabase* drawing() {
  return curDoc()->database();
}

NyDbObjectId lastLine;

// The changes of one command each: a layer switched off, a line drawn, the line erased.
void hideLayerZero() {
  NyDbObjectPointer<NyDbLayerTableRecord> layer(drawing()->layerZero(), NyDb::kForWrite);
  layer->setIsOff(true);
}
void drawLine() {
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(drawing()->modelSpaceId(), NyDb::kForWrite);
  auto* line = new NyDbLine();
  line->setStartPoint({0, 0, 0});
  line->setEndPoint({1, 2, 3});
  modelSpace->appendNyDbEntity(lastLine, line);
  line->close();
}
void moveLine() {
  NyDbObjectPointer<NyDbLine> line(lastLine, NyDb::kForWrite);
  if (line.openStatus() != Korb::eOk) return;
  line->setEndPoint({9, 9, 9});
  line->setEndPoint({7, 7, 7});  // a second change of the same object in the command
}

bool layerOff() {
  NyDbObjectPointer<NyDbLayerTableRecord> layer(drawing()->layerZero(), NyDb::kForRead);
  return layer->isOff();
}

// What the line is: absent, erased, or its end point's x.
double lineState() {
  if (lastLine.isNull()) return -2;
  NyDbObjectPointer<NyDbLine> line(lastLine, NyDb::kForRead, true);
  if (line.openStatus() != Korb::eOk) return -2;
  return line->isErased() ? -1 : line->endPoint().x;
}

class UndoTest : public testing::Test {
 protected:
  void SetUp() override {
    lastLine = NyDbObjectId();
    NyEdCommandStack* stack = nyedRegCmds();
    stack->addCommand(L"UNDO_TEST", L"HIDEZERO", L"HIDEZERO", NYRX_CMD_MODAL, hideLayerZero);
    stack->addCommand(L"UNDO_TEST", L"DRAWLINE", L"DRAWLINE", NYRX_CMD_MODAL, drawLine);
    stack->addCommand(L"UNDO_TEST", L"MOVELINE", L"MOVELINE", NYRX_CMD_MODAL, moveLine);
  }
  void TearDown() override { nyedRegCmds()->removeGroup(L"UNDO_TEST"); }

  Korb::Testkit::HostSession session;
};

class ModifiedCounter : public NyDbObjectReactor {
 public:
  void objectModified(const NyDbObject* /*object*/) override { ++count; }
  int count = 0;
};

class CommandListener : public NyEditorReactor {
 public:
  void commandEnded(const wchar_t* name) override { events.push_back(std::wstring(L"ended ") + name); }
  void commandCancelled(const wchar_t* name) override {
    events.push_back(std::wstring(L"cancelled ") + name);
  }
  std::vector<std::wstring> events;
};

}  // namespace

TEST_F(UndoTest, EachCommandIsUndoneAndRedoneAsAWhole) {
  Korb::Testkit::runCommand(L"HIDEZERO");
  Korb::Testkit::runCommand(L"DRAWLINE");
  Korb::Testkit::runCommand(L"MOVELINE");
  Korb::Testkit::runCommand(L"SETVAR");  // a command that changes no object is no step
  ASSERT_TRUE(layerOff());
  ASSERT_EQ(lineState(), 7);

  struct Step {
    const wchar_t* command;
    std::initializer_list<std::wstring> answers;
    const wchar_t* printed;
    bool off;
    double line;
  } steps[] = {
      {L"U", {}, L"Undone: MOVELINE", true, 1},
      {L"MREDO", {L""}, L"Redone: MOVELINE", true, 7},
      {L"UNDO", {L"2"}, L"Undone: DRAWLINE", true, -1},  // the line drawn is gone again
      {L"UNDO", {L"5"}, L"Everything has been undone.", false, -1},
      {L"MREDO", {L"2"}, L"Redone: DRAWLINE", true, 1},
      {L"DRAWLINE", {}, L"", true, 1},  // a new change: what is undone stays undone
      {L"MREDO", {L""}, L"Nothing to redo.", true, 1},
      {L"UNDO", {L"x"}, L"Requires a whole number", true, 1},
  };
  // The first line drawn is the one followed; DRAWLINE's second line only ends the redo.
  for (const Step& step : steps) {
    const NyDbObjectId firstLine = lastLine;
    Korb::Testkit::type(step.answers);
    const std::wstring printed = Korb::Testkit::runCommand(step.command);
    EXPECT_NE(printed.find(step.printed), std::wstring::npos) << Korb::toUtf8(printed);
    EXPECT_EQ(layerOff(), step.off) << Korb::toUtf8(printed);
    lastLine = firstLine;
    EXPECT_EQ(lineState(), step.line) << Korb::toUtf8(printed);
  }
}

TEST_F(UndoTest, TheObjectsReactorsHearTheUndoAndACancelledUndoIsToldAsSuch) {
  Korb::Testkit::runCommand(L"DRAWLINE");
  Korb::Testkit::runCommand(L"MOVELINE");
  ModifiedCounter counter;
  {
    NyDbObjectPointer<NyDbLine> line(lastLine, NyDb::kForRead);
    line->addReactor(&counter);
  }
  CommandListener listener;
  nyedEditor()->addReactor(&listener);
  Korb::Testkit::type(L"^C");
  Korb::Testkit::runCommand(L"UNDO");
  EXPECT_EQ(lineState(), 7);  // nothing undone
  Korb::Testkit::runCommand(L"U");
  EXPECT_EQ(lineState(), 1);
  EXPECT_EQ(counter.count, 1);
  EXPECT_EQ(listener.events, (std::vector<std::wstring>{L"cancelled UNDO", L"ended U"}));
  nyedEditor()->removeReactor(&listener);
  NyDbObjectPointer<NyDbLine> line(lastLine, NyDb::kForRead);
  line->removeReactor(&counter);
}

TEST_F(UndoTest, SaveAndQsaveWriteTheDrawingUnderItsName) {
  Korb::Testkit::TempFolder files;
  const std::wstring first = files.hostPath("first.json"), second = files.hostPath("second.json");
  Korb::Testkit::type(first);
  Korb::Testkit::runCommand(L"SAVEAS");
  Korb::Testkit::runCommand(L"DRAWLINE");
  Korb::Testkit::runCommand(L"QSAVE");
  EXPECT_NE(Korb::Testkit::readTextFile(files / "first.json").find("NyDbLine"), std::string::npos);
  Korb::Testkit::type(L"");  // Enter keeps the name
  const std::wstring printed = Korb::Testkit::runCommand(L"SAVE");
  EXPECT_NE(printed.find(L"<" + first + L">"), std::wstring::npos) << Korb::toUtf8(printed);
  Korb::Testkit::type(second);
  Korb::Testkit::runCommand(L"SAVE");
  EXPECT_TRUE(std::filesystem::exists(files / "second.json"));
  EXPECT_EQ(std::wstring(curDoc()->fileName()), second);
}

TEST_F(UndoTest, AnOpenCanBeMadeToAnswerThatTheUndoHoldsTheObject) {
  Korb::Testkit::runCommand(L"DRAWLINE");
  Korb::Testkit::failOperation(L"openForUndo:" + lastLine.handle().toText(), 1);
  NyDbObjectPointer<NyDbLine> line(lastLine, NyDb::kForRead);
  EXPECT_EQ(line.openStatus(), 84);
  line.open(lastLine, NyDb::kForRead);
  EXPECT_EQ(line.openStatus(), Korb::eOk);
}
