#pragma once
// The system clipboard: a text put there can be pasted anywhere on the desktop. The window's
// backend installs the system's clipboard while it is open; without one (headless) nothing is
// copied and SetText says so.

#include <string_view>

namespace engine {

class ClipboardBackend {
public:
    virtual bool SetText(std::string_view text) = 0;

protected:
    ~ClipboardBackend() = default;
};

class Clipboard {
public:
    // True when the text reached the clipboard.
    static bool SetText(std::string_view text) { return _backend && _backend->SetText(text); }

    static void SetBackend(ClipboardBackend* backend) { _backend = backend; }
    static ClipboardBackend* Backend() { return _backend; }

private:
    static inline ClipboardBackend* _backend = nullptr;
};

}  // namespace engine
