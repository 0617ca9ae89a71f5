/*
 * Checks the property store behind Material: names are interned to integer ids, and values can be
 * set and read by either. On top of it sit the derived values, surface colour, opacity and
 * transparency, which are worked out from the stored properties and the blend mode. Cloning copies
 * the store under a new identity.
 */
#include "engine/render/Material.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/TextureFactory.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(MaterialProperty, KnownNamesHaveFixedIdsAndNewNamesAreInternedOnce) {
    EXPECT_EQ(MaterialProperty::Id("_BaseColor"), MaterialProperty::kBaseColor);
    EXPECT_EQ(MaterialProperty::Id("_BaseMap"), MaterialProperty::kBaseMap);
    EXPECT_EQ(MaterialProperty::Id("_Alpha"), MaterialProperty::kAlpha);
    EXPECT_EQ(MaterialProperty::Id("_AutoBlink"), MaterialProperty::kAutoBlink);
    const int glow = MaterialProperty::Id("_TestGlowAmount");
    // kWorldUV stands for the end of the fixed ids: names interned at run time must get ids above
    // it, or they would collide with a built-in property.
    EXPECT_GT(glow, MaterialProperty::kWorldUV);
    EXPECT_EQ(MaterialProperty::Id("_TestGlowAmount"), glow);
    EXPECT_NE(MaterialProperty::Id("_TestOtherAmount"), glow);
    EXPECT_EQ(MaterialProperty::Name(glow), "_TestGlowAmount");
    // An id that was never handed out gives an empty name instead of failing.
    EXPECT_EQ(MaterialProperty::Name(-1), "");
}

TEST(Material, StoresPropertiesByNameAndIdWithShaderDefaults) {
    Material m("Coin", Color::Hex(0xffd040));
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::Hex(0xffd040));
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 1.0f);      // unset: opaque
    EXPECT_FLOAT_EQ(m.GetFloat("_AutoBlink"), 0.0f);  // unset: off
    EXPECT_EQ(m.GetColor("_Unset"), Color::White());
    // The read of "_AutoBlink" just above returned a default without storing it, so HasFloat still
    // tells unset from set.
    EXPECT_FALSE(m.HasFloat(MaterialProperty::kAutoBlink));

    m.SetFloat("_AutoBlink", 1.0f);
    m.SetFloat(MaterialProperty::Id("_Custom"), 3.5f);
    // Written by name and read by id: both lead to the same entry.
    EXPECT_FLOAT_EQ(m.GetFloat(MaterialProperty::kAutoBlink), 1.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Custom"), 3.5f);
    m.SetFloat("_AutoBlink", 0.0f);  // overwrite, not a second entry
    EXPECT_FLOAT_EQ(m.GetFloat("_AutoBlink"), 0.0f);

    auto texture = TextureFactory::Checker(8, 2, Color::White(), Color::Black());
    m.SetTexture("_BaseMap", texture);
    EXPECT_EQ(m.GetTexture(MaterialProperty::kBaseMap), texture.get());
    EXPECT_EQ(m.GetTexture("_Other"), nullptr);
}

TEST(Material, TransparencyFollowsOpacityAndBlendMode) {
    struct Case {
        const char* what;
        Color baseColor;
        float alpha;
        BlendMode blend;
        bool transparent;
    };
    // The first row is the only opaque one; each other row changes a single input. Alpha and
    // additive blending count as transparent even at full opacity.
    const Case cases[] = {
        {"opaque colour", Color(1, 0, 0, 1), 1.0f, BlendMode::Opaque, false},
        {"colour alpha below 1", Color(1, 0, 0, 0.5f), 1.0f, BlendMode::Opaque, true},
        {"_Alpha below 1", Color(1, 0, 0, 1), 0.3f, BlendMode::Opaque, true},
        {"alpha blend with full opacity", Color(1, 0, 0, 1), 1.0f, BlendMode::Alpha, true},
        {"additive", Color(1, 0, 0, 1), 1.0f, BlendMode::Additive, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Material m("M", c.baseColor);
        m.SetFloat(MaterialProperty::kAlpha, c.alpha);
        m.SetBlend(c.blend);
        EXPECT_EQ(m.IsTransparent(), c.transparent);
        // Opacity is the product of both alphas and ignores the blend mode: 1 * 0.3 gives 0.3 in
        // the third row, and the additive row stays at 1.
        EXPECT_FLOAT_EQ(m.Opacity(), c.baseColor.a * c.alpha);
    }
}

TEST(Material, BaseMapColourReplacesTheSurfaceColourForFading) {
    // What the fade near the camera does: copy the base colour to "_BaseMap" with a new alpha.
    Material m("Pillar", Color::Hex(0x8090a0));
    // No colour is stored under "_BaseMap" yet, so the surface colour falls back to the base
    // colour.
    EXPECT_EQ(m.SurfaceColor(), Color::Hex(0x8090a0));
    m.SetColor("_BaseMap", m.GetColor("_BaseColor").WithAlpha(1.0f));
    EXPECT_EQ(m.SurfaceColor(), Color::Hex(0x8090a0));
    // A "_BaseMap" colour alone does not make the material transparent; its alpha has to drop
    // below 1.
    EXPECT_FALSE(m.IsTransparent());
    m.SetColor("_BaseMap", m.GetColor("_BaseColor").WithAlpha(0.5f));
    // The 0.5 comes from the "_BaseMap" colour, with "_Alpha" unset and so counting as 1.
    EXPECT_FLOAT_EQ(m.Opacity(), 0.5f);
    EXPECT_TRUE(m.IsTransparent());
    EXPECT_EQ(m.GetColor("_BaseColor").a, 1.0f);  // the base colour itself is untouched
}

// Smoothness is set before the clone and must be carried over; alpha is set on the copy afterwards
// and must not reach the shared material, which still reports the default of 1.
TEST(Material, CloneIsIndependentWithItsOwnIdentity) {
    auto shared = Material::Create("Coin", Color::Hex(0xffd040));
    shared->SetFloat("_Smoothness", 0.8f);
    auto copy = shared->Clone();
    EXPECT_NE(copy->Id(), shared->Id());
    EXPECT_EQ(copy->Name(), "Coin (Instance)");
    EXPECT_FLOAT_EQ(copy->GetFloat("_Smoothness"), 0.8f);
    copy->SetFloat("_Alpha", 0.2f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Alpha"), 1.0f);
}
