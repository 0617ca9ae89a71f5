/*
 * Passes each log message to a list of owned sinks, held with the on/off switch in one static
 * state object. Log::Write checks the switch once and then calls the sinks in the order they were
 * added. The sinks here print to the console, append to a rotating file or store lines in memory.
 */
#include "engine/util/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

struct LoggerState {
    bool enabled = true;
    std::vector<std::unique_ptr<LogSink>> sinks;
};

LoggerState& State() {
    static LoggerState state;
    return state;
}

class ConsoleSink final : public LogSink {
public:
    ConsoleSink(bool quietInfo, bool infoToStderr) : _quietInfo(quietInfo), _infoToStderr(infoToStderr) {}
    void Write(LogLevel level, std::string_view text) override {
        // This test comes first, so quietInfo wins over infoToStderr.
        if (level == LogLevel::Info && _quietInfo) return;
        FILE* out = level == LogLevel::Info && !_infoToStderr ? stdout : stderr;
        const char* prefix = level == LogLevel::Warning ? "warning: " : (level == LogLevel::Error ? "error: " : "");
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }

private:
    bool _quietInfo;
    bool _infoToStderr;
};

// Appends to a file that rotates: once it passes maxBytes (at opening, or while written), it
// becomes "<path>.1" (replacing the one before) and a new file starts, so a long-lived data
// folder holds at most about twice that much log.
class FileSink final : public LogSink {
public:
    FileSink(std::string path, size_t maxBytes) : _path(std::move(path)), _maxBytes(maxBytes) { Open(); }
    ~FileSink() override {
        if (_file) std::fclose(_file);
    }
    void Write(LogLevel level, std::string_view text) override {
        // If the file could not be opened, lines are dropped silently and the other sinks carry
        // on.
        if (!_file) return;
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
        const char* lv = level == LogLevel::Info ? "info" : (level == LogLevel::Warning ? "warning" : "error");
        const int written = std::fprintf(_file, "%s [%s] %.*s\n", stamp, lv, static_cast<int>(text.size()), text.data());
        // Flushing after each line hands it to the system at once, so it survives a crash of the
        // program.
        std::fflush(_file);
        if (written > 0) _size += static_cast<size_t>(written);
        // Checked after writing, so a line is never split between two files, and the file may pass
        // the limit by up to one line.
        if (_size > _maxBytes) Rotate();
    }

private:
    void Open() {
        _file = std::fopen(_path.c_str(), "a");
        if (!_file) return;
        const long at = std::ftell(_file);
        _size = at > 0 ? static_cast<size_t>(at) : 0;
        if (_size > _maxBytes) Rotate();
    }
    // Needs an open file, which it closes before renaming. If reopening fails, _file is null and
    // later writes do nothing.
    void Rotate() {
        std::fclose(_file);
        std::rename(_path.c_str(), (_path + ".1").c_str());
        _file = std::fopen(_path.c_str(), "a");
        _size = 0;
    }

    std::string _path;
    size_t _maxBytes;
    FILE* _file = nullptr;
    size_t _size = 0;
};

}  // namespace

// Copies the text, as the view may not outlive the call; the level is not kept.
void CaptureLogSink::Write(LogLevel, std::string_view text) { _lines.emplace_back(text); }

bool CaptureLogSink::Contains(std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

int CaptureLogSink::Count(std::string_view line) const {
    return static_cast<int>(std::count(_lines.begin(), _lines.end(), line));
}

void Log::Write(LogLevel level, std::string_view text) {
    LoggerState& s = State();
    if (!s.enabled) return;
    // A sink must not add or remove sinks from within its Write, since that would change the
    // vector during this loop.
    for (auto& sink : s.sinks) sink->Write(level, text);
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::IsEnabled() { return State().enabled; }

// Takes the raw pointer before the move empties the unique_ptr. The sink must not be null, because
// Write calls through it unchecked.
LogSink* Log::AddSink(std::unique_ptr<LogSink> sink) {
    LogSink* raw = sink.get();
    State().sinks.push_back(std::move(sink));
    return raw;
}

// Destroys the sink, so the caller's pointer is dead afterwards. Matching is by address alone, and
// an unknown pointer changes nothing.
void Log::RemoveSink(LogSink* sink) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [&](const auto& s) { return s.get() == sink; }), sinks.end());
}

void Log::RemoveAllSinks() { State().sinks.clear(); }

std::unique_ptr<LogSink> Log::MakeConsoleSink(bool quietInfo, bool infoToStderr) {
    return std::make_unique<ConsoleSink>(quietInfo, infoToStderr);
}
std::unique_ptr<LogSink> Log::MakeFileSink(const std::string& path, size_t maxBytes) {
    return std::make_unique<FileSink>(path, maxBytes);
}

}  // namespace engine
