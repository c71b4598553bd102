// The render service: one context per document, made on demand, torn down when the document
// closes, following the active document, delivering queued events at idle time.
#include "render/render_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "host/ed/idle_callbacks.h"
#include "host/ed/viewport_reactors.h"
#include "host/testkit/host_session.h"
#include "host/testkit/render_window_record.h"
#include "hostapi/db/database.h"
#include "hostapi/ed/document.h"
#include "lighting/background/render_viewport_reactor.h"
#include "render/doc_render_context.h"
#include "render/render_context_teardown.h"
#include "render/render_job.h"
#include "render/render_monitor.h"
#include "render/render_preset_exports.h"
#include "render/render_preset_manager.h"
#include "render/render_preset_reactor.h"
#include "render/render_wait.h"
#include "tests/render/render_preset_test_support.h"

namespace {

using Korb::Testkit::HostSession;
using PresetTesting::namedObject;

// Drives the render service through the document manager and watches the contexts it keeps.
// getDocRenderContext looks a context up, its last argument deciding whether a missing one is
// made, and a null document stands for the active one. Creating, activating and closing documents
// then reaches the service as document notices, which switch the presets' reactors or end a
// context. Events queue inside each context until an idle turn takes them out. The service is a
// single object shared by the tests, while each test that needs documents brings its own host
// session.
Glarion::NyRenderService* service() {
  return getRenderService();
}

// Asks without create, so that the check cannot make the context it is meant to look at. The
// document must already have a context, since the result is used directly.
bool reactorEnabled(NyApDocument* document) {
  return getDocRenderContext(service(), document, false)->presetManager()->presetsReactor()->isEnabled();
}

TEST(RenderService, IsOneObjectMadeOnFirstUse) {
  EXPECT_EQ(getRenderService(), getRenderService());
}

TEST(RenderService, AskingWithoutCreateMakesNothing) {
  HostSession host;
  EXPECT_EQ(getDocRenderContext(service(), nullptr, false), nullptr);
  EXPECT_EQ(getDocRenderContext(service(), host.document(), false), nullptr);
  // The lookup must leave the drawing alone as well: no presets dictionary has been added to it.
  EXPECT_TRUE(namedObject(host.document()->database(), kPresetsDictionaryKey).isNull());
}

TEST(RenderService, NoContextWithoutADocumentOrADatabase) {
  // This session starts without a document, so a null document has no active one to stand for, and
  // even a request to create yields null.
  HostSession host(false);
  EXPECT_EQ(getDocRenderContext(service(), nullptr, true), nullptr);
  NyApDocument withoutDatabase(nullptr, L"Empty.json");
  EXPECT_EQ(getDocRenderContext(service(), &withoutDatabase, true), nullptr);
  EXPECT_EQ(getDocRenderContext(nullptr, nullptr, true), nullptr);
}

TEST(RenderService, OneContextPerDocumentAndTheServiceHearsOfTheDocuments) {
  HostSession host;
  // Null resolves to the session's active document here; the lookups below, by document and by
  // null, must find this same context and not make a second.
  DocRenderContext* context = getDocRenderContext(service(), nullptr, true);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->document(), host.document());
  EXPECT_EQ(getDocRenderContext(service(), host.document(), true), context);
  EXPECT_EQ(getDocRenderContext(service(), nullptr, false), context);
  EXPECT_TRUE(nyDocManagerPtr()->hasReactor(service()));
  ASSERT_NE(context->presetManager(), nullptr);
  EXPECT_TRUE(context->presetManager()->presetsReactor()->isEnabled());
  EXPECT_EQ(context->monitor().status(), Glarion::kRenderStatusUnavailable);
  EXPECT_FALSE(context->isCancelRequested());
  EXPECT_FALSE(context->imageOption().has_value());
  EXPECT_TRUE(context->jobs().empty());
}

TEST(RenderService, ClosingADocumentEndsOnlyItsContext) {
  HostSession host;
  NyApDocument* first = host.document();
  NyApDocument* second = nyDocManagerPtr()->newDocument();
  NyApDocument* third = nyDocManagerPtr()->newDocument();
  ASSERT_NE(getDocRenderContext(service(), first, true), nullptr);
  ASSERT_NE(getDocRenderContext(service(), second, true), nullptr);
  // Closing a document that has no context must leave the other two contexts in place.
  nyDocManagerPtr()->closeDocument(third);  // never had a context
  EXPECT_EQ(service()->contexts().size(), 2u);
  nyDocManagerPtr()->closeDocument(first);
  EXPECT_EQ(service()->contexts().size(), 1u);
  EXPECT_NE(getDocRenderContext(service(), second, false), nullptr);
  nyDocManagerPtr()->closeDocument(second);
  EXPECT_TRUE(service()->contexts().empty());
  // A new context after all documents closed: the service still hears of the documents.
  NyApDocument* fourth = nyDocManagerPtr()->newDocument();
  ASSERT_NE(getDocRenderContext(service(), fourth, true), nullptr);
  EXPECT_TRUE(nyDocManagerPtr()->hasReactor(service()));
  nyDocManagerPtr()->closeDocument(fourth);
  EXPECT_TRUE(service()->contexts().empty());
}

TEST(RenderService, OnlyTheActiveDocumentsPresetsFollowTheVariables) {
  HostSession host;
  NyApDocument* first = host.document();
  NyApDocument* second = nyDocManagerPtr()->newDocument();
  getDocRenderContext(service(), first, true);
  getDocRenderContext(service(), second, true);
  // Each activation must do two things: enable the presets of the document that becomes active and
  // disable those of the one left behind. Going to the first and then to the second checks both
  // directions.
  nyDocManagerPtr()->activateDocument(first);
  EXPECT_TRUE(reactorEnabled(first));
  EXPECT_FALSE(reactorEnabled(second));
  nyDocManagerPtr()->activateDocument(second);
  EXPECT_FALSE(reactorEnabled(first));
  EXPECT_TRUE(reactorEnabled(second));
  // A document without context is activated without effect on the others.
  NyApDocument* third = nyDocManagerPtr()->newDocument();
  EXPECT_EQ(getDocRenderContext(service(), third, false), nullptr);
  // Making the third document also made it the active one, so the second loses its enabled state
  // although the third has no context to take over.
  EXPECT_FALSE(reactorEnabled(second));
}

TEST(RenderService, TheIdleCallbackDeliversOneEventOfEachContextPerTurn) {
  HostSession host;
  NyApDocument* first = host.document();
  NyApDocument* second = nyDocManagerPtr()->newDocument();
  DocRenderContext* a = getDocRenderContext(service(), first, true);
  DocRenderContext* b = getDocRenderContext(service(), second, true);
  // The first context holds two events and the second holds one. One idle turn takes the oldest
  // from each, leaving only the first context's ended event; the next turn takes that one. A
  // single long queue therefore does not hold up the other document.
  a->postEvent({kRenderEventShowImage, 0});
  a->postEvent({kRenderEventEnded, 2});
  b->postEvent({kRenderEventEnded, 3});
  Korb::runIdleCallbacks();
  EXPECT_FALSE(a->hasQueuedEvent(kRenderEventShowImage));
  EXPECT_TRUE(a->hasQueuedEvent(kRenderEventEnded));
  EXPECT_FALSE(b->hasQueuedEvent(kRenderEventEnded));
  Korb::runIdleCallbacks();
  EXPECT_FALSE(a->takeEvent().has_value());
}

TEST(RenderService, OnePendingImageRefreshAtATime) {
  HostSession host;
  DocRenderContext* context = getDocRenderContext(service(), nullptr, true);
  context->postEventUnlessQueued({kRenderEventShowImage, 0});
  // The same event is still waiting, so this call adds nothing. The queue then holds two entries,
  // the image refresh and the ended event, and hands them out in the order they were posted.
  context->postEventUnlessQueued({kRenderEventShowImage, 0});
  context->postEvent({kRenderEventEnded, 2});
  EXPECT_EQ(context->takeEvent(), (RenderEvent{kRenderEventShowImage, 0}));
  EXPECT_EQ(context->takeEvent(), (RenderEvent{kRenderEventEnded, 2}));
  EXPECT_FALSE(context->takeEvent().has_value());
}

TEST(RenderContextTeardown, TheWaitForARunningRenderIsBounded) {
  HostSession host;
  DocRenderContext* context = getDocRenderContext(service(), nullptr, true);
  // The job is put in place by hand and no render is started for it, so nothing will finish it
  // during the wait. Setting it as the current job is what makes the context count as busy.
  context->jobs().push_back(std::make_unique<RenderJob>(host.document(), context, kRenderInteractive));
  context->setCurrentJob(context->jobs().back().get());
  // Gives up after 20 milliseconds and reports false; the current job is left as it was, so ending
  // it is a separate step.
  EXPECT_FALSE(waitForRender(*context, false, std::chrono::milliseconds(20)));
  EXPECT_NE(context->currentJob(), nullptr);
  // Clears the current job, after which a wait with no time allowed succeeds at once. The job
  // itself stays in the context's list.
  forceFinishRender(*context);
  EXPECT_EQ(context->currentJob(), nullptr);
  EXPECT_TRUE(waitForRender(*context, false, std::chrono::milliseconds(0)));
  EXPECT_EQ(context->jobs().size(), 1u);
}

TEST(RenderContextTeardown, AContextClosedUnderARunningStartLivesUntilTheStartReturns) {
  HostSession host;
  DocRenderContext* context = getDocRenderContext(service(), nullptr, true);
  context->jobs().push_back(std::make_unique<RenderJob>(host.document(), context, kRenderInteractive));
  {
    // While this scope lives, the context counts as being in use by a start, and closing the
    // document tears it down without freeing it. The scope's end frees it, so the context pointer
    // may be read only inside this block.
    RenderStartScope start(*context);
    nyDocManagerPtr()->closeDocument(host.document());
    // The service has already let go of the context, so from here on only the start scope keeps it
    // alive.
    EXPECT_TRUE(service()->contexts().empty());
    // Torn down, yet still there for the start: cancelled, silent towards the reactors, its
    // presets gone from the drawing and the variables, its jobs kept for the start.
    EXPECT_TRUE(context->isTornDown());
    EXPECT_TRUE(context->isCancelRequested());
    EXPECT_FALSE(context->monitor().isForwardingEnabled());
    EXPECT_EQ(context->presetManager(), nullptr);
    EXPECT_EQ(context->renderWindowHost(), nullptr);
    EXPECT_EQ(context->jobs().size(), 1u);
  }
  // The start freed it (the sanitizers see a leak or a second free otherwise).
  SUCCEED();
}

TEST(RenderContextTeardown, TheRenderWindowHearsOnceThatTheContextGoes) {
  // Loaded ahead of the session and the context, so that the window is there to hear of both the
  // context's making and its end; being declared first, it is also destroyed last.
  Korb::Testkit::RenderWindowLibrary renderWindow;
  ASSERT_TRUE(renderWindow.loaded());
  HostSession host;
  NyApDocument* document = host.document();
  ASSERT_NE(getDocRenderContext(service(), document, true), nullptr);
  // Making a context sends the window no command, so the one recorded after the close comes from
  // the teardown.
  EXPECT_TRUE(Korb::Testkit::renderWindowCommandNames().empty());
  nyDocManagerPtr()->closeDocument(document);
  ASSERT_EQ(Korb::Testkit::renderWindowCommandNames(), std::vector<std::wstring>{L"RENDERWINDOWDESTROY"});
  EXPECT_EQ(Korb::Testkit::renderWindowRecord()->commands[0].document, document);
  EXPECT_EQ(Korb::Testkit::renderWindowRecord()->commands[0].value, -1);
}

TEST(RenderService, TheViewportReactorIsMadeOnceAndKept) {
  HostSession host;
  // Makes the active document's context along with the viewport reactor, which is why the lookup
  // without create below finds it.
  DocRenderContext* context = initSysvarReactors();
  Glarion::NyRenderViewportReactor* reactor = service()->viewportReactor();
  ASSERT_NE(reactor, nullptr);
  EXPECT_EQ(context, getDocRenderContext(service(), nullptr, false));
  EXPECT_EQ(initSysvarReactors(), context);
  EXPECT_EQ(service()->viewportReactor(), reactor);
  const auto reactors = Korb::viewportReactors();
  // Two calls must leave a single registration; a second entry would have the same reactor called
  // twice for one viewport change.
  EXPECT_EQ(std::count(reactors.begin(), reactors.end(), reactor), 1);
}

}  // namespace
