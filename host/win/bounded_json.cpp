/*
 * Builds the message from kJsonDepthLimit itself, so the text follows the limit.
 */
#include "host/win/bounded_json.h"

namespace Korb {

std::string jsonTooDeepMessage() {
  return "the JSON text is nested more than " + std::to_string(kJsonDepthLimit) + " levels deep";
}

}  // namespace Korb
