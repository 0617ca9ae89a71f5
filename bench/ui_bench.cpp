// The interface toolkit's per-frame cost: a screen of 300 widgets (panels, buttons with labels,
// toggles, sliders, fills and a scroll list) laid out and drawn into the 2D batch each frame
// (target: 0.5 ms of CPU, no allocation once built), a whole engine frame with the event system
// on top, and the cost of a label whose text changes every frame.

#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiShapes.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

int g_graphics = 0;  // graphics made by the screen builder

UiImage& Picture(SceneObject& o, const Sprite& sprite, Color color) {
    UiImage& image = o.AddComponent<UiImage>();
    image.SetSprite(sprite);
    image.SetType(ImageType::Sliced);
    image.SetSliceScale(0.4f);
    image.SetColor(color);
    ++g_graphics;
    return image;
}

TextLabel& Label(SceneObject& parent, const std::string& text, float size) {
    SceneObject& o = CreateUiObject("Label", &parent);
    LayoutRect::Of(o).FillParent({12, 12, 0, 0});
    TextLabel& label = o.AddComponent<TextLabel>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(BoxAlignment::MiddleLeft);
    label.SetPointerTarget(false);
    ++g_graphics;
    return label;
}

// One row of a settings-like screen: a panel with a title, a button with its label, a toggle
// with its check, a slider (track, fill, handle), a radial timer and a value label: 11 graphics.
void Row(SceneObject& column, int i) {
    SceneObject& panel = CreateUiObject("Row", &column);
    LayoutRect::Of(panel).SetSizeDelta({1000, 56});
    Picture(panel, UiShapes::RoundedRect(), Color::Hex(0x1c2640));
    Label(panel, "Setting " + std::to_string(i), 26);

    SceneObject& button = CreateUiObject("Button", &panel);
    LayoutRect::Of(button).Place({0, 0.5f}, {220, 0}, {160, 48});
    Picture(button, UiShapes::RoundedRect(), Color::White());
    button.AddComponent<Button>();
    Label(button, "Apply", 24);

    SceneObject& toggle = CreateUiObject("Toggle", &panel);
    LayoutRect::Of(toggle).Place({0, 0.5f}, {400, 0}, {48, 48});
    Picture(toggle, UiShapes::RoundedRect(), Color::Hex(0x2c3858));
    SceneObject& check = CreateUiObject("Check", &toggle);
    LayoutRect::Of(check).FillParent({6, 6, 6, 6});
    UiImage& checkImage = check.AddComponent<UiImage>();
    checkImage.SetSprite(UiShapes::Checkmark());
    ++g_graphics;
    Toggle& t = toggle.AddComponent<Toggle>();
    t.SetCheckGraphic(&checkImage);
    t.SetIsOn(i % 2 == 0);

    SceneObject& slider = CreateUiObject("Slider", &panel);
    LayoutRect::Of(slider).Place({0, 0.5f}, {480, 0}, {300, 40});
    Picture(slider, UiShapes::RoundedRect(), Color::Hex(0x141b2f));
    SceneObject& fill = CreateUiObject("Fill", &slider);
    Picture(fill, UiShapes::RoundedRect(), Color::Hex(0x3d7cff));
    SceneObject& handle = CreateUiObject("Handle", &slider);
    LayoutRect::Of(handle).SetSizeDelta({40, 0});
    UiImage& knob = handle.AddComponent<UiImage>();
    knob.SetSprite(UiShapes::Disc());
    ++g_graphics;
    Slider& s = slider.AddComponent<Slider>();
    s.SetFillRect(&LayoutRect::Of(fill));
    LayoutRect::Of(fill).SetSizeDelta({0, 0});
    s.SetHandleRect(&LayoutRect::Of(handle));
    s.SetValue(static_cast<float>(i % 10) / 10.0f);

    SceneObject& timer = CreateUiObject("Timer", &panel);
    LayoutRect::Of(timer).Place({0, 0.5f}, {820, 0}, {48, 48});
    UiImage& pie = timer.AddComponent<UiImage>();
    pie.SetSprite(UiShapes::Disc());
    pie.SetType(ImageType::Filled);
    pie.SetFillAmount(static_cast<float>(i % 8) / 8.0f + 0.05f);
    ++g_graphics;

    SceneObject& value = CreateUiObject("Value", &panel);
    LayoutRect::Of(value).Place({1, 0.5f}, {-10, 0}, {100, 48});
    TextLabel& v = value.AddComponent<TextLabel>();
    v.SetText(std::to_string(i * 10) + " %");
    v.SetFontSize(24);
    v.SetAlignment(BoxAlignment::MiddleRight);
    ++g_graphics;
}

SceneObject& ListRow(SceneObject* parent) {
    SceneObject& row = CreateUiObject("Entry", parent);
    LayoutRect::Of(row).SetSizeDelta({400, 60});
    Picture(row, UiShapes::RoundedRect(), Color::Hex(0x2c3858));
    Label(row, "", 24);
    return row;
}

struct UiScreen {
    UiScreen() {
        g_graphics = 0;
        Prefs::Open(std::filesystem::temp_directory_path() / "zarvo-bench-prefs.json");
        engine = std::make_unique<Engine>();
        engine->Input().SetScreenSize(540, 960);
        SceneObject::Create("EventSystem").AddComponent<EventSystem>();
        SceneObject& root = CreateUiObject("Screen", nullptr);
        root.AddComponent<Canvas>();
        SceneObject& panel = CreateUiObject("Panel", &root);
        LayoutRect::Of(panel).FillParent({40, 40, 40, 40});
        panel.AddComponent<OpacityGroup>();
        Picture(panel, UiShapes::RoundedRect(), Color::Hex(0x0f1528));

        // 26 rows of 11 graphics, the panel and a scroll list make a screen of about 300.
        SceneObject& column = CreateUiObject("Column", &panel);
        LayoutRect::Of(column).SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSizeDelta({-40, 1560}).SetAnchoredPosition({0, -20});
        VerticalLayoutGroup& stack = column.AddComponent<VerticalLayoutGroup>();
        stack.SetSpacing(4);
        stack.SetChildForceExpand(true, false);
        for (int i = 0; i < 26; ++i) Row(column, i);

        SceneObject& list = CreateUiObject("List", &panel);
        LayoutRect::Of(list).SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSizeDelta({-40, 200}).SetAnchoredPosition({0, 20});
        Picture(list, UiShapes::RoundedRect(), Color::Hex(0x141b2f));
        ScrollList& scroll = list.AddComponent<ScrollList>();
        scroll.SetSpacing({0, 6});
        std::vector<std::string> entries;
        for (int i = 0; i < 50; ++i) entries.push_back("Entry " + std::to_string(i));
        scroll.SetContent<std::string>(ListRow, std::move(entries), [](const std::vector<std::string>& e, int index, SceneObject& row) {
            row.Node().FindChild("Label")->Owner().GetComponent<TextLabel>()->SetText(e[static_cast<size_t>(index)]);
        });
        engine->RunFrames(3);
        batch.Begin({540, 960});
        CanvasSystem::Draw(batch);  // every label laid out once, every buffer grown
        graphics = g_graphics + 2 * scroll.ElementCount();
    }
    ~UiScreen() {
        engine.reset();
        Prefs::Close();
    }
    std::unique_ptr<Engine> engine;
    Batch2D batch;
    int graphics = 0;
};

void Report(benchmark::State& state, const UiScreen& screen, uint64_t allocations) {
    state.counters["graphics"] = screen.graphics;
    state.counters["quads"] = screen.batch.QuadCount();
    state.counters["draw_calls"] = static_cast<double>(screen.batch.Commands().size());
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// One iteration: the canvas pass and drawing of the whole screen into the batch.
void BM_UiLayoutAndDraw(benchmark::State& state) {
    UiScreen screen;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCounter::Count();
        screen.batch.Begin({540, 960});
        CanvasSystem::Draw(screen.batch);
        allocations += AllocationCounter::Count() - before;
    }
    Report(state, screen, allocations);
}
BENCHMARK(BM_UiLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// One iteration: a whole engine frame (the event system's pass and hit test, the widgets'
// hooks, the scroll list) and then the drawing.
void BM_UiEngineFrame(benchmark::State& state) {
    UiScreen screen;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCounter::Count();
        screen.engine->RunFrame();
        screen.batch.Begin({540, 960});
        CanvasSystem::Draw(screen.batch);
        allocations += AllocationCounter::Count() - before;
    }
    Report(state, screen, allocations);
}
BENCHMARK(BM_UiEngineFrame)->Unit(benchmark::kMicrosecond);

// One iteration: drawing the screen while one label (a HUD counter) changes its text, which
// lays that label out again; every other label stays cached.
void BM_UiChangingLabel(benchmark::State& state) {
    UiScreen screen;
    SceneObject& counterObject = CreateUiObject("Counter", screen.engine->GetWorld().Find("Panel"));
    LayoutRect::Of(counterObject).Place({0.5f, 1}, {0, -4}, {300, 40});
    TextLabel& counter = counterObject.AddComponent<TextLabel>();
    counter.SetFontSize(30);
    char text[16];
    int n = 0;
    uint64_t allocations = 0;
    screen.batch.Begin({540, 960});
    CanvasSystem::Draw(screen.batch);
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%d m", 1000 + (n++ % 9000));
        const uint64_t before = AllocationCounter::Count();
        counter.SetText(text);
        screen.batch.Begin({540, 960});
        CanvasSystem::Draw(screen.batch);
        allocations += AllocationCounter::Count() - before;
    }
    Report(state, screen, allocations);
}
BENCHMARK(BM_UiChangingLabel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
