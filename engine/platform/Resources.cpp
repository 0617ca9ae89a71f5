/*
 * Locates the two folders of shipped data and turns names inside them into text, paths or URLs.
 * Each lookup goes through one search that starts from a process-wide override and yields an empty
 * path when no folder is found; the callers then return their own empty result instead of failing.
 */
#include "engine/platform/Resources.h"

#include "engine/platform/Files.h"
#include "engine/util/Log.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <system_error>

#ifndef ZR_SOURCE_DIR
#error "ZR_SOURCE_DIR must name the source tree (set by the engine's build)"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path& ResourcesOverride() {
    static fs::path path;
    return path;
}

fs::path& ContentOverride() {
    static fs::path path;
    return path;
}

fs::path ExecutableFolder() {
    std::array<char, 4096> buffer{};
    // `readlink` writes no terminator, so the string is built from the returned length. On failure
    // the result is empty and the search skips the folders beside the executable.
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
    return fs::path(std::string(buffer.data(), static_cast<size_t>(n))).parent_path();
}

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

// An override that is not a folder ends the search with an empty path, so a mistyped folder is not
// hidden by another one. A bad environment value only falls through to the next place.
fs::path Find(const fs::path& override, const char* envName, const char* folderName) {
    if (!override.empty()) return IsFolder(override) ? override : fs::path();
    if (const char* env = std::getenv(envName); env && *env && IsFolder(env)) return env;
    if (const fs::path exe = ExecutableFolder(); !exe.empty()) {
        for (const fs::path& candidate : {exe / folderName, exe / ".." / folderName, exe / ".." / ".." / folderName}) {
            if (IsFolder(candidate)) return candidate.lexically_normal();
        }
    }
    const fs::path source = fs::path(ZR_SOURCE_DIR) / folderName;
    return IsFolder(source) ? source : fs::path();
}

bool IsUrlSafe(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

}  // namespace

void Resources::SetRoot(const fs::path& dir) { ResourcesOverride() = dir; }

fs::path Resources::Root() { return Find(ResourcesOverride(), "ZARVO_RESOURCES", "resources"); }

std::optional<std::string> Resources::LoadText(std::string_view name) {
    const fs::path root = Root();
    if (root.empty() || name.empty()) return std::nullopt;
    const std::string base(name);
    // Suffixes are appended, not swapped: `settings.json` tries `settings.json.json` and
    // `settings.json.txt` before the plain name. `PathOf` must keep the same order.
    for (const std::string& candidate : {base + ".json", base + ".txt", base}) {
        const fs::path path = root / candidate;
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) continue;
        auto read = Files::ReadText(path);
        if (!read) {
            Log::Error("Resource could not be read: {}", read.error);
            return std::nullopt;
        }
        return std::move(read.value);
    }
    return std::nullopt;
}

fs::path Resources::PathOf(std::string_view name) {
    const fs::path root = Root();
    if (root.empty() || name.empty()) return {};
    const std::string base(name);
    for (const std::string& candidate : {base + ".json", base + ".txt", base}) {
        const fs::path path = root / candidate;
        std::error_code ec;
        // Looks at the link itself, so even a dangling link counts as existing and is returned.
        const fs::file_status status = fs::symlink_status(path, ec);
        if (!ec && fs::exists(status) && !fs::is_directory(status)) return path;
    }
    return {};
}

void Resources::SetContentRoot(const fs::path& dir) { ContentOverride() = dir; }

fs::path Resources::ContentRoot() { return Find(ContentOverride(), "ZARVO_CONTENT", "content"); }

std::string Resources::ContentUrl(std::string_view relativePath) {
    fs::path root = ContentRoot();
    if (root.empty()) return {};
    std::error_code ec;
    const fs::path absolute = fs::absolute(root, ec);
    if (!ec) root = absolute;
    std::string path = root.lexically_normal().string();
    if (path.empty() || path.back() != '/') path += '/';
    path.append(relativePath.data(), relativePath.size());

    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char ch : path) {
        // Where `char` is signed, a byte above 127 would be negative and the shift below would
        // index outside `kHex`.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUrlSafe(c)) {
            url += ch;
        } else {
            // A space (0x20) becomes `%20`. A `%` is encoded too, so `relativePath` must arrive
            // unencoded.
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

}  // namespace engine
