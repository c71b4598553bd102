#pragma once
// The motion path dialog's records per document and their copy in the drawing: the xrecord
// "AnimationDialogSettings" in the extension dictionary of the motion-path dictionary, and the frame
// rate and frame count of the motion path object the record names.
#include "render/animation/doc_data.h"

class NyApDocument;
class NyDbDatabase;

// The record of the document (the host's current one when null), made with its defaults.
CDocData& findDocData(NyApDocument* document = nullptr);

// Writes the record's choices into the drawing, making the xrecord when the record has none yet;
// the host's status (3 for a drawing without a motion-path dictionary).
int WriteAnimationSettings(CDocData& record, NyDbDatabase* database);
// Reads the drawing's settings into the record; the host's status, and the record unchanged, when
// the drawing has none. A motion path that is gone counts as none.
int ReadAnimationSettings(CDocData& record, NyDbDatabase* database);
