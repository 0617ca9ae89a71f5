#include "engine/platform/Prefs.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/util/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

fs::path CorruptCopyPath(const fs::path& path) { return fs::path(path.string() + ".corrupt"); }

}  // namespace

PrefsStore::PrefsStore(fs::path path) : path_(std::move(path)) { Load(); }

void PrefsStore::Load() {
    if (!Files::Exists(path_)) return;

    std::string reason;
    json root;
    if (auto read = Files::ReadText(path_); !read) {
        reason = read.error;
    } else {
        try {
            root = json::parse(read.value);
            if (!root.is_object()) reason = "not a JSON object";
        } catch (const json::exception& e) {
            reason = e.what();
        }
    }
    if (!reason.empty()) {
        Log::Error("Preferences unreadable, starting empty: {}: {}", path_.string(), reason);
        const fs::path aside = CorruptCopyPath(path_);
        if (FileStatus moved = Files::Move(path_, aside)) {
            Log::Error("Preferences kept aside as {}", aside.string());
        } else {
            Log::Error("Preferences could not be kept aside, the next save replaces them: {}", moved.error);
        }
        return;
    }

    bool skipped = false;
    for (const auto& [key, value] : root.items()) {
        if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                   value <= std::numeric_limits<int>::max()) {
            values_.emplace(key, value.get<int>());
        } else if (value.is_number_float() && std::isfinite(value.get<double>()) &&
                   std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
            values_.emplace(key, value.get<float>());
        } else {
            Log::Warning("Preferences: ignoring key '{}' with a value that is not a string, int or float: {}", key,
                         path_.string());
            skipped = true;
        }
    }
    if (skipped) {
        // The next save drops those keys; keep the file as it was for whoever wants them back.
        std::error_code ec;
        fs::copy_file(path_, CorruptCopyPath(path_), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            Log::Error("Preferences could not be copied aside: {}: {}", CorruptCopyPath(path_).string(), ec.message());
        } else {
            Log::Warning("Preferences copied aside as {}", CorruptCopyPath(path_).string());
        }
    }
}

void PrefsStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        dirty_ = true;
    } else if (it->second != value) {
        it->second = std::move(value);
        dirty_ = true;
    }
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* s = std::get_if<std::string>(&it->second); s && *s == value) return;
    }
    Put(key, std::string(value));
}

void PrefsStore::SetInt(std::string_view key, int value) { Put(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: refusing a float that is not finite for key '{}'", key);
        return;
    }
    Put(key, value);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    }
    return std::string(defaultValue);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<int>(&it->second)) return *v;
    }
    return defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<float>(&it->second)) return *v;
    }
    return defaultValue;
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PrefsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PrefsStore::Save() {
    if (!dirty_) return true;

    json root = json::object();
    // Not a structured binding: clang 14 (the fuzz tree's compiler) cannot capture one.
    for (const auto& entry : values_) {
        std::visit([&](const auto& v) { root[entry.first] = v; }, entry.second);
    }
    const std::string text = root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

    FileStatus status;
    if (path_.has_parent_path()) status = Files::CreateFolders(path_.parent_path());
    if (status) status = Files::WriteFileAtomically(path_, text);
    if (!status) {
        if (!lastWriteFailed_) Log::Error("Preferences could not be saved: {}", status.error);
        lastWriteFailed_ = true;
        return false;
    }
    if (lastWriteFailed_) Log::Info("Preferences saved again: {}", path_.string());
    lastWriteFailed_ = false;
    dirty_ = false;
    return true;
}

std::unique_ptr<PrefsStore>& Prefs::Slot() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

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

bool Prefs::Save() { return Slot() ? Slot()->Save() : true; }

bool Prefs::IsDirty() { return Slot() && Slot()->IsDirty(); }

}  // namespace engine
