// The catalogue screen scrolling through 500 items headless: the catalogue's one category is
// opened, and one iteration is an engine frame with its list moved on by a finger's worth and
// the screen drawn. Thumbnails are recycled by the list; their pictures are the bundled
// content's, served from the download cache once cached.

#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollList.h"
#include "game/catalogue/CategorySystemInfo.h"
#include "game/catalogue/ThumbnailHelper.h"
#include "game/ui/framework/UIPanel.h"
#include "game/foundation/ZarvoSettings.h"
#include "scenes/ui/CatalogueLayout.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace engine;

namespace {

std::string Catalogue(int items) {
    const std::string origin = game::ZarvoSettings::Instance().ContentOrigin;
    std::string text = R"({"Collections": [{"Name": "Apps", "CategoryData": [)";
    for (int i = 0; i < items; ++i) {
        if (i) text += ",";
        const std::string n = std::to_string(i);
        text += R"({"Name": "App )" + n + R"(", "UID": "u)" + n + R"(", "IsFree": )" + (i % 3 ? "true" : "false") +
                R"(, "UploadDate": ")" + std::to_string(1766000000 + i) + R"(", "Thumbnail": ")" + origin +
                "media/catalogue/app" + std::to_string(1 + i % 4) + R"(.png", "Data": {}})";
    }
    return text + "]}]}";
}

void BM_CatalogueScroll(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zarvo-bench-catalogue";
    std::filesystem::remove_all(dir);
    DataFolder::SetPath(dir);
    Prefs::Open(dir / "prefs.json");
    {
        EngineOptions options;
        options.headless = true;
        Engine engine(options);
        engine.Input().SetScreenSize(1080, 1920);
        SceneObject::Create("EventSystem").AddComponent<EventSystem>();
        scenes::RegisterCatalogueTemplates();
        game::CategorySystemInfo& catalogue = scenes::BuildCatalogue();
        catalogue.Initialize(Catalogue(static_cast<int>(state.range(0))));
        engine.RunFrames(60);
        // Open the category as a player would.
        ScrollList& root = *catalogue.CategoryContent->ContentHolder.Get();
        std::vector<game::ThumbnailHelper*> faces;
        root.ElementFor(0)->GetComponentsInChildren(faces);
        for (game::ThumbnailHelper* face : faces) face->Click();
        engine.RunFrames(60);
        ScrollList& list = *catalogue.SubLevelContent->ContentHolder.Get();
        Batch2D batch;
        // One pass over the whole list first, a part of a view at a time: every picture cached and
        // decoded, every thumbnail made, and every title length seen by the labels that show them.
        for (float warm = 0; warm <= list.MaxScrollOffset() + 300; warm += 300) {
            list.SetScrollOffset(warm);
            engine.RunFrame();
            batch.Begin({1080, 1920});
            CanvasSystem::Draw(batch);
        }
        uint64_t allocations = 0;
        uint64_t allocatingFrames = 0;
        float offset = 0;
        for (auto _ : state) {
            offset += 37.0f;  // about a fast finger's movement per frame
            if (offset > list.MaxScrollOffset()) offset = 0;
            const uint64_t before = AllocationCounter::Count();
            list.SetScrollOffset(offset);
            engine.RunFrame();
            batch.Begin({1080, 1920});
            CanvasSystem::Draw(batch);
            const uint64_t n = AllocationCounter::Count() - before;
            allocations += n;
            allocatingFrames += n > 0;
        }
        state.counters["items"] = static_cast<double>(state.range(0));
        state.counters["rows"] = list.ElementCount();
        state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
        state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    }
    Prefs::Close();
}
BENCHMARK(BM_CatalogueScroll)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
