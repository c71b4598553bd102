#pragma once
// JSON text parsed with a bound on its nesting, for every JSON file the host reads.
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "hostapi/korb_api.h"

namespace Korb {

// Far past any drawing or profile file; deeper text is refused before a value is built, so that
// nothing copies or frees a tree deep enough to exhaust the stack.
inline constexpr int kJsonDepthLimit = 256;

KORB_API std::string jsonTooDeepMessage();

namespace Detail {

struct JsonTooDeep {};

template <typename Json, typename Input>
std::optional<Json> parseBounded(Input&& input, std::string& error) {
  const auto bound = [](int depth, typename Json::parse_event_t event, Json&) {
    const bool opens =
        event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kJsonDepthLimit) {
      throw JsonTooDeep{};
    }
    return true;
  };
  try {
    return Json::parse(std::forward<Input>(input), bound);
  } catch (const JsonTooDeep&) {
    error = jsonTooDeepMessage();
  } catch (const typename Json::exception& e) {
    error = e.what();
  }
  return std::nullopt;
}

}  // namespace Detail

// The value, or nothing with the reason in `error` (one line).
template <typename Json = nlohmann::json>
std::optional<Json> parseBoundedJson(std::string_view text, std::string& error) {
  return Detail::parseBounded<Json>(text, error);
}

template <typename Json = nlohmann::json>
std::optional<Json> parseBoundedJson(std::istream& in, std::string& error) {
  return Detail::parseBounded<Json>(in, error);
}

}  // namespace Korb
