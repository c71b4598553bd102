/*
 * Keeps the open documents with their locks, reactors and sent command text, and tracks two of
 * them: the active one and the current one, whose database is the working database. New and opened
 * drawings both go through adopt, which stores the document and then activates it; activation in
 * turn makes it current. Calls that take a document refuse one the manager does not hold, and
 * reactors hear of changes through tellReactors. Closing the active document hands activation to
 * the last one left.
 */
#include <algorithm>
#include <utility>

#include "host/ed/drawing_store.h"
#include "host/ed/gizmo_managers.h"
#include "host/ed/viewport_reactors.h"
#include "host/testkit/event_log.h"
#include "host/testkit/failures.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/input_context.h"
#include "hostapi/ed/input_point_manager.h"
#include "hostapi/ed/transaction_manager.h"
#include "hostapi/rx/dynamic_linker.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/status.h"
#include "hostapi/win/file_system.h"

NYRX_DEFINE_MEMBERS(NyApDocument, NyRxObject)
NYRX_DEFINE_MEMBERS(NyApDocManagerReactor, NyRxObject)
NYRX_DEFINE_MEMBERS(NyApDocManager, NyRxObject)

NyApDocument::NyApDocument(NyDbDatabase* database, std::wstring fileName)
    : database_(database),
      fileName_(std::move(fileName)),
      inputPoints_(std::make_unique<NyEdInputPointManager>()),
      transactions_(std::make_unique<NyTransactionManager>(database)) {}

// The document owns the database it was given, so that pointer is dead once the document is
// destroyed.
NyApDocument::~NyApDocument() {
  Korb::deleteDrawingDatabase(database_);
}

// Only the last part of the path is shown: "plans/house.json" gives "house.json".
std::wstring NyApDocument::docTitle() const {
  return Korb::hostPath(Korb::nativePath(fileName_).filename());
}

// Locks nest, and the newest one decides the mode; without locks the answer is kNotLocked.
NyAp::DocLockMode NyApDocument::lockMode(bool /*includeMyLocks*/) const {
  return locks_.empty() ? NyAp::kNotLocked : locks_.back().mode;
}

int NyApDocument::addInputContextReactor(NyEdInputContextReactor* reactor) {
  if (reactor == nullptr) {
    return Korb::eNullPtr;
  }
  // A reactor registered twice is refused with the same status as a failure the testkit asks for,
  // so the list holds no duplicates.
  if (Korb::Testkit::shouldFail(L"addInputContextReactor") ||
      std::find(inputContextReactors_.begin(), inputContextReactors_.end(), reactor) !=
          inputContextReactors_.end()) {
    return Korb::eInvalidKey;
  }
  inputContextReactors_.push_back(reactor);
  return Korb::eOk;
}

int NyApDocument::removeInputContextReactor(NyEdInputContextReactor* reactor) {
  const auto before = inputContextReactors_.size();
  std::erase(inputContextReactors_, reactor);
  // A shorter list is the sign that the reactor was there; an unknown or null one leaves the size
  // as it was and gives eInvalidKey.
  return inputContextReactors_.size() < before ? Korb::eOk : Korb::eInvalidKey;
}

bool NyApDocument::popLock() {
  if (locks_.empty()) {
    return false;
  }
  locks_.pop_back();
  return true;
}

NyApDocManagerReactor::~NyApDocManagerReactor() = default;
NyEdInputContextReactor::~NyEdInputContextReactor() = default;

NyApDocManager::NyApDocManager() = default;

NyApDocManager::~NyApDocManager() = default;

template <typename Notice>
void NyApDocManager::tellReactors(Notice notice) {
  // Loops over a copy, since a reactor may add or remove reactors while it is being told. The
  // check against the live list skips one that was removed by an earlier reactor in the same
  // round; one added meanwhile waits for the next notice.
  for (NyApDocManagerReactor* reactor : std::vector(reactors_)) {
    if (hasReactor(reactor)) {
      notice(reactor);
    }
  }
}

// Also serves as the membership test of the other methods: they look up a document's database and
// compare the result with the document. A null database matches nothing.
NyApDocument* NyApDocManager::document(const NyDbDatabase* database) const {
  for (const auto& doc : documents_) {
    if (database != nullptr && doc->database() == database) {
      return doc.get();
    }
  }
  return nullptr;
}

std::vector<NyApDocument*> NyApDocManager::documents() const {
  std::vector<NyApDocument*> all;
  for (const auto& doc : documents_) {
    all.push_back(doc.get());
  }
  return all;
}

int NyApDocManager::lockDocument(NyApDocument* doc, NyAp::DocLockMode mode, const wchar_t* globalCommandName,
                                 const wchar_t* localCommandName, bool /*prompt*/) {
  if (doc == nullptr || document(doc->database()) != doc) {
    return Korb::eNoDocument;
  }
  if (Korb::Testkit::shouldFail(L"lockDocument")) {
    return Korb::eLockViolation;
  }
  // Read before the push, because reactors are told both the mode before and the mode after.
  const NyAp::DocLockMode previous = doc->myLockMode();
  doc->pushLock({mode, globalCommandName != nullptr ? globalCommandName : L"",
                 localCommandName != nullptr ? localCommandName : L""});
  tellReactors([&](NyApDocManagerReactor* r) {
    r->documentLockModeChanged(doc, previous, mode, doc->lockMode(),
                               globalCommandName != nullptr ? globalCommandName : L"");
  });
  return Korb::eOk;
}

int NyApDocManager::unlockDocument(NyApDocument* doc) {
  if (doc == nullptr || document(doc->database()) != doc) {
    return Korb::eNoDocument;
  }
  const NyAp::DocLockMode previous = doc->myLockMode();
  // Copied before the pop, which destroys the lock entry holding the name that reactors are still
  // to be told.
  const std::wstring command = doc->locks().empty() ? L"" : doc->locks().back().globalCommand;
  if (!doc->popLock()) {
    return Korb::eInvalidInput;
  }
  tellReactors([&](NyApDocManagerReactor* r) {
    r->documentLockModeChanged(doc, previous, doc->myLockMode(), doc->lockMode(), command.c_str());
  });
  return Korb::eOk;
}

int NyApDocManager::setCurDocument(NyApDocument* doc, NyAp::DocLockMode /*mode*/, bool activate) {
  if (doc != nullptr && document(doc->database()) != doc) {
    return Korb::eNoDocument;
  }
  if (current_ != doc) {
    // The drawing being left takes its variables back before the next one's are loaded over them.
    // This is why saveDocument has to store them for the current document only.
    if (current_ != nullptr) {
      Korb::storeDrawingVariables(current_->database());
    }
    current_ = doc;
    // The working database switches before the variables load and before reactors hear of it, so
    // both find the new drawing in place. With a null document there is no working database,
    // nothing is loaded and no reactor is told.
    Korb::makeWorkingDatabase(doc != nullptr ? doc->database() : nullptr);
    if (doc != nullptr) {
      Korb::loadDrawingVariables(doc->database());
      tellReactors([&](NyApDocManagerReactor* r) { r->documentBecameCurrent(doc); });
    }
  }
  if (activate && doc != nullptr) {
    return activateDocument(doc);
  }
  return Korb::eOk;
}

int NyApDocManager::activateDocument(NyApDocument* doc) {
  if (doc == nullptr || document(doc->database()) != doc) {
    return Korb::eNoDocument;
  }
  if (active_ == doc) {
    return Korb::eOk;
  }
  // Reactors hear of the arriving document first and of the leaving one second, both while active_
  // still names the old document.
  tellReactors([&](NyApDocManagerReactor* r) { r->documentToBeActivated(doc); });
  if (active_ != nullptr) {
    NyApDocument* leaving = active_;
    tellReactors([&](NyApDocManagerReactor* r) { r->documentToBeDeactivated(leaving); });
  }
  // Set before setCurDocument, so that a call back into activateDocument for the same document
  // returns at once instead of repeating the notices.
  active_ = doc;
  setCurDocument(doc);
  tellReactors([&](NyApDocManagerReactor* r) { r->documentActivated(doc); });
  return Korb::eOk;
}

void NyApDocManager::addReactor(NyApDocManagerReactor* reactor) {
  if (reactor != nullptr && !hasReactor(reactor)) {
    Korb::Testkit::recordEvent(L"docManager.addReactor");
    reactors_.push_back(reactor);
  }
}

void NyApDocManager::removeReactor(NyApDocManagerReactor* reactor) {
  if (hasReactor(reactor)) {
    Korb::Testkit::recordEvent(L"docManager.removeReactor");
  }
  // Needs no check of its own: erasing a reactor that is not in the list changes nothing, and only
  // a real removal is logged.
  std::erase(reactors_, reactor);
}

bool NyApDocManager::hasReactor(const NyApDocManagerReactor* reactor) const {
  return std::find(reactors_.begin(), reactors_.end(), reactor) != reactors_.end();
}

int NyApDocManager::sendStringToExecute(NyApDocument* doc, const wchar_t* text, bool activate,
                                        bool /*wrapUpInactiveDoc*/, bool /*echoString*/) {
  if (doc == nullptr || text == nullptr || document(doc->database()) != doc) {
    return Korb::eInvalidInput;
  }
  if (activate) {
    activateDocument(doc);
  }
  // The text goes into two lists: pending_ is emptied by takePendingStrings, while sentStrings_
  // keeps the record until closeAll.
  sentStrings_.emplace_back(text);
  pending_.emplace_back(text);
  return Korb::eOk;
}

std::vector<std::wstring> NyApDocManager::takePendingStrings() {
  // Hands over the waiting strings and leaves an empty list in one step, so no string is taken
  // twice.
  return std::exchange(pending_, {});
}

NyApDocument* NyApDocManager::adopt(NyDbDatabase* database, const std::wstring& fileName) {
  auto made = std::make_unique<NyApDocument>(database, fileName);
  NyApDocument* doc = made.get();
  // At this notice the document is not in the list yet, so document() does not find it.
  tellReactors([&](NyApDocManagerReactor* r) { r->documentCreateStarted(doc); });
  // Must come before activateDocument, which refuses a document that is not in the list. The raw
  // pointer stays valid, as the move changes only who owns the object.
  documents_.push_back(std::move(made));
  activateDocument(doc);
  tellReactors([&](NyApDocManagerReactor* r) { r->documentCreated(doc); });
  Korb::refreshGraphicsViewports();
  nyrxDynamicLinker()->sendDrawingLoaded();
  return doc;
}

NyApDocument* NyApDocManager::newDocument() {
  NyDbDatabase* database = Korb::newDrawingDatabase();
  if (database == nullptr) {
    return nullptr;
  }
  // The number goes up only when a database was made, so a failure leaves no gap: the first two
  // are Drawing1.json and Drawing2.json.
  return adopt(database, L"Drawing" + std::to_wstring(++untitledCount_) + L".json");
}

NyApDocument* NyApDocManager::openDocument(const std::wstring& path, std::wstring& error) {
  NyDbDatabase* database = Korb::readDrawingDatabase(Korb::nativePath(path), error);
  if (database == nullptr) {
    return nullptr;
  }
  return adopt(database, path);
}

bool NyApDocManager::saveDocument(NyApDocument* doc, const std::wstring& path, std::wstring& error) {
  if (doc == nullptr || document(doc->database()) != doc) {
    error = L"no such document";
    return false;
  }
  // The variables of the current document may be newer than its database, so they are written into
  // it before the file is.
  if (doc == current_) {
    Korb::storeDrawingVariables(doc->database());
  }
  if (!Korb::writeDrawingDatabase(doc->database(), Korb::nativePath(path), error)) {
    return false;
  }
  // The document takes the new name only after the write succeeded; a failed save keeps the old
  // one.
  doc->setFileName(path);
  return true;
}

void NyApDocManager::closeDocument(NyApDocument* doc) {
  auto it =
      std::find_if(documents_.begin(), documents_.end(), [doc](const auto& d) { return d.get() == doc; });
  if (it == documents_.end()) {
    return;
  }
  // Told while the document is still whole and listed, so reactors can use it one last time.
  tellReactors([&](NyApDocManagerReactor* r) { r->documentToBeDestroyed(doc); });
  Korb::releaseGizmoManager(doc);
  // Copied because documentDestroyed reports the name after the document itself is gone.
  const std::wstring fileName = doc->fileName();
  // Ownership moves out of the list first. The document is then no longer found by document(), yet
  // lives until the reset below.
  std::unique_ptr<NyApDocument> closing = std::move(*it);
  documents_.erase(it);
  // Both pointers are cleared before the document is destroyed, so neither is left dangling for
  // the calls that follow.
  if (active_ == doc) {
    active_ = nullptr;
  }
  if (current_ == doc) {
    current_ = nullptr;
    Korb::makeWorkingDatabase(nullptr);
  }
  Korb::refreshGraphicsViewports();  // its viewports go before its drawing does
  closing.reset();
  tellReactors([&](NyApDocManagerReactor* r) { r->documentDestroyed(fileName.c_str()); });
  // Closing a document that was not active leaves the active one alone. Otherwise the last in the
  // list takes over: with A, B and C open and C active, closing C activates B.
  if (active_ == nullptr && !documents_.empty()) {
    activateDocument(documents_.back().get());
  } else if (documents_.empty()) {
    // The last document went: the host tells that no document is active any more.
    tellReactors([](NyApDocManagerReactor* r) { r->documentActivated(nullptr); });
  }
}

void NyApDocManager::closeAll() {
  // Each close may activate the next document, so reactors see the full run of notices for every
  // one, ending with the null activation.
  while (!documents_.empty()) {
    closeDocument(documents_.back().get());
  }
  // Text sent to the documents went with them; the host starts again with a clean record.
  pending_.clear();
  sentStrings_.clear();
}

NyApDocManager* nyDocManagerPtr() {
  // Made at the first call and never deleted, so the pointer stays valid through program exit.
  static NyApDocManager* const manager = new NyApDocManager();
  return manager;
}

NyApDocument* curDoc() {
  return nyDocManagerPtr()->curDocument();
}
