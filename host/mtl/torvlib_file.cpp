/*
 * Reads and writes material libraries kept as SQLite databases, turning rows into asset objects
 * and back. Reading checks the header, loads the assets and then lets one reader per further table
 * add its part to them by id; the caller's content is filled only after all of them pass. Writing
 * builds a complete new database beside the target and renames it into place, while updating
 * replaces chosen assets within one transaction on the existing file. Both insert through
 * writeAsset, and a failure leaves its reason in `error`.
 */
#include "host/mtl/torvlib_file.h"

#include <sqlite3.h>

#include <map>
#include <system_error>

#include "hostapi/win/text.h"

namespace Korb::Mtl {
namespace {

using torvelin::platform::assets::Appearance;
using torvelin::platform::assets::AppearanceTexture;
using torvelin::platform::assets::IAssetInstance;

// The assets in the order of the file, and by id.
struct AssetIndex {
  // Owns the assets. The pointers in byId lead to the heap objects, so they stay good while this
  // vector grows.
  std::vector<std::unique_ptr<IAssetInstance>> list;
  std::map<std::wstring, IAssetInstance*> byId;
};

// readHeader compares both as exact text with what writeTorvlib stored, so changing either makes
// existing files unreadable.
constexpr const char* kFormat = "torvlib";
constexpr const char* kVersion = "1";

// sqlite3_close refuses a connection that still has open statements and leaves it open. Every
// Statement must therefore end before its Database: declare it after the Database or inside a
// called function.
struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// SQL that fails to compile, for instance because a table is missing, gives an empty Statement.
// Test it before use; sqliteError then has the reason.
Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  return Statement(statement);
}

// The message belongs to the latest call on the connection, so fetch it before making another. The
// handle is null when SQLite could not allocate the connection at all.
std::wstring sqliteError(sqlite3* db) {
  return Korb::fromUtf8(db != nullptr ? sqlite3_errmsg(db) : "no memory");
}

// Copies the value, because SQLite's buffer lasts only until the next step. NULL comes back as an
// empty string, so callers cannot tell the two apart.
std::wstring text(sqlite3_stmt* statement, int column) {
  const auto* value = sqlite3_column_text(statement, column);
  return value != nullptr ? Korb::fromUtf8(reinterpret_cast<const char*>(value)) : std::wstring();
}

// Columns of the wrong kind are refused: a REAL column must hold a number.
bool number(sqlite3_stmt* statement, int column, double low, double high, double& value) {
  // The type is asked first because reading a value may convert it. NULL and text are refused
  // here. `value` is overwritten even when it then proves out of range, so callers pass a copy
  // they can drop.
  const int type = sqlite3_column_type(statement, column);
  if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
  value = sqlite3_column_double(statement, column);
  return value >= low && value <= high;
}

// A whole number from 1 up: a definition's revision.
bool revision(sqlite3_stmt* statement, int column, double& value) {
  if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return false;
  value = double(sqlite3_column_int64(statement, column));
  // The upper limit is the largest 32-bit int: 2147483647 passes and 2147483648 is refused, which
  // lets readDefinitions cast the result to int.
  return value >= 1 && value <= 2147483647.0;
}

// Steps through the rows, each handed to `row`; false when a row is refused or the walk ends on an
// error (a damaged file) rather than at the end.
template <typename Row>
bool eachRow(sqlite3* db, sqlite3_stmt* statement, std::wstring& error, Row row) {
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    // A callback that refuses a row must have set `error` itself, since the walk stops here
    // without adding a text.
    if (!row()) return false;
  }
  if (step == SQLITE_DONE) return true;
  error = L"it is damaged (" + sqliteError(db) + L")";
  return false;
}

bool readHeader(sqlite3* db, std::wstring& name, std::wstring& error) {
  // SQLite reads a file's content only on first use, so a file that is no database usually opens
  // without error and is turned away here.
  const Statement statement = prepare(db, "SELECT key, value FROM library");
  if (!statement) {
    error = L"it is not a material library (" + sqliteError(db) + L")";
    return false;
  }
  std::map<std::string, std::string> header;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
    header[Korb::toUtf8(text(statement.get(), 0))] = Korb::toUtf8(text(statement.get(), 1));
  }
  if (step != SQLITE_DONE) {
    error = L"it cannot be read (" + sqliteError(db) + L")";
    return false;
  }
  // Looking up a missing key yields an empty string, so a header without "format" or "version" is
  // refused like one with a wrong value. A missing "name" is accepted and gives an empty library
  // name.
  if (header["format"] != kFormat) {
    error = L"it is not a material library";
    return false;
  }
  if (header["version"] != kVersion) {
    error = L"it is a material library of version " + Korb::fromUtf8(header["version"]) +
            L", which this host does not read";
    return false;
  }
  name = Korb::fromUtf8(header["name"]);
  return true;
}

// Has to run before the other readers, which find their assets through the index filled here.
// Ordering by rowid makes the list follow the file's own order.
bool readAssets(sqlite3* db, AssetIndex& assets, std::wstring& error) {
  const Statement statement =
      prepare(db, "SELECT id, category, description, thumbnail FROM assets ORDER BY rowid");
  if (!statement) {
    error = L"its assets cannot be read (" + sqliteError(db) + L")";
    return false;
  }
  return eachRow(db, statement.get(), error, [&] {
    // SQLite allows NULL in a TEXT primary key, so the schema alone does not guarantee an id.
    if (sqlite3_column_type(statement.get(), 0) != SQLITE_TEXT) {
      error = L"an asset has no id";
      return false;
    }
    auto asset = std::make_unique<IAssetInstance>();
    asset->setId(text(statement.get(), 0));
    asset->setCategory(text(statement.get(), 1));
    asset->setDescription(text(statement.get(), 2));
    // A NULL thumbnail gives a null pointer and a length of 0, hence an empty vector. The blob is
    // fetched before its length so that the length counts the blob form.
    const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement.get(), 3));
    asset->setThumbnail(std::vector<std::uint8_t>(blob, blob + sqlite3_column_bytes(statement.get(), 3)));
    // emplace leaves an existing entry alone and reports the duplicate. The asset goes into the
    // list only afterwards, so a refused one is freed when the callback returns.
    if (!assets.byId.emplace(asset->id(), asset.get()).second) {
      error = L"two assets have the id \"" + asset->id() + L"\"";
      return false;
    }
    assets.list.push_back(std::move(asset));
    return true;
  });
}

// The asset remains owned by the index. A single row that names an unknown asset makes its reader
// fail, and with it the whole library.
IAssetInstance* assetOf(AssetIndex& assets, sqlite3_stmt* statement, std::wstring& error) {
  const auto found = assets.byId.find(text(statement, 0));
  if (found == assets.byId.end()) {
    error = L"a row names the asset \"" + text(statement, 0) + L"\", which it does not have";
    return nullptr;
  }
  return found->second;
}

bool readNames(sqlite3* db, AssetIndex& assets, std::wstring& error) {
  const Statement statement = prepare(db, "SELECT asset_id, language, name FROM asset_names");
  if (!statement) {
    error = L"its names cannot be read (" + sqliteError(db) + L")";
    return false;
  }
  return eachRow(db, statement.get(), error, [&] {
    IAssetInstance* asset = assetOf(assets, statement.get(), error);
    if (asset == nullptr) return false;
    // setName takes the name first and the language second, the reverse of the column order.
    asset->setName(text(statement.get(), 2), text(statement.get(), 1));
    return true;
  });
}

bool readAppearances(sqlite3* db, AssetIndex& assets, std::wstring& error) {
  const Statement statement = prepare(db,
                                      "SELECT asset_id, diffuse_red, diffuse_green, diffuse_blue, opacity, "
                                      "reflectance, bump_amount FROM appearance");
  if (!statement) {
    error = L"its appearances cannot be read (" + sqliteError(db) + L")";
    return false;
  }
  return eachRow(db, statement.get(), error, [&] {
    IAssetInstance* asset = assetOf(assets, statement.get(), error);
    if (asset == nullptr) return false;
    // Works on a copy, so a refused row leaves the asset untouched. The colours, opacity and
    // reflectance must lie from 0 to 1, but the bump amount may run from -1e6 to 1e6: 1.5 is
    // refused as an opacity and accepted as a bump amount.
    Appearance look = asset->appearance();
    const bool ok = number(statement.get(), 1, 0, 1, look.diffuse[0]) &&
                    number(statement.get(), 2, 0, 1, look.diffuse[1]) &&
                    number(statement.get(), 3, 0, 1, look.diffuse[2]) &&
                    number(statement.get(), 4, 0, 1, look.opacity) &&
                    number(statement.get(), 5, 0, 1, look.reflectance) &&
                    number(statement.get(), 6, -1e6, 1e6, look.bumpAmount);
    if (!ok) {
      error = L"the appearance of \"" + asset->id() + L"\" holds a value that is no number from 0 to 1";
      return false;
    }
    asset->setAppearance(look);
    return true;
  });
}

bool readTextures(sqlite3* db, AssetIndex& assets, std::wstring& error) {
  const Statement statement =
      prepare(db, "SELECT asset_id, channel, file, real_width, real_height FROM textures");
  if (!statement) {
    error = L"its textures cannot be read (" + sqliteError(db) + L")";
    return false;
  }
  return eachRow(db, statement.get(), error, [&] {
    IAssetInstance* asset = assetOf(assets, statement.get(), error);
    if (asset == nullptr) return false;
    AppearanceTexture texture{text(statement.get(), 2), 0, 0};
    const std::wstring channel = text(statement.get(), 1);
    // A size of 0 is accepted, a negative or NULL one is not. The channel is checked again because
    // a file made with another schema need not carry the CHECK constraint.
    if (texture.fileName.empty() || !number(statement.get(), 3, 0, 1e9, texture.realWidth) ||
        !number(statement.get(), 4, 0, 1e9, texture.realHeight) ||
        (channel != L"diffuse" && channel != L"bump")) {
      error = L"a texture of \"" + asset->id() + L"\" lacks its file, its channel or its size";
      return false;
    }
    // Starts from the appearance as it stands, so an asset's diffuse and bump rows do not wipe out
    // each other or the values read by readAppearances.
    Appearance look = asset->appearance();
    (channel == L"diffuse" ? look.diffuseTexture : look.bumpTexture) = texture;
    asset->setAppearance(look);
    return true;
  });
}

// Lets a reader treat a table as optional: without it the reader succeeds and the assets just lack
// that part. SQLITE_STATIC makes no copy, which suffices because `table` outlives the statement.
bool hasTable(sqlite3* db, const char* table) {
  const Statement statement = prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
  if (!statement) return false;
  sqlite3_bind_text(statement.get(), 1, table, -1, SQLITE_STATIC);
  return sqlite3_step(statement.get()) == SQLITE_ROW;
}

bool readDefinitions(sqlite3* db, AssetIndex& assets, std::wstring& error) {
  if (!hasTable(db, "definitions")) return true;
  const Statement statement = prepare(db, "SELECT asset_id, definition_id, number FROM definitions");
  if (!statement) {
    error = L"its definitions cannot be read (" + sqliteError(db) + L")";
    return false;
  }
  return eachRow(db, statement.get(), error, [&] {
    IAssetInstance* asset = assetOf(assets, statement.get(), error);
    if (asset == nullptr) return false;
    double number = 0;
    if (!revision(statement.get(), 2, number)) {
      error = L"the definition of \"" + asset->id() + L"\" has no revision number";
      return false;
    }
    asset->setDefinition(
        torvelin::platform::assets::AssetDefinition{text(statement.get(), 1), static_cast<int>(number)});
    return true;
  });
}

bool readIndexedNames(sqlite3* db, AssetIndex& assets, std::wstring& error) {
  if (!hasTable(db, "indexed_names")) return true;
  const Statement statement =
      prepare(db, "SELECT asset_id, locale, name, position FROM indexed_names ORDER BY asset_id, position");
  if (!statement) {
    error = L"its indexed names cannot be read (" + sqliteError(db) + L")";
    return false;
  }
  // Rows of one position are the texts of one name in their locales.
  std::map<IAssetInstance*, std::map<std::int64_t, std::map<std::wstring, std::wstring>>> names;
  const bool read = eachRow(db, statement.get(), error, [&] {
    IAssetInstance* asset = assetOf(assets, statement.get(), error);
    if (asset == nullptr) return false;
    names[asset][sqlite3_column_int64(statement.get(), 3)][text(statement.get(), 1)] =
        text(statement.get(), 2);
    return true;
  });
  // Positions serve only as an order, and gaps close up: rows at 0, 2 and 5 become entries 0, 1
  // and 2. This also runs after a failed walk, but readTorvlib then drops the assets.
  for (auto& [asset, byPosition] : names) {
    std::vector<std::map<std::wstring, std::wstring>> list;
    for (auto& [position, texts] : byPosition) list.push_back(std::move(texts));
    asset->setIndexedNames(std::move(list));
  }
  return read;
}

// The channel record of an asset converted from a drawing material, kept as the drawing file keeps
// it, so that a converted library asset still gives its maps and procedural textures once read back.
bool readChannelRecords(sqlite3* db, AssetIndex& assets, std::wstring& error) {
  if (!hasTable(db, "channel_records")) return true;
  const Statement statement = prepare(db, "SELECT asset_id, record FROM channel_records");
  if (!statement) {
    error = L"its channel records cannot be read (" + sqliteError(db) + L")";
    return false;
  }
  return eachRow(db, statement.get(), error, [&] {
    IAssetInstance* asset = assetOf(assets, statement.get(), error);
    if (asset == nullptr) return false;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1));
    Appearance look = asset->appearance();
    // Parsing with exceptions turned off makes malformed text a discarded value. The object test
    // below refuses that along with arrays and plain values; a NULL column is parsed as empty text
    // and refused too.
    look.channels = nlohmann::ordered_json::parse(bytes != nullptr ? bytes : "", nullptr, false);
    if (!look.channels.is_object()) {
      error = L"the channel record of \"" + asset->id() + L"\" is no record";
      return false;
    }
    asset->setAppearance(look);
    return true;
  });
}

bool execute(sqlite3* db, const char* sql, std::wstring& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = Korb::fromUtf8(message != nullptr ? message : "failed");
  // SQLite allocates the message, so SQLite has to free it; a null pointer is fine here.
  sqlite3_free(message);
  return false;
}

// Binds the texts first, then the numbers, then the blob, so the SQL must place its parameters in
// that order. A texture row has texts at 1 to 3 and numbers at 4 and 5; an asset row has texts at
// 1 to 3 and its thumbnail at 4. It fits statements that return no rows, since anything but
// SQLITE_DONE counts as failure.
bool bindAndStep(sqlite3_stmt* statement, const std::vector<std::string>& texts,
                 const std::vector<double>& numbers, const std::vector<std::uint8_t>* blob = nullptr) {
  // Lets one prepared statement run again: writeTorvlib uses its header statement three times.
  // SQLITE_TRANSIENT below makes SQLite copy the values, because the statement outlives the
  // caller's strings.
  sqlite3_reset(statement);
  int index = 1;
  for (const std::string& t : texts) sqlite3_bind_text(statement, index++, t.c_str(), -1, SQLITE_TRANSIENT);
  for (double n : numbers) sqlite3_bind_double(statement, index++, n);
  if (blob != nullptr)
    sqlite3_bind_blob(statement, index++, blob->data(), int(blob->size()), SQLITE_TRANSIENT);
  return sqlite3_step(statement) == SQLITE_DONE;
}

// writeAsset inserts by position without naming columns, so a column added or moved here needs the
// same change in its statements and in the order of the values bound.
constexpr const char* kSchema =
    "CREATE TABLE library(key TEXT PRIMARY KEY, value TEXT);"
    "CREATE TABLE assets(id TEXT PRIMARY KEY, category TEXT NOT NULL, description TEXT NOT NULL, thumbnail "
    "BLOB);"
    "CREATE TABLE asset_names(asset_id TEXT NOT NULL REFERENCES assets(id), language TEXT NOT NULL, "
    "name TEXT NOT NULL, PRIMARY KEY(asset_id, language));"
    "CREATE TABLE appearance(asset_id TEXT PRIMARY KEY REFERENCES assets(id), diffuse_red REAL, "
    "diffuse_green REAL, "
    "diffuse_blue REAL, opacity REAL, reflectance REAL, bump_amount REAL);"
    "CREATE TABLE textures(asset_id TEXT NOT NULL REFERENCES assets(id), channel TEXT NOT NULL "
    "CHECK(channel IN ('diffuse', 'bump')), file TEXT NOT NULL, real_width REAL, real_height REAL, "
    "PRIMARY KEY(asset_id, channel));"
    "CREATE TABLE definitions(asset_id TEXT PRIMARY KEY REFERENCES assets(id), definition_id TEXT NOT NULL, "
    "number INTEGER NOT NULL);"
    "CREATE TABLE indexed_names(asset_id TEXT NOT NULL REFERENCES assets(id), position INTEGER NOT NULL, "
    "locale TEXT NOT NULL, name TEXT NOT NULL, PRIMARY KEY(asset_id, position, locale));"
    "CREATE TABLE channel_records(asset_id TEXT PRIMARY KEY REFERENCES assets(id), record TEXT NOT NULL);";

// Files written before channel records were kept gain their table when assets are updated in them.
constexpr const char* kChannelRecordTable =
    "CREATE TABLE IF NOT EXISTS channel_records(asset_id TEXT PRIMARY KEY REFERENCES assets(id), record "
    "TEXT NOT NULL);";

// Expects an open transaction and does not roll back itself: after false, some of the asset's rows
// may already be in, and the caller has to undo them.
bool writeAsset(sqlite3* db, const IAssetInstance& asset, std::wstring& error) {
  const Statement assetRow = prepare(db, "INSERT INTO assets VALUES(?, ?, ?, ?)");
  const Statement nameRow = prepare(db, "INSERT INTO asset_names VALUES(?, ?, ?)");
  const Statement lookRow = prepare(db, "INSERT INTO appearance VALUES(?, ?, ?, ?, ?, ?, ?)");
  const Statement textureRow = prepare(db, "INSERT INTO textures VALUES(?, ?, ?, ?, ?)");
  const Statement definitionRow = prepare(db, "INSERT INTO definitions VALUES(?, ?, ?)");
  const Statement indexedRow = prepare(db, "INSERT INTO indexed_names VALUES(?, ?, ?, ?)");
  const Statement recordRow = prepare(db, "INSERT INTO channel_records VALUES(?, ?)");
  const std::string id = Korb::toUtf8(asset.id());
  const Appearance& look = asset.appearance();
  // The assets row goes in first because the rows of the other tables refer to it.
  bool ok =
      assetRow && nameRow && lookRow && textureRow &&
      bindAndStep(assetRow.get(), {id, Korb::toUtf8(asset.category()), Korb::toUtf8(asset.description())}, {},
                  &asset.thumbnail()) &&
      bindAndStep(lookRow.get(), {id},
                  {look.diffuse[0], look.diffuse[1], look.diffuse[2], look.opacity, look.reflectance,
                   look.bumpAmount});
  for (const auto& [language, name] : asset.names()) {
    ok = ok && bindAndStep(nameRow.get(), {id, Korb::toUtf8(language), Korb::toUtf8(name)}, {});
  }
  for (const auto& [channel, texture] :
       {std::pair{"diffuse", &look.diffuseTexture}, std::pair{"bump", &look.bumpTexture}}) {
    // An absent texture gets no row; readTextures would refuse one with an empty file name.
    if (!texture->present()) continue;
    ok = ok && bindAndStep(textureRow.get(), {id, channel, Korb::toUtf8(texture->fileName)},
                           {texture->realWidth, texture->realHeight});
  }
  ok = ok && definitionRow && indexedRow;
  if (const auto* definition = asset.definition(); ok && definition != nullptr) {
    // Bound by hand because the revision is a whole number, and bindAndStep passes numbers only as
    // doubles.
    sqlite3_reset(definitionRow.get());
    sqlite3_bind_text(definitionRow.get(), 1, id.c_str(), -1, SQLITE_TRANSIENT);
    const std::string definitionId = Korb::toUtf8(definition->id);
    sqlite3_bind_text(definitionRow.get(), 2, definitionId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(definitionRow.get(), 3, definition->number);
    ok = sqlite3_step(definitionRow.get()) == SQLITE_DONE;
  }
  // The index in the list becomes the position column, with one row per locale. That column stands
  // between the texts, so bindAndStep's order does not fit here either.
  for (std::size_t position = 0; ok && position < asset.indexedNames().size(); ++position) {
    for (const auto& [locale, name] : asset.indexedNames()[position]) {
      sqlite3_reset(indexedRow.get());
      const std::string texts[] = {id, Korb::toUtf8(locale), Korb::toUtf8(name)};
      sqlite3_bind_text(indexedRow.get(), 1, texts[0].c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(indexedRow.get(), 2, std::int64_t(position));
      sqlite3_bind_text(indexedRow.get(), 3, texts[1].c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(indexedRow.get(), 4, texts[2].c_str(), -1, SQLITE_TRANSIENT);
      ok = ok && sqlite3_step(indexedRow.get()) == SQLITE_DONE;
    }
  }
  // A null record means the asset has none, and no row is written. readChannelRecords accepts only
  // objects, so a stored null would make the file unreadable.
  if (ok && !look.channels.is_null())
    ok = recordRow && bindAndStep(recordRow.get(), {id, look.channels.dump()}, {});
  if (!ok) error = sqliteError(db);
  return ok;
}

}  // namespace

bool readTorvlib(const std::filesystem::path& path, TorvlibContent& content, std::wstring& error) {
  std::error_code exists;
  // Tested ahead of SQLite so that a missing file or a folder gets a plain reason.
  if (!std::filesystem::is_regular_file(path, exists)) {
    error = L"there is no such file";
    return false;
  }
  sqlite3* opened = nullptr;
  const int status = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
  // SQLite usually hands back a connection even when opening fails. Owning it before the status is
  // tested closes it on every path and keeps its error message at hand.
  const Database db(opened);
  if (status != SQLITE_OK) {
    error = L"it cannot be opened (" + sqliteError(db.get()) + L")";
    return false;
  }
  std::wstring name;
  AssetIndex assets;
  if (!readHeader(db.get(), name, error) || !readAssets(db.get(), assets, error) ||
      !readNames(db.get(), assets, error) || !readAppearances(db.get(), assets, error) ||
      !readTextures(db.get(), assets, error) || !readDefinitions(db.get(), assets, error) ||
      !readIndexedNames(db.get(), assets, error) || !readChannelRecords(db.get(), assets, error)) {
    return false;
  }
  // Reached only when every reader succeeded, so a failed read leaves the caller's content as it
  // was. Moving the list passes ownership on; the id index ends with this function.
  content.name = name;
  content.assets = std::move(assets.list);
  return true;
}

// Replaces each given asset whole, by id, and adds it if the file lacks it; the library's name and
// its other assets stay. A replaced asset gets a new rowid, which can change the reading order:
// with assets at rowids 1, 2 and 3, updating the second puts it at 4, so it is then read last.
bool updateTorvlibAssets(const std::filesystem::path& path, const std::vector<const IAssetInstance*>& assets,
                         std::wstring& error) {
  sqlite3* opened = nullptr;
  const int status = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
  const Database db(opened);
  if (status != SQLITE_OK) {
    error = L"it cannot be opened (" + sqliteError(db.get()) + L")";
    return false;
  }
  // The table is added inside the transaction, so a rollback takes it away again as well.
  bool ok = execute(db.get(), "BEGIN", error) && execute(db.get(), kChannelRecordTable, error);
  // Rows that refer to an asset are removed before the asset's own row, so no reference is left
  // dangling in between.
  static constexpr const char* kRemovals[] = {"DELETE FROM channel_records WHERE asset_id = ?",
                                              "DELETE FROM indexed_names WHERE asset_id = ?",
                                              "DELETE FROM definitions WHERE asset_id = ?",
                                              "DELETE FROM textures WHERE asset_id = ?",
                                              "DELETE FROM appearance WHERE asset_id = ?",
                                              "DELETE FROM asset_names WHERE asset_id = ?",
                                              "DELETE FROM assets WHERE id = ?"};
  for (const IAssetInstance* asset : assets) {
    for (const char* sql : kRemovals) {
      // After a failure nothing more is prepared, so the connection still holds the first error's
      // message for the fallback below.
      const Statement removal = ok ? prepare(db.get(), sql) : Statement();
      ok = ok && removal && bindAndStep(removal.get(), {Korb::toUtf8(asset->id())}, {});
    }
    ok = ok && writeAsset(db.get(), *asset, error);
  }
  ok = ok && execute(db.get(), "COMMIT", error);
  if (!ok) {
    if (error.empty()) error = sqliteError(db.get());
    // The rollback reports into a separate string, so it cannot overwrite the reason the update
    // failed.
    std::wstring ignored;
    execute(db.get(), "ROLLBACK", ignored);
  }
  return ok;
}

// The file at `path` is replaced only by the final rename, so a failure before that leaves an
// existing library as it was.
bool writeTorvlib(const std::filesystem::path& path, const TorvlibContent& content, std::wstring& error) {
  // The suffix is added to the full name, "a.torvlib.partial" for "a.torvlib", which keeps both
  // files in one folder and the rename within one file system.
  const std::filesystem::path partial = path.string() + ".partial";
  std::error_code ignored;
  // A partial file left from an earlier run already has tables, and creating the schema in it
  // would fail.
  std::filesystem::remove(partial, ignored);
  {
    // The enclosing block ends the statement and closes the database before the file is renamed.
    sqlite3* opened = nullptr;
    const int status =
        sqlite3_open_v2(partial.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const Database db(opened);
    // One transaction covers the schema, the header and the assets. If opening failed, `error` is
    // still empty here and is filled from the connection below.
    bool ok = status == SQLITE_OK && execute(db.get(), "BEGIN", error) && execute(db.get(), kSchema, error);
    const Statement header = ok ? prepare(db.get(), "INSERT INTO library VALUES(?, ?)") : Statement();
    ok = ok && header && bindAndStep(header.get(), {"format", kFormat}, {}) &&
         bindAndStep(header.get(), {"version", kVersion}, {}) &&
         bindAndStep(header.get(), {"name", Korb::toUtf8(content.name)}, {});
    // Assets go in one after another in list order, which is the order readAssets gives back.
    for (const auto& asset : content.assets) ok = ok && writeAsset(db.get(), *asset, error);
    ok = ok && execute(db.get(), "COMMIT", error);
    if (!ok) {
      if (error.empty()) error = sqliteError(db.get());
      std::filesystem::remove(partial, ignored);
      return false;
    }
  }
  std::error_code renamed;
  // Takes the place of an existing file at `path`. If it fails, the finished partial file is
  // removed and the reason is the system's message.
  std::filesystem::rename(partial, path, renamed);
  if (renamed) {
    error = Korb::fromUtf8(renamed.message());
    std::filesystem::remove(partial, ignored);
    return false;
  }
  return true;
}

}  // namespace Korb::Mtl
