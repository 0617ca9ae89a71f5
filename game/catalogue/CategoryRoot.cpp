#include "game/catalogue/CategoryRoot.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/catalogue/StoreLinks.h"
#include "game/catalogue/UIRemoteImage.h"
#include "game/foundation/LocalDataManager.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace game {

namespace {

constexpr engine::Color kFavorite = engine::Color::Hex(0xff5d73);
constexpr engine::Color kNotFavorite = engine::Color::Hex(0x4a5867);

template <typename T>
T* Part(engine::SceneObject& row, std::string_view name) {
    engine::PositionNode* node = row.Node().FindChild(name);
    return node ? node->Owner().GetComponent<T>() : nullptr;
}

void OpenItemLink(const Item& item) {
    const nlohmann::json data = nlohmann::json::parse(item.Data, nullptr, false);
    const auto link = data.is_object() ? data.find("GooglePlayLink") : data.end();
    if (link == data.end() || !link->is_string() || link->get<std::string>().empty()) return;
    StoreLinks::Open(link->get<std::string>());
}

}  // namespace

void CategoryRoot::Initialize(std::string_view text) {
    const std::string config = text.empty() ? LocalDataManager::Instance().GetConfigJson(ConfigDataName) : std::string(text);
    auto collection = CategoryCollection::Read(config);
    _collection = collection ? std::move(*collection) : CategoryCollection{};
    _index = CatalogueIndex{};
    _index.Build(_collection);
    _index.InitFavoriteItems(LocalDataManager::Instance().SaveData);
    PressAll();
}

void CategoryRoot::PressAll() { Show("Other Apps", _index.AllItems); }

void CategoryRoot::PressNew() {
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    Show("New Arrivals", _index.NewArrivals(now));
}

void CategoryRoot::PressFree() { Show("Free for You", _index.AllFreeItems); }

void CategoryRoot::PressFav() { Show("Your Favorites", _index.FavoriteItems); }

void CategoryRoot::Show(std::string_view title, std::vector<const Item*> items) {
    if (engine::TextLabel* label = Title.Get()) label->SetText(title);
    _shown = items;
    engine::ScrollList* list = List.Get();
    if (!list) return;
    list->SetContent<const Item*>(RowTemplate, std::move(items),
                                  [this](const std::vector<const Item*>& entries, int index, engine::SceneObject& row) {
                                      Fill(entries, index, row);
                                  });
}

void CategoryRoot::Fill(const std::vector<const Item*>& items, int index, engine::SceneObject& row) {
    const Item& item = *items[static_cast<size_t>(index)];
    if (auto* name = Part<engine::TextLabel>(row, "Name")) name->SetText(item.Name);
    if (auto* info = Part<engine::TextLabel>(row, "Info")) info->SetText(item.IsFree ? "Free" : "Premium");
    if (auto* thumbnail = Part<UIRemoteImage>(row, "Thumbnail")) {
        if (thumbnail->Url() != item.Thumbnail) thumbnail->SetUrl(item.Thumbnail);
    }
    const bool favorite = std::find(_index.FavoriteItems.begin(), _index.FavoriteItems.end(), &item) != _index.FavoriteItems.end();
    if (auto* heart = Part<engine::UiImage>(row, "Favorite")) heart->SetColor(favorite ? kFavorite : kNotFavorite);
    if (auto* toggle = Part<engine::Button>(row, "Favorite")) {
        toggle->OnClick().Clear();
        toggle->OnClick().Subscribe([this, &item] {
            LocalSaveData& save = LocalDataManager::Instance().SaveData;
            if (!_index.AddFavoriteTag(item, save)) _index.RemoveFavoriteTag(item, save);
            if (engine::ScrollList* list = List.Get()) list->Refresh();
        });
    }
    if (auto* open = row.GetComponent<engine::Button>()) {
        open->OnClick().Clear();
        open->OnClick().Subscribe([&item] { OpenItemLink(item); });
    }
}

}  // namespace game
