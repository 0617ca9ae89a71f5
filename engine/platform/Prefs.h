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
// an atomic write (old or new content after a kill at any instant). A file that must change
// together with the store (the save file beside its integrity record) joins the same write
// (`SaveWith`), so both reach the disk with one wait for it. PrefsSaver, the store's
// subsystem in the frame, calls `Prefs::Save()` at the end of every frame in which the store became dirty, and at quit. So a
// crash loses at most the changes of the frame it happened in, and a frame that changes nothing
// writes nothing, whatever the game sets per frame (setting a key to the value it already has is
// no change). A failed write keeps the store dirty, so the next frame tries again; the failure is
// logged once until a write succeeds again.
//
// Every write also leaves a second copy of the file, `prefs.json.bak`, written once the first is
// in place. A file that cannot be read (damaged, truncated, a link or no regular file, larger
// than 4 MiB) is logged and, when it is a regular file, moved aside as `prefs.json.corrupt`,
// so the next save does not silently destroy what a person may want to recover; the store then
// starts from the second copy ("Preferences unreadable, restored from their second copy: <path>:
// <reason>"), so one damaged file costs at most the changes of the last frame, or empty when
// that cannot be read either ("Preferences unreadable, starting empty: <path>: <reason>"). A
// missing file is an empty store: deleting it is how a person clears it.
//
// `Prefs` is the static facade over the current store; tests open a store in a temporary folder.
// Main thread only.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class FileBatch;
struct FileStatus;

class PrefsStore {
public:
    // Files larger than this are refused: the store holds small values, and a file that large
    // is not one it wrote.
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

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
    // Every key, sorted.
    std::vector<std::string> Keys() const;
    // The string under `key` as the file on disk holds it (the last successful write or the
    // load), which may differ from GetString while the store is dirty.
    std::string GetStoredString(std::string_view key, std::string_view defaultValue = {}) const;

    // Writes the file when anything changed since the last successful write; true when the file
    // is up to date afterwards.
    bool Save();
    // Writes the store's file as the last file of `batch`, whatever is dirty, and commits the
    // batch (see FileBatch: the batch's earlier files are replaced before the store's file).
    // `onReplaced(i)` runs after the batch's i-th rename. A failure is returned, not logged.
    FileStatus SaveWith(FileBatch& batch, const std::function<void(size_t)>& onReplaced = {});
    bool IsDirty() const { return _dirty; }
    const std::filesystem::path& FilePath() const { return _path; }
    std::filesystem::path SecondCopyPath() const;

private:
    using Value = std::variant<std::string, int, float>;
    using Values = std::map<std::string, Value, std::less<>>;  // sorted: the file's key order is stable

    void Load();
    // The values of the file at `path`; false with the reason when it cannot be read.
    bool ReadFile(const std::filesystem::path& path, Values& out, std::string& reason, bool& skippedKeys) const;
    void Put(std::string_view key, Value value);
    std::string Text() const;

    std::filesystem::path _path;
    Values _values;
    Values _stored;  // what the file on disk holds
    bool _dirty = false;
    bool _lastWriteFailed = false;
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
    // The current store's SaveWith.
    static FileStatus SaveWith(FileBatch& batch, const std::function<void(size_t)>& onReplaced = {});
    static std::string GetStoredString(std::string_view key, std::string_view defaultValue = {}) {
        return Current().GetStoredString(key, defaultValue);
    }
    // False when no store is open (nothing to write).
    static bool IsDirty();

private:
    static std::unique_ptr<PrefsStore>& Slot();
};

}  // namespace engine
