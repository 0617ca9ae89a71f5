// Dressing brand holders: the game's generated default artwork, each kind's variants in turn,
// shown in their own colours on the holder's own material, and brand artwork in its place by the
// showing rules (the rate limit, each entry's rest, the sprite made once, the shop entry's reset,
// and the start of the game).

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/world/InGameBrandingGenerator.h"
#include "tests/support/AllocationCounter.h"
#include "engine/render/Texture.h"
#include "tests/game/world/SceneryFixture.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Texture;
using game::BrandingObject;
using game::EBrandingType;
using game::InGameBrandingGenerator;
using game::Textures_CD;

// Checks which texture ends up on a holder's mesh when the generator dresses it. Tests add brand
// entries or generated artwork to the generator, make a holder, move game time on where a rule
// needs it and call ShowBranding, then compare the base map with the texture they expect. Brand
// entries depend on time twice: the generator's own limit on showings and the entry's rest both
// have to allow one, or the holder falls back to its default. The first fixture supplies blank
// defaults and covers the timed rules; the second, without brand entries, covers the generated
// artwork alone.
class BrandingTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _generator = &engine::SceneObject::Create("Branding").AddComponent<InGameBrandingGenerator>();
        _generator->_brandingTextures.BrandHordingDefaultTexture = engine::WorldSprite::FromTexture(_blank);
        _generator->_brandingTextures.BrandShopDefaultTexture = _blank;
        StepFrames(1);
    }

    // Textures are told apart by pointer or by name, so identical white pixels are enough.
    static std::shared_ptr<Texture> Art(const std::string& name) { return Texture::Filled(name, 2, 2, engine::Color::White()); }

    // The entry's rest runs from this call, since an entry counts as shown when made; with a rest
    // above zero it can't appear until that many seconds have passed.
    void AddHoarding(std::string id, std::shared_ptr<Texture> texture, int rest) {
        _generator->_brandingTextures.BrandHordingSprite.BrandTextures.emplace_back(std::move(id), std::move(texture), rest, true);
    }
    void AddShop(std::string id, std::shared_ptr<Texture> texture, int rest) {
        _generator->_brandingTextures.BrandShopTexture.BrandTextures.emplace_back(std::move(id), std::move(texture), rest, false);
    }

    // A holder of a kind, as a segment's builder makes one.
    BrandingObject Holder(EBrandingType type) {
        engine::SceneObject& o = engine::SceneObject::Create("Holder");
        o.AddComponent<engine::MeshRenderer>("Quad", engine::Material::Create("Holder"));
        if (type == EBrandingType::Hoarding || type == EBrandingType::BridgeBoard) o.AddComponent<engine::SpriteRenderer>();
        // The new object gets a frame before it is dressed, so game time has moved slightly past
        // the moment the entries were added.
        StepFrames(1);
        return {type, &o};
    }

    // What a holder shows after being dressed.
    static const Texture* Shown(const BrandingObject& holder) {
        return holder.Transform->GetComponent<engine::MeshRenderer>()->GetMaterial()->GetTexture(
            engine::MaterialProperty::kBaseMap);
    }

    InGameBrandingGenerator& Generator() { return *_generator; }
    const Texture* Blank() const { return _blank.get(); }

private:
    // Built with the fixture object, before SetUp runs, because SetUp hands it to the generator.
    std::shared_ptr<Texture> _blank = Texture::Filled("Blank", 2, 2, engine::Color::White());
    InGameBrandingGenerator* _generator = nullptr;
};

TEST_F(BrandingTest, AfterTheSetNumberOfShowingsHoldersShowTheirDefaultForTheCoolDown) {
    Generator()._coolDownAfterCount = 3;
    Generator()._coolDown = 20;
    const auto art = Art("Brand");
    // A rest of zero keeps the entry itself ready, leaving the generator's limit as the only thing
    // that can hold it back.
    AddHoarding("a", art, 0);
    const BrandingObject holder = Holder(EBrandingType::Hoarding);
    for (int i = 0; i < 3; ++i) {
        Generator().ShowBranding(holder);
        EXPECT_EQ(Shown(holder), art.get()) << i;
    }
    // The third showing starts the 20 second cool-down: at 19 s the default shows, and at 20.5 s
    // the brand is back.
    StepSeconds(19.0);
    Generator().ShowBranding(holder);
    EXPECT_EQ(Shown(holder), Blank());
    StepSeconds(1.5);
    Generator().ShowBranding(holder);
    EXPECT_EQ(Shown(holder), art.get());
}

TEST_F(BrandingTest, AnEntryRestsForItsCoolDownAndItsKindShowsTheDefaultMeanwhile) {
    Generator()._coolDown = 10;  // below 100: brands from the start
    const auto art = Art("Brand");
    AddHoarding("a", art, 30);
    const BrandingObject holder = Holder(EBrandingType::Hoarding);
    // An entry counts as shown when it is made.
    Generator().ShowBranding(holder);
    EXPECT_EQ(Shown(holder), Blank());
    StepSeconds(30.0);
    Generator().ShowBranding(holder);
    EXPECT_EQ(Shown(holder), art.get());
    // The rest starts again at the showing just made, so 29 s falls short of 30 and the next 1.5 s
    // takes it past.
    StepSeconds(29.0);
    Generator().ShowBranding(holder);
    EXPECT_EQ(Shown(holder), Blank());
    StepSeconds(1.5);
    Generator().ShowBranding(holder);
    EXPECT_EQ(Shown(holder), art.get());
}

TEST_F(BrandingTest, ASpriteIsMadeOnceFromTheWholeTextureAndNamedAfterIt) {
    Textures_CD entry("a", Art("Poster"), 0, true);
    const engine::WorldSprite* first = entry.GetRelatedSprite();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Poster_Sprite");
    EXPECT_EQ(first->pivot, (engine::Vec2{0.5f, 0.5f}));
    // The same pointer comes back, so asking again makes no second sprite; an entry without a
    // texture gives null.
    EXPECT_EQ(entry.GetRelatedSprite(), first);
    EXPECT_EQ(Textures_CD("b", nullptr, 0, true).GetRelatedSprite(), nullptr);
}

TEST_F(BrandingTest, ASecondAfterAShopPickTheDesignatedShopEntryRestsFiveSeconds) {
    Generator()._coolDown = 10;
    Generator()._shopCoolDownResetAdId = "special";
    AddShop("special", Art("Special"), 60);
    AddShop("other", Art("Other"), 60);
    const BrandingObject shop = Holder(EBrandingType::Shop);
    Generator().ShowBranding(shop);  // nothing ready: the pick finds none, the reset still follows
    EXPECT_EQ(Shown(shop), Blank());
    // The reset waits one second after the pick: at 0.9 s the rest is still 60, at 1.1 s it is 5.
    StepSeconds(0.9);
    EXPECT_EQ(Generator()._brandingTextures.BrandShopTexture.GetBrandById("special")->CoolDownInSec, 60);
    StepSeconds(0.2);
    EXPECT_EQ(Generator()._brandingTextures.BrandShopTexture.GetBrandById("special")->CoolDownInSec, 5);
    EXPECT_EQ(Generator()._brandingTextures.BrandShopTexture.GetBrandById("other")->CoolDownInSec, 60);
    // Now 5.1 s after the entries were made, the shortened rest of 5 is over while the other entry
    // still has most of its 60 to go, so only one can be picked.
    StepSeconds(4.0);
    Generator().ShowBranding(shop);
    EXPECT_STREQ(Shown(shop)->Name().c_str(), "Special");
}

// One cool-down length and whether a brand may show straight after the start; name becomes the
// test's suffix, so it must be unique and made of letters and digits.
struct StartCase {
    const char* name;
    float coolDown;
    bool brandShown;
};

class BrandingStartTest : public BrandingTest, public ::testing::WithParamInterface<StartCase> {};

// The last cool-down is taken to have begun at 100 s of game time.
TEST_P(BrandingStartTest, RightAfterTheStartBrandsShowWhenTheCoolDownIsBelowOneHundred) {
    // With the clock near zero, the 100 s mark is about 100 s off: more than 20, so brands show,
    // but less than 150, so the default stays.
    Generator()._coolDown = GetParam().coolDown;
    const auto art = Art("Brand");
    AddHoarding("a", art, 0);
    const BrandingObject holder = Holder(EBrandingType::Hoarding);
    Generator().ShowBranding(holder);
    EXPECT_EQ(Shown(holder) == art.get(), GetParam().brandShown);
}

INSTANTIATE_TEST_SUITE_P(Branding, BrandingStartTest,
                         ::testing::Values(StartCase{"ShortCoolDown", 20, true}, StartCase{"LongCoolDown", 150, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrandingTest, DressingHoldersOnceTheArtworkIsLoadedAllocatesNothing) {
    Generator()._coolDown = 0;
    // The warm-up and the measured loop make 416 calls together, so a limit of 1000 isn't reached
    // and brands are shown throughout.
    Generator()._coolDownAfterCount = 1000;
    for (int i = 0; i < 4; ++i) AddHoarding("h" + std::to_string(i), Art("H" + std::to_string(i)), 0);
    for (int i = 0; i < 4; ++i) AddShop("s" + std::to_string(i), Art("S" + std::to_string(i)), 0);
    const BrandingObject hoarding = Holder(EBrandingType::Hoarding);
    const BrandingObject shop = Holder(EBrandingType::Shop);
    for (int i = 0; i < 8; ++i) {  // every entry's sprite made, every material copied
        Generator().ShowBranding(hoarding);
        Generator().ShowBranding(shop);
    }
    // Taken after the warm-up, so first-time work such as making sprites isn't counted.
    const uint64_t before = AllocationCounter::Count();
    for (int i = 0; i < 200; ++i) {
        Generator().ShowBranding(hoarding);
        Generator().ShowBranding(shop);
    }
    EXPECT_EQ(AllocationCounter::Count(), before);
}

TEST_F(BrandingTest, BrandArtworkWhenReadyAndTheGeneratedDefaultOtherwise) {
    Generator()._coolDown = 10;  // below 100: brands from the start
    const auto generated = Art("Generated");
    const auto art = Art("Brand");
    // The kind's enum value is the index of its list of variants.
    Generator()._defaultArtwork[static_cast<size_t>(EBrandingType::Hoarding)] = {generated};
    AddHoarding("a", art, 30);
    const BrandingObject holder = Holder(EBrandingType::Hoarding);
    Generator().ShowBranding(holder);  // the entry rests: the generated board, not the blank
    EXPECT_EQ(Shown(holder), generated.get());
    StepSeconds(30.0);
    Generator().ShowBranding(holder);
    EXPECT_EQ(Shown(holder), art.get());
    StepSeconds(1.0);
    Generator().ShowBranding(holder);  // resting again: back to the generated board
    EXPECT_EQ(Shown(holder), generated.get());
    // The generated board sits on the mesh's material, and the sprite renderer has to end up
    // empty.
    EXPECT_EQ(holder.Transform->GetComponent<engine::SpriteRenderer>()->Sprite(), nullptr);
}

}  // namespace

namespace scenery_tests {
namespace {

using engine::MaterialProperty;
using engine::SceneObject;
using engine::Texture;
using game::BrandingObject;
using game::EBrandingType;

class DefaultArtworkTest : public SceneryFixture {
protected:
    void SetUp() override {
        SceneryFixture::SetUp();
        _generator = &SceneObject::Create("Branding").AddComponent<game::InGameBrandingGenerator>();
        _blank = engine::Material::Create("Brand Holder", engine::Color::Hex(0xf4efe6));
    }
    BrandingObject Holder(EBrandingType type) {
        SceneObject& o = SceneObject::Create("Holder");
        // One material for every holder, so dressing one must give it a material of its own or the
        // others would change too.
        o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(_blank);
        return {type, &o};
    }
    static Texture* Shown(const BrandingObject& holder) {
        return holder.Transform->GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetTexture(MaterialProperty::kBaseMap);
    }
    static std::shared_ptr<Texture> Art(const char* name) { return Texture::Filled(name, 2, 2, engine::Color::White()); }

    game::InGameBrandingGenerator* _generator = nullptr;
    std::shared_ptr<engine::Material> _blank;
};

TEST_F(DefaultArtworkTest, EachKindTakesItsVariantsInTurn) {
    const auto a = Art("A"), b = Art("B"), pillar = Art("Pillar");
    _generator->_defaultArtwork[static_cast<size_t>(EBrandingType::Hoarding)] = {a, b};
    _generator->_defaultArtwork[static_cast<size_t>(EBrandingType::Pillar)] = {pillar};
    const EBrandingType order[] = {EBrandingType::Hoarding, EBrandingType::Pillar, EBrandingType::Hoarding,
                                   EBrandingType::Hoarding};
    // Each kind keeps its own turn: the pillar in between doesn't move the hoardings on, and the
    // third hoarding wraps from B back to A.
    const Texture* expected[] = {a.get(), pillar.get(), b.get(), a.get()};
    for (size_t i = 0; i < std::size(order); ++i) {
        const BrandingObject holder = Holder(order[i]);
        _generator->ShowBranding(holder);
        EXPECT_EQ(Shown(holder), expected[i]) << "holder " << i;
        // The template's colour is off-white and would tint the artwork, so a dressed holder's
        // base colour becomes white.
        EXPECT_EQ(holder.Transform->GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetColor(MaterialProperty::kBaseColor),
                  engine::Color::White());
    }
    EXPECT_EQ(_blank->GetTexture(MaterialProperty::kBaseMap), nullptr) << "the template's material is untouched";
    EXPECT_EQ(_generator->ShownCount(), 4);
}

TEST_F(DefaultArtworkTest, AKindWithoutArtworkOrAHolderWithoutASurfaceIsLeftAsBuilt) {
    _generator->_defaultArtwork[static_cast<size_t>(EBrandingType::Hoarding)] = {Art("A")};
    const BrandingObject shop = Holder(EBrandingType::Shop);
    _generator->ShowBranding(shop);
    EXPECT_EQ(Shown(shop), nullptr);
    // The very same material object, so no copy was made for a holder that has nothing to show.
    EXPECT_EQ(shop.Transform->GetComponent<engine::MeshRenderer>()->SharedMaterial(), _blank);
    // Neither a missing mesh renderer nor a null object may crash the call.
    SceneObject& bare = SceneObject::Create("Bare");
    _generator->ShowBranding({EBrandingType::Hoarding, &bare});
    _generator->ShowBranding({EBrandingType::Hoarding, nullptr});
    // None of these three holders took artwork, yet the count ends at two, so it isn't a count of
    // dressed holders.
    EXPECT_EQ(_generator->ShownCount(), 2);
}

}  // namespace
}  // namespace scenery_tests
