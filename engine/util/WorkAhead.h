#pragma once
// A value worked out ahead of its first use, on a thread of its own: `Start()` sets the work
// going, `Get()` returns its result, waiting for the thread if it has not finished yet, or doing
// the work on the calling thread if nobody started it. Start-up uses it for pure computations
// (pictures painted in code) that would otherwise hold up the main thread when a scene is built.
//
// Not a task system: one piece of work, one result, kept for the life of the object. The work
// must touch nothing another thread changes meanwhile; `Start()` and `Get()` belong to one thread.

#include <functional>
#include <future>
#include <optional>
#include <utility>

namespace engine {

template <class T>
class WorkAhead {
public:
    explicit WorkAhead(std::function<T()> work) : _work(std::move(work)) {}
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;

    // Sets the work going on its own thread; once only, and not after `Get()`.
    void Start() {
        if (_result || _pending.valid()) return;
        _pending = std::async(std::launch::async, _work);
    }

    T& Get() {
        if (!_result) _result.emplace(_pending.valid() ? _pending.get() : _work());
        return *_result;
    }

private:
    std::function<T()> _work;
    std::future<T> _pending;
    std::optional<T> _result;
};

}  // namespace engine
