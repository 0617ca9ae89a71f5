#pragma once
// An option list as the command line writes it: "key=value,key=value". Empty items are skipped;
// the reader neither trims spaces nor knows any key, which is the caller's to judge.

#include <string>
#include <string_view>

namespace engine {

// Calls `take(key, value)` for each item, in order; `take` returns an empty text to accept the
// item, else the complaint. Returns the first complaint (an item without '=' is one), or an
// empty text when every item was taken.
template <typename Take>
std::string ForEachOption(std::string_view text, Take&& take) {
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (item.empty()) continue;
        const size_t eq = item.find('=');
        if (eq == std::string_view::npos) return "'" + std::string(item) + "' is not key=value";
        std::string complaint = take(item.substr(0, eq), item.substr(eq + 1));
        if (!complaint.empty()) return complaint;
    }
    return {};
}

}  // namespace engine
