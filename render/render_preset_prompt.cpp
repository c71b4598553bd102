/*
 * Asks on the command line for a render preset and returns its name. promptRenderPreset loops over
 * a keyword question; a predefined keyword is turned into the preset's resource name, while the
 * custom keyword leads to a second question, checked against the drawing's own presets. Backing
 * out of that second question returns to the first one, and only cancelling the first ends the
 * whole prompt.
 */
#include "render/render_preset_prompt.h"

#include <array>
#include <optional>
#include <utility>

#include "core/resource_string.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/print.h"
#include "hostapi/ed/prompts.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/text_screen.h"
#include "hostapi/rx/string_array.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/status.h"
#include "hostapi/win/text.h"
#include "render/doc_render_context.h"
#include "render/render_preset_manager.h"
#include "render/render_preset_strings.h"
#include "render/render_service.h"
#include "render/render_strings.h"

namespace {

constexpr const wchar_t* kCustomKeyword = L"cuStom";

struct PresetKeyword {
  const wchar_t* keyword;
  unsigned name;
};

// Keywords are fixed text, but the preset names come from string resources, so the table holds
// resource ids that are loaded when needed.
constexpr std::array<PresetKeyword, 6> kPresetKeywords = {{
    {L"Low", kStrPresetLowName},
    {L"Medium", kStrPresetMediumName},
    {L"High", kStrPresetHighName},
    {L"Coffee-Break", kStrPresetCoffeeBreakName},
    {L"lUnch", kStrPresetLunchName},
    {L"Overnight", kStrPresetOvernightName},
}};

RenderPresetManager* currentPresets() {
  DocRenderContext* context = getDocRenderContext(getRenderService(), nullptr, true);
  return context != nullptr ? context->presetManager() : nullptr;
}

// The preset Enter chooses, as the prompt shows it: the active one.
std::wstring offeredPreset(RenderPresetManager* presets) {
  NyDbGlarionRenderSettings active;
  // With no manager or no readable active preset, Enter still needs something to offer, so the
  // medium preset's name stands in.
  if (presets == nullptr || presets->getActivePresetSettings(active) != Korb::eOk) {
    return resourceString(kStrPresetMediumName);
  }
  return presetKeywordToName(active.name());
}

void listCustomNames(const NyStringArray& names) {
  nyedTextScr();
  for (const auto& name : names) {
    nyutPrintf(L"\n%s", name.c_str());
  }
  nyutPrintf(L"\n");
}

// Asks for one of the custom names; none when the user goes back to the keyword prompt.
std::optional<std::wstring> askCustomName(const NyStringArray& names) {
  const std::wstring prompt = resourceString(kStrCustomPresetPrompt);
  for (;;) {
    std::wstring typed;
    if (nyedGetString(1, prompt.c_str(), &typed) != RTNORM || typed.empty()) {
      return std::nullopt;
    }
    // Tested before trimming, so only a bare "?" lists the names; the question is then asked
    // again.
    if (typed == L"?") {
      listCustomNames(names);
      continue;
    }
    const std::wstring wanted = Korb::trimmed(typed, L" \t\r\n");
    for (const auto& name : names) {
      if (Korb::equalsNoCase(name, wanted)) {
        // Returns the stored spelling, not the typed one: for a preset "Night", typing " night "
        // gives "Night".
        return name;
      }
    }
    nyutPrintf(L"%s\n",
               Korb::formatText(resourceString(kStrNotACustomPreset).c_str(), typed.c_str()).c_str());
  }
}

enum class CustomChoice { kChosen, kBackToKeywords };

CustomChoice chooseCustomPreset(std::wstring& name) {
  // The document is tested first, so without one no render context is requested.
  RenderPresetManager* presets = nyDocManagerPtr()->curDocument() != nullptr ? currentPresets() : nullptr;
  NyStringArray names;
  if (presets == nullptr || presets->listCustomPresets(names) != Korb::eOk) {
    // A failed listing counts as a choice with an empty name. promptRenderPreset then returns eOk,
    // so its callers have to check for an empty name.
    name.clear();
    return CustomChoice::kChosen;
  }
  if (names.empty()) {
    nyutPrintf(L"%s\n", resourceString(kStrNoCustomPresets).c_str());
    return CustomChoice::kBackToKeywords;
  }
  std::optional<std::wstring> chosen = askCustomName(names);
  if (!chosen) {
    return CustomChoice::kBackToKeywords;
  }
  name = std::move(*chosen);
  return CustomChoice::kChosen;
}

}  // namespace

std::wstring presetKeywordToName(const std::wstring& text) {
  for (const PresetKeyword& entry : kPresetKeywords) {
    // The match is case-sensitive: "Low" becomes the resource name, while "low" comes back
    // unchanged.
    if (text == entry.keyword) {
      return resourceString(entry.name);
    }
  }
  return text;
}

int promptRenderPreset(std::wstring& name) {
  // Read once before the loop, so the preset shown in the prompt is the one Enter returns, even
  // after a detour through the custom names.
  const std::wstring offered = offeredPreset(currentPresets());
  const std::wstring prompt = Korb::formatText(resourceString(kStrPresetPrompt).c_str(), offered.c_str());
  const std::wstring keywords = resourceString(kStrPresetKeywords);
  for (;;) {
    // The keywords are set before each question, because the custom-name question may have run
    // since the last one.
    nyedInitGet(0, keywords.c_str());
    std::wstring answer;
    const int status = nyedGetKword(prompt.c_str(), &answer);
    if (status == RTNONE) {
      name = offered;
      return Korb::eOk;
    }
    // On any other status the caller's name keeps its old value, since going back from the custom
    // names does not write to it either.
    if (status != RTNORM) {
      return Korb::eUserBreak;
    }
    if (answer != kCustomKeyword) {
      name = presetKeywordToName(answer);
      return Korb::eOk;
    }
    if (chooseCustomPreset(name) == CustomChoice::kChosen) {
      return Korb::eOk;
    }
  }
}
