#include "game/catalogue/StoreLinks.h"

#include "engine/platform/SystemBrowser.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <cctype>

namespace game::StoreLinks {

namespace {

// Case-insensitive prefix followed by at least one character, with no space or control
// character anywhere (a URL handed to the system is one token).
bool HasScheme(std::string_view url, std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

}  // namespace

bool IsAllowed(std::string_view url) { return HasScheme(url, "https://") || HasScheme(url, kStoreScheme); }

bool Open(std::string_view url) {
    if (!IsAllowed(url)) {
        engine::Log::Warning("Link refused (only https or the store's links are opened): {}", url);
        return false;
    }
    return engine::SystemBrowser::Open(url);
}

}  // namespace game::StoreLinks
