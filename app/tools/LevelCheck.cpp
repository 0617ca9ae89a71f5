/*
 * Takes one level file through reading, parsing and pattern checking, in that order, and stops at
 * the first stage that yields no data. Failures to read or parse go to stderr; warnings, pattern
 * problems and the final verdict go to stdout. One PatternChecker, set up by
 * MakePatternCheckSetup, serves the row warnings and both pattern checks.
 */
#include "app/tools/LevelCheck.h"

#include "game/world/LevelDataLoader.h"
#include "game/world/PatternChecker.h"
#include "scenes/world/LevelCheckSetup.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace app {

int RunLevelCheck(const std::string& path) {
    std::string problem;
    const std::optional<std::string> text = game::LevelDataLoader::ReadFile(path, &problem);
    if (!text) {
        // The file layer's reasons begin with the path, which the line names already.
        std::string_view reason = problem;
        // For the path "a.json" and the reason "a.json: too large", 6 + 2 characters go and "too
        // large" stays. The view points into problem, so problem must not change before the print.
        if (reason.starts_with(path + ": ")) reason.remove_prefix(path.size() + 2);
        fmt::print(stderr, "{}: cannot be read: {}\n", path, reason);
        return 2;
    }
    std::vector<std::string> warnings;
    const std::optional<game::LevelData> data = game::LevelDataLoader::Parse(*text, &problem, &warnings);
    if (!data) {
        fmt::print(stderr, "{}: rejected: {}\n", path, problem);
        return 2;
    }
    const game::PatternChecker checker(scenes::MakePatternCheckSetup());
    for (const std::string& unlaid : checker.UnlaidRows(*data)) warnings.push_back(unlaid);
    // Warnings leave the verdict alone: the game plays such a file.
    for (const std::string& warning : warnings) fmt::print("{}: warning: {}\n", path, warning);
    const game::RunnerMotion& runner = checker.Setup().Runner;
    int bad = 0;
    // These problems concern the segments alone, as no level data is passed in. They share the
    // counter with the file's patterns, so a sound file can still end with exit code 1.
    for (const game::PatternProblem& p : checker.CheckSegments()) {
        fmt::print("{}: {}\n", path, p.Describe());
        ++bad;
    }
    for (const game::PatternProblem& p : checker.CheckAll(*data)) {
        fmt::print("{}: {}\n", path, p.Describe());
        ++bad;
    }
    if (bad > 0) {
        fmt::print("{}: {} problem(s) in {} patterns\n", path, bad, data->Levels.size());
        return 1;
    }
    fmt::print("{}: {} patterns, each with a way through on every segment at every speed from {} to {}\n", path,
               data->Levels.size(), runner.MoveSpeed, runner.MaxMoveSpeed);
    return 0;
}

}  // namespace app
