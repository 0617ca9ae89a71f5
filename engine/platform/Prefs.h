#pragma once
// The persistent key-value preference store: small values that outlive the app (the mute switch,
// mission progress, the save file's integrity record). One JSON object in `prefs.json` in the
// data folder maps each key to a string, an integer or a float.
//
// Kinds are kept: a key holds exactly one kind, and reading it as another kind returns the
// caller's default (GetInt of a key set with SetString gives the default; so does GetFloat of a
// key set with SetInt). Setting a key with another kind replaces it. A float that is not finite
// cannot be written to JSON and is refused with a warning. Strings are UTF-8; bytes that are not
// valid UTF-8 are written as U+FFFD.
//
// When changes reach the disk: every change marks the store dirty and only `Save()` writes, with
// an atomic write (old or new content after a kill at any instant). PrefsSaver, the store's
// subsystem in the frame, calls `Prefs::Save()` at the end of every frame in which the store became dirty, and at quit. So a
// crash loses at most the changes of the frame it happened in, and a frame that changes nothing
// writes nothing, whatever the game sets per frame (setting a key to the value it already has is
// no change). A failed write keeps the store dirty, so the next frame tries again; the failure is
// logged once until a write succeeds again.
//
// An unreadable or corrupt file is logged ("Preferences unreadable, starting empty: <path>:
// <reason>") and moved aside as `prefs.json.corrupt` before the store starts empty, so the next
// save does not silently destroy what a person may want to recover.
//
// `Prefs` is the static facade over the current store; tests open a store in a temporary folder.
// Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefsStore {
public:
    // Loads the file at `path` (a missing file is an empty store).
    explicit PrefsStore(std::filesystem::path path);

    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when anything changed since the last successful write; true when the file
    // is up to date afterwards.
    bool Save();
    bool IsDirty() const { return dirty_; }
    const std::filesystem::path& FilePath() const { return path_; }

private:
    using Value = std::variant<std::string, int, float>;

    void Load();
    void Put(std::string_view key, Value value);

    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;  // sorted: the file's key order is stable
    bool dirty_ = false;
    bool lastWriteFailed_ = false;
};

class Prefs {
public:
    // Makes the store at `path` current, saving the previous one first.
    static PrefsStore& Open(const std::filesystem::path& path);
    // The current store; opens `prefs.json` in the data folder when none is open.
    static PrefsStore& Current();
    // Saves and drops the current store (at quit, and between tests).
    static void Close();

    static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Current().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
    static int GetInt(std::string_view key, int defaultValue = 0) { return Current().GetInt(key, defaultValue); }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Current().GetFloat(key, defaultValue); }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    // Saves the current store; true when there is nothing left to write (also when none is open).
    static bool Save();
    // False when no store is open (nothing to write).
    static bool IsDirty();

private:
    static std::unique_ptr<PrefsStore>& Slot();
};

}  // namespace engine
