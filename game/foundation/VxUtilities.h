#pragma once
// The file primitives of the game's stored JSON files (the save file, cached configuration
// files) and the file ids derived from digests.
//
// A stored file is `location / key + extension` (by default in the "Save" folder of the data
// folder, extension ".veltra"), encoded by the save type:
//   Readable    the JSON text, UTF-8 without byte-order mark;
//   Unreadable  the string record (SerializationRecord.h) of B, where B is the Base64 text of
//               the string record of the JSON text. A new record is laid over the start of the
//               previous file, so the tail of an earlier, longer file stays behind it.
// Each file has an integrity record: the file id of the MD5 digest of the whole file (Readable)
// or of the bytes after the first record (Unreadable). A file whose digest does not match its
// record, or that has none, is not loaded.
//
// Where the record is kept. The file carries it, as the extended attribute
// "user.zarvo.integrity": written with the file's bytes under a temporary name, renamed over the
// old file and flushed once, so a save costs one durable write and the disk holds at every
// instant a whole file with its own record, old or new. A record the preference store still
// holds under key + "MD5" (where earlier versions kept it) is dropped by that save.
//
// On a file system without extended attributes, and for files written before (they carry no
// attribute), the record is the preference store's key + "MD5", as it always was. Saving there
// is a batch of two files and survives being killed at any instant too: the file that loads now
// (the current file when it matches its record, else a kept copy left by a save cut short) is
// kept beside it as key + extension + ".bak" (a second name for the same bytes, nothing is
// copied); then the new file and the preference store holding its new digest are written as one
// batch (engine/platform/Files.h), the file renamed into place before the store. Once both are
// durable the kept copy goes: it exists only while a save is in flight. A load takes the file
// when it matches the record; a file that does not, or a missing one, loads nothing, unless a
// kept copy matches the record (the last save was cut short between its two renames). A failed
// save puts the recorded digest back when its file was not replaced, so the record never names
// a file that is not on disk.
//
// Either way, a cut-short save leaves the previous save or the new one loadable, never neither,
// while a file edited by hand or deleted after a save is not undone by an older copy. Stored
// files are read only when they are regular files (a link is refused, never followed) of at most
// kMaxFileBytes.
//
// Main thread only (the preference store is).

#include "game/foundation/BaseConstants.h"
#include "game/foundation/JsonTextFwd.h"
#include "game/foundation/SaveTypes.h"
#include "game/foundation/SerializationRecord.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A stored file could not be written; the text says which file and why.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class VxUtilities {
public:
    using ESaveTypes = game::ESaveTypes;

    // A stored file larger than this is refused: the save is a few kilobytes, the largest
    // configuration a few hundred.
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

    // The encoding of stored files; taken from the settings when first asked for.
    static ESaveTypes DataSaveType();
    static void SetDataSaveType(ESaveTypes type);

    // The "Save" folder of the data folder.
    static std::filesystem::path SavePath();

    // Writes `data` as the stored file `key` (an empty location is SavePath()), creating the
    // folder, and records its digest. Returns `data` (Readable), the Base64 text B (Unreadable),
    // or "" for any other save type, which writes nothing. Throws SaveError when a write fails;
    // the previous file and its record then stay as they were.
    static std::string SaveJson(std::string_view data, std::string_view key, const std::filesystem::path& location = {},
                                std::string_view extension = BaseConstants::SAVE_EXTENSION);

    // The JSON text of the stored file `key`, with leading and trailing U+FEFF removed; nothing
    // when there is no such file, it cannot be read or decoded, or it fails its record. Logs
    // "Save File Path: " + the file's path first.
    static std::optional<std::string> LoadJsonData(std::string_view key, const std::filesystem::path& location = {},
                                                   std::string_view extension = BaseConstants::SAVE_EXTENSION);
    // The stored file read as a T; nothing when there is no text or it does not read as a T.
    // (Include JsonText.h where this is used.)
    template <typename T>
    static std::optional<T> LoadJsonData(std::string_view key, const std::filesystem::path& location = {},
                                         std::string_view extension = BaseConstants::SAVE_EXTENSION) {
        const std::optional<std::string> text = LoadJsonData(key, location, extension);
        if (!text) return std::nullopt;
        T value{};
        if (!FromJsonText(*text, value)) return std::nullopt;
        return value;
    }

    // The integrity record a stored file of these bytes needs in order to load, in the given
    // save type; nothing when the bytes do not decode in it.
    static std::optional<std::string> IntegrityRecordOf(std::span<const uint8_t> file, ESaveTypes type);

    // The id of a text: the text itself when the settings' FileNameSaveType is FileName,
    // otherwise the id of its string record.
    static std::string GetUniqueId(std::string_view text);
    // The decimal text of the first 6 bytes (big-endian) of the SHA-256 of the bytes' record.
    static std::string GetUniqueId(std::span<const uint8_t> bytes);

    static std::vector<uint8_t> ObjectToByteArray(std::string_view text);
    static std::vector<uint8_t> ObjectToByteArray(std::span<const uint8_t> bytes);
    // The value of a record; nothing when the bytes are not one.
    static std::optional<RecordValue> ByteArrayToObject(std::span<const uint8_t> bytes);

    // Test seam: called after each step of SaveJson that changes what is on disk or in the
    // preference store. A fault-injection test throws from it to stop the save there.
    enum class SaveStep {
        PreviousFileKept,  // the file that loads now has its second name as the kept copy
        FileWritten,       // the new file is in place (with its record, where it carries it)
        DigestRecorded,    // the preference store with the file's integrity record is in place
    };
    static void SetSaveStepHook(std::function<void(SaveStep)> hook);
    // Test seam: false saves as on a file system without extended attributes, with the record in
    // the preference store.
    static void SetRecordsInAttributes(bool inAttributes);
};

}  // namespace game
