#pragma once
// The host's object prompt: answers are taken one by one until Enter (or the first pick of a single
// selection), each a handle, a face of a handle, a world point or a keyword.
#include <string>
#include <vector>

#include "host/ed/selection_sets.h"

namespace Korb {

struct ObjectPromptText {
  std::wstring first = L"Select objects: ";
  std::wstring again = L"Select objects: ";
  std::wstring keywords;  // separated by spaces
};

// 5100 with what was picked; -5001 when the prompt ends with nothing picked, -5002 when cancelled.
int promptForObjects(const ObjectPromptText& text, bool single, std::vector<SelectedEntity>& picked);

}  // namespace Korb
