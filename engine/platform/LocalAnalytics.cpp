/*
 * Formats analytics events as JSON lines in memory and lets a background thread append them to a
 * file. LogEvent fills _pending under _mutex; WriterLoop swaps that buffer with _writing and
 * passes it to WriteChunk with the lock released. The descriptor, the byte count and _writing
 * belong to the writer thread while it runs: the constructor uses the file before starting it,
 * Stop after joining it. Flush waits on a pair of serial numbers, and OnEndFrame turns the flags
 * raised on the way into log lines.
 */
#include "engine/platform/LocalAnalytics.h"

#include "engine/platform/Files.h"
#include "engine/util/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <iterator>

namespace engine {

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be
                // negative there, count as a control character and be escaped.
                if (static_cast<unsigned char>(c) < 0x20) {
                    fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

void AppendValue(std::string& out, const AnalyticsValue& value) {
    if (const auto* i = std::get_if<int64_t>(&value)) {
        fmt::format_to(std::back_inserter(out), "{}", *i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        if (std::isfinite(*d)) {
            // The search below starts at this value, because the text already in the buffer may
            // hold points of its own.
            const size_t start = out.size();
            fmt::format_to(std::back_inserter(out), "{}", *d);
            // A whole double ("61" for 61.0) keeps its point, so a reader still sees a double.
            if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
        } else {
            // JSON has no notation for infinity or NaN.
            out += "null";
        }
    } else {
        AppendEscaped(out, std::get<std::string_view>(value));
    }
}

// Cuts a torn last line off the file: everything after the last line end.
void RepairTail(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size == 0) {
        ::close(fd);
        return;
    }
    off_t end = st.st_size;
    char chunk[4096];
    off_t keep = 0;
    // Walks back from the end in blocks of up to 4096 bytes until one holds a line end. For 10000
    // bytes the blocks start at 5904, 1808 and 0; a last line end at offset 9989 gives a keep of
    // 9990, so the ten bytes after it are cut.
    while (end > 0) {
        const off_t start = end > static_cast<off_t>(sizeof chunk) ? end - static_cast<off_t>(sizeof chunk) : 0;
        const ssize_t n = ::pread(fd, chunk, static_cast<size_t>(end - start), start);
        if (n <= 0) break;
        const void* hit = memrchr(chunk, '\n', static_cast<size_t>(n));
        if (hit) {
            keep = start + (static_cast<const char*>(hit) - chunk) + 1;
            break;
        }
        end = start;
    }
    if (keep < st.st_size) {
        Log::Warning("Analytics: cut a torn last line off {} ({} bytes)", path.string(), st.st_size - keep);
        if (::ftruncate(fd, keep) != 0) Log::Warning("Analytics: could not repair {}: {}", path.string(), std::strerror(errno));
    }
    ::close(fd);
}

}  // namespace

LocalAnalytics::LocalAnalytics(LocalAnalyticsOptions options) : _options(std::move(options)) {
    _pending.reserve(64 * 1024);
    _writing.reserve(64 * 1024);
    if (auto made = Files::CreateFolders(_options.folder); !made) Log::Warning("Analytics: {}", made.error);
    // The tail must go before anything is appended, or the first new event would continue the torn
    // line and spoil both.
    RepairTail(FilePath());
    OpenFile();
    // Started once the file is open, since _fd and _fileBytes have no lock and pass to the writer
    // here.
    _writer = std::thread([this] { WriterLoop(); });
    Install(this);
}

LocalAnalytics::~LocalAnalytics() {
    // Does nothing when OnShutdown has already stopped the writer.
    Stop();
    if (Current() == this) Install(nullptr);
}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) { _enabled = enabled; }

void LocalAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    if (!_enabled) return;
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    std::lock_guard lock(_mutex);
    // Checked before the append, so the buffer can pass the limit by one event; dropping whole
    // events keeps each buffered line complete.
    if (_pending.size() >= _options.maxBufferBytes) {
        _overflowed = true;
        return;
    }
    std::string& out = _pending;
    out += "{\"name\":";
    AppendEscaped(out, name);
    out += ",\"params\":{";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) out.push_back(',');
        AppendEscaped(out, parameters[i].name);
        out.push_back(':');
        AppendValue(out, parameters[i].value);
    }
    out += "},\"user_id\":";
    AppendEscaped(out, _userId);
    out += ",\"screen\":";
    AppendEscaped(out, _screen);
    // In a format string a doubled brace stands for one, so this closes the outer object after the
    // timestamp.
    fmt::format_to(std::back_inserter(out), ",\"timestamp\":{}}}\n", ms);
}

void LocalAnalytics::SetUserId(std::string_view userId) {
    std::lock_guard lock(_mutex);
    _userId = userId;
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    // The local sink has no user record: a property is an event of its own, so it is not lost.
    const AnalyticsParameter parameters[] = {{"name", name}, {"value", value}};
    // Called without the lock, because LogEvent takes it and the mutex is not recursive.
    LogEvent("user_property", parameters);
}

void LocalAnalytics::SetCurrentScreen(std::string_view screenName, std::string_view /*screenClass*/) {
    std::lock_guard lock(_mutex);
    _screen = screenName;
}

void LocalAnalytics::Flush() {
    std::unique_lock lock(_mutex);
    if (!_writer.joinable()) return;
    // Each call takes its own number and waits for a writer round that began after it. If the
    // writer is busy with round 4 when request 5 arrives, it reports 4, finds 5 still open and
    // goes round again at once.
    const uint64_t serial = ++_pendingSerial;
    _wake.notify_one();
    _written.wait(lock, [&] { return _writtenSerial >= serial || _stop; });
}

std::vector<std::string> LocalAnalytics::ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    const auto text = Files::ReadText(file);
    if (!text) return lines;
    std::string_view rest = text.value;
    for (size_t nl = rest.find('\n'); nl != std::string_view::npos; nl = rest.find('\n')) {
        lines.emplace_back(rest.substr(0, nl));
        rest.remove_prefix(nl + 1);
    }
    return lines;  // what is left after the last line end is a torn line
}

void LocalAnalytics::OnEndFrame() {
    if (_writeFailed && !_writeFailureLogged) {
        _writeFailureLogged = true;
        // The writer may replace the error text at any time, so it is read under the lock; the
        // atomic flag spares the other frames from locking.
        std::lock_guard lock(_mutex);
        Log::Warning("Analytics: events could not be written and were dropped: {}", _writeError);
    }
    if (_overflowed && !_overflowLogged) {
        _overflowLogged = true;
        Log::Warning("Analytics: events arrive faster than they can be written; some were dropped");
    }
}

void LocalAnalytics::OnShutdown() { Stop(); }

void LocalAnalytics::Stop() {
    {
        std::lock_guard lock(_mutex);
        if (!_writer.joinable()) return;
        _stop = true;
    }
    _wake.notify_one();
    // The lock is released by now, since the writer needs it to finish its last round. The
    // descriptor may be closed here only after the join.
    _writer.join();
    CloseFile();
}

void LocalAnalytics::WriterLoop() {
    const auto interval = std::chrono::duration<double>(_options.flushSeconds);
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait_for(lock, interval, [&] { return _stop || _pendingSerial > _writtenSerial; });
        // Read in the same locked section as the swap, so the serial reported later covers just
        // the events that are in the swapped buffer.
        const uint64_t serial = _pendingSerial;
        const bool stopping = _stop;
        _writing.swap(_pending);  // both keep their capacity
        lock.unlock();
        if (!_writing.empty()) WriteChunk(_writing);
        _writing.clear();
        lock.lock();
        _writtenSerial = serial;
        _written.notify_all();
        // Events logged during the last write are in _pending now; the loop then goes round again
        // without waiting, because _stop is set.
        if (stopping && _pending.empty()) return;
    }
}

// Must run without _mutex held: this method and OpenFile lock it to record an error.
void LocalAnalytics::WriteChunk(const std::string& chunk) {
    // With a limit of 1048576, a file of 1000000 bytes and a chunk of 60000 would make 1060000, so
    // the file is moved first. An empty file is not rotated, so a chunk larger than the limit is
    // still written.
    if (_fd >= 0 && _fileBytes > 0 && _fileBytes + chunk.size() > _options.maxBytes) {
        CloseFile();
        auto moved = Files::Move(FilePath(), _options.folder / kRotatedFileName);
        if (!moved) {
            std::lock_guard lock(_mutex);
            _writeError = moved.error;
            _writeFailed = true;
        }
        OpenFile();
    }
    if (_fd < 0 && !OpenFile()) return;
    const char* data = chunk.data();
    size_t size = chunk.size();
    while (size > 0) {
        // A write may take only part of the data; the loop goes on with the rest.
        const ssize_t n = ::write(_fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::lock_guard lock(_mutex);
            _writeError = FilePath().string() + ": " + std::strerror(errno);
            _writeFailed = true;
            return;
        }
        data += n;
        size -= static_cast<size_t>(n);
        _fileBytes += static_cast<uint64_t>(n);
    }
}

bool LocalAnalytics::OpenFile() {
    const auto path = FilePath();
    _fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (_fd < 0) {
        std::lock_guard lock(_mutex);
        _writeError = path.string() + ": " + std::strerror(errno);
        _writeFailed = true;
        return false;
    }
    struct stat st {};
    // An existing file is continued, so the count starts from its present size.
    _fileBytes = fstat(_fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    return true;
}

void LocalAnalytics::CloseFile() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

}  // namespace engine
