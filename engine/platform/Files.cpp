#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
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

// A name no other writer uses at the same time: a killed writer's leftover is never reused,
// since the counter and the process id together are unique while the process lives, and O_EXCL
// refuses a stale file of a reused process id.
int CreateTemporaryBeside(const fs::path& target, fs::path& tempPath, int& err) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Appended piece by piece: GCC 12 warns falsely about "." + a string (-Wrestrict).
        std::string name = ".";
        name += target.filename().string();
        name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        tempPath = folder / name;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    err = errno;
    return -1;
}

}  // namespace

FileResult<std::vector<uint8_t>> Files::ReadBytes(const fs::path& path) { return ReadFile<std::vector<uint8_t>>(path); }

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
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return FileStatus::Fail(Describe(folder, errno));
    err = ::fsync(dirFd) != 0 ? errno : 0;
    ::close(dirFd);
    // Some file systems refuse fsync on a folder; the rename is done and visible either way.
    if (err != 0 && err != EINVAL && err != EROFS) return FileStatus::Fail(Describe(folder, err));
    return FileStatus::Ok();
}

FileStatus Files::WriteFileAtomically(const fs::path& path, std::string_view text) {
    return WriteFileAtomically(path, AsBytes(text));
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

}  // namespace engine
