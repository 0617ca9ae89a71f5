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
    StopRoutine(_pending);
    if (FileManager::HasInstance()) FileManager::Instance().RemoveReference(this);
}

engine::Routine UIRemoteImage::LoadLater() {
    co_await engine::WaitForSeconds(kLoadDelay);
    Load();
}

void UIRemoteImage::Load() {
    if (_url.empty()) return;
    if (!_image) _image = Owner().GetComponent<engine::UiImage>();
    FileManager::Instance().GetImage(
        [this](const std::vector<std::shared_ptr<engine::Texture>>& images) {
            if (images.empty() || !images.front()) return;
            const std::shared_ptr<engine::Texture>& texture = images.front();
            if (texture->Pixels().size() < kMinPixelBytes) {
                engine::Log::Warning("Texture Size too small");
                return;
            }
            if (engine::UiImage* image = _image.Get()) image->SetSprite(engine::Sprite::FromTexture(texture));
        },
        this, [url = _url] { engine::Log::Warning("Fail to download : {}", url); }, {}, true, {_url});
}

}  // namespace game
