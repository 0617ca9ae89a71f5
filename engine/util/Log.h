#pragma once
// The engine's one logger. Game code logs through it; the texts the game writes are part of its
// behaviour, so the logger never decorates a message: a sink receives exactly the text logged,
// with its level beside it. Sinks decide how to show it (the console prefixes warnings and errors,
// the file sink adds a time stamp, the capture sink keeps lines for tests).
//
// `SetEnabled(false)` mutes every sink, which is what the settings' `EnableLogs` switch does.
// Logging happens on the main thread only.

#include <fmt/format.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Keeps every line written, for tests.
class CaptureLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    // Number of lines exactly equal to `line`.
    int Count(std::string_view line) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... A>
    static void Info(fmt::format_string<A...> f, A&&... args) { Format(LogLevel::Info, f, std::forward<A>(args)...); }
    template <typename... A>
    static void Warning(fmt::format_string<A...> f, A&&... args) { Format(LogLevel::Warning, f, std::forward<A>(args)...); }
    template <typename... A>
    static void Error(fmt::format_string<A...> f, A&&... args) { Format(LogLevel::Error, f, std::forward<A>(args)...); }

    static void Write(LogLevel level, std::string_view text);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Sinks are owned by the logger; the returned pointer stays valid until removed.
    static LogSink* AddSink(std::unique_ptr<LogSink> sink);
    static void RemoveSink(LogSink* sink);
    static void RemoveAllSinks();

    // Standard sinks.
    // Warnings and errors go to stderr; info lines to stdout, or to stderr when stdout carries
    // machine-read output, or nowhere when `quietInfo`.
    static std::unique_ptr<LogSink> MakeConsoleSink(bool quietInfo = false, bool infoToStderr = false);
    // Appends to `path`; past `maxBytes` the file becomes "<path>.1" and a new one starts.
    static constexpr size_t kDefaultLogFileBytes = 2 * 1024 * 1024;
    static std::unique_ptr<LogSink> MakeFileSink(const std::string& path, size_t maxBytes = kDefaultLogFileBytes);

private:
    template <typename... A>
    static void Format(LogLevel level, fmt::format_string<A...> f, A&&... args) {
        if (!IsEnabled()) return;
        fmt::memory_buffer buffer;
        fmt::format_to(std::back_inserter(buffer), f, std::forward<A>(args)...);
        Write(level, std::string_view(buffer.data(), buffer.size()));
    }
};

}  // namespace engine
