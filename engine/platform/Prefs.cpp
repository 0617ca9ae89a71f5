/*
 * Keeps the preferences in two maps: `_values`, which the setters change and the getters read, and
 * `_stored`, which is refreshed only by a load or a successful write. Loading turns the JSON into
 * typed values and falls back to the second copy when the first file cannot be read. Setters reach
 * `_dirty` only through a real change, and `Save` uses that flag to decide whether `SaveWith`
 * runs. The static functions at the end forward to one store held in `Slot`.
 */
#include "engine/platform/Prefs.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/util/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

fs::path CorruptCopyPath(const fs::path& path) { return fs::path(path.string() + ".corrupt"); }

// The span borrows the text's memory, so the text must outlive its use.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

PrefsStore::PrefsStore(fs::path path) : _path(std::move(path)) { Load(); }

fs::path PrefsStore::SecondCopyPath() const { return fs::path(_path.string() + ".bak"); }

// Every failing return comes before the first `emplace`, so `out` is untouched when the result is
// false. A value of an unsupported kind does not fail the file: its key is left out and
// `skippedKeys` is set.
bool PrefsStore::ReadFile(const fs::path& path, Values& out, std::string& reason, bool& skippedKeys) const {
    const auto read = Files::ReadStateFile(path, kMaxFileBytes);
    if (!read) {
        reason = read.error;
        return false;
    }
    // With exceptions turned off by the last argument, bad JSON comes back as a discarded value,
    // tested next.
    const json root = json::parse(read.value.begin(), read.value.end(), nullptr, false);
    if (root.is_discarded()) {
        reason = "not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    for (const auto& [key, value] : root.items()) {
        if (value.is_string()) {
            // The JSON type picks the kind: 1 loads as an int and 1.0 as a float, so GetFloat on a
            // key stored as 1 gives the default.
            out.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                   value <= std::numeric_limits<int>::max()) {
            // The range is tested before narrowing: 3000000000 is above 2147483647, so that key is
            // skipped rather than wrapped.
            out.emplace(key, value.get<int>());
        } else if (value.is_number_float() && std::isfinite(value.get<double>()) &&
                   std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
            // Same care for floats: 1e39 is finite as a double but beyond the largest float, about
            // 3.4e38, so it is skipped.
            out.emplace(key, value.get<float>());
        } else {
            Log::Warning("Preferences: ignoring key '{}' with a value that is not a string, int or float: {}", key,
                         path.string());
            skippedKeys = true;
        }
    }
    return true;
}

void PrefsStore::Load() {
    Files::RemoveStaleTemporaries(_path);
    Files::RemoveStaleTemporaries(SecondCopyPath());
    if (!Files::ExistsAsEntry(_path)) return;

    std::string reason;
    bool skipped = false;
    if (ReadFile(_path, _values, reason, skipped)) {
        // `_dirty` stays false here, so loading alone never causes a write, even when keys were
        // skipped.
        _stored = _values;
        if (skipped) {
            // The next save drops those keys; keep the file as it was for whoever wants them back.
            const auto bytes = Files::ReadStateFile(_path, kMaxFileBytes);
            if (FileStatus kept = Files::ReplaceFile(CorruptCopyPath(_path), std::span<const uint8_t>(bytes.value))) {
                Log::Warning("Preferences copied aside as {}", CorruptCopyPath(_path).string());
            } else {
                Log::Error("Preferences could not be copied aside: {}", kept.error);
            }
        }
        return;
    }
    _values.clear();

    // What cannot be read is moved aside, not copied: a link is renamed as the link it is, and
    // whatever is not a regular file stays where it is.
    const bool regular = std::filesystem::is_regular_file(std::filesystem::symlink_status(_path));
    Values second;
    std::string secondReason;
    bool secondSkipped = false;
    if (ReadFile(SecondCopyPath(), second, secondReason, secondSkipped)) {
        Log::Error("Preferences unreadable, restored from their second copy: {}: {}", _path.string(), reason);
        _values = std::move(second);
        _dirty = true;  // the next save puts a whole file back in place
    } else {
        Log::Error("Preferences unreadable, starting empty: {}: {}", _path.string(), reason);
    }
    // From here GetStoredString answers from the restored values, or with defaults when both files
    // were unreadable.
    _stored = _values;
    // `symlink_status` does not follow links, so a link counts as not regular and is left in
    // place, like a folder.
    if (!regular) return;
    const fs::path aside = CorruptCopyPath(_path);
    if (FileStatus moved = Files::Move(_path, aside)) {
        Log::Error("Preferences kept aside as {}", aside.string());
    } else {
        Log::Error("Preferences could not be kept aside, the next save replaces them: {}", moved.error);
    }
}

// Variants of different kinds compare unequal, so putting the int 1 over the float 1.0 is a change
// and replaces the kind. An equal value of the same kind leaves `_dirty` alone.
void PrefsStore::Put(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
        _dirty = true;
    } else if (it->second != value) {
        it->second = std::move(value);
        _dirty = true;
    }
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    auto it = _values.find(key);
    if (it != _values.end()) {
        // Compares before building a `std::string`, so setting an unchanged text every frame makes
        // no temporary copy.
        if (const auto* s = std::get_if<std::string>(&it->second); s && *s == value) return;
    }
    Put(key, std::string(value));
}

void PrefsStore::SetInt(std::string_view key, int value) { Put(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) {
    // NaN also differs from itself, so in `Put` it would count as a change on every call.
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: refusing a float that is not finite for key '{}'", key);
        return;
    }
    Put(key, value);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it != _values.end()) {
        if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    }
    return std::string(defaultValue);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    if (it != _values.end()) {
        if (const auto* v = std::get_if<int>(&it->second)) return *v;
    }
    return defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _values.find(key);
    if (it != _values.end()) {
        if (const auto* v = std::get_if<float>(&it->second)) return *v;
    }
    return defaultValue;
}

bool PrefsStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // Deleting an absent key is no change and causes no write.
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void PrefsStore::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& [key, value] : _values) keys.push_back(key);
    return keys;
}

std::string PrefsStore::GetStoredString(std::string_view key, std::string_view defaultValue) const {
    auto it = _stored.find(key);
    if (it != _stored.end()) {
        if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    }
    return std::string(defaultValue);
}

std::string PrefsStore::Text() const {
    json root = json::object();
    for (const auto& entry : _values) {
        // A float is widened to a double in the JSON and narrowed on load, which gives back the
        // same float. Whole floats are written with a decimal point, 2.0 rather than 2, so they
        // load as floats again.
        std::visit([&](const auto& v) { root[entry.first] = v; }, entry.second);
    }
    // The `replace` handler matters: with the default one, `dump` throws on a string that is not
    // valid UTF-8.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// The steps run in order and each needs the one before. The text is built once, so both copies
// hold the same bytes.
FileStatus PrefsStore::SaveWith(FileBatch& batch, const std::function<void(size_t)>& onReplaced) {
    const std::string text = Text();
    FileStatus status;
    if (_path.has_parent_path()) status = Files::CreateFolders(_path.parent_path());
    // Added last, so the caller's files are replaced before the preferences that may describe
    // them.
    if (status) status = batch.Add(_path, text);
    if (status) status = batch.Commit(onReplaced);
    // Returning here leaves `_stored` and `_dirty` as they were, so the changes still count as
    // unsaved.
    if (!status) return status;
    _stored = _values;
    _dirty = false;
    // The second copy follows the first; it only has to be whole, the first one is durable.
    if (FileStatus copy = Files::ReplaceFile(SecondCopyPath(), AsBytes(text)); !copy) {
        Log::Warning("Preferences: the second copy could not be written: {}", copy.error);
    }
    return status;
}

bool PrefsStore::Save() {
    if (!_dirty) return true;
    FileBatch batch;
    const FileStatus status = SaveWith(batch);
    if (!status) {
        // Logs only the first of a run of failures; otherwise a full disk would log on every frame
        // that retries.
        if (!_lastWriteFailed) Log::Error("Preferences could not be saved: {}", status.error);
        _lastWriteFailed = true;
        return false;
    }
    if (_lastWriteFailed) Log::Info("Preferences saved again: {}", _path.string());
    _lastWriteFailed = false;
    return true;
}

// A function-local static is built on first use, so the slot does not depend on the initialization
// order of other files.
std::unique_ptr<PrefsStore>& Prefs::Slot() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

// Closes first, so the old store's changes are on disk before the new one loads, which matters
// when both use the same path. References from an earlier `Open` or `Current` dangle afterwards.
PrefsStore& Prefs::Open(const fs::path& path) {
    Close();
    Slot() = std::make_unique<PrefsStore>(path);
    return *Slot();
}

PrefsStore& Prefs::Current() {
    if (!Slot()) Slot() = std::make_unique<PrefsStore>(DataFolder::Path() / "prefs.json");
    return *Slot();
}

void Prefs::Close() {
    if (!Slot()) return;
    Slot()->Save();
    Slot().reset();
}

// Looks at `Slot` instead of `Current`, so that saving does not open and load a store just to find
// it clean.
bool Prefs::Save() { return Slot() ? Slot()->Save() : true; }

// Unlike `Save`, this goes through `Current` and opens the default store when there is none.
FileStatus Prefs::SaveWith(FileBatch& batch, const std::function<void(size_t)>& onReplaced) {
    return Current().SaveWith(batch, onReplaced);
}

bool Prefs::IsDirty() { return Slot() && Slot()->IsDirty(); }

}  // namespace engine
