#pragma once
// The analytics service of this build: a local event sink that appends every event as one JSON
// line to `analytics.jsonl` in its folder (the data folder in the game):
//
//   {"name":"Run_Ended","params":{"Coins":120,"Distance":850,"Duration":61.5},
//    "user_id":"","screen":"","timestamp":1767000000000}
//
// (one line in the file). Integers are written as 64-bit integers, doubles in their shortest
// exact form (a value that is not finite as null), texts as JSON strings; the timestamp counts
// milliseconds since 1970 (UTC).
//
// Recording formats the line into a memory buffer under a lock held for the append only; a writer
// thread of the sink hands the buffer to the disk every `flushSeconds` (and at `Flush()`, which
// the game calls at pause and quit). So the calling thread never waits on the disk, and a kill
// loses at most the events of the last `flushSeconds`. Lines are appended whole, but a kill in
// the middle of a write can still leave a torn last line: the sink cuts such a tail off when it
// opens the file again, and `ReadLines` skips it, so a reader never sees half an event.
//
// The file is bounded: when appending would take it past `maxBytes` it is renamed to
// `analytics.1.jsonl` (replacing the previous one) and a new file is started, so the two together
// never hold much more than twice `maxBytes`. Events that pile up faster than the disk takes them
// are dropped past `maxBufferBytes`, and a failing disk drops the chunk; each is logged once.

#include "engine/core/Subsystem.h"
#include "engine/platform/AnalyticsService.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct LocalAnalyticsOptions {
    std::filesystem::path folder;  // where analytics.jsonl lives (created when missing)
    uint64_t maxBytes = 1u << 20;  // the file is rotated past this size
    double flushSeconds = 0.25;    // the writer hands buffered lines to the disk this often
    size_t maxBufferBytes = 4u << 20;
};

class LocalAnalytics final : public Subsystem, public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kRotatedFileName = "analytics.1.jsonl";

    explicit LocalAnalytics(LocalAnalyticsOptions options);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void SetUserId(std::string_view userId) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetCurrentScreen(std::string_view screenName, std::string_view screenClass) override;
    void Flush() override;

    bool IsCollectionEnabled() const { return _enabled; }
    std::filesystem::path FilePath() const { return _options.folder / kFileName; }

    // The complete lines of an event file, in order; a torn last line (no line end) is skipped.
    static std::vector<std::string> ReadLines(const std::filesystem::path& file);

    void OnEndFrame() override;  // reports the writer's trouble to the log, once each
    void OnShutdown() override;  // flushes and stops the writer

private:
    void WriterLoop();
    void WriteChunk(const std::string& chunk);
    bool OpenFile();
    void CloseFile();
    void Stop();

    LocalAnalyticsOptions _options;
    bool _enabled = true;
    std::string _userId;
    std::string _screen;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _written;
    std::string _pending;        // filled by the callers, under _mutex
    uint64_t _pendingSerial = 0; // flush requests made
    uint64_t _writtenSerial = 0; // flush requests done
    bool _stop = false;
    bool _dropping = false;

    // The writer thread's own.
    std::string _writing;
    int _fd = -1;
    uint64_t _fileBytes = 0;

    std::atomic<bool> _writeFailed{false};
    std::atomic<bool> _overflowed{false};
    bool _writeFailureLogged = false;
    bool _overflowLogged = false;
    std::string _writeError;  // under _mutex
    std::thread _writer;
};

}  // namespace engine
