#pragma once
// Plain file reading and writing for the game: whole files as bytes or text, folders, listing.
//
// Nothing here throws: every operation reports success or a readable error text ("<path>: <reason>")
// through its result, because a failing disk must never take a frame down. `WriteFileAtomically`
// is the write for anything whose loss would hurt (the preference store, the save file): a kill or
// crash at any instant leaves either the old or the new content, never a torn file.
//
// It does not know where the data folder is (`DataFolder`) or what the files mean.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The outcome of an operation without a value.
struct FileStatus {
    bool ok = true;
    std::string error;  // empty on success

    explicit operator bool() const { return ok; }
    static FileStatus Ok() { return {}; }
    static FileStatus Fail(std::string text) { return {false, std::move(text)}; }
};

// The outcome of an operation with a value; `value` is default-constructed on failure.
template <typename T>
struct FileResult {
    bool ok = false;
    T value{};
    std::string error;

    explicit operator bool() const { return ok; }
};

class Files {
public:
    static FileResult<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path);
    // The file's bytes as they are (no encoding conversion, a byte-order mark is kept).
    static FileResult<std::string> ReadText(const std::filesystem::path& path);
    // The same for a file taken from outside: refused ("<path>: is a symbolic link", "is not a
    // regular file", "is larger than N bytes") unless the path names a regular file itself, not
    // through a link, of at most `maxBytes`. A device or a pipe never blocks the read.
    static FileResult<std::string> ReadRegularText(const std::filesystem::path& path, size_t maxBytes);

    // Replaces the file's content, creating it when missing. Not atomic: a crash mid-write can
    // leave a partial file; use WriteFileAtomically where that matters.
    static FileStatus WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    static FileStatus WriteText(const std::filesystem::path& path, std::string_view text);

    // Writes a temporary file in the same folder, flushes it to the disk, renames it over the
    // target and flushes the folder, so the target holds either its old or its new content at
    // every instant. The target's folder must exist. A failure leaves the target untouched and
    // removes the temporary file.
    static FileStatus WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    static FileStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

    static bool Exists(const std::filesystem::path& path);
    static bool IsFolder(const std::filesystem::path& path);
    // Deletes a file or an empty folder; deleting what does not exist succeeds.
    static FileStatus Delete(const std::filesystem::path& path);
    // Creates the folder and its missing parents; an existing folder succeeds.
    static FileStatus CreateFolders(const std::filesystem::path& path);
    // Renames, replacing an existing target file.
    static FileStatus Move(const std::filesystem::path& from, const std::filesystem::path& to);
    // The entries of a folder (files and folders), sorted by name so every run sees the same order.
    static FileResult<std::vector<std::filesystem::path>> List(const std::filesystem::path& folder);
};

}  // namespace engine
