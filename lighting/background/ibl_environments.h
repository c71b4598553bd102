#pragma once
// The image-based-lighting environments the module offers, numbered from 1 as IBLENVIRONMENT names
// them: resource 3657 of type "XML" of the resource library lists them, their pictures lying in the
// "Environments" folder beside the host program.
#include <string>
#include <vector>

namespace Glarion {

// A number the entry does not give.
inline constexpr double kIBLNoNumber = -999.99;

struct IBLEnvironment {
  std::wstring path;  // the picture's full file name; empty when the entry names none
  double exposure = kIBLNoNumber;
  double whitePoint = kIBLNoNumber;
};

using IBLEnvironmentList = std::vector<IBLEnvironment>;

// Fills the list from the resource; a library, resource or document that cannot be read leaves it
// empty, and nothing is reported.
void loadIBLEnvironments(IBLEnvironmentList& list);

// The entries of a document: each element `Environment` (at any depth, its name and its children's
// compared without regard to case, one inside another not an entry of its own) with `Path` (a name
// in the folder), `Exposure` and `WhitePoint` (numbers as C's atof reads them); of several texts of
// a child the last wins. A document that is not well-formed gives no entries.
IBLEnvironmentList readIBLEnvironments(const std::string& document, const std::wstring& folder);

}  // namespace Glarion
