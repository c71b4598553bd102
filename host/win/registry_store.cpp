/*
 * Keeps a flat list of registry keys, each under its full path, and carries it to and from one
 * JSON file in the profile folder. load parses that file and passes the paths through create,
 * which adds parents before children; changes then stay in memory until save writes the whole list
 * again. Lookups normalise the given path and compare it with one key after another, ignoring
 * ASCII case. The keys sit in a vector, so a pointer or reference from find or create holds only
 * until the next create or erase.
 */
#include "host/win/registry_store.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "host/win/bounded_json.h"
#include "host/win/file_system.h"
#include "host/win/host_folders.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

using Json = nlohmann::json;

std::filesystem::path registryFile() {
  return profileFolder() / "Registry.json";
}

// The value types whose data is 16-bit text; valueJson tries the readable "text" form for these
// only.
bool isString(DWORD type) {
  return type == 1 || type == 2;
}

// The text of string data that ends in its one zero; none for data that is something else.
std::optional<std::wstring> cleanString(const std::vector<BYTE>& data) {
  // An odd byte count cannot be 16-bit units, and at least one unit is needed for the zero; this
  // also keeps text.back() below off an empty string.
  if (data.size() % 2 != 0 || data.size() < 2) {
    return std::nullopt;
  }
  std::wstring text;
  for (std::size_t i = 0; i < data.size(); i += 2) {
    // The low byte comes first: 41 00 gives 0x0041, "A".
    text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
  }
  // The first zero must also be the last unit. Text with a zero inside, or with none at the end,
  // is refused so that valueJson stores its exact bytes as hex.
  if (text.back() != L'\0' || text.find(L'\0') != text.size() - 1) {
    return std::nullopt;
  }
  text.pop_back();
  return text;
}

// The reverse of cleanString: low byte first, then the two-byte zero that the JSON text leaves
// out. "A" becomes 41 00 00 00.
std::vector<BYTE> stringData(const std::wstring& text) {
  std::vector<BYTE> data;
  for (wchar_t c : text) {
    data.push_back(static_cast<BYTE>(c & 0xff));
    data.push_back(static_cast<BYTE>((c >> 8) & 0xff));
  }
  data.push_back(0);
  data.push_back(0);
  return data;
}

std::string hexText(const std::vector<BYTE>& data) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (BYTE b : data) {
    text.push_back(digits[b >> 4]);
    text.push_back(digits[b & 15]);
  }
  return text;
}

std::optional<std::vector<BYTE>> hexData(const std::string& text) {
  // Two digits make one byte, so an odd length means a damaged entry. Empty text is valid and
  // gives empty data.
  if (text.size() % 2 != 0) {
    return std::nullopt;
  }
  std::vector<BYTE> data;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    if (std::sscanf(text.substr(i, 2).c_str(), "%2x", &value) != 1) {
      return std::nullopt;
    }
    data.push_back(static_cast<BYTE>(value));
  }
  return data;
}

// Picks the most readable of three forms: a number for type 4 with exactly four bytes, text for
// well-ended strings, hex for the rest. The type is stored beside it, since the form alone does
// not tell type 1 from type 2.
Json valueJson(const RegistryValue& value) {
  Json entry{{"name", toUtf8(value.name)}, {"type", value.type}};
  if (value.type == 4 && value.data.size() == 4) {
    // Low byte first: 01 02 00 00 is 1 + 2 * 256 = 513. The top byte is widened to DWORD before
    // its shift because 0x80 or more would not fit a signed int.
    entry["dword"] = static_cast<DWORD>(value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                                        (static_cast<DWORD>(value.data[3]) << 24));
  } else if (auto text = isString(value.type) ? cleanString(value.data) : std::nullopt) {
    entry["text"] = toUtf8(*text);
  } else {
    entry["hex"] = hexText(value.data);
  }
  return entry;
}

// Takes the first usable form in the order dword, text, hex, and does not compare it with the
// type. An entry with no usable form gives none, and load then leaves out that value alone.
std::optional<RegistryValue> readValue(const Json& entry) {
  if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
      !entry.contains("type") || !entry["type"].is_number_unsigned()) {
    return std::nullopt;
  }
  RegistryValue value{fromUtf8(entry["name"].get<std::string>()), entry["type"].get<DWORD>(), {}};
  if (entry.contains("dword") && entry["dword"].is_number_unsigned()) {
    const auto number = entry["dword"].get<std::uint64_t>();
    // Splits the number low byte first, as valueJson joined it: 513 becomes 01 02 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
      value.data.push_back(static_cast<BYTE>((number >> shift) & 0xff));
    }
  } else if (entry.contains("text") && entry["text"].is_string()) {
    value.data = stringData(fromUtf8(entry["text"].get<std::string>()));
  } else if (entry.contains("hex") && entry["hex"].is_string()) {
    auto data = hexData(entry["hex"].get<std::string>());
    if (!data) {
      return std::nullopt;
    }
    value.data = std::move(*data);
  } else {
    return std::nullopt;
  }
  return value;
}

std::vector<std::wstring> pathNames(const std::wstring& path) {
  std::vector<std::wstring> names;
  std::wstring name;
  for (wchar_t c : path) {
    if (c == L'\\') {
      // Leading, trailing and doubled separators produce empty names, which are dropped here.
      if (!name.empty()) {
        names.push_back(name);
      }
      name.clear();
    } else {
      name.push_back(c);
    }
  }
  if (!name.empty()) {
    names.push_back(name);
  }
  return names;
}

// Whether path lies at any depth under parent; both must already be normal. The empty parent is
// the root, above everything but itself.
bool isBelow(const std::wstring& path, const std::wstring& parent) {
  if (parent.empty()) {
    return !path.empty();
  }
  // The separator test keeps "Software" from counting as below "Soft". The length test comes
  // first, so the index is in range and at least one character follows the separator.
  return path.size() > parent.size() + 1 && path[parent.size()] == L'\\' &&
         equalsNoCase(std::wstring_view(path).substr(0, parent.size()), parent);
}

}  // namespace

std::wstring normalRegistryPath(const std::wstring& path) {
  std::wstring joined;
  for (const std::wstring& name : pathNames(path)) {
    joined += joined.empty() ? name : L"\\" + name;
  }
  return joined;
}

std::wstring joinRegistryPath(const std::wstring& parent, const std::wstring& child) {
  return normalRegistryPath(parent + L"\\" + child);
}

RegistryStore RegistryStore::load() {
  RegistryStore store;
  std::string text;
  if (readProfileFile(registryFile(), text) != ReadStatus::kRead) {
    return store;
  }
  std::string error;
  std::optional<Json> all = parseBoundedJson(text, error);
  if (!all || !all->is_object() || !all->contains("keys") || !(*all)["keys"].is_array()) {
    // The mark makes save move the unreadable file away before it writes a new one.
    store.damaged_ = true;
    return store;
  }
  for (const Json& entry : (*all)["keys"]) {
    if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) {
      continue;
    }
    // A path listed twice yields the same key, and its values are appended. The reference is used
    // only before the next create, which may move the vector's elements.
    RegistryKey& key = store.create(fromUtf8(entry["path"].get<std::string>()));
    if (!entry.contains("values") || !entry["values"].is_array()) {
      continue;
    }
    for (const Json& item : entry["values"]) {
      if (auto value = readValue(item)) {
        key.values.push_back(std::move(*value));
      }
    }
  }
  return store;
}

bool RegistryStore::save() const {
  if (damaged_) {
    std::filesystem::path aside = registryFile();
    aside += ".damaged";
    std::error_code ignored;
    // This must come before the write below, which goes to the same path.
    std::filesystem::rename(registryFile(), aside, ignored);
    std::fprintf(stderr, "The registry file %s could not be read; it was kept as %s.\n",
                 registryFile().string().c_str(), aside.string().c_str());
  }
  Json keys = Json::array();
  for (const RegistryKey& key : keys_) {
    Json values = Json::array();
    for (const RegistryValue& value : key.values) {
      values.push_back(valueJson(value));
    }
    keys.push_back({{"path", toUtf8(key.path)}, {"values", values}});
  }
  return writeProfileFile(registryFile(), Json{{"keys", keys}}.dump(1) + "\n");
}

RegistryKey* RegistryStore::find(const std::wstring& path) {
  const std::wstring normal = normalRegistryPath(path);
  auto it = std::find_if(keys_.begin(), keys_.end(),
                         [&](const RegistryKey& key) { return equalsNoCase(key.path, normal); });
  return it != keys_.end() ? &*it : nullptr;
}

// Returns the existing key or makes it with its missing parents: "A\B\C" adds "A", then "A\B",
// then the whole path. subkeys depends on this, as it reports only keys with an entry of their
// own.
RegistryKey& RegistryStore::create(const std::wstring& path) {
  std::wstring partial;
  for (const std::wstring& name : pathNames(path)) {
    partial += partial.empty() ? name : L"\\" + name;
    if (find(partial) == nullptr) {
      keys_.push_back({partial, {}});
    }
  }
  // Reached without a result only for a path with no names, when no root entry exists yet.
  if (RegistryKey* key = find(path)) {
    return *key;
  }
  keys_.push_back({L"", {}});  // the root itself
  return keys_.back();
}

bool RegistryStore::hasSubkeys(const std::wstring& path) const {
  const std::wstring normal = normalRegistryPath(path);
  return std::any_of(keys_.begin(), keys_.end(),
                     [&](const RegistryKey& key) { return isBelow(key.path, normal); });
}

std::vector<std::wstring> RegistryStore::subkeys(const std::wstring& path) const {
  const std::wstring normal = normalRegistryPath(path);
  std::vector<std::wstring> names;
  for (const RegistryKey& key : keys_) {
    if (!isBelow(key.path, normal)) {
      continue;
    }
    const std::wstring rest = normal.empty() ? key.path : key.path.substr(normal.size() + 1);
    // Only direct children have no separator left: under "A", "A\B" gives "B", while "A\B\C" gives
    // "B\C" and is passed over.
    if (rest.find(L'\\') == std::wstring::npos) {
      names.push_back(rest);
    }
  }
  return names;
}

// Removes only the key with exactly this path; keys below it stay, and hasSubkeys tells whether
// there are some. An unknown path changes nothing.
void RegistryStore::erase(const std::wstring& path) {
  const std::wstring normal = normalRegistryPath(path);
  std::erase_if(keys_, [&](const RegistryKey& key) { return equalsNoCase(key.path, normal); });
}

}  // namespace Korb
