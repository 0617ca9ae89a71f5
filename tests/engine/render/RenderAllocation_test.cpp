// The renderer's steady frame must not allocate, counted by the counting global allocator
// (tests/support/AllocationCounter). Sanitizer builds skip it.

#include "engine/render/Font.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextLayout.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator and the Debug build's containers allocate on their own schedule.
constexpr bool kCountAllocations = false;
#else
constexpr bool kCountAllocations = true;
#endif

using namespace engine;

TEST_F(RenderFixture, ASteadyFrameAllocatesNothing) {
    if (!kCountAllocations) GTEST_SKIP() << "allocations are not counted in sanitizer builds";
    auto a = Material::Create("A", Color(1, 0, 0));
    auto b = Material::Create("B", Color(0, 0, 1));
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 300; ++i) {
        MeshRenderer& r = AddRenderer(i % 2 ? "Box" : "Cylinder", i % 3 ? a : b, {0, 0, static_cast<float>(i)});
        r.SetCastShadow(i % 5 == 0);
        renderers.push_back(&r);
    }
    renderers[7]->GetMaterial()->SetFloat("_Alpha", 0.5f);  // one transparent
    _renderer->SetBend({0, 0, 0}, 0.1f, 0.1f);
    ParticleSettings settings;
    settings.emissionRate = 200;
    settings.maxParticles = 128;
    SceneObject& fx = SceneObject::Create("Dust");
    ParticleEffect& effect = fx.AddComponent<ParticleEffect>(settings);

    TextLayout label;
    TextStyle style;
    style.font = Font::Default();
    style.size = 28;
    _renderer->AddOverlay(0, [&label, style](Batch2D& batch) {
        batch.DrawRect({10, 10, 200, 60}, Color(0, 0, 0, 0.5f));
        label.Set("1234 m", style, {200, 60});
        batch.DrawText(label, {10, 10}, Color::White());
        batch.DrawText("Coins 56", style, {10, 80, 200, 60}, Color::White());
    });

    auto frame = [&](int i) {
        renderers[3]->Node().SetPosition({0, 0, 3.0f + static_cast<float>(i % 7)});  // something moves
        effect.Simulate(1.0f / 60.0f);
        _renderer->DrawFrame();
    };
    for (int i = 0; i < 30; ++i) frame(i);  // warm up: buffers reach their size, glyphs are made

    const uint64_t before = AllocationCounter::Count();
    for (int i = 30; i < 90; ++i) frame(i);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
    EXPECT_GT(_renderer->Stats().particles, 0);
    EXPECT_GT(_renderer->Stats().quads2D, 1);
}
