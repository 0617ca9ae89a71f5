// The game's own board artwork: every holder kind has its variants at its shape's size, and a
// board painted on its first read (nobody prepared them, as headless) is the whole picture, opaque
// and not blank.

#include "scenes/world/BoardArtwork.h"

#include "engine/render/Texture.h"
#include "game/world/EBrandingType.h"

#include <gtest/gtest.h>

namespace {

using game::EBrandingType;

TEST(BoardArtwork, EveryKindHasOpaquePaintedBoardsOfItsShape) {
    const scenes::BoardArtworkSet& set = scenes::BoardArtwork();
    struct Case {
        EBrandingType kind;
        int width, height;
    };
    const Case cases[] = {
        {EBrandingType::BridgeBoard, 640, 128},
        {EBrandingType::Hoarding, 512, 256},
        {EBrandingType::Shop, 512, 256},
        {EBrandingType::Pillar, 96, 448},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const auto& boards = set[static_cast<size_t>(c.kind)];
        ASSERT_FALSE(boards.empty());
        for (const auto& board : boards) {
            ASSERT_NE(board, nullptr);
            EXPECT_EQ(board->Width(), c.width);
            EXPECT_EQ(board->Height(), c.height);
            ASSERT_EQ(board->Pixels().size(), static_cast<size_t>(c.width * c.height * 4));
            const engine::Color edge = board->GetPixel(1, 1);
            const engine::Color centre = board->GetPixel(c.width / 2, c.height / 2);
            EXPECT_FLOAT_EQ(edge.a, 1.0f);
            EXPECT_FLOAT_EQ(centre.a, 1.0f);
            EXPECT_NE(edge.r + edge.g + edge.b, centre.r + centre.g + centre.b) << board->Name() << " is blank";
        }
    }
    // A shop front is a hoarding's picture.
    EXPECT_EQ(set[static_cast<size_t>(EBrandingType::Shop)].front(), set[static_cast<size_t>(EBrandingType::Hoarding)].front());
}

}  // namespace
