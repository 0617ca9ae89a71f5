#include "app/tools/LevelCheck.h"

#include "game/world/LevelDataLoader.h"
#include "game/world/PatternChecker.h"
#include "scenes/world/LevelCheckSetup.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace app {

int RunLevelCheck(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        fmt::print(stderr, "{}: cannot be read\n", path);
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string problem;
    const std::optional<game::LevelData> data = game::LevelDataLoader::Parse(text.str(), &problem);
    if (!data) {
        fmt::print(stderr, "{}: rejected: {}\n", path, problem);
        return 2;
    }
    const game::PatternChecker checker(scenes::MakePatternCheckSetup());
    const game::RunnerMotion& runner = checker.Setup().Runner;
    int bad = 0;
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
