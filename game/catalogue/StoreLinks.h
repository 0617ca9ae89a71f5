#pragma once
// Opens links that come from remote configuration (an app's store page, a promotion's target)
// in the system browser, and only links that are safe to hand to the system: https, or the app
// store's own scheme. Anything else (http, file, javascript, custom schemes, text that is no URL)
// is refused with a log line, so a changed configuration cannot make the game open a local file
// or start another program.

#include <string_view>

namespace game::StoreLinks {

inline constexpr std::string_view kStoreScheme = "market://";

// Whether a link may be opened.
bool IsAllowed(std::string_view url);
// Opens the link when allowed; false (and logged) when refused or when the system failed.
bool Open(std::string_view url);

}  // namespace game::StoreLinks
