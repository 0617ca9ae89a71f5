/*
 * Puts the picture behind a URL on an interface image, from a table of textures still alive or
 * else through FileManager. Load tries the table first; both ways end in Show, and a fresh
 * download is entered in the table for later requests.
 */
#include "game/catalogue/UIRemoteImage.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/util/Log.h"
#include "game/content/FileManager.h"

namespace game {

void UIRemoteImage::SetUrl(std::string_view url) {
    _url = url;
    if (_loadOnReceive) Load();
}

void UIRemoteImage::OnEnable() { _pending = StartRoutine(LoadLater()); }

void UIRemoteImage::OnDisable() {
    // A delay still running would otherwise call Load on a disabled component.
    StopRoutine(_pending);
    if (FileManager::HasInstance()) FileManager::Instance().RemoveReference(this);
}

engine::Routine UIRemoteImage::LoadLater() {
    co_await engine::WaitForSeconds(kLoadDelay);
    Load();
}

std::unordered_map<std::string, std::weak_ptr<engine::Texture>, UIRemoteImage::UrlHash, std::equal_to<>>& UIRemoteImage::Loaded() {
    // The entries are weak, so an expired one fails lock() in Load and leads to a new request.
    static std::unordered_map<std::string, std::weak_ptr<engine::Texture>, UrlHash, std::equal_to<>> loaded;
    return loaded;
}

void UIRemoteImage::Show(const std::shared_ptr<engine::Texture>& texture) {
    if (!_image) _image = Owner().GetComponent<engine::UiImage>();
    engine::UiImage* image = _image.Get();
    if (!image || image->GetSprite().texture == texture) return;
    image->SetSprite(engine::Sprite::FromTexture(texture));
}

void UIRemoteImage::Load() {
    if (_url.empty()) return;
    if (const auto known = Loaded().find(std::string_view(_url)); known != Loaded().end()) {
        if (const std::shared_ptr<engine::Texture> texture = known->second.lock()) {
            Show(texture);
            return;
        }
    }
    FileManager::Instance().GetImage(
        [this](const std::vector<std::shared_ptr<engine::Texture>>& images) {
            if (images.empty() || !images.front()) return;
            const std::shared_ptr<engine::Texture>& texture = images.front();
            // The limit counts bytes, not pixels: at four bytes a pixel, 15 by 15 gives 900 and is
            // ignored, while 16 by 16 gives 1024 and is shown.
            if (texture->Pixels().size() < kMinPixelBytes) {
                engine::Log::Warning("Texture Size too small");
                return;
            }
            Loaded()[_url] = texture;
            Show(texture);
        },
        this, [url = _url] { engine::Log::Warning("Fail to download : {}", url); }, {}, true, {_url});
}

}  // namespace game
