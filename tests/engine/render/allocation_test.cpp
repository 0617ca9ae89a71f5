// The renderer's steady frame must not allocate. This file replaces the global allocation
// functions of the test program with counting ones (counting only while asked to). Sanitizer
// builds keep their own allocator, and the test is skipped there.

#include "engine/render/Font.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextLayout.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ZR_COUNT_ALLOCATIONS 0
#else
#define ZR_COUNT_ALLOCATIONS 1
#endif

namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

#if ZR_COUNT_ALLOCATIONS
// GCC pairs operator new with operator delete by name and cannot see that both sides of these
// replacements are malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

using namespace engine;

TEST_F(RenderFixture, ASteadyFrameAllocatesNothing) {
    if (!ZR_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted in sanitizer builds";
    auto a = Material::Create("A", Color(1, 0, 0));
    auto b = Material::Create("B", Color(0, 0, 1));
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 300; ++i) {
        MeshRenderer& r = AddRenderer(i % 2 ? "Box" : "Cylinder", i % 3 ? a : b, {0, 0, static_cast<float>(i)});
        r.SetCastShadow(i % 5 == 0);
        renderers.push_back(&r);
    }
    renderers[7]->GetMaterial()->SetFloat("_Alpha", 0.5f);  // one transparent
    renderer_->SetBend({0, 0, 0}, 0.1f, 0.1f);
    ParticleSettings settings;
    settings.emissionRate = 200;
    settings.maxParticles = 128;
    SceneObject& fx = SceneObject::Create("Dust");
    ParticleEffect& effect = fx.AddComponent<ParticleEffect>(settings);

    TextLayout label;
    TextStyle style;
    style.font = Font::Default();
    style.size = 28;
    renderer_->AddOverlay(0, [&label, style](Batch2D& batch) {
        batch.DrawRect({10, 10, 200, 60}, Color(0, 0, 0, 0.5f));
        label.Set("1234 m", style, {200, 60});
        batch.DrawText(label, {10, 10}, Color::White());
        batch.DrawText("Coins 56", style, {10, 80, 200, 60}, Color::White());
    });

    auto frame = [&](int i) {
        renderers[3]->Node().SetPosition({0, 0, 3.0f + static_cast<float>(i % 7)});  // something moves
        effect.Simulate(1.0f / 60.0f);
        renderer_->DrawFrame();
    };
    for (int i = 0; i < 30; ++i) frame(i);  // warm up: buffers reach their size, glyphs are made

    g_allocations = 0;
    g_counting = true;
    for (int i = 30; i < 90; ++i) frame(i);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_GT(renderer_->Stats().particles, 0);
    EXPECT_GT(renderer_->Stats().quads2D, 1);
}
