/*
 * Runs one table of patterns, texts and options through Regex::FindAll and compares the whole list
 * of matches, order included.
 */
#include "engine/util/Regex.h"

#include <gtest/gtest.h>

namespace {

using engine::Regex;

TEST(Regex, FindsEveryMatchWithItsOptions) {
    struct Case {
        const char* pattern;
        const char* text;
        engine::RegexOptions options;
        std::vector<std::string> matches;
    };
    // With "a*" on "baa" the list is an empty match before the b, then "aa", then an empty match
    // at the end.
    const Case cases[] = {
        {R"(\d+)", "a1b22c333", {}, {"1", "22", "333"}},
        {"abc", "ABC abc", {}, {"abc"}},
        {"abc", "ABC abc", {.ignoreCase = true}, {"ABC", "abc"}},
        {"^x", "x\nx", {}, {"x"}},
        {"^x", "x\nx", {.multiLine = true}, {"x", "x"}},
        {"a*", "baa", {}, {"", "aa", ""}},
        {"(unclosed", "anything", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Regex::FindAll(c.pattern, c.text, c.options), c.matches) << c.pattern;
}

}  // namespace
