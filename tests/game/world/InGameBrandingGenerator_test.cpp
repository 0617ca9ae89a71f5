// Dressing brand holders with the default artwork: each kind takes its own variants in turn, the
// artwork shows in its own colours on the holder's own material, and a holder whose kind has no
// artwork, or that has no surface, is left as built.

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/world/InGameBrandingGenerator.h"
#include "tests/game/world/SceneryFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace scenery_tests {
namespace {

using engine::MaterialProperty;
using engine::SceneObject;
using engine::Texture;
using game::BrandingObject;
using game::EBrandingType;

class BrandingTest : public SceneryFixture {
protected:
    void SetUp() override {
        SceneryFixture::SetUp();
        generator_ = &SceneObject::Create("Branding").AddComponent<game::InGameBrandingGenerator>();
        blank_ = engine::Material::Create("Brand Holder", engine::Color::Hex(0xf4efe6));
    }
    BrandingObject Holder(EBrandingType type) {
        SceneObject& o = SceneObject::Create("Holder");
        o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(blank_);
        return {type, &o};
    }
    static Texture* Shown(const BrandingObject& holder) {
        return holder.Transform->GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetTexture(MaterialProperty::kBaseMap);
    }
    static std::shared_ptr<Texture> Art(const char* name) { return Texture::Filled(name, 2, 2, engine::Color::White()); }

    game::InGameBrandingGenerator* generator_ = nullptr;
    std::shared_ptr<engine::Material> blank_;
};

TEST_F(BrandingTest, EachKindTakesItsVariantsInTurn) {
    const auto a = Art("A"), b = Art("B"), pillar = Art("Pillar");
    generator_->_defaultArtwork[static_cast<size_t>(EBrandingType::Hoarding)] = {a, b};
    generator_->_defaultArtwork[static_cast<size_t>(EBrandingType::Pillar)] = {pillar};
    const EBrandingType order[] = {EBrandingType::Hoarding, EBrandingType::Pillar, EBrandingType::Hoarding,
                                   EBrandingType::Hoarding};
    const Texture* expected[] = {a.get(), pillar.get(), b.get(), a.get()};
    for (size_t i = 0; i < std::size(order); ++i) {
        const BrandingObject holder = Holder(order[i]);
        generator_->ShowBranding(holder);
        EXPECT_EQ(Shown(holder), expected[i]) << "holder " << i;
        EXPECT_EQ(holder.Transform->GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetColor(MaterialProperty::kBaseColor),
                  engine::Color::White());
    }
    EXPECT_EQ(blank_->GetTexture(MaterialProperty::kBaseMap), nullptr) << "the template's material is untouched";
    EXPECT_EQ(generator_->ShownCount(), 4);
}

TEST_F(BrandingTest, AKindWithoutArtworkOrAHolderWithoutASurfaceIsLeftAsBuilt) {
    generator_->_defaultArtwork[static_cast<size_t>(EBrandingType::Hoarding)] = {Art("A")};
    const BrandingObject shop = Holder(EBrandingType::Shop);
    generator_->ShowBranding(shop);
    EXPECT_EQ(Shown(shop), nullptr);
    EXPECT_EQ(shop.Transform->GetComponent<engine::MeshRenderer>()->SharedMaterial(), blank_);
    SceneObject& bare = SceneObject::Create("Bare");
    generator_->ShowBranding({EBrandingType::Hoarding, &bare});
    generator_->ShowBranding({EBrandingType::Hoarding, nullptr});
    EXPECT_EQ(generator_->ShownCount(), 2);
}

}  // namespace
}  // namespace scenery_tests
