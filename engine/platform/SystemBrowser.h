#pragma once
// Opens a URL in the system's browser (or the app it belongs to). A window installs the opener
// that hands the URL to the operating system; without one (headless, tests) the URL is only
// logged, so a run without a screen never starts programs. What may be opened is the caller's
// decision: this opens what it is given.

#include <string_view>

namespace engine {

class SystemBrowser {
public:
    // Hands a URL (NUL-terminated) to the system; false when the system refused it.
    using Opener = bool (*)(const char* url);

    // True when the URL was handed over (or, without an opener, logged).
    static bool Open(std::string_view url);
    static void SetOpener(Opener opener);
    static Opener CurrentOpener();
};

}  // namespace engine
