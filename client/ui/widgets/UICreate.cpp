#include "ui/widgets/UICreate.h"

#include "ui/widgets/TextureImage.h"
#include "ui/widgets/UIEffect.h"

std::shared_ptr<engine::SceneObject> UICreate::createGameObject(engine::SceneObject* parent) {
    auto obj = engine::SceneObject::create("gameObject", parent);
    auto& t = obj->transform();
    t.setLocalPosition({});
    t.setLocalEulerAngles({});
    t.setLocalScale({1, 1, 1});
    return obj;
}

std::shared_ptr<TextureImage> UICreate::createImage(engine::SceneObject* parent, const std::string& url) {
    auto img = std::make_shared<TextureImage>(parent);
    if (!url.empty()) img->setUrl(url);
    return img;
}

std::shared_ptr<UIEffect> UICreate::createUIEffect(engine::SceneObject* parent, const std::string& url,
                                                   const std::string& modelName, float x, float y) {
    auto eff = std::make_shared<UIEffect>(parent, url, modelName);
    eff->content()->transform().setLocalPosition({x, y, 0});
    return eff;
}
