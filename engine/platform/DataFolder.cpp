/*
 * Picks the app's data folder from an override or the environment, and creates or probes it on
 * request. Path() logs a failure and still returns the folder, while CheckWritable() hands the
 * failure back to its caller. The override is one process-wide value, and an empty path means
 * there is none.
 */
#include "engine/platform/DataFolder.h"

#include "engine/util/Log.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path& Override() {
    // Built on first use, so SetPath works even during static initialisation.
    static std::filesystem::path path;
    return path;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service started without a login environment): ask the user database.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return std::filesystem::current_path();
}

}  // namespace

void DataFolder::SetPath(const std::filesystem::path& dir) { Override() = dir; }

std::filesystem::path DataFolder::DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / "zarvo-run";
    }
    return HomeFolder() / ".local" / "share" / "zarvo-run";
}

std::filesystem::path DataFolder::ChosenPath() { return Override().empty() ? DefaultPath() : Override(); }

FileStatus DataFolder::CheckWritable(const std::filesystem::path& dir) {
    std::error_code ec;
    const auto type = std::filesystem::status(dir, ec).type();
    // When the status could not be read, ec is set and the folder is not rejected here; the steps
    // below decide.
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::directory && !ec) {
        return FileStatus::Fail(dir.string() + " is not a folder");
    }
    if (FileStatus made = Files::CreateFolders(dir); !made) return made;
    const std::filesystem::path probe = dir / (".write-check-" + std::to_string(::getpid()));
    // O_EXCL refuses an existing file, so the unlink below removes only a file made here. The
    // process id, as in .write-check-412, keeps concurrent processes apart.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return FileStatus::Fail(dir.string() + " cannot be written: " + std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
    return FileStatus::Ok();
}

std::filesystem::path DataFolder::Path() {
    const std::filesystem::path dir = ChosenPath();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) Log::Error("Data folder could not be created: {}: {}", dir.string(), ec.message());
    }
    return dir;
}

}  // namespace engine
