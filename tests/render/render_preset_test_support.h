/*
 * Gives the preset tests a fixture that owns a host session and reaches the preset manager through
 * the render context of the current drawing. The context is made on first use, so a test can
 * prepare the drawing's dictionaries by hand before it calls a method that goes through presets().
 * The other helpers read names and keys straight from the database, which lets a test compare the
 * manager's answers with what is stored.
 */
#pragma once
// A host with one new drawing and its render context, and small helpers to read the drawing's
// presets and the render variables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/testkit/host_session.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/win/text.h"
#include "render/doc_render_context.h"
#include "render/render_preset_manager.h"
#include "render/render_service.h"

namespace PresetTesting {

inline DocRenderContext* currentContext() {
  return getDocRenderContext(getRenderService(), nullptr, true);
}

inline std::unique_ptr<NyDbGlarionRenderSettings> customPreset(const wchar_t* name, int level = 3) {
  auto settings = std::make_unique<NyDbGlarionRenderSettings>();
  settings->setName(name);
  settings->setDescription(L"made by a test");
  settings->setRenderLevel(level);
  return settings;
}

// The variable has to hold a short; std::get throws for another type.
inline short shortVariable(const wchar_t* name) {
  NyVariableValue value;
  nyedGetVarValue(name, value);
  return std::get<short>(value);
}

inline void setVariable(const wchar_t* name, short value) {
  ASSERT_EQ(nyedSetVarValue(name, value), 5100);
}

// The status of the lookup is dropped, so callers judge by the id.
inline NyDbObjectId namedObject(NyDbDatabase* database, const wchar_t* key) {
  NyDbObjectId id;
  findNamedObject(*database, key, id);
  return id;
}

// The names of the presets of the ids, in their order.
inline std::vector<std::wstring> presetNames(const NyDbObjectIdArray& ids) {
  std::vector<std::wstring> names;
  for (const NyDbObjectId& id : ids) {
    NyDbObjectPointer<NyDbGlarionRenderSettings> preset(id, NyDb::kForRead);
    // An entry of another class gets a placeholder, so the names keep the positions of their ids.
    names.push_back(preset ? preset->name() : L"<not a preset>");
  }
  return names;
}

// The keys of the presets dictionary, in its order.
inline std::vector<std::wstring> presetKeys(NyDbDatabase* database) {
  std::vector<std::wstring> keys;
  NyDbObjectPointer<NyDbDictionary> presets(namedObject(database, kPresetsDictionaryKey), NyDb::kForRead);
  // Without a presets dictionary the iterator is null and the result is empty.
  for (auto entry = presets ? presets->newIterator() : nullptr; entry && !entry->done(); entry->next()) {
    keys.emplace_back(entry->name());
  }
  return keys;
}

inline const std::vector<std::wstring> kPredefinedNames = {
    L"Low", L"Medium", L"High", L"Coffee-Break Quality", L"Lunch Quality", L"Overnight Quality"};

class PresetTest : public testing::Test {
 protected:
  NyApDocument* document() const { return host.document(); }
  NyDbDatabase* database() const { return document()->database(); }
  RenderPresetManager& presets() const { return *currentContext()->presetManager(); }

  // Returns a copy, so a test can keep it across later changes. A failed read is reported, and the
  // test goes on with default settings.
  std::unique_ptr<NyDbGlarionRenderSettings> active() const {
    auto settings = std::make_unique<NyDbGlarionRenderSettings>();
    EXPECT_EQ(presets().getActivePresetSettings(*settings), Korb::eOk);
    return settings;
  }

  std::unique_ptr<NyDbGlarionRenderSettings> preset(const wchar_t* name) const {
    auto settings = std::make_unique<NyDbGlarionRenderSettings>();
    EXPECT_EQ(presets().findPresetSettings(*settings, name), Korb::eOk) << "no preset " << Korb::toUtf8(name);
    return settings;
  }

  // GoogleTest builds a new fixture for each test, so each one starts with its own session.
  Korb::Testkit::HostSession host;
};

}  // namespace PresetTesting
