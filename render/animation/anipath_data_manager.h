#pragma once
// The records of the motion path dialog, one per open document. The manager follows the host's
// documents: a document's record goes when the document is about to be destroyed.
#include <map>

#include "hostapi/ed/document.h"

template <typename Record>
class NyApAniPathDataManager : public NyApDocManagerReactor {
 public:
  NyApAniPathDataManager() { nyDocManagerPtr()->addReactor(this); }
  ~NyApAniPathDataManager() override { nyDocManagerPtr()->removeReactor(this); }
  NyApAniPathDataManager(const NyApAniPathDataManager&) = delete;
  NyApAniPathDataManager& operator=(const NyApAniPathDataManager&) = delete;

  // The document's record, made with its defaults the first time.
  Record& findDocData(NyApDocument* document) { return records_[document]; }
  bool hasDocData(NyApDocument* document) const { return records_.count(document) != 0; }

  void documentToBeDestroyed(NyApDocument* document) override { records_.erase(document); }

 private:
  std::map<NyApDocument*, Record> records_;
};
