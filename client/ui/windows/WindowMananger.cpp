#include "ui/windows/WindowMananger.h"

#include "core/MsgUtil.h"
#include "engine/Singletons.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "ui/widgets/PoolConnect.h"
#include "ui/widgets/PoolManager.h"
#include "ui/widgets/UIComponent.h"
#include "ui/windows/WinParam.h"

WindowMananger* WindowMananger::getInstance() { return &engine::Singletons::get<WindowMananger>(); }

void WindowMananger::init() {
    auto* m = getInstance();
    if (m->initialised) return;
    m->initialised = true;
    // The pooled widget types and their caps of idle objects.
    static const std::pair<const char*, int32_t> kPooled[] = {
        {"TextField", 50}, {"AtlasImage", 200}, {"TextureImage", 30}, {"ModelEffImage", 5}, {"UIEffect", 5},
        {"Button", 20},    {"CheckBox", 5},     {"ProgressBar", 15},  {"FlyNumSprite", 100},
    };
    for (const auto& [type, cap] : kPooled) PoolManager::registPoolableType(type, cap);
    MsgUtil::addEventListener("WIN_SHOW_HIDE", funcDelegate::bind<&WindowMananger::onWinShowHide>(m));
}

void WindowMananger::onWinShowHide(const std::any& bc) {
    auto* p = std::any_cast<std::shared_ptr<WinParam>>(&bc);
    if (!p || !*p) return;
    requests.emplace_back((*p)->winName, (*p)->action);
    requestData.push_back((*p)->data);
    WinParam::returnWinParam(*p);
}

void WindowMananger::returnToPool(engine::Transform* tf) {
    if (!tf) return;
    std::vector<engine::Transform*> children;
    for (int i = 0; i < tf->childCount(); ++i) children.push_back(tf->getChild(i));
    for (auto* c : children) returnToPool(c);
    auto link = tf->sceneObject() ? tf->sceneObject()->getComponent<PoolConnect>() : nullptr;
    if (!link || !link->isPool || !link->poolTarget) return;
    auto* widget = dynamic_cast<UIComponent*>(link->poolTarget);
    if (!widget) return;
    if (auto keep = std::dynamic_pointer_cast<UIComponent>(widget->shared_from_this()))
        PoolManager::returnPoolObject(keep);
}

std::shared_ptr<engine::SceneObject> WindowMananger::findBoneInWinByPath(const std::string&, const std::string&,
                                                                         const std::optional<std::string>&) const {
    return nullptr;
}
