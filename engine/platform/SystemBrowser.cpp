/*
 * Passes URLs to one process-wide opener function, or logs them while none is installed.
 */
#include "engine/platform/SystemBrowser.h"

#include "engine/util/Log.h"

#include <string>

namespace engine {

namespace {

SystemBrowser::Opener g_opener = nullptr;

}  // namespace

bool SystemBrowser::Open(std::string_view url) {
    if (!g_opener) {
        Log::Info("Open in the browser (no window): {}", url);
        return true;
    }
    // A `string_view` need not end in NUL, which the opener requires, so the text is copied first.
    const std::string text(url);
    if (g_opener(text.c_str())) return true;
    Log::Warning("The system could not open {}", url);
    return false;
}

void SystemBrowser::SetOpener(Opener opener) { g_opener = opener; }

SystemBrowser::Opener SystemBrowser::CurrentOpener() { return g_opener; }

}  // namespace engine
