#pragma once
// The guide's target finder: scripts ask for a target that may not exist yet (a window child,
// a scene object, a child of a given object), once or by polling after every frame for a
// limited time after an optional delay, and get back a key: the real time since start-up of
// the request, as a float32 (0: no request). Finished requests are reported to the scripts'
// "gameFindedObjCallBack"(key); the scripts read the result by key and release it.
//
// A request made while another holds the same clock reading takes the next free float32
// above it, so keys stay distinct. The polling list is walked by index from the newest key:
// keys added by a callback wait for the next poll, and a dispose from a callback ends it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/guide/GameFindObjInfo.h"

namespace luabind {
class LuaValueRef;
}

class GameFindObjMananger {
public:
    static constexpr int32_t findInfoIdleMaxNum = 10;
    static constexpr const char* findedCallLuaFunStr = "gameFindedObjCallBack";

    GameFindObjMananger();
    static GameFindObjMananger* instance();

    using Text = std::optional<std::string>;

    /// A child of a shown, active window by path. Full form; see the short forms below.
    float findWinObject(const Text& win, const Text& path, const Text& ignoreStr, bool bImmediately,
                        float findLimitTime, float delayTime);
    /// An object of an opened scene by path ("Thing/…" under the actor container, "Scene/…"
    /// from the scene's loader, else the whole path from the loader). Scene id below 1: the
    /// shown scene; fight id below 0: the current fight record.
    float findSceneObject(int32_t sceneId, int64_t fightId, const Text& path, const Text& ignoreStr,
                          bool bImmediately, float findLimitTime, float delayTime);
    /// A child of the object by path.
    float findContainer(engine::SceneObject* obj, const Text& path, const Text& ignoreStr, bool bImmediately,
                        float findLimitTime, float delayTime);
    float findContainerTf(engine::Transform* tf, const Text& path, const Text& ignoreStr, bool bImmediately,
                          float findLimitTime, float delayTime);

    /// The live request of the key, or null.
    std::shared_ptr<GameFindObjInfo> getInfo(float t) const;
    bool bFindedTarget(float t) const;
    std::shared_ptr<engine::SceneObject> getTarget(float t) const;
    engine::Transform* getTargetTf(float t) const;
    /// The target's position in `obj`'s space (GameFindObjInfo::inverseTransformPoint); 0
    /// when the request is not live.
    float getTargetPosX(float t, const engine::Transform* obj) const;
    float getTargetPosY(float t, const engine::Transform* obj) const;
    /// The target's size truncated toward zero; 0 when the request is not live.
    int32_t getTargetWidth(float t) const;
    int32_t getTargetHeight(float t) const;
    /// Releases a live request (true); false when there is none.
    bool removeFindInfo(float t);
    /// Releases every request and the held Lua function; the finder stays usable.
    void dispose();
    /// One poll; run after every frame.
    void onFindTimer();

    /// Keys still polled, oldest first.
    const std::vector<float>& pollingKeys() const { return _findObjInfoKeys; }
    size_t idleCount() const { return _idleList.size(); }

private:
    std::shared_ptr<GameFindObjInfo> createInfo();
    void returnInfo(const std::shared_ptr<GameFindObjInfo>& info);
    /// The next free key at or above now.
    float newKey() const;
    /// Stores the request under a new key; polls it when it has no target.
    float registerInfo(const std::shared_ptr<GameFindObjInfo>& info);
    /// One look for the request's target; true when one is held afterwards.
    bool checkFind(GameFindObjInfo& info);
    std::shared_ptr<engine::SceneObject> findTransform(const GameFindObjInfo& info) const;
    std::shared_ptr<engine::SceneObject> findInScene(int32_t sceneId, int64_t fightId, const Text& rootName,
                                                     const std::string& path, const Text& ignoreStr) const;
    void callBackLua(float t);

    std::shared_ptr<luabind::LuaValueRef> _callLuaFun;
    std::vector<float> _findObjInfoKeys;
    std::map<float, std::shared_ptr<GameFindObjInfo>> _findObjInfoDic;
    std::vector<std::shared_ptr<GameFindObjInfo>> _idleList;
    /// Grows with every dispose, so a poll sees when a callback emptied the finder.
    uint64_t _disposeCount = 0;
};
