#pragma once
// Plain file reading and writing for the game: whole files as bytes or text, folders, listing.
//
// Nothing here throws: every operation reports success or a readable error text ("<path>: <reason>")
// through its result, because a failing disk must never take a frame down. `WriteFileAtomically`
// is the write for anything whose loss would hurt (the preference store, the save file): a kill or
// crash at any instant leaves either the old or the new content, never a torn file.
//
// It does not know where the data folder is (`DataFolder`) or what the files mean.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The outcome of an operation without a value.
struct FileStatus {
    bool ok = true;
    std::string error;  // empty on success
    bool unsupported = false;  // the file system cannot do what was asked (extended attributes)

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
    bool notFound = false;  // the failure is that nothing is at the path

    explicit operator bool() const { return ok; }
};

// An extended attribute of a file: a name in the "user." namespace and a short value. It belongs
// to the file's inode, so it is written, flushed and renamed with the file's content.
struct FileAttribute {
    std::string name;
    std::string value;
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

    // The bytes of a file that the game keeps its state in (the save, the preference store),
    // read defensively: a symbolic link, anything that is not a regular file (a folder, a device,
    // a pipe) and a file larger than `maxBytes` are refused with an error that says which, and
    // nothing is read from them. The path's folders may be links; only the file itself may not.
    static FileResult<std::vector<uint8_t>> ReadStateFile(const std::filesystem::path& path, size_t maxBytes);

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
    // WriteFileAtomically without the flushes: a kill still leaves the old or the new content, a
    // power cut may lose the write. For second copies of what another file holds durably.
    static FileStatus ReplaceFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

    // The value of the file's attribute `name`; notFound when the file has no such attribute. A
    // link's own attributes are read, never its target's.
    static FileResult<std::string> ReadAttribute(const std::filesystem::path& path, const std::string& name);

    // Deletes the temporary files that writes of `target` left beside it when their process was
    // killed mid-write (".<name>.tmp-<pid>-<n>"); those of a process still running are left
    // alone. Returns how many were removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& target);

    // Gives the file at `existing` the second name `to` (a hard link: nothing is copied),
    // replacing whatever has that name; where the file system has no hard links, `bytes` (the
    // file's content) are written there instead, as ReplaceFile does.
    static FileStatus LinkOrCopy(const std::filesystem::path& existing, const std::filesystem::path& to,
                                 std::span<const uint8_t> bytes);

    static bool Exists(const std::filesystem::path& path);
    // Something is at the path, a dangling symbolic link included.
    static bool ExistsAsEntry(const std::filesystem::path& path);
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

// One file written again and again, atomically (as Files::WriteFileAtomically writes it) and
// without allocating: the temporary's name (".<name>.tmp-<pid>-<n>", which
// Files::RemoveStaleTemporaries knows) and the folder are worked out once, when the writer is
// made. Made for state that a service writes at the end of any frame that changed it, in the
// middle of play. Only a failure allocates (its error text). Main thread only.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path target);

    const std::filesystem::path& Target() const { return _target; }
    // Replaces the target's content with `text`: a temporary written and flushed, renamed over
    // the target, the folder flushed. The target's folder must exist; the replaced file's
    // permissions are kept. A failure leaves the target untouched and removes the temporary.
    FileStatus Write(std::string_view text) const;

private:
    std::filesystem::path _target;
    std::filesystem::path _temporary;
    std::filesystem::path _folder;
};

// Several files replaced together, with one wait for the disk: the save file and the preference
// store that holds its integrity record are one batch.
//
// `Add` writes each file whole under a temporary name beside its target and starts its transfer
// to the disk. `Commit` then renames the temporaries over their targets in the order they were
// added, so a process killed at any instant leaves every target with its old or its new whole
// content, and a later target (the store naming a digest) is never replaced before an earlier
// one (the file of that digest). Only then are the files and their folders flushed. On the
// journaling file systems the game runs on (ext4, xfs, btrfs), a rename that replaces a file is
// ordered after that file's data and the first flush commits every rename and every file of the
// batch at once, so the later flushes find nothing left to do: the batch costs about one
// write+fsync, where flushing each file before its rename would cost a wait per file and one more
// for the folders. Readers that must survive a power cut on other file systems check what they
// read (the save's digest and kept copy, the store's second copy).
//
// A batch that is dropped before `Commit`, or whose `Commit` fails before a rename, removes its
// temporaries and leaves those targets untouched. Main thread only.
class FileBatch {
public:
    FileBatch() = default;
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    // The target's folder must exist. The replaced file's permissions are kept. With an
    // attribute, the new file carries it; a file system without extended attributes fails the
    // Add with `unsupported` set.
    FileStatus Add(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                   const FileAttribute* attribute = nullptr);
    FileStatus Add(const std::filesystem::path& path, std::string_view text);
    // Renames every temporary over its target, in order; `onReplaced(i)` runs after the i-th
    // rename (a test seam: a fault-injection test throws from it to stop the batch there). Then
    // flushes the files and their folders. A failure stops at the file it happened to.
    FileStatus Commit(const std::function<void(size_t)>& onReplaced = {});
    bool Empty() const { return _entries.empty(); }

private:
    struct Entry {
        std::filesystem::path target;
        std::filesystem::path temp;
        int fd = -1;
        bool renamed = false;
    };
    void Discard();

    std::vector<Entry> _entries;
};

}  // namespace engine
