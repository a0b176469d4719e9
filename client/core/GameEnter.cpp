/*
 * Drives the client from launch to the Lua start window and ticks the managers on each frame.
 * Start-up is a step counter polled by update: checkGameInit runs the step in initGameStep, a step
 * that waits for a load sets bLoadingInProgress, and its success or error callback moves the
 * counter on. After step 5 the counter no longer matters and message events take over, from
 * enterUpdate through onUpdateEnd and onResCfgInit to onFirstConfigLoaded and handOver. The
 * listeners for these events are added in step 4, so they exist before unpacking or updating
 * begins. A failed load is logged and start-up goes on without it.
 */
#include "core/GameEnter.h"

#include <array>
#include <charconv>
#include <cctype>

#include <nlohmann/json.hpp>

#include <charconv>
#include <string_view>
#include <vector>

#include "actors/PlayerData.h"
#include "actors/ThingUtil.h"
#include "battle/EffectManager.h"
#include "core/CommonUtil.h"
#include "core/ContainerUtil.h"
#include "core/GlobalVar.h"
#include "core/HUDFPS.h"
#include "core/LogManager.h"
#include "core/MsgUtil.h"
#include "core/NoServerUtil.h"
#include "core/OutLog.h"
#include "core/PragramVersion.h"
#include "core/FrameTimerManager.h"
#include "engine/Application.h"
#include "engine/BoundedJson.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/RenderPipeline.h"
#include "engine/Resources.h"
#include "engine/SafeMath.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "media/AudioItem.h"
#include "media/TimeLineUtil.h"
#include "media/TweenUtil.h"
#include "net/ProxyManager.h"
#include "platform/DeviceQuality.h"
#include "platform/GameReported.h"
#include "platform/SDKInfo.h"
#include "platform/SDKInterface.h"
#include "resources/JsonLoadParam.h"
#include "resources/LoadFileType.h"
#include "resources/LoadManager.h"
#include "resources/ResourcesManager.h"
#include "resources/ShaderMananger.h"
#include "scene/ModelCameraManager.h"
#include "scene/Scene3DManager.h"
#include "script/ConfigManager.h"
#include "script/LangDefine.h"
#include "script/LuaConfigUtil.h"
#include "script/LuaManager.h"
#include "script/LuaUtil.h"
#include "ui/widgets/PoolManager.h"
#include "ui/guide/GameFindObjMananger.h"
#include "ui/windows/MainWinDefine.h"
#include "ui/windows/WinParam.h"
#include "ui/windows/WindowMananger.h"
#include "update/AESClass.h"
#include "update/AutoUpdateHotfix.h"
#include "update/AutoUpdateManager.h"
#include "update/LoadingScreenData.h"
#include "update/PhpDefineData.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"
#include "update/UnpackFileManager.h"
#include "update/UploadManager.h"
#include "update/UrlManager.h"

namespace {
const char* const kSceneRoots[] = {"Main Camera", "UISceneCamera", "UISceneRoot", "UISceneContainer",
                                   "UICamera",    "ExtraRoot",     "TimeLine"};
const char* const kClientPipeline = "universal";

float now() { return engine::Time::realtimeSinceStartup(); }
}  // namespace

void GameEnter::startLine(const std::string& text) { LogManager::Log(now(), text); }

// Ends the current step; the next one starts at the following checkGameInit, not inside this call.
// It must run once per step, since a second call would skip a step.
void GameEnter::nextStep() {
    ++initGameStep;
    bLoadingInProgress = false;
}

// Windows are driven by the WIN_SHOW_HIDE message: the number passed to getWinParam is 1 to open
// and 2 to close.
void GameEnter::openWindow(const std::string& name) {
    MsgUtil::callFunc("WIN_SHOW_HIDE", std::any(WinParam::getWinParam(name, 1)));
}

void GameEnter::openWindow(const std::string& name, std::any data) {
    MsgUtil::callFunc("WIN_SHOW_HIDE", std::any(WinParam::getWinParam(name, 1, std::move(data))));
}

void GameEnter::closeWindow(const std::string& name) {
    MsgUtil::callFunc("WIN_SHOW_HIDE", std::any(WinParam::getWinParam(name, 2)));
}

void GameEnter::awake() {
    engine::Application::setTargetFrameRate(60);
    engine::Application::setRunInBackground(true);
    engine::Screen::setSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void GameEnter::start() {
    // The server values are reset only together with creating the SDK interface; if one exists
    // already, they are left as they are.
    if (!SDKInterface::exists()) {
        SDKInterface::Create();
        ServerConfig::resetServer();
    }
    for (const char* name : kSceneRoots) ContainerUtil::getContainer(name, true);

    if (auto cam = GlobalVar::uiSceneCam()) {
        if (auto* obj = cam->sceneObject())
            if (auto data = obj->getComponent<engine::CameraRenderData>()) data->renderPostProcessing = true;
    }
    if (auto asset = engine::GraphicsSettings::renderPipelineAsset()) {
        if (asset->pipeline() == kClientPipeline) asset->setSetting("m_AdditionalLightShadowsSupported", true);
    }
    if (!CommonUtil::isPlatform64()) {
        // Scene data may override these two values, and it does so before the SDK's Init call
        // below. An absent entry keeps the current value.
        auto http = LuaUtil::getSceneDataExtendVal("http");
        if (http.has_value()) UrlManager::FIX_HTTP() = TextValue::fromAny(http).text();
        auto bugly = LuaUtil::getSceneDataExtendVal("buglyAppId");
        if (bugly.has_value()) ServerConfig::values().buglyAppId = TextValue::fromAny(bugly).text();
    }
    engine::Debug::log("luaDecodeType " + std::to_string(GlobalVar::luaDecodeType()));
    SDKInterface::CallSDKInterface("Init", "");
    GlobalVar::checkUISceneRootActive();
    GlobalVar::v().bShowLoadingScreenWin = true;

    sceneObject()->addComponent<OutLog>();
    sceneObject()->addComponent<HUDFPS>();

    WindowMananger::init();
    AutoUpdateManager::init();

    startLine(" start");
    GameReported::loginReportedData(1200);

    // The same member bindings are built again in onApplicationQuit to remove these handlers, so a
    // change here must be made there too.
    engine::SpriteAtlasManager::atlasRequested().add(
        engine::Delegate<void(const std::string&, const engine::SpriteAtlasManager::AtlasCallback&)>::bind<
            &GameEnter::OnAtlasRequested>(this));
    engine::Application::lowMemory().add(engine::Delegate<void()>::bind<&GameEnter::OnLowMemory>(this));
    // Tells onApplicationQuit that there are handlers to remove; quitting before start has run
    // skips that part.
    hooked_ = true;
}

void GameEnter::fixedUpdate() {
    // Stamped before the timers run, so a timer callback that reads frameStartTime gets the start
    // of this step and not of the one before.
    GlobalVar::v().frameStartTime = now();
    FrameTimerManager::getInstance()->frameHandle();
    EffectManager::playCollectedEffect();
}

void GameEnter::update() {
    // Start-up goes first, so a load requested by a step is known before LoadManager's tick in the
    // same update.
    checkGameInit();
    PoolManager::pushObjectToPoolStack();
    Scene3DManager::instance()->onFrame();
    LoadManager::getInstance()->OnFrame(0);
}

void GameEnter::lateUpdate() {
    TweenUtil::onEnterFrame(0);
    GameFindObjMananger::instance()->onFindTimer();
}

void GameEnter::checkGameInit() {
    // Tested before the busy flag because step 5 leaves that flag set; placed after the return
    // below, the wait for Lua would go unnoticed. handOver clears bWaitLuaInitComplete, so this
    // fires once per wait.
    if (bWaitLuaInitComplete && LuaManager::getInstance()->isBind) onFirstConfigLoaded(std::any());
    if (bLoadingInProgress) return;
    switch (initGameStep) {
        case 1: loadBaseClientInfo(); break;
        case 2: loadResPathFile(); break;
        case 3: initInlayAndLocalFileList(); break;
        case 4: loadGameFont(); break;
        case 5: checkUnpackInfo(); break;
        default: break;
    }
}

// ---- Step 1 ---------------------------------------------------------------------------

void GameEnter::loadBaseClientInfo() {
    auto& sd = SceneData::get();
    // In this case the configuration comes from the scene data, and the step finishes at once
    // without a request.
    if (!CommonUtil::isPlatform64() && sd.serverRootPath) {
        SetBaseClientData(sd.baseClientConfig, true);
        SDKInterface::InitBugly();
        UrlManager::resetServerResourcesPath();
        // Dropped after use, so the text is not kept in the scene data for the rest of the run.
        sd.baseClientConfig.reset();
        nextStep();
        return;
    }
    // Set before the request is made. If the answer came back within the call, setting the flag
    // afterwards would undo nextStep and hold start-up at step 2.
    bLoadingInProgress = true;
    GameReported::loginReportedData(1300);
    std::map<std::string, std::string> form;
    form["func"] = "baseClientConfig";
    form["package"] = std::to_string(sd.market);
    form["v"] = PragramVersion::SHOW_VERSION();
    if (!sd.subPackageSign.empty()) form["subPackageSign"] = sd.subPackageSign;
    startLine(" loadBaseClientInfo");
    UploadManager::getInstance()->uploadPhpPost(UrlManager::prefixRequestReportUrl(), form,
                                                PhpCallback::bind<&GameEnter::onBaseClientDataLoaded>(this),
                                                PhpCallback::bind<&GameEnter::onBaseClientDataLoadErr>(this),
                                                std::any());
}

void GameEnter::onBaseClientDataLoaded(const std::string& text, const std::any& /*paramObj*/) {
    GameReported::loginReportedData(1400);
    // Emptied before the configuration is applied, because applyBaseClientKeys sets the root path
    // again from cdnRootPath.
    UrlManager::setServerRootPath(std::string());
    // This moves only the counter. Step 2 is started by a later checkGameInit, when the
    // configuration below has been applied, and a failure while decrypting no longer holds
    // start-up at step 1.
    nextStep();
    SetBaseClientData(AESClass::getDecryptPhpContent(text), true);
    SDKInterface::InitBugly();
}

void GameEnter::onBaseClientDataLoadErr(const std::string& text, const std::any& /*paramObj*/) {
    GameReported::loginReportedData(1500);
    LogManager::Log(now(), " ====== onBaseClientDataLoadErr ====== ", text);
    // A failed request also completes the step; the configuration keys are not applied, so the
    // values set earlier stay in force.
    nextStep();
}

namespace {
// The loader's built-in concurrency limits of kinds N, T, U, M, B and S; a configured limit
// below 1 keeps its kind's built-in one (0 would stall every load of the kind).
constexpr int kBuiltInLimits[6] = {10, 10, 1, 5, 3, 3};
// The update's current limits when the configuration names none.
constexpr int kHotfixLimits[6] = {30, 30, 10, 10, 10, 10};

/// A 32-bit decimal integer of the whole text; none for anything else.
std::optional<int32_t> parseInt(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::string& s = *text;
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    const char* first = s.data() + b;
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is stepped over
    // here.
    if (b < e && *first == '+') ++first;
    int32_t v = 0;
    auto r = std::from_chars(first, s.data() + e, v);
    // The whole trimmed text must be used up and fit 32 bits: " +42 " gives 42, while "12x",
    // "2147483648" and a blank text give none.
    if (b == e || r.ec != std::errc() || r.ptr != s.data() + e) return std::nullopt;
    return v;
}

/// Six limits from "a,b,c,d,e,f[,...]"; none with fewer parts. A part that is no integer
/// counts as 0, and a limit below 1 takes its kind's built-in value.
std::optional<std::array<int, 6>> parseLimits(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text->find(',', start);
        parts.push_back(text->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Parts after the sixth are ignored. An empty part between or after commas still counts as a
    // part.
    if (parts.size() < 6) return std::nullopt;
    std::array<int, 6> out{};
    for (size_t i = 0; i < 6; ++i) {
        const int v = parseInt(parts[i]).value_or(0);
        // For example "20,0,x,5,3,3" becomes 20, 10, 1, 5, 3, 3: the 0 and the x both fall back to
        // the built-in limit at their position.
        out[i] = v < 1 ? kBuiltInLimits[i] : v;
    }
    return out;
}

// Copies the stored "phpClientInfo" block into the settings of the server, SDK, update and loader
// classes. The block must have been stored with updatePhpConfigInfo first, since the values are
// read from there and not from the answer text.
void applyBaseClientKeys(bool isUpdataCDNPath) {
    const std::string block = "phpClientInfo";
    auto* php = PlayerData::phpData().get();
    auto number = [&](const char* key) { return php->getPhpConfigNumberValue(block, {key}); };
    auto text = [&](const char* key) { return php->getPhpConfigStringValue(block, {key}); };
    auto& sc = ServerConfig::values();

    sc.bShowZhuzuoInfo = number("is_copyright") == 1;
    sc.isSecret = number("isSecret") == 1;
    sc.protocolUrl = text("user_protocol");
    sc.privacyUrl = text("user_secret");
    SceneData::get().ip = text("client_ip");
    SDKInfo::setChannelActivationPhpPostUrl(text("channelPostP1Url"));
    SDKInfo::setChannelPhpPostUrl(text("channelPostP2Url"));
    SDKInfo::setChannelPhpMd5Key(text("channelPostMd5Key"));
    if (isUpdataCDNPath) {
        auto root = text("cdnRootPath");
        // A cdnRootPath of "abc" gives the root "/abc"; without the key the root becomes empty,
        // which lets step 2 ask for the resource path file.
        UrlManager::setServerRootPath(root ? "/" + *root : std::string());
    }
    // The sense is inverted: "0" opens the debug log and another integer closes it. Text that is
    // no integer changes nothing.
    if (auto v = text("closeDebugLog"))
        if (auto i = parseInt(v)) LogManager::setOpenDebugLog(*i == 0);
    if (auto v = text("is_ts"))
        if (auto i = parseInt(v)) PhpDefineData::bTishenServer() = *i == 1;
    // is_ts has to be read before this test, because it decides whether the configured buglyAppId
    // is taken or the present one kept.
    if (!PhpDefineData::bTishenServer())
        if (auto v = text("buglyAppId")) sc.buglyAppId = v;
    // For this key and the two below, an absent key keeps the current value, but text that is not
    // an integer sets 0.
    if (auto v = text("hotfixSaveInterval")) AutoUpdateHotfix::SAVE_INTERVAL() = parseInt(v).value_or(0);
    if (auto v = text("hotfixMaxDownNum")) AutoUpdateHotfix::MAX_DOWNLOAD_NUM() = parseInt(v).value_or(0);
    if (auto v = text("httpVersionType")) UrlManager::httpVersionType() = parseInt(v).value_or(0);
    auto* loader = LoadManager::getInstance();
    if (auto l = parseLimits(text("loadingLimit"))) {
        const auto& a = *l;
        loader->SetDefaultLoadingLimit(a[0], a[1], a[2], a[3], a[4], a[5]);
    }
    // kHotfixLimits apply only when the key is absent. A text with fewer than six parts leaves the
    // loader's current limits as they are.
    if (auto v = text("hotfixLoadingLimit")) {
        if (auto l = parseLimits(v)) {
            const auto& a = *l;
            loader->SetLoadingLimit(a[0], a[1], a[2], a[3], a[4], a[5]);
        }
    } else {
        const auto& a = kHotfixLimits;
        loader->SetLoadingLimit(a[0], a[1], a[2], a[3], a[4], a[5]);
    }
}
}  // namespace

// Parses and applies the client configuration, then starts the update manager's file set-up.
// Missing or empty text, damaged JSON, JSON that is no object and a std::exception on the way all
// skip the rest of the block and still reach initFile at the end.
void GameEnter::SetBaseClientData(const std::optional<std::string>& text, bool isUpdataCDNPath) {
    // The configuration text is never logged: it carries the channel signature key.
    LogManager::Log(now(), std::string(" SetBaseClientData , isUpdataCDNPath: ") + (isUpdataCDNPath ? "True" : "False"));
    if (text && !text->empty()) {
        try {
            std::string why;
            nlohmann::json parsed = engine::parseJsonBounded(*text, &why);
            // The bounded parser reports damage through a discarded value and a reason in why, so
            // this has to be tested before the value is used.
            if (parsed.is_discarded()) {
                LogManager::LogError("====== SetBaseClientData Error: the answer is damaged: " + why, true);
            } else if (parsed.is_object()) {
                // Only the "data" object is the block; without one every key reads as absent.
                nlohmann::json wrapped = nlohmann::json::object();
                // An answer such as {"code":1,"data":{"is_ts":"1"}} is reduced to
                // {"data":{"is_ts":"1"}}, so fields beside "data" do not reach the stored block.
                wrapped["data"] = parsed.contains("data") ? parsed["data"] : nlohmann::json();
                // Storing comes before applying, as applyBaseClientKeys reads its keys back from
                // PlayerData.
                PlayerData::phpData()->updatePhpConfigInfo("phpClientInfo", &wrapped);
                applyBaseClientKeys(isUpdataCDNPath);
                GameReported::uploadChannelActivationPost();
            } else {
                LogManager::Log(now(), " SetBaseClientData: the answer is no JSON object");
            }
        } catch (const std::exception& e) {
            LogManager::LogError(std::string("====== SetBaseClientData Error: ") + e.what(), true);
        }
    }
    LogManager::Log(now(), " isSecret = ", ServerConfig::values().isSecret, " , is_ts = ",
                    PhpDefineData::bTishenServer(), " , bugly = ", ServerConfig::bOpenBugly());
    // Comes last, so that the file set-up starts with the root path and update settings from the
    // configuration in place.
    AutoUpdateManager::getInstance()->initFile();
}

// ---- Step 2 ---------------------------------------------------------------------------

void GameEnter::loadResPathFile() {
    auto& root = SceneData::get().serverRootPath;
    // The path file is needed only when no root is preset in the scene data, is_ts is off and
    // resources are not local.
    if ((root && !root->empty()) || PhpDefineData::bTishenServer() || NoServerUtil::isLocalRes()) {
        // A preset root of "/base" stands for an empty server root; the path file is skipped in
        // that case too.
        if (root && *root == "/base") UrlManager::setServerRootPath(std::string());
        nextStep();
        return;
    }
    startLine(" loadResPathFile start ");
    bLoadingInProgress = true;
    LoadManager::getInstance()->LoadJson(UrlManager::GetServerRootFilePath("/res_path.txt"),
                                         DownCompleteDelegate::bind<&GameEnter::onResPathLoaded>(this), std::any(),
                                         ErrorDelegate::bind<&GameEnter::onResPathLoadError>(this), nullptr, 300, true,
                                         3, true);
}

void GameEnter::onResPathLoaded(LoadRequest* request, const std::any& /*param*/) {
    // Does the work of nextStep in two halves. The counter moves at the very end, so if reading
    // the answer threw, the next update would run step 2 again.
    bLoadingInProgress = false;
    auto* loader = LoadManager::getInstance();
    auto res = loader->getResource(request, "resPath");
    auto json = std::dynamic_pointer_cast<JsonLoadParam>(res);
    // A resource of another type fails the cast and counts as an empty text, so initResPath is
    // called either way.
    UrlManager::initResPath(json ? json->text() : std::string());
    LogManager::Log(now(), " onResPathLoaded: ", UrlManager::serverRootPath());
    // Given back under the same "resPath" name it was taken with, after its text has been used.
    loader->returnResource(res, "resPath", true);
    ++initGameStep;
}

void GameEnter::onResPathLoadError(LoadRequest* /*request*/, const std::any& /*param*/) {
    startLine(" ====== onResPathLoadError ======");
    nextStep();
}

// ---- Step 3 ---------------------------------------------------------------------------

void GameEnter::initInlayAndLocalFileList() {
    auto* update = AutoUpdateManager::getInstance();
    auto& sc = ServerConfig::values();
    // A mini package does not hand over its file lists. For others each list is passed on if it
    // has text, then cleared, as these can be long and are not needed here again.
    if (!SceneData::get().isMiniPackage) {
        if (!sc.inlayFileListStr.empty()) {
            update->setInlayFileListInfo(sc.inlayFileListStr);
            sc.inlayFileListStr.clear();
        }
        if (!sc.localFileListStr.empty()) {
            update->setLocalFileListInfo(sc.localFileListStr);
            sc.localFileListStr.clear();
        }
    }
    bLoadingInProgress = true;
    playLoginAudio(std::string("bgm_denglu"));
    MsgUtil::callFunc("Audio_Play_Id", std::any(std::string("LOGIN_WIN_BG")));
    LogManager::Log(now(), std::string(" initInlayAndLocalFileList =======") +
                               (SceneData::get().isMiniPackage ? "True" : "False"));
    // Set for mini packages as well, and only after the lists have been handed over, so whoever
    // sees the flag finds them in place.
    update->bInitInlayAndLocalFileList = true;
    // The background image is optional: its success and error callbacks both end in
    // onImageLoadErr, which completes the step.
    LoadManager::getInstance()->LoadImg("/images/loading/login_bg.jpg",
                                        DownCompleteDelegate::bind<&GameEnter::onImageLoaded>(this), std::any(),
                                        ErrorDelegate::bind<&GameEnter::onImageLoadErr>(this), nullptr, 999,
                                        static_cast<float>(LoadFileType::KEEPTIME_TEXTURE()), false, false);
}

// The null request marks success: onImageLoadErr does the shared work and logs an error only when
// it is given a request.
void GameEnter::onImageLoaded(LoadRequest* /*request*/, const std::any& param) { onImageLoadErr(nullptr, param); }

void GameEnter::onImageLoadErr(LoadRequest* request, const std::any& /*param*/) {
    nextStep();
    if (auto cam = GlobalVar::uiCamera()) {
        cam->allowHDR = true;
        cam->allowMSAA = true;
    }
    if (request) startLine(" ====== onGameInfoLoadError ======");
    // The client's own windows are requested before closeShellWins takes the earlier loading
    // window away.
    openWindow("LoginBgWindow");
    openWindow("ClickEffectWindow");
    openWindow("OperateAlertWindow");
    closeShellWins();
}

// ---- Step 4 ---------------------------------------------------------------------------

void GameEnter::loadGameFont() {
    DeviceQuality::instance()->init();
    // 1 is the visible state, so the first UI_SHOW_STATE message switches the interface off.
    PlayerData::uiShowState() = 1;
    engine::Shader::setGlobalFloat("_showShadow", 0);

    // These listeners must be in place before step 5: unpacking continues through FILE_PACK_INIT,
    // the update through UPDATE_END and the configuration through FIRST_CONFIG_LOADED.
    MsgUtil::addEventListener("UPDATE_END", funcDelegate::bind<&GameEnter::onUpdateEnd>(this));
    MsgUtil::addEventListener("FIRST_CONFIG_LOADED", funcDelegate::bind<&GameEnter::onFirstConfigLoaded>(this));
    MsgUtil::addEventListener("FILE_PACK_INIT", funcDelegate::bind<&GameEnter::enterUpdate>(this));
    MsgUtil::addEventListener("UI_SHOW_STATE", funcDelegate::bind<&GameEnter::onUIStateChange>(this));
    MsgUtil::addEventListener("CHECK_LIUHAI", funcDelegate::bind<&GameEnter::onCheckLiuHai>(this));
    MsgUtil::addEventListener("SCREEN_RESIZE", funcDelegate::bind<&GameEnter::onCheckLiuHai>(this));
    MsgUtil::addEventListener("Audio_Login_Play", funcDelegate::bind<&GameEnter::onPlayLoginAudio>(this));
    MsgUtil::addEventListener("Resource_Config_Init", funcDelegate::bind<&GameEnter::onResCfgInit>(this));

    bLoadingInProgress = true;
    std::string url = "/uiatlas/" + UrlManager::fixFileSuffix(std::string("heiti_font"));
    LogManager::Log(now(), " loadGameFont : ", url);
    LoadManager::getInstance()->LoadFont(url, DownCompleteDelegate::bind<&GameEnter::onFontLoaded>(this), std::any(),
                                         ErrorDelegate::bind<&GameEnter::onFontLoadErr>(this), nullptr, 400, false,
                                         false);
}

void GameEnter::onFontLoaded(LoadRequest* request, const std::any& /*param*/) {
    startLine(" ====== onFontLoaded success ======");
    // Kept under "main" and never given back: the font stays loaded until quitting.
    font_ = LoadManager::getInstance()->getResource(request, "main");
    // The window is first opened here because the font is now available. If the font fails to
    // load, enterUpdate is the first to open it.
    openWindow("LoadingScreenWindow", std::any(LoadingScreenData::getData(100, 4, LangDefine::getValue(13).value_or(""), 2)));
    nextStep();
}

void GameEnter::onFontLoadErr(LoadRequest* /*request*/, const std::any& /*param*/) {
    startLine(" ====== onFontLoadErr ======");
    nextStep();
}

// ---- Step 5 ---------------------------------------------------------------------------

void GameEnter::checkUnpackInfo() {
    // Step 6 has no case in checkGameInit, and the busy flag stays set, so polling starts nothing
    // more. From here the events lead on.
    initGameStep = 6;
    bLoadingInProgress = true;
    // With nothing to unpack the chain is entered directly; otherwise the FILE_PACK_INIT listener
    // calls enterUpdate.
    if (!UnpackFileManager::bNeedUnP()) {
        enterUpdate(std::any());
        return;
    }
    startLine(" ====== unpackToLocal ======");
    UnpackFileManager::unpackToLocal();
}

// ---- The event chain ------------------------------------------------------------------

void GameEnter::enterUpdate(const std::any& /*o*/) {
    startLine(" ====== enterUpdate ======");
    openWindow("LoadingScreenWindow", std::any(LoadingScreenData::getData(100, 8, LangDefine::getValue(13).value_or(""), 2)));
    AutoUpdateManager::getInstance()->checkUpdate();
}

void GameEnter::onUpdateEnd(const std::any& /*o*/) {
    GameReported::loginReportedData(1700);
    // When the resource configuration is already there, the next stage is called directly.
    // Otherwise init is started and the Resource_Config_Init message leads to the same method.
    if (ResourcesManager::bInit())
        onResCfgInit(std::any());
    else
        ResourcesManager::init();
}

void GameEnter::onResCfgInit(const std::any& /*o*/) {
    // The first call starts the resource, proxy, Lua and configuration set-up; a later call takes
    // the lower path and only switches windows and loader limits. The flag is set before the init
    // calls, so a Resource_Config_Init raised during them does not start everything twice.
    if (!bEnterUpdateEnd) {
        bEnterUpdateEnd = true;
        ResourcesManager::init();
        ModelCameraManager::instance()->init();
        ShaderMananger::init();
        ProxyManager::getInstance()->initProxy();
        LuaManager::getInstance()->loadLuaScript();
        // Lua scripts and the first configuration files may finish in either order;
        // onFirstConfigLoaded and the poll in checkGameInit handle the case where the files are
        // first.
        ConfigManager::getInstance()->loadFirstFileList();
        return;
    }
    closeWindow("LoadingScreenWindow");
    openWindow("Lua_StartWindow");
    LoadManager::getInstance()->SetDefaultLoadingLimit();
}

void GameEnter::onFirstConfigLoaded(const std::any& /*o*/) {
    bool bound = LuaManager::getInstance()->isBind;
    engine::Debug::log(std::string("onFirstConfigLoaded=====================") + (bound ? "True" : "False"));
    if (bUpdateLiuhai) {
        onCheckLiuHai(std::any());
        bUpdateLiuhai = false;
    }
    // The start window needs Lua to be bound. If it is not yet, the flag makes checkGameInit call
    // this method again once isBind turns true.
    if (bound) {
        handOver();
    } else {
        bWaitLuaInitComplete = true;
    }
}

void GameEnter::handOver() {
    // Cleared first, otherwise checkGameInit would open the windows again on every update.
    bWaitLuaInitComplete = false;
    closeWindow("LoadingScreenWindow");
    openWindow("Lua_StartWindow");
    openWindow("MapClickWindow");
    LoadManager::getInstance()->SetDefaultLoadingLimit();
}

void GameEnter::onUIStateChange(const std::any& /*o*/) {
    // The message is a toggle and its payload is ignored: 1 becomes 0, and another value becomes
    // 1. The log component and the UI camera are enabled only in state 1.
    int32_t state = PlayerData::uiShowState() == 1 ? 0 : 1;
    PlayerData::uiShowState() = state;
    if (auto log = sceneObject()->getComponent<OutLog>()) log->setEnabled(state == 1);
    if (auto cam = GlobalVar::uiCamera()) cam->enabled = state == 1;
    ThingUtil::updateNameState(0, -1);
}

namespace {
/// A whole decimal int32 (surrounding blanks allowed), else none.
std::optional<int32_t> notchHeight(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Text left after the number or a value beyond 32 bits is refused: " 88 " gives 88, "88px"
    // gives none.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

/// Looks the phone model up in the constant row "liuhai_phone" (texts "model|top|bottom")
/// and stores the first matching entry's heights; entries with fewer than three parts or
/// heights that are not integers do not match.
void readNotchTable(const std::string& model) {
    if (model.empty() || !LuaConfigUtil::hasConfig("const", "liuhai_phone")) return;
    const int32_t n = LuaConfigUtil::getConfigLen("const", "liuhai_phone", "jsonvalue");
    // Entries are numbered from 1, as in Lua, so n itself is included.
    for (int32_t i = 1; i <= n; ++i) {
        const std::string entry = LuaConfigUtil::getConfigString("const", "liuhai_phone", "jsonvalue", i);
        if (entry.empty()) continue;
        std::vector<std::string_view> parts;
        for (size_t start = 0;;) {
            size_t bar = entry.find('|', start);
            // The parts are views into entry and must not be used after this pass of the loop.
            // "ABC|88|34" splits into the model ABC, the top height 88 and the bottom height 34.
            parts.emplace_back(std::string_view(entry).substr(start, bar == std::string::npos ? bar : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        // The model must match exactly, including case and blanks; only the heights are trimmed.
        if (parts.size() < 3 || parts[0] != model) continue;
        auto top = notchHeight(parts[1]);
        auto bottom = notchHeight(parts[2]);
        if (!top || !bottom) {
            engine::Debug::logWarning("liuhai_phone: heights are not integers: " + entry);
            // A broken entry does not end the search, so a later entry for the same model can
            // still supply the heights.
            continue;
        }
        ServerConfig::setConfigLiuhaiHight(*top);
        ServerConfig::setConfigBottomHight(*bottom);
        return;
    }
}
}  // namespace

void GameEnter::onCheckLiuHai(const std::any& /*o*/) {
    // The notch table is read from the Lua configuration, so the check has to wait until unpacking
    // is done, the first files are loaded and Lua is bound. bUpdateLiuhai records that a check was
    // asked for in the meantime.
    if (UnpackFileManager::bNeedUnP() || ConfigManager::getInstance()->firstConfigLoaded == 0 ||
        !LuaManager::getInstance()->isBind) {
        bUpdateLiuhai = true;
        return;
    }
    bUpdateLiuhai = false;
    // The model cannot change while running, so the table is searched once. Later calls, such as
    // those on SCREEN_RESIZE, only decide about the mask window again.
    if (!bInitLiuhaiConfig) {
        bInitLiuhaiConfig = true;
        const std::string model = SDKInfo::PhoneModel();
        LogManager::Log(now(), " modelStr = " + model);
        readNotchTable(model);
    }
    float s = GlobalVar::v().scaleRatio;
    // A ratio of 0 makes the first width infinite: clamped, it never equals the second.
    int w1 = engine::safe::toIntClamped<int>(static_cast<float>(engine::Screen::width()) / s);
    int w2 = engine::safe::toIntClamped<int>(s * static_cast<float>(MainWinDefine::V_width));
    auto& g = GlobalVar::v();
    LogManager::Log(now(), " onCheckLiuHai", s, g.screenOffsetTopH, g.screenOffsetBottomH, w1, w2);
    // Both conditions are needed to close the mask: a bottom offset of 1 or more keeps it open
    // even when the widths agree.
    if (w1 == w2 && g.screenOffsetBottomH < 1) {
        startLine(" closewin LiuHaiMaskWindow");
        closeWindow("LiuHaiMaskWindow");
    } else {
        startLine(" openwin LiuHaiMaskWindow");
        openWindow("LiuHaiMaskWindow");
    }
}

// A payload that yields no text stops the login music, as playLoginAudio treats a missing name as
// a request to stop.
void GameEnter::onPlayLoginAudio(const std::any& o) { playLoginAudio(TextValue::fromAny(o).optional()); }

// ---- Login music, shell windows, quitting, memory -------------------------------------

void GameEnter::playLoginAudio(const std::optional<std::string>& fileName) {
    // A reference to the global holder, so the reset below releases the shared player and the next
    // call with a name builds a new one.
    auto& audio = GlobalVar::v().loginAudio;
    if (!fileName || fileName->empty()) {
        if (audio) audio->dispose();
        audio.reset();
        return;
    }
    if (!audio) {
        std::shared_ptr<engine::SceneObject> holder;
        auto cam = GlobalVar::mainCamera();
        engine::SceneObject* camObj = cam ? cam->sceneObject() : nullptr;
        // An existing "AudioSound" object under the main camera is used again before a new one is
        // created, so stopping and restarting the music does not pile up objects.
        if (camObj) holder = ContainerUtil::findBoneTransform(camObj, "AudioSound");
        if (!holder) holder = engine::SceneObject::create("AudioSound", camObj);
        audio = std::make_shared<AudioItem>(holder.get());
        audio->setLoop(true);
    }
    // Asking for the track that is already set changes nothing. After step 3 has started
    // "bgm_denglu", an Audio_Login_Play message with that name does not restart it.
    if (audio->name() == *fileName) return;
    audio->setFilePath(*fileName);
    audio->setName(*fileName);
    // The volume is put to 0 before the fade, so the new track does not begin at the volume of the
    // previous one.
    audio->setVolume(0);
    audio->fadeIn(1);
    audio->play();
}

void GameEnter::closeShellWins() {
    startLine(" closeShellWins=======");
    try {
        auto shell = sceneObject()->getComponent("CodeUpdateC");
        // Started without a shell component there is nothing to close, which is a normal case and
        // no error.
        if (!shell) return;
        shell->callMethod("closeLoadingWin");
        startLine(" closeShellWins CodeUpdateC");
        // Destroyed after its window has been closed, because the call above needs the component
        // alive.
        engine::SceneObject::destroy(shell.get());
    } catch (...) {
        // An outside shell's failure never stops start-up.
    }
}

void GameEnter::onApplicationQuit() {
    auto& audio = GlobalVar::v().loginAudio;
    if (audio) audio->dispose();
    audio.reset();
    // The handlers go before Lua is disposed of below; a low memory signal arriving later would
    // otherwise start a routine that calls luaGC. Clearing hooked_ keeps a repeated quit from
    // removing them again.
    if (hooked_) {
        engine::Application::lowMemory().remove(engine::Delegate<void()>::bind<&GameEnter::OnLowMemory>(this));
        engine::SpriteAtlasManager::atlasRequested().remove(
            engine::Delegate<void(const std::string&, const engine::SpriteAtlasManager::AtlasCallback&)>::bind<
                &GameEnter::OnAtlasRequested>(this));
        hooked_ = false;
    }
    DeviceQuality::Destroy();
    // Set before the Lua, pool and timeline disposals, so code that runs during them can tell that
    // the application is quitting.
    GlobalVar::v().isAppQuit = true;
    LuaManager::getInstance()->dispose();
    PoolManager::dispose();
    TimeLineUtil::getInstance()->dispose();
}

void GameEnter::onApplicationPause(bool paused) {
    engine::Debug::log(std::string("OnApplicationPause ") + (paused ? "True" : "False"));
}

void GameEnter::OnLowMemory() {
    engine::Debug::logWarning("low memory warning");
    // The handler only starts the routine; the clearing itself is split into stages, so the
    // collections do not all fall into one call.
    startRoutine(ExcClearMemory());
}

// Builds a step function that returns true while it wants to be called again.
std::function<bool()> GameEnter::ExcClearMemory() {
    // Stage and operation live behind shared pointers because a std::function can be copied: the
    // copies then share one progress, and the operation stays alive between calls.
    auto stage = std::make_shared<int>(0);
    auto op = std::make_shared<std::shared_ptr<engine::AsyncOperation>>();
    return [stage, op]() -> bool {
        // The counter moves on with every call: the first collects Lua, the second the engine's
        // heap, the third starts the unloading, and later ones wait for it to finish. Lua goes
        // first so that objects held only by its garbage can be released by the stages after it.
        switch ((*stage)++) {
            case 0: LuaManager::getInstance()->luaGC(); return true;
            case 1: engine::GC::collect(); return true;
            case 2: *op = engine::Resources::unloadUnusedAssets(); return !(*op)->isDone();
            default: return *op && !(*op)->isDone();
        }
    };
}

void GameEnter::OnAtlasRequested(const std::string& /*atlasName*/,
                                 const engine::SpriteAtlasManager::AtlasCallback& /*callback*/) {}
