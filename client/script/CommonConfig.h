#pragma once
// Reads of the constant table "const" (columns "value", "floatvalue", "strvalue",
// "jsonvalue") through the typed reads. The generic reads cache per key for the rest of
// the run (also across configuration reloads); the window-name sets are built once, after
// the first configuration phase. A read made while the scripts cannot answer yet (before
// the binding ends) gives 0 or null and caches nothing, so the next read asks again.
#include <map>
#include <optional>
#include <string>

#include "engine/Math.h"

class CommonConfig {
public:
    using WindowSet = std::map<std::string, std::string>;

    static int getCommonInt(const std::string& key);
    static float getCommonFloat(const std::string& key);
    /// A null answer is read again next time.
    static std::optional<std::string> getCommonString(const std::string& key);

    /// Seconds between monster appearances of the throttled release queue.
    static float getMonsterShowIntaerval();
    /// Seconds between effect appearances of the throttled release queue.
    static float getEffectShowIntaerval();
    /// Seconds ("spoor_interval" is milliseconds).
    static float getSpoorTime();
    static int mainSceneId();
    static int getMoveTime();
    static int getPlayerVolume();
    static float getMinChatVoice();
    static std::optional<std::string> getWingBone();
    /// Element `career` (1-based) of "swim_cloth"; not cached.
    static int getSwimCloth(int career);
    static float getFightHitBackSpeed();
    static float getFightHitBackDis();
    static int getConnectInterval();
    static int getConnectTime();
    static int getJinglingRadius();
    static int getJinglingRotSpeed();
    static int getImgSize();
    static int getImgWidth();
    static int getImgHeight();
    static int getShadowDark();
    /// Elements 1-3 of "shadow_cam_pos"; zero when the row does not exist. Not cached.
    static engine::Vector3 getShadowCamPos();
    /// 1 when the stored value is 0. Not cached.
    static float getCameraDragRate();
    /// The window-name sets; null before the first configuration phase has ended.
    static const WindowSet* getNeverRemoveWindow();
    static const WindowSet* getSkipRemoveWindow();
    static const WindowSet* getIgnoreRemoveWindow();
    static const WindowSet* getIgnoreHideBackWindow();
    /// "market_const", "normal_speed", "value"; not cached.
    static int mainLineNormalSpd();
    static int backgroundDownloadSpeed();
    /// Seconds ("backgroundDownloadSleepTime" is milliseconds).
    static float backgroundDownloadSleepTime();

    /// The caches, by cache key.
    static std::map<std::string, float>& commonFloatDic();
    static std::map<std::string, int>& commonIntDic();
    static std::map<std::string, std::string>& commonStringDic();
};
