// The cost of drawing a frame of a run: a synthetic track scene of 300 m (about 1,100 mesh
// renderers: ground, rails, sleepers, barriers, coins, trains, buildings, trees, lamps), a
// particle effect, the world bend, fog, shadows and a 2D overlay with text, at 540x960.
//
//   BM_FrameGl        a whole engine frame drawn through OpenGL and presented (needs a display;
//                     under `xvfb-run` with LIBGL_ALWAYS_SOFTWARE=1 it measures Mesa's llvmpipe)
//   BM_DrawGl         the renderer's frame alone, waited for with glFinish, not presented
//   BM_DrawCpu        the renderer's CPU side alone (culling, batching, 2D lists) on the null
//                     backend
//   BM_EmptyWindowGl  the floor: an empty window of the same size cleared and presented
// Counters: draw calls, instanced batches, instances (of which low detail), culled renderers,
// triangles, heap allocations per frame. The time column is the wall time of a frame.
//
// On a shared machine the floor moves with the load, so BM_FrameGl also measures it on its own
// window, in blocks between blocks of its frames, and reports `empty_ms` (the median block) and
// `x_empty` (its frame over that): the figure to compare with the target of five (under llvmpipe
// on a quiet machine, a 4 ms frame). `cpu_ms` and `empty_cpu_ms` are the CPU time a frame of
// either kind costs the process over all its threads (the software rasterizer's among them): the
// work itself, which a loaded machine moves far less than the wall time.
//
// `bench_render --capture=FILE.png` renders the scene once and writes the frame instead.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsSaver.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/Window.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::shared_ptr<Material> Mat(const char* name, Color color, float smoothness = 0.1f) {
    auto m = Material::Create(name, color);
    m->SetFloat("_Smoothness", smoothness);
    return m;
}

MeshRenderer& Put(const char* mesh, const std::shared_ptr<Material>& material, Vec3 position, Vec3 scale,
                  Vec3 euler = {}, bool shadow = false) {
    SceneObject& o = SceneObject::Create(mesh);
    o.Node().SetPosition(position);
    o.Node().SetLocalScale(scale);
    o.Node().SetEulerAngles(euler);
    MeshRenderer& r = o.AddComponent<MeshRenderer>(mesh, material);
    r.SetCastShadow(shadow);
    return r;
}

// A train carriage as one merged mesh: body, window band, roof, coloured by vertex.
void MakeTrainMesh() {
    if (MeshLibrary::Contains("BenchCarriage")) return;
    MeshData m;
    m.Append(MeshFactory::BevelBox({2.8f, 3.0f, 18.0f}, 0.25f, 2), Mat4::TRS({0, 1.7f, 0}, {}, {1, 1, 1}),
             Color::Hex(0x2f8f9d));
    m.Append(MeshFactory::Box({2.86f, 0.9f, 16.5f}), Mat4::TRS({0, 2.3f, 0}, {}, {1, 1, 1}), Color::Hex(0x1b2a3a));
    m.Append(MeshFactory::Box({2.4f, 0.3f, 17.0f}), Mat4::TRS({0, 3.3f, 0}, {}, {1, 1, 1}), Color::Hex(0xd8dde3));
    m.Append(MeshFactory::Box({2.9f, 0.25f, 18.1f}), Mat4::TRS({0, 0.45f, 0}, {}, {1, 1, 1}), Color::Hex(0xf2c14e));
    Mesh& carriage = MeshLibrary::Add("BenchCarriage", std::move(m));
    // Far away a carriage is a coloured block with its window band.
    MeshData low;
    low.Append(MeshFactory::Box({2.8f, 3.0f, 18.0f}), Mat4::TRS({0, 1.7f, 0}, {}, {1, 1, 1}), Color::Hex(0x2f8f9d));
    low.Append(MeshFactory::Box({2.86f, 0.9f, 16.5f}), Mat4::TRS({0, 2.3f, 0}, {}, {1, 1, 1}), Color::Hex(0x1b2a3a));
    carriage.SetLowDetail(&MeshLibrary::Add("BenchCarriage.Low", std::move(low)));
}

void BuildTrack() {
    MakeTrainMesh();
    auto asphalt = Mat("Asphalt", Color::Hex(0x5b6068), 0.05f);
    asphalt->SetTexture("_BaseMap", TextureFactory::Noise(128, 8, Color::Hex(0xb8b8b8), Color::White(), 3));
    asphalt->SetFloat("_WorldUV", 1);
    asphalt->SetFloat("_Tiling", 0.25f);
    auto gravel = Mat("Gravel", Color::Hex(0x8a7f72), 0.0f);
    gravel->SetTexture("_BaseMap", TextureFactory::Noise(128, 16, Color::Hex(0x9a9a9a), Color::White(), 9));
    gravel->SetFloat("_WorldUV", 1);
    auto rail = Mat("Rail", Color::Hex(0xaab3bd), 0.7f);
    auto sleeper = Mat("Sleeper", Color::Hex(0x6b4a35));
    auto kerb = Mat("Kerb", Color::Hex(0xd9d3c7));
    kerb->SetTexture("_BaseMap", TextureFactory::Tiles(128, 4, Color::White(), Color::Hex(0x9a958c)));
    kerb->SetFloat("_WorldUV", 1);
    kerb->SetFloat("_Tiling", 0.5f);
    auto barrier = Mat("Barrier", Color::White(), 0.3f);
    barrier->SetTexture("_BaseMap", TextureFactory::Stripes(64, 4, Color::Hex(0xe23b3b), Color::Hex(0xf4f1ea), 0.5f));
    auto coin = Mat("Coin", Color::Hex(0xffc533), 0.9f);
    coin->SetColor("_EmissionColor", Color::Hex(0x4a3000));
    auto train = Mat("Train", Color::White(), 0.5f);
    const uint32_t wallColors[] = {0xc96f4a, 0xd9b27c, 0x8fa3b8, 0xb5654a};
    std::shared_ptr<Material> walls[4];
    for (int i = 0; i < 4; ++i) {
        walls[i] = Mat("Wall", Color::Hex(wallColors[i]));
        walls[i]->SetTexture("_BaseMap", TextureFactory::Bricks(256, 16, 8, Color::White(), Color::Hex(0xb0aaa0), 0.12f, 0.1f,
                                                                 static_cast<uint32_t>(i + 1)));
        walls[i]->SetFloat("_WorldUV", 1);
        walls[i]->SetFloat("_Tiling", 0.25f);
    }
    auto roof = Mat("Roof", Color::Hex(0x4d5561));
    auto leaves = Mat("Leaves", Color::Hex(0x3f9b4a));
    auto trunk = Mat("Trunk", Color::Hex(0x7a5236));
    auto lamp = Mat("Lamp", Color::Hex(0x39414c), 0.5f);
    auto bulb = Mat("Bulb", Color::Hex(0xfff1c0));
    bulb->SetLit(false);

    for (int s = 0; s < 30; ++s) {
        const float z = static_cast<float>(s) * 10.0f + 5.0f;
        Put("Box", gravel, {0, -0.25f, z}, {9.6f, 0.5f, 10});
        Put("Box", asphalt, {-7.5f, -0.15f, z}, {5.4f, 0.7f, 10});
        Put("Box", asphalt, {7.5f, -0.15f, z}, {5.4f, 0.7f, 10});
        Put("BevelBox", kerb, {-4.95f, 0.05f, z}, {0.5f, 0.5f, 9.9f});
        Put("BevelBox", kerb, {4.95f, 0.05f, z}, {0.5f, 0.5f, 9.9f});
        for (int lane = -1; lane <= 1; ++lane) {
            const float x = static_cast<float>(lane) * 3.0f;
            Put("Box", rail, {x - 0.7f, 0.1f, z}, {0.12f, 0.16f, 10});
            Put("Box", rail, {x + 0.7f, 0.1f, z}, {0.12f, 0.16f, 10});
            for (int k = 0; k < 3; ++k) Put("Box", sleeper, {x, 0.02f, z - 3.33f + static_cast<float>(k) * 3.33f}, {2.0f, 0.1f, 0.4f});
        }
        // Obstacles, coins and the odd train.
        const int lane = (s * 7) % 3 - 1;
        if (s % 3 == 1) Put("BevelBox", barrier, {static_cast<float>(lane) * 3, 0.6f, z}, {2.4f, 1.2f, 0.4f}, {}, true);
        if (s % 5 == 3) Put("BenchCarriage", train, {static_cast<float>(-lane) * 3, 0, z}, {1, 1, 1}, {}, true);
        for (int c = 0; c < 5; ++c) {
            Put("Cylinder", coin, {static_cast<float>((lane + 2) % 3 - 1) * 3, 1.0f, z - 4 + static_cast<float>(c) * 2},
                {0.7f, 0.1f, 0.7f}, {90, 0, 0});
        }
        // Both sides: a building, a tree and a lamp.
        for (float side : {-1.0f, 1.0f}) {
            const float height = 6.0f + static_cast<float>((s * 5 + (side > 0 ? 3 : 0)) % 4) * 2.5f;
            Put("Box", walls[(s + (side > 0 ? 1 : 0)) % 4], {side * 14, height * 0.5f - 0.5f, z}, {7, height, 9}, {}, true);
            Put("Box", roof, {side * 14, height - 0.35f, z}, {7.4f, 0.5f, 9.4f});
            Put("Cone", leaves, {side * 9.8f, 3.2f, z + 2.5f}, {2.2f, 3.2f, 2.2f}, {}, true);
            Put("Cylinder", trunk, {side * 9.8f, 0.9f, z + 2.5f}, {0.35f, 1.8f, 0.35f});
            Put("Cylinder", lamp, {side * 5.6f, 2.2f, z - 3}, {0.15f, 4.4f, 0.15f});
            Put("Sphere", bulb, {side * 5.6f, 4.5f, z - 3}, {0.45f, 0.45f, 0.45f});
        }
    }

    // The runner and its blob shadow.
    auto runner = Mat("Runner", Color::Hex(0xff7a2f), 0.4f);
    Put("Capsule", runner, {0, 1.0f, 4}, {0.9f, 0.9f, 0.9f});
    auto blob = Mat("Blob", Color::Black());
    blob->SetTexture("_BaseMap", TextureFactory::RadialGlow(64, Color(1, 1, 1, 1), Color(1, 1, 1, 0), 1.5f));
    blob->SetBlend(BlendMode::Alpha);
    blob->SetFloat("_Alpha", 0.45f);
    blob->SetLit(false);
    Put("Plane", blob, {0, 0.12f, 4}, {1.3f, 1, 1.3f});

    ParticleSettings dust;
    dust.emissionRate = 40;
    dust.maxParticles = 64;
    dust.direction = {0, 1, -1};
    dust.spreadDegrees = 35;
    dust.speedMin = 1;
    dust.speedMax = 2.5f;
    dust.gravity = {0, -2, 0};
    dust.startSize = 0.35f;
    dust.endSize = 0.9f;
    dust.startColor = Color(0.85f, 0.8f, 0.72f, 0.7f);
    dust.endColor = Color(0.85f, 0.8f, 0.72f, 0);
    SceneObject& fx = SceneObject::Create("Dust");
    fx.Node().SetPosition({0, 0.2f, 3.6f});
    fx.AddComponent<ParticleEffect>(dust);

    SceneObject& sun = SceneObject::Create("Sun");
    sun.Node().SetEulerAngles({50, -35, 0});
    sun.AddComponent<Light>().SetIntensity(0.95f);

    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.Node().SetPosition({0, 5.2f, -4.5f});
    cam.Node().SetEulerAngles({16, 0, 0});
    Camera& camera = cam.AddComponent<Camera>();
    camera.SetFieldOfView(62);
    camera.SetFarClip(400);
}

void AddHud(Renderer& renderer) {
    renderer.AddOverlay(0, [](Batch2D& batch) {
        static TextLayout distance;
        static TextLayout coins;
        TextStyle style;
        style.font = Font::Bold();
        style.size = 34;
        style.align = TextAlign::Right;
        const float w = batch.ScreenSize().x;
        distance.Set("1234 m", style, {200, 40});
        coins.Set("56", style, {150, 40});
        batch.DrawRect({w - 230, 20, 210, 100}, Color(0.05f, 0.08f, 0.15f, 0.55f));
        batch.DrawText(distance, {w - 225, 26}, Color::White());
        batch.DrawRect({w - 205, 79, 24, 24}, Color::Hex(0xffc533));
        batch.DrawText(coins, {w - 175, 70}, Color::Hex(0xffe08a));
    });
}

// One engine with the scene, on the GL backend when a window opens, else on the null one.
struct BenchScene {
    explicit BenchScene(bool windowed) {
        Prefs::Open(std::filesystem::temp_directory_path() / "zarvo-bench-prefs.json");
        engine = std::make_unique<Engine>();
        engine->Input().SetScreenSize(540, 960);  // what the window has, for the null backend too
        if (windowed) {
            WindowOptions options;
            options.vsync = false;
            window = &engine->AddSubsystem<Window>(options);
        }
        renderer = &engine->AddSubsystem<Renderer>(window);
        engine->AddSubsystem<PrefsSaver>();
        renderer->SetBend({0, 0, 4}, 0.1f, 0.1f);
        BuildTrack();
        AddHud(*renderer);
        engine->RunFrames(3);
    }
    ~BenchScene() {
        engine.reset();
        Prefs::Close();
    }
    std::unique_ptr<Engine> engine;
    Window* window = nullptr;
    Renderer* renderer = nullptr;
};

void Report(benchmark::State& state, const Renderer& renderer, uint64_t allocations) {
    const RenderStats& s = renderer.Stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["batches"] = s.meshBatches;
    state.counters["instances"] = s.instances;
    state.counters["low_detail"] = s.lowDetail;
    state.counters["culled"] = s.culled;
    state.counters["triangles"] = s.triangles;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

bool OpenGlScene(benchmark::State& state, BenchScene& scene) {
    if (scene.renderer->IsHeadless()) {
        state.SkipWithError("no OpenGL 3.3 window: run under xvfb-run");
        return false;
    }
    return true;
}

using WallClock = std::chrono::steady_clock;

// One empty frame of the window: cleared and presented, as an empty SDL GL window would be.
void EmptyFrame(Window& window) {
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.SwapBuffers();
}

// The CPU time of the process so far, every thread counted, in milliseconds.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct BlockCost {
    double wallMs = 0;  // per frame
    double cpuMs = 0;   // per frame
};

// The mean cost of `frames` calls of `frame`.
template <typename F>
BlockCost Block(int frames, F&& frame) {
    const auto start = WallClock::now();
    const double cpuStart = ProcessCpuMs();
    for (int i = 0; i < frames; ++i) frame();
    glFinish();
    return {std::chrono::duration<double, std::milli>(WallClock::now() - start).count() / frames,
            (ProcessCpuMs() - cpuStart) / frames};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_FrameGl(benchmark::State& state) {
    BenchScene scene(std::getenv("DISPLAY") != nullptr);
    if (!OpenGlScene(state, scene)) return;
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) scene.engine->RunFrame();
    Report(state, *scene.renderer, AllocationCounter::Count() - before);

    // Side by side: blocks of empty frames and of frames of the run, alternating.
    constexpr int kBlocks = 15;
    constexpr int kFramesPerBlock = 20;
    std::vector<double> empty, full, emptyCpu, fullCpu;
    for (int b = 0; b < kBlocks; ++b) {
        const BlockCost e = Block(kFramesPerBlock, [&] { EmptyFrame(*scene.window); });
        const BlockCost f = Block(kFramesPerBlock, [&] { scene.engine->RunFrame(); });
        empty.push_back(e.wallMs);
        emptyCpu.push_back(e.cpuMs);
        full.push_back(f.wallMs);
        fullCpu.push_back(f.cpuMs);
    }
    state.counters["empty_ms"] = Median(empty);
    state.counters["frame_ms"] = Median(full);
    state.counters["x_empty"] = Median(full) / Median(empty);
    state.counters["empty_cpu_ms"] = Median(emptyCpu);
    state.counters["cpu_ms"] = Median(fullCpu);
}
BENCHMARK(BM_FrameGl)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_DrawGl(benchmark::State& state) {
    BenchScene scene(std::getenv("DISPLAY") != nullptr);
    if (!OpenGlScene(state, scene)) return;
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        scene.renderer->DrawFrame();
        glFinish();
    }
    Report(state, *scene.renderer, AllocationCounter::Count() - before);
}
BENCHMARK(BM_DrawGl)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_DrawCpu(benchmark::State& state) {
    BenchScene scene(false);
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) scene.renderer->DrawFrame();
    Report(state, *scene.renderer, AllocationCounter::Count() - before);
}
BENCHMARK(BM_DrawCpu)->Unit(benchmark::kMillisecond);

void BM_EmptyWindowGl(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    Engine engine;
    WindowOptions options;
    options.vsync = false;
    Window& window = engine.AddSubsystem<Window>(options);
    if (!window.IsOpen()) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    for (auto _ : state) EmptyFrame(window);
    glFinish();
}
BENCHMARK(BM_EmptyWindowGl)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--capture=", 10) == 0) {
            BenchScene scene(true);
            scene.engine->RunFrames(30);
            return scene.renderer->CaptureFrame(std::string(argv[i] + 10)) ? 0 : 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
