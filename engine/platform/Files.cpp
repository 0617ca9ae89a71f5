#include "engine/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <set>
#include <string>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Describe(const fs::path& path, int err) { return path.string() + ": " + std::strerror(err); }
std::string Describe(const fs::path& path, const std::error_code& ec) { return path.string() + ": " + ec.message(); }

// Reads until end of file into `out`, retrying interrupted calls. Returns 0 or an errno value.
template <typename Buffer>
int ReadAll(int fd, Buffer& out) {
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
}

// Writes every byte, retrying short and interrupted writes. Returns 0 or an errno value.
int WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

template <typename Buffer>
FileResult<Buffer> ReadFile(const fs::path& path) {
    FileResult<Buffer> result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = Describe(path, errno);
        return result;
    }
    const int err = ReadAll(fd, result.value);
    ::close(fd);
    if (err != 0) {
        result.value = Buffer{};
        result.error = Describe(path, err);
        return result;
    }
    result.ok = true;
    return result;
}

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Temporaries of `target` are ".<name>.tmp-<pid>-<n>" beside it.
std::string TemporaryPrefix(const fs::path& target) {
    // Appended piece by piece: GCC 12 warns falsely about "." + a string (-Wrestrict).
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".tmp-";
    return prefix;
}

fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// Flushes a folder's entries. Some file systems refuse fsync on a folder; the renames are done
// and visible either way, so that is no failure.
int SyncFolder(const fs::path& folder) {
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return errno;
    const int err = ::fsync(dirFd) != 0 ? errno : 0;
    ::close(dirFd);
    return err == EINVAL || err == EROFS ? 0 : err;
}

// A temporary's name that no other writer uses at the same time: the counter and the process id
// together are unique while the process lives.
std::atomic<unsigned> g_temporaryCounter{0};

fs::path TemporaryBeside(const fs::path& target) {
    std::string name = TemporaryPrefix(target);
    name += std::to_string(::getpid()) + "-" + std::to_string(g_temporaryCounter.fetch_add(1));
    return FolderOf(target) / name;
}

// A killed writer's leftover is never reused: O_EXCL refuses a stale file of a reused process id,
// and the next name is tried.
int CreateTemporaryBeside(const fs::path& target, fs::path& tempPath, int& err) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TemporaryBeside(target);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    err = errno;
    return -1;
}

}  // namespace

FileResult<std::vector<uint8_t>> Files::ReadBytes(const fs::path& path) { return ReadFile<std::vector<uint8_t>>(path); }

FileResult<std::vector<uint8_t>> Files::ReadStateFile(const fs::path& path, size_t maxBytes) {
    FileResult<std::vector<uint8_t>> result;
    // O_NOFOLLOW: a link is refused, not followed. O_NONBLOCK: opening a pipe must not wait for
    // a writer before fstat can tell it is no file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        result.notFound = err == ENOENT;
        result.error = err == ELOOP ? path.string() + ": is a symbolic link, not a file" : Describe(path, err);
        return result;
    }
    struct stat st {};
    std::string refusal;
    if (::fstat(fd, &st) != 0) {
        refusal = Describe(path, errno);
    } else if (!S_ISREG(st.st_mode)) {
        refusal = path.string() + ": is not a regular file";
    } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        refusal = path.string() + ": is larger than " + std::to_string(maxBytes) + " bytes";
    }
    if (refusal.empty()) {
        // Read at most one byte past the cap: a file that grows while read is refused too.
        result.value.resize(static_cast<size_t>(st.st_size));
        size_t size = 0;
        for (;;) {
            if (size == result.value.size()) result.value.resize(std::min(maxBytes + 1, size + 64 * 1024));
            if (size == result.value.size()) break;  // past the cap
            const ssize_t n = ::read(fd, result.value.data() + size, result.value.size() - size);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                refusal = Describe(path, errno);
                break;
            }
            size += static_cast<size_t>(n);
        }
        if (refusal.empty() && size > maxBytes) {
            refusal = path.string() + ": is larger than " + std::to_string(maxBytes) + " bytes";
        }
        result.value.resize(size);
    }
    ::close(fd);
    if (!refusal.empty()) {
        result.value.clear();
        result.error = std::move(refusal);
        return result;
    }
    result.ok = true;
    return result;
}

FileResult<std::string> Files::ReadText(const fs::path& path) { return ReadFile<std::string>(path); }

FileResult<std::string> Files::ReadRegularText(const fs::path& path, size_t maxBytes) {
    FileResult<std::string> result;
    const auto refuse = [&](std::string why) {
        result.error = path.string() + ": " + why;
        return result;
    };
    // Without O_NONBLOCK, opening a pipe with no writer would wait for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        return err == ELOOP ? refuse("is a symbolic link") : refuse(std::strerror(err));
    }
    struct stat st {};
    int err = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (err == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("is not a regular file");
    }
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (err == 0 && static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return refuse(tooLarge);
    }
    // The file may grow while it is read: at most one byte past the cap is read to tell.
    if (err == 0) result.value.reserve(static_cast<size_t>(st.st_size));
    char chunk[64 * 1024];
    while (err == 0 && result.value.size() <= maxBytes) {
        const size_t want = std::min(sizeof chunk, maxBytes + 1 - result.value.size());
        const ssize_t n = ::read(fd, chunk, want);
        if (n == 0) break;
        if (n < 0) {
            if (errno != EINTR) err = errno;
            continue;
        }
        result.value.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    if (err != 0) {
        result.value.clear();
        return refuse(std::strerror(err));
    }
    if (result.value.size() > maxBytes) {
        result.value.clear();
        return refuse(tooLarge);
    }
    result.ok = true;
    return result;
}

FileStatus Files::WriteBytes(const fs::path& path, std::span<const uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return FileStatus::Fail(Describe(path, errno));
    int err = WriteAll(fd, bytes.data(), bytes.size());
    if (::close(fd) != 0 && err == 0) err = errno;
    return err == 0 ? FileStatus::Ok() : FileStatus::Fail(Describe(path, err));
}

FileStatus Files::WriteText(const fs::path& path, std::string_view text) { return WriteBytes(path, AsBytes(text)); }

FileStatus Files::WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes) {
    fs::path temp;
    int err = 0;
    const int fd = CreateTemporaryBeside(path, temp, err);
    if (fd < 0) return FileStatus::Fail(Describe(temp, err));

    // Keep the permissions of the file being replaced (a user may have tightened them).
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);

    err = WriteAll(fd, bytes.data(), bytes.size());
    // The data must be on the disk before the rename makes it visible, or a power cut could
    // leave the new name pointing at an empty file.
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return FileStatus::Fail(Describe(path, err));
    }

    // The rename itself lives in the folder; flush it so the new name survives a power cut too.
    const fs::path folder = FolderOf(path);
    if (err = SyncFolder(folder); err != 0) return FileStatus::Fail(Describe(folder, err));
    return FileStatus::Ok();
}

FileStatus Files::ReplaceFile(const fs::path& path, std::span<const uint8_t> bytes) {
    fs::path temp;
    int err = 0;
    const int fd = CreateTemporaryBeside(path, temp, err);
    if (fd < 0) return FileStatus::Fail(Describe(temp, err));
    err = WriteAll(fd, bytes.data(), bytes.size());
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return FileStatus::Fail(Describe(path, err));
    }
    return FileStatus::Ok();
}

FileStatus Files::WriteFileAtomically(const fs::path& path, std::string_view text) {
    return WriteFileAtomically(path, AsBytes(text));
}

AtomicFileWriter::AtomicFileWriter(fs::path target)
    : _target(std::move(target)), _temporary(TemporaryBeside(_target)), _folder(FolderOf(_target)) {}

FileStatus AtomicFileWriter::Write(std::string_view text) const {
    // The name is this writer's alone while the process lives; a file under it is the leftover
    // of a killed process that had the same id, and goes.
    int fd = ::open(_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST && ::unlink(_temporary.c_str()) == 0) {
        fd = ::open(_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    if (fd < 0) return FileStatus::Fail(Describe(_temporary, errno));

    struct stat st {};
    if (::stat(_target.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    const std::span<const uint8_t> bytes = AsBytes(text);
    int err = WriteAll(fd, bytes.data(), bytes.size());
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(_temporary.c_str(), _target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(_temporary.c_str());
        return FileStatus::Fail(Describe(_target, err));
    }
    if (err = SyncFolder(_folder); err != 0) return FileStatus::Fail(Describe(_folder, err));
    return FileStatus::Ok();
}

FileStatus Files::LinkOrCopy(const fs::path& existing, const fs::path& to, std::span<const uint8_t> bytes) {
    if (::unlink(to.c_str()) != 0 && errno != ENOENT) return FileStatus::Fail(Describe(to, errno));
    if (::link(existing.c_str(), to.c_str()) == 0) return FileStatus::Ok();
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV) return FileStatus::Fail(Describe(to, errno));
    return ReplaceFile(to, bytes);
}

int Files::RemoveStaleTemporaries(const fs::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(FolderOf(target), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // The writer's process id follows the prefix; a writer that still runs may be mid-write.
        int pid = 0;
        const char* begin = name.data() + prefix.size();
        const auto [end, parsed] = std::from_chars(begin, name.data() + name.size(), pid);
        if (parsed == std::errc() && *end == '-' && pid > 0 && pid != ::getpid() && ::kill(pid, 0) == 0) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

FileResult<std::string> Files::ReadAttribute(const fs::path& path, const std::string& name) {
    FileResult<std::string> result;
    char value[256];
    const ssize_t size = ::lgetxattr(path.c_str(), name.c_str(), value, sizeof value);
    if (size < 0) {
        result.notFound = errno == ENODATA || errno == ENOENT || errno == ENOTSUP || errno == EOPNOTSUPP;
        result.error = Describe(path, errno);
        return result;
    }
    result.value.assign(value, static_cast<size_t>(size));
    result.ok = true;
    return result;
}

bool Files::ExistsAsEntry(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

FileStatus Files::Delete(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return ec ? FileStatus::Fail(Describe(path, ec)) : FileStatus::Ok();
}

FileStatus Files::CreateFolders(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return FileStatus::Fail(Describe(path, ec));
    if (!fs::is_directory(path, ec)) return FileStatus::Fail(path.string() + ": exists and is not a folder");
    return FileStatus::Ok();
}

FileStatus Files::Move(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec ? FileStatus::Fail(Describe(from, ec)) : FileStatus::Ok();
}

FileResult<std::vector<fs::path>> Files::List(const fs::path& folder) {
    FileResult<std::vector<fs::path>> result;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) result.value.push_back(it->path());
    if (ec) {
        result.value.clear();
        result.error = Describe(folder, ec);
        return result;
    }
    std::sort(result.value.begin(), result.value.end());
    result.ok = true;
    return result;
}

FileBatch::~FileBatch() { Discard(); }

void FileBatch::Discard() {
    for (Entry& e : _entries) {
        if (e.fd >= 0) ::close(e.fd);
        if (!e.renamed) ::unlink(e.temp.c_str());
    }
    _entries.clear();
}

FileStatus FileBatch::Add(const fs::path& path, std::span<const uint8_t> bytes, const FileAttribute* attribute) {
    Entry entry;
    entry.target = path;
    int err = 0;
    entry.fd = CreateTemporaryBeside(path, entry.temp, err);
    if (entry.fd < 0) return FileStatus::Fail(Describe(entry.temp, err));

    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) ::fchmod(entry.fd, st.st_mode & 07777);
    err = WriteAll(entry.fd, bytes.data(), bytes.size());
    if (err == 0 && attribute &&
        ::fsetxattr(entry.fd, attribute->name.c_str(), attribute->value.data(), attribute->value.size(), 0) != 0) {
        err = errno;
    }
    if (err != 0) {
        ::close(entry.fd);
        ::unlink(entry.temp.c_str());
        FileStatus failed = FileStatus::Fail(Describe(path, err));
        failed.unsupported = err == ENOTSUP || err == EOPNOTSUPP;
        return failed;
    }
    // Start the transfer now, so the files of the batch travel to the disk side by side and the
    // flushes in Commit mostly wait for what is already under way.
    ::sync_file_range(entry.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    _entries.push_back(std::move(entry));
    return FileStatus::Ok();
}

FileStatus FileBatch::Add(const fs::path& path, std::string_view text) { return Add(path, AsBytes(text), nullptr); }

FileStatus FileBatch::Commit(const std::function<void(size_t)>& onReplaced) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (::rename(e.temp.c_str(), e.target.c_str()) != 0) {
            FileStatus failed = FileStatus::Fail(Describe(e.target, errno));
            Discard();
            return failed;
        }
        e.renamed = true;
        if (onReplaced) onReplaced(i);
    }
    // Every name is in place; now make it all durable. A failed flush (a full or failing disk)
    // is reported: the new content is visible, but nobody may count on it surviving a power cut.
    FileStatus status;
    std::set<fs::path> folders;
    for (Entry& e : _entries) {
        if (::fsync(e.fd) != 0 && status) status = FileStatus::Fail(Describe(e.target, errno));
        if (::close(e.fd) != 0 && status) status = FileStatus::Fail(Describe(e.target, errno));
        e.fd = -1;
        folders.insert(FolderOf(e.target));
    }
    for (const fs::path& folder : folders) {
        if (const int err = SyncFolder(folder); err != 0 && status) status = FileStatus::Fail(Describe(folder, err));
    }
    _entries.clear();
    return status;
}

}  // namespace engine
