#pragma once
// Regular expressions over outside text (downloaded configurations), in linear time whatever
// the pattern and the text: RE2's syntax, which is Perl's without back-references and
// look-around.
//
// What it does not do: replacement, or keeping compiled patterns between calls (the callers
// search a few times per start-up).

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RegexOptions {
    bool ignoreCase = false;
    // "^" and "$" match at line ends too.
    bool multiLine = false;
};

class Regex {
public:
    // The whole text of every non-overlapping match, left to right; nothing (with the reason
    // logged) for a pattern that does not compile.
    static std::vector<std::string> FindAll(std::string_view pattern, std::string_view text, RegexOptions options = {});
};

}  // namespace engine
