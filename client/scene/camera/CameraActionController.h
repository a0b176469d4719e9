#pragma once
// Plays the camera-action series of "tb_camera_action" during attack playback: each action
// waits for its delay, moves the main camera's view (field of view, or orthographic size)
// over its run time and may start one screen shake. A series runs on a 0.01 s timer at a
// speed rate and ends when its count time has passed; ending it puts the cameras back.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Delegate.h"
#include "engine/SceneObject.h"
#include "scene/camera/CameraActionData.h"

class CameraActionController : public engine::LifetimeOwner {
public:
    static CameraActionController* instance();
    ~CameraActionController();

    std::shared_ptr<engine::SceneObject> mainCamObjTf();
    std::shared_ptr<engine::SceneObject> uiSceneCamObjTf();

    void playSeries(int32_t id, float playTime, float speedRate, int32_t campType = 0);
    void play(int32_t id, float playTime, float speedRate, int32_t campType = 0);
    /// Plays the list, or re-times the running one when there is none.
    void play(const std::vector<int32_t>* ids, float playTime, float speedRate, int32_t campType = 0);
    void clean(int32_t id);

    float actCountTime() const { return _actCountTime; }
    float curPlayTime() const { return _curPlayTime; }
    bool timerOn() const { return _bTimer; }
    const std::optional<std::vector<int32_t>>& actIds() const { return _actIds; }
    const std::vector<std::shared_ptr<CameraActionData>>* dataList() const {
        return _dataList ? &*_dataList : nullptr;
    }
    const std::vector<std::shared_ptr<CameraActionData>>& idleActDataList() const { return _idle; }
    /// One tick of the timer, `dt` real seconds.
    void onTick(float dt);

private:
    bool setCountTime(int32_t id);
    void playList(const std::vector<int32_t>* ids, float t, float rate, int32_t camp);
    void buildRecords(int32_t camp);
    void giveBack(const std::shared_ptr<CameraActionData>& d);
    void startTimer();
    void stopTimer();

    float _actCountTime = -1;
    float _curPlayTime = 0;
    bool _bTimer = false;
    float _actSpdRate = 1;
    std::optional<std::vector<int32_t>> _actIds;
    std::optional<std::vector<std::shared_ptr<CameraActionData>>> _dataList;
    std::vector<std::shared_ptr<CameraActionData>> _idle;
    engine::Vector3 _mainCamStartPos{};
    std::weak_ptr<engine::SceneObject> _mainCamObjTf, _uiSceneCamObjTf;
};
