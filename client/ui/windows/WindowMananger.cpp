#include "ui/windows/WindowMananger.h"

#include <algorithm>
#include <cmath>

#include "core/ContainerUtil.h"
#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Singletons.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "ui/widgets/PoolConnect.h"
#include "ui/widgets/PoolManager.h"
#include "ui/widgets/UIComponent.h"
#include "ui/windows/MainWinDefine.h"
#include "ui/windows/WinParam.h"
#include "update/ServerConfig.h"

WindowMananger* WindowMananger::getInstance() { return &engine::Singletons::get<WindowMananger>(); }

WindowMananger::~WindowMananger() {
    MainWinDefine::DEFAULT_WIDTH = MainWinDefine::V_width = MainWinDefine::bgWidth = 720;
    MainWinDefine::DEFAULT_HEIGHT = MainWinDefine::V_height = MainWinDefine::bgHeight = 1280;
    MainWinDefine::DEFAULT_H_WIDTH = 360;
    MainWinDefine::DEFAULT_H_HEIGHT = 640;
    MainWinDefine::DEFAULT_SHOW_HEIGHT = 1440;
    MainWinDefine::MAX_SHOW_HEIGHT = 1580;
}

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
    m->onCheckScreenChange(0);
    MsgUtil::addEventListener("WIN_SHOW_HIDE", funcDelegate::bind<&WindowMananger::onWinShowHide>(m));
    FrameTimerManager::getInstance()->add("onCheckScreenChange", 0.5f,
                                          OnTick0::bind<&WindowMananger::onCheckScreenChange>(m), -1, nullptr, 10);
}

void WindowMananger::onCheckScreenChange(float) {
    const int32_t w = engine::Screen::width();
    const int32_t h = engine::Screen::height();
    const engine::ScreenOrientation o = engine::Screen::orientation();
    if (w != curScreenWidth || h != curScreenHeight || o != curOrientation) {
        curScreenWidth = w;
        curScreenHeight = h;
        curOrientation = o;
        updateScreen();
    }
    auto cam = GlobalVar::mainCamera();
    if (!cam || !cam->enabled) return;
    const float value = cam->orthographic ? cam->orthographicSize : cam->fieldOfView;
    if (cam->orthographic != isOrthographic || value != curViewValue) {
        isOrthographic = cam->orthographic;
        curViewValue = value;
        MsgUtil::callFunc("CAMERA_RESIZE");
    }
}

void WindowMananger::updateScreen() {
    if (curScreenWidth <= 0 || curScreenHeight <= 0) {
        LogManager::Log("updateScreen skipped: screen size ", curScreenWidth, " x ", curScreenHeight);
        return;
    }
    auto ui = ContainerUtil::getContainer("uiContainer", true);
    auto uiScene = ContainerUtil::getContainer("UISceneContainer", true);
    if (ui && uiScene) {
        if (auto scaler = ui->getComponent<engine::CanvasScaler>()) {
            scaler->setEnabled(false);
            scaler->setEnabled(true);
        }
        uiScene->transform().setLocalScale(ui->transform().localScale());
    }
    const engine::Rect safe = engine::Screen::safeArea();
    LogManager::Log("Screen.safeArea", safe.x, safe.y, safe.width, safe.height, "Screen.width", curScreenWidth,
                    "Screen.height", curScreenHeight, static_cast<int32_t>(curOrientation));
    auto& g = GlobalVar::v();
    const float design = static_cast<float>(MainWinDefine::DEFAULT_WIDTH) / static_cast<float>(MainWinDefine::DEFAULT_HEIGHT);
    const int32_t c = std::min(curScreenWidth, static_cast<int32_t>(design * static_cast<float>(curScreenHeight)));
    g.scaleRatio = static_cast<float>(c) / static_cast<float>(MainWinDefine::DEFAULT_WIDTH);
    const int32_t notch =
        ServerConfig::configLiuhaiHight() > 0 ? ServerConfig::configLiuhaiHight() : ServerConfig::sdkLiuhaiHight();
    float top = static_cast<float>(notch);
    if (notch <= 0) {
        top = safe.y;
        if (top <= 0) top = static_cast<float>(curScreenHeight) - safe.height;
    }
    if (top > 0) g.screenOffsetTopH = static_cast<int32_t>(top / g.scaleRatio);
    if (ServerConfig::configBottomHight() >= 1)
        g.screenOffsetBottomH = static_cast<int32_t>(static_cast<float>(ServerConfig::configBottomHight()) / g.scaleRatio);
    if (safe.y > 0 && g.screenOffsetBottomH < 1) g.screenOffsetBottomH = 20;
    MainWinDefine::V_width = MainWinDefine::bgWidth = static_cast<int32_t>(static_cast<float>(c) / g.scaleRatio);
    MainWinDefine::V_height = MainWinDefine::bgHeight =
        static_cast<int32_t>(static_cast<float>(curScreenHeight) / g.scaleRatio);
    MsgUtil::callFunc("SCREEN_RESIZE");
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
