// Platform streaming: the starting segments, the sequence of runs and sections, the bag of types,
// roofless mode, the train's dispatch, placement end to end, freeing, and a pool that stays
// bounded.

#include "engine/util/Random.h"
#include "tests/game/world/WorldFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace world_tests {
namespace {

using game::PlatformSegment;
using Piece = std::pair<EPlatformTypes, EPlatformSections>;

class PlatformGeneratorTest : public WorldFixture {
protected:
    static Piece Of(const PlatformSegment* s) { return {s->EType, s->ESection}; }

    // Generates `count` segments, freeing behind as the level driver does.
    std::vector<Piece> Generate(game::PlatformGenerator& generator, int count, bool roofless = false) {
        std::vector<Piece> pieces;
        for (int i = 0; i < count; ++i) {
            pieces.push_back(Of(roofless ? generator.GenerateRooflessPlatform() : generator.GeneratePlatform()));
            NoteInUse(generator);
            Advance(kLength);
            generator.DeletePlatformCheck();
        }
        return pieces;
    }

    // The pool's key of an instance: its type and the section it serves.
    static Piece KeyOf(const PlatformSegment& s) { return {s.EType, s.PoolSection()}; }

    void NoteInUse(const game::PlatformGenerator& generator) {
        std::map<Piece, int> inUse;
        for (const auto& ref : generator.PlatformsInScene()) ++inUse[KeyOf(*ref.Get())];
        for (const auto& [key, n] : inUse) _mostInUse[key] = std::max(_mostInUse[key], n);
    }

    // Instances are made only when every instance of their key is in use: each key has no more
    // instances than it started with or than were ever in use at once.
    void ExpectPoolWithinUse(const game::PlatformGenerator& generator, const std::map<Piece, int>& initial) const {
        std::map<Piece, int> pool;
        for (const auto& ref : generator.PlatformPool()) ++pool[KeyOf(*ref.Get())];
        for (const auto& [key, n] : pool) {
            const auto start = initial.find(key);
            const auto most = _mostInUse.find(key);
            const int bound = std::max(start == initial.end() ? 0 : start->second, most == _mostInUse.end() ? 0 : most->second);
            EXPECT_LE(n, bound) << game::ToString(key.first) << " " << game::ToString(key.second);
        }
    }

    static std::map<Piece, int> PoolCounts(const game::PlatformGenerator& generator) {
        std::map<Piece, int> counts;
        for (const auto& ref : generator.PlatformPool()) ++counts[KeyOf(*ref.Get())];
        return counts;
    }

    std::map<Piece, int> _mostInUse;
};

TEST_F(PlatformGeneratorTest, StartsWithStationsAndClosesTheirRunBeforeANewType) {
    engine::Random::Seed(3);
    game::PlatformGenerator& generator = MakeGenerator(RegisterAllSegments(), 2, 2);
    const std::vector<PlatformSegment*>& starting = generator.GenerateStartingPlatforms();
    ASSERT_EQ(starting.size(), 4u);
    const std::vector<Piece> expected = {{EPlatformTypes::Station, EPlatformSections::Start},
                                         {EPlatformTypes::Station, EPlatformSections::Loop},
                                         {EPlatformTypes::Station, EPlatformSections::Loop},
                                         {EPlatformTypes::Station, EPlatformSections::Exit}};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Of(starting[i]), expected[i]) << i;
    // Laid end to end from z = -10; starting segments do not count.
    EXPECT_FLOAT_EQ(starting[0]->Node().Position().z, -10.0f);
    EXPECT_FLOAT_EQ(starting[3]->Node().Position().z, -10.0f + 3 * kLength);
    EXPECT_EQ(generator.PlatformCount(), 0);

    const Piece first = Of(generator.GeneratePlatform());
    EXPECT_EQ(first, (Piece{EPlatformTypes::Station, EPlatformSections::Exit}));
    const Piece second = Of(generator.GeneratePlatform());
    EXPECT_EQ(second.second, EPlatformSections::Start);
    EXPECT_NE(second.first, EPlatformTypes::Station);
    EXPECT_FLOAT_EQ(generator.LastPlatform()->Node().Position().z, -10.0f + 5 * kLength);
}

TEST_F(PlatformGeneratorTest, InitializationMovesThePointsBySegmentLengths) {
    game::PlatformGenerator& generator = MakeGenerator(RegisterAllSegments(), 1, 1);
    EXPECT_FLOAT_EQ(_generatePoint->Node().Position().z, 4 * kLength);
    EXPECT_FLOAT_EQ(generator.DeletePointZ(), -kLength);
    // Loops are pooled twice, Starts and Exits once.
    EXPECT_EQ(generator.PlatformPool().size(), 5u * 4u);
}

TEST_F(PlatformGeneratorTest, RepetitionRangesGiveRunsOfTheirLength) {
    struct Case {
        float from, to;
        std::vector<EPlatformSections> run;  // the sections of every run after the first Exit
    };
    const Case cases[] = {
        {0, 0, {EPlatformSections::Start}},
        {3, 3, {EPlatformSections::Start, EPlatformSections::Loop, EPlatformSections::Loop, EPlatformSections::Exit}},
        {1, 1, {EPlatformSections::Start, EPlatformSections::Exit}},
    };
    for (const Case& c : cases) {
        engine::Templates::Clear();
        game::PlatformGenerator& generator = MakeGenerator(RegisterAllSegments(), c.from, c.to);
        generator.GenerateStartingPlatforms();
        generator.GeneratePlatform();  // the Station Exit
        const size_t n = c.run.size();
        const std::vector<Piece> pieces = Generate(generator, static_cast<int>(3 * n));
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].second, c.run[i % n]) << "range " << c.from << " piece " << i;
            EXPECT_EQ(pieces[i].first, pieces[i - i % n].first) << "a run keeps its type";
        }
        engine::DestroyImmediate(&generator.Owner());
    }
}

TEST_F(PlatformGeneratorTest, TypesComeFromABagWithoutReplacement) {
    engine::Random::Seed(11);
    game::PlatformGenerator& generator = MakeGenerator(RegisterAllSegments(), 0, 0);
    generator.GenerateStartingPlatforms();
    generator.GeneratePlatform();  // the Station Exit closes the stations
    // With lone Starts, every piece is a new run: the bag is filled with the four types other
    // than Station and drawn empty, then refilled without the type just finished.
    std::vector<Piece> pieces = Generate(generator, 12);
    std::set<EPlatformTypes> firstBag;
    for (int i = 0; i < 4; ++i) firstBag.insert(pieces[static_cast<size_t>(i)].first);
    EXPECT_EQ(firstBag.size(), 4u);
    EXPECT_EQ(firstBag.count(EPlatformTypes::Station), 0u);
    for (size_t bag = 1; bag < 3; ++bag) {
        std::set<EPlatformTypes> types;
        for (size_t i = 4 * bag; i < 4 * bag + 4; ++i) types.insert(pieces[i].first);
        EXPECT_EQ(types.size(), 4u);
        EXPECT_EQ(types.count(pieces[4 * bag - 1].first), 0u) << "the type just finished is left out";
    }
    for (size_t i = 1; i < pieces.size(); ++i) EXPECT_NE(pieces[i].first, pieces[i - 1].first);
}

TEST_F(PlatformGeneratorTest, RooflessModeClosesTheRunLaysRooflessLoopsAndReturnsThroughARooflessExit) {
    engine::Random::Seed(5);
    game::PlatformGenerator& generator = MakeGenerator(RegisterAllSegments(), 3, 3);
    generator.GenerateStartingPlatforms();
    generator.GeneratePlatform();
    const Piece running = Of(generator.GeneratePlatform());  // a Start of some type
    ASSERT_EQ(running.second, EPlatformSections::Start);
    EXPECT_EQ(Of(generator.GenerateRooflessPlatform()), (Piece{running.first, EPlatformSections::Exit}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Of(generator.GenerateRooflessPlatform()),
                  (Piece{EPlatformTypes::StationRoofless, EPlatformSections::Loop}));
    }
    EXPECT_EQ(Of(generator.GeneratePlatform()), (Piece{EPlatformTypes::StationRoofless, EPlatformSections::Exit}));
    EXPECT_EQ(generator.GeneratePlatform()->ESection, EPlatformSections::Start);
    EXPECT_EQ(generator.PlatformCount(), 8);
}

TEST_F(PlatformGeneratorTest, TheTrainIsSentOnCountOneAndOnMultiplesOfTenWhileFree) {
    engine::Random::Seed(7);
    game::PlatformGenerator& generator = MakeGenerator(RegisterAllSegments(), 2, 4);
    generator.GenerateStartingPlatforms();
    PlatformSegment* first = generator.GeneratePlatform();  // count 1: a Station Exit
    ASSERT_FALSE(_madeTrain->IsFree());
    EXPECT_TRUE(_madeTrain->IsMoving());
    const Vec3 at = _madeTrain->Node().Position();
    EXPECT_FLOAT_EQ(at.x, 5.0f);
    EXPECT_FLOAT_EQ(at.y, first->StartPoint->Node().Position().y - 0.5f);
    EXPECT_TRUE(_madeTrain->_audioTrigger->ActiveSelf());
    EXPECT_TRUE(_madeTrain->Owner().ActiveSelf());

    // While the train is out it is not sent again; once free, only on counts 10, 20, ...
    int sent = 0;
    int lastCount = 0;
    for (int i = 0; i < 60; ++i) {
        const bool wasFree = _madeTrain->IsFree();
        PlatformSegment* s = generator.GeneratePlatform();
        const int count = generator.PlatformCount();
        if (wasFree && !_madeTrain->IsFree()) {
            ++sent;
            EXPECT_EQ(count % 10, 0) << count;
            const bool station = s->EType == EPlatformTypes::Station || s->EType == EPlatformTypes::StationRoofless;
            EXPECT_FLOAT_EQ(_madeTrain->Node().Position().x, station ? 5.0f : 5.5f);
            if (s->EType == EPlatformTypes::StationRoofless) {
                EXPECT_TRUE(_madeTrain->IsMoving());
            }
            EXPECT_EQ(_madeTrain->_audioTrigger->ActiveSelf(), _madeTrain->IsMoving());
        }
        lastCount = count;
        // The clean-up line passes everything laid, the train included.
        Advance(kLength);
        generator.DeletePlatformCheck();
        StepFrames(1);
        if (!_madeTrain->IsFree()) _madeTrain->RemoveFromSceneCheck(1e6f);
    }
    EXPECT_EQ(lastCount, 61);
    EXPECT_EQ(sent, 6);
}

TEST_F(PlatformGeneratorTest, FreesOneSegmentWhollyBehindTheDeletePointPerCall) {
    game::PlatformGenerator& generator = MakeGenerator(RegisterAllSegments(), 2, 2, false);
    generator.GenerateStartingPlatforms();
    Advance(2.5f * kLength + 15);  // the delete point at z = 60: two segments end at or before it
    generator.DeletePlatformCheck();
    ASSERT_EQ(generator.PlatformsInScene().size(), 3u);
    generator.DeletePlatformCheck();
    ASSERT_EQ(generator.PlatformsInScene().size(), 2u);
    generator.DeletePlatformCheck();
    EXPECT_EQ(generator.PlatformsInScene().size(), 2u);
    for (const auto& ref : generator.PlatformPool()) {
        const bool inScene = std::find(generator.PlatformsInScene().begin(), generator.PlatformsInScene().end(), ref) !=
                             generator.PlatformsInScene().end();
        EXPECT_EQ(ref->IsFree, !inScene);
        EXPECT_EQ(ref->Owner().ActiveSelf(), inScene);
    }
}

TEST_F(PlatformGeneratorTest, ATypeWithoutASectionsTemplateReusesItsStandIns) {
    // Roads have a Loop template only: Starts and Exits are made from it, and kept for that use.
    std::vector<std::string> names;
    for (EPlatformTypes type : game::kAllPlatformTypes) {
        for (EPlatformSections section : {EPlatformSections::Start, EPlatformSections::Loop, EPlatformSections::Exit}) {
            if (type == EPlatformTypes::Road && section != EPlatformSections::Loop) continue;
            RegisterSegment(type, section);
            names.push_back(SegmentName(type, section));
        }
    }
    engine::Random::Seed(9);
    game::PlatformGenerator& generator = MakeGenerator(names, 1, 1, false);
    const std::map<Piece, int> initial = PoolCounts(generator);
    generator.GenerateStartingPlatforms();
    int roads = 0;
    for (const Piece& p : Generate(generator, 1000)) roads += p.first == EPlatformTypes::Road;
    EXPECT_GT(roads, 200);
    ExpectPoolWithinUse(generator, initial);
    EXPECT_LE(generator.PlatformPool().size(), initial.size() * 2 + 2 * 6);
}

TEST_F(PlatformGeneratorTest, ATypeWithNoTemplateAtAllEndsTheTrackWithOneLogLine) {
    // No highway template: the first highway run cannot be laid.
    std::vector<std::string> names;
    for (EPlatformTypes type : game::kAllPlatformTypes) {
        if (type == EPlatformTypes::Highway) continue;
        for (EPlatformSections section : {EPlatformSections::Start, EPlatformSections::Loop, EPlatformSections::Exit}) {
            RegisterSegment(type, section);
            names.push_back(SegmentName(type, section));
        }
    }
    engine::Random::Seed(2);
    game::PlatformGenerator& generator = MakeGenerator(names, 1, 1, false);
    generator.GenerateStartingPlatforms();
    Logs().Clear();
    // The level driver's loop: lay while the look-ahead point is past the last segment.
    int laid = 0;
    for (int frame = 0; frame < 600; ++frame) {
        if (generator.IsGenerate()) laid += generator.GeneratePlatform() != nullptr;
        Advance(kLength / 4);
        generator.DeletePlatformCheck();
    }
    EXPECT_GT(laid, 0);
    EXPECT_FALSE(generator.IsGenerate());
    EXPECT_EQ(Logs().Count("PlatformGenerator: no template for Highway Start"), 1) << Logs().Lines().size();
    EXPECT_EQ(Logs().Lines().size(), 2u);
    EXPECT_TRUE(Logs().Contains("PlatformGenerator: no Highway Start segment can be laid; the track ends here"));
}

TEST_F(PlatformGeneratorTest, ThePoolStaysBoundedOverALongRun) {
    engine::Random::Seed(1);
    game::PlatformGenerator& generator = MakeGenerator(RegisterAllSegments(), 0, 4);
    const std::map<Piece, int> initial = PoolCounts(generator);
    generator.GenerateStartingPlatforms();
    // Scooter flights of eight roofless segments between stretches of normal runs.
    for (int round = 0; round < 40; ++round) {
        Generate(generator, 8, true);
        Generate(generator, 60);
    }
    ExpectPoolWithinUse(generator, initial);
    EXPECT_LE(generator.PlatformsInScene().size(), 6u);
}

}  // namespace
}  // namespace world_tests
