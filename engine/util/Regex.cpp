/*
 * Compiles the pattern with its options as an inline flag group, then walks the text match by
 * match.
 */
#include "engine/util/Regex.h"

#include "engine/util/Log.h"

#include <re2/re2.h>

namespace engine {

std::vector<std::string> Regex::FindAll(std::string_view pattern, std::string_view text, RegexOptions options) {
    std::string flags;
    if (options.ignoreCase) flags += 'i';
    if (options.multiLine) flags += 'm';
    std::string full = flags.empty() ? std::string() : "(?" + flags + ")";
    full.append(pattern);
    const RE2 re(full, RE2::Quiet);
    std::vector<std::string> out;
    if (!re.ok()) {
        Log::Error("Bad regular expression {}: {}", pattern, re.error());
        return out;
    }
    re2::StringPiece input(text.data(), text.size());
    re2::StringPiece match;
    size_t pos = 0;
    // Searching the whole input from `pos`, not a cut-off rest, lets "^" and "\b" see what comes
    // before.
    while (pos <= text.size() && re.Match(input, pos, input.size(), RE2::UNANCHORED, &match, 1)) {
        out.emplace_back(match.data(), match.size());
        const size_t end = static_cast<size_t>(match.data() - input.data()) + match.size();
        // An empty match must step on a byte or the loop would never end: "a*" on "baa" gives "",
        // "aa" and "".
        pos = match.empty() ? end + 1 : end;
    }
    return out;
}

}  // namespace engine
