/*
 * Fetches the record of calls from the colours module by looking up an exported function by name
 * at run time, so this code needs no link to the module.
 */
#include "host/testkit/drawing_window_colors_record.h"

#include "hostapi/ed/drawing_window_colors.h"
#include "hostapi/rx/dynamic_linker.h"

namespace Korb::Testkit {

const std::vector<DrawingWindowColorsCall>* drawingWindowColorsCalls() {
  using RecordFunction = const std::vector<DrawingWindowColorsCall>* (*)();
  const auto record = reinterpret_cast<RecordFunction>(nyrxDynamicLinker()->getModuleSymbol(
      kNyDrawingWindowColorsModuleName, L"nyvdDrawingWindowColorsCalls"));
  // Without the symbol the answer is null, which differs from an empty record.
  return record != nullptr ? record() : nullptr;
}

}  // namespace Korb::Testkit
