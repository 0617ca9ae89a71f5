#pragma once
// The services tests' fixture: a headless engine with the local analytics sink and the local
// games service in its data folder, and the events the sink has written.

#include "engine/core/Engine.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalGamesService.h"
#include "tests/support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace services_tests {

class ServicesFixture : public testing_support::EngineFixture {
protected:
    engine::LocalAnalytics& AddAnalytics() {
        engine::LocalAnalyticsOptions options;
        options.folder = DataDir();
        analytics = &Eng().AddSubsystem<engine::LocalAnalytics>(options);
        return *analytics;
    }
    // The games service with the sign-in `outcomes` (see LocalGamesServiceOptions).
    engine::LocalGamesService& AddGames(std::string_view outcomes = "silent=success") {
        engine::LocalGamesServiceOptions options;
        options.folder = DataDir() / "GamesService";
        options.answerSeconds = 0.1;
        EXPECT_EQ(options.Apply(outcomes), "");
        games = &Eng().AddSubsystem<engine::LocalGamesService>(options);
        return *games;
    }
    // Every event written so far.
    std::vector<nlohmann::json> Events() {
        analytics->Flush();
        std::vector<nlohmann::json> events;
        for (const auto& line : engine::LocalAnalytics::ReadLines(analytics->FilePath())) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : Events()) names.push_back(e["name"].get<std::string>());
        return names;
    }

    engine::LocalAnalytics* analytics = nullptr;
    engine::LocalGamesService* games = nullptr;
};

}  // namespace services_tests
