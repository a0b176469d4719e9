/*
 * Runs one camera-action series at a time. The play calls settle the ids and times and meet in
 * playList; buildRecords turns the rows still ahead of the play time into pooled records, and the
 * timer drives onTick, which writes their views to the cameras and takes finished records out. The
 * count time is fixed by the first successful lookup and -1 means unset, so a list played over a
 * running series keeps the old count time. clean() ends a series, restores the cameras and resets
 * this state.
 */
#include "scene/camera/CameraActionController.h"

#include <algorithm>
#include <optional>
#include <string>

#include "actors/ThingUtil.h"
#include "core/ContainerUtil.h"
#include "core/FrameTimerManager.h"
#include "core/GlobalVar.h"
#include "engine/Debug.h"
#include "engine/SafeMath.h"
#include "engine/Singletons.h"
#include "media/ShakeUtil.h"
#include "scene/Scene3DManager.h"
#include "scene/camera/CameraControl.h"
#include "script/views/CamActionConfigData.h"
#include "script/views/SceneConfigData.h"

namespace {
constexpr size_t kPoolKeep = 9;  // a record joins the pool while it holds at most this many

float adapterRate() {
    auto* c = CameraControl::existing();
    return c ? c->adapterRate() : 1.0f;
}

// The slot is weak, so caching never keeps a scene object alive; a destroyed or expired one is
// looked up again by name.
std::shared_ptr<engine::SceneObject> cached(std::weak_ptr<engine::SceneObject>& slot, const char* name) {
    auto o = slot.lock();
    if (!engine::alive(o)) {
        o = ContainerUtil::getContainer(name, true);
        slot = o;
    }
    return engine::alive(o) ? o : nullptr;
}

/// False, with one error line, when the play time or the speed rate is not a finite number:
/// such a series could never reach its count time.
bool timesUsable(const char* op, float playTime, float speedRate) {
    if (engine::safe::finite(playTime) && engine::safe::finite(speedRate)) return true;
    engine::Debug::logError(std::string("CameraActionController.") + op +
                            ": play time and speed rate must be finite numbers; nothing played");
    return false;
}

bool finitePos(const std::optional<engine::Vector2>& p) {
    return !p || (engine::safe::finite(p->x) && engine::safe::finite(p->y));
}

/// A row's view, size and offset values are numbers (the table's float columns can hold
/// anything); a row that does not is damaged and gives no action.
bool rowUsable(CamActionConfigData& row) {
    const bool ok = engine::safe::finite(row.startView()) && engine::safe::finite(row.endView()) &&
                    engine::safe::finite(row.startOrtho()) && engine::safe::finite(row.endOrtho()) &&
                    finitePos(row.startPos()) && finitePos(row.endPos());
    if (!ok)
        engine::Debug::logError("tb_camera_action " + std::to_string(row.id()) +
                                ": a view, size or offset value is not a finite number; the row is skipped");
    return ok;
}

/// The UI scene camera's view for a main-camera view value: the value over the scene's own
/// one, in 720ths; none when the scene's value cannot divide.
std::optional<float> uiView(float view, float sceneValue) {
    if (sceneValue == 0) return std::nullopt;
    // A view of 30 in a scene whose own value is 60 gives 360; the scene's own value gives 720,
    // the figure clean() restores.
    const float v = view / sceneValue * 720;
    if (!engine::safe::finite(v)) return std::nullopt;
    return v;
}
}  // namespace

CameraActionController* CameraActionController::instance() {
    return &engine::Singletons::get<CameraActionController>();
}

CameraActionController::~CameraActionController() { stopTimer(); }

std::shared_ptr<engine::SceneObject> CameraActionController::mainCamObjTf() { return cached(_mainCamObjTf, "Main Camera"); }

std::shared_ptr<engine::SceneObject> CameraActionController::uiSceneCamObjTf() {
    return cached(_uiSceneCamObjTf, "UISceneCamera");
}

// True only when this call sets the count time. It stays false for a running series and for an id
// without a row, so callers compare the play time just once, at the start.
bool CameraActionController::setCountTime(int32_t id) {
    if (_actCountTime != -1) return false;
    auto row = CamActionConfigData::getCfgDataById(id);
    if (!row) return false;
    _actCountTime = row->countTime();
    return true;
}

void CameraActionController::playSeries(int32_t id, float playTime, float speedRate, int32_t campType) {
    if (!timesUsable("playSeries", playTime, speedRate)) return;
    // The series' own count time comes from its first entry; the id's row only decides
    // whether a series that has not started yet is already over.
    if (_actCountTime == -1) {
        if (auto row = CamActionConfigData::getCfgDataById(id); row && playTime >= row->countTime()) {
            clean(id);
            return;
        }
    }
    auto list = CamActionConfigData::getIdsByCamActId(id);
    if (list && !list->empty()) playList(list.get(), playTime, speedRate, campType);
}

void CameraActionController::play(int32_t id, float playTime, float speedRate, int32_t campType) {
    if (!timesUsable("play", playTime, speedRate)) return;
    if (setCountTime(id) && playTime >= _actCountTime) {
        clean(id);
        return;
    }
    const std::vector<int32_t> one{id};
    playList(&one, playTime, speedRate, campType);
}

void CameraActionController::play(const std::vector<int32_t>* ids, float playTime, float speedRate, int32_t campType) {
    if (!timesUsable("play", playTime, speedRate)) return;
    playList(ids, playTime, speedRate, campType);
}

void CameraActionController::playList(const std::vector<int32_t>* ids, float t, float rate, int32_t camp) {
    if (ids) {
        _actIds = *ids;
        _curPlayTime = t;
    } else {
        if (!_actIds || _actIds->empty()) {
            clean(0);
            return;
        }
        // A negative time keeps the current play time, so only the speed rate, camp type and
        // records are renewed.
        if (t >= 0) _curPlayTime = t;
    }
    // The empty check comes first because front() needs an element. Example: a fresh series with
    // count time 1.5 started at 2 ends here; a re-timed one past its count time is left to onTick.
    if (_actIds->empty() || (setCountTime(_actIds->front()) && t >= _actCountTime)) {
        clean(0);
        return;
    }
    _actSpdRate = rate;
    // Records are built before the timer starts, since buildRecords takes the camera's rest
    // position only while the timer is off.
    buildRecords(camp);
    startTimer();
}

void CameraActionController::buildRecords(int32_t camp) {
    if (_dataList) {
        // Returned last to first, the first record lands on top of the pool and is handed out
        // first again while the pool has room.
        for (auto it = _dataList->rbegin(); it != _dataList->rend(); ++it) giveBack(*it);
        _dataList->clear();
    } else {
        _dataList.emplace();
    }
    auto cam = GlobalVar::mainCamera();
    const bool ortho = cam && cam->orthographic;
    for (int32_t id : *_actIds) {
        auto row = CamActionConfigData::getCfgDataById(id);
        // The negated test also drops a row whose end time is NaN.
        if (!row || !(row->endTime() > _curPlayTime) || !rowUsable(*row)) continue;
        std::shared_ptr<CameraActionData> d;
        if (!_idle.empty()) {
            d = _idle.back();
            _idle.pop_back();
        } else {
            d = std::make_shared<CameraActionData>();
        }
        // Example: run time 2, delay 1 and end 3 at play time 1.5 give delay 0 and 1.5 left of 2,
        // so the action resumes a quarter of the way in. At 0.4 the delay is 0.6 and the whole run
        // time remains.
        d->countUseTime = row->useTime();
        d->delayTime = std::max(0.0f, row->delayUseTime() - _curPlayTime);
        d->useTime = std::min(row->useTime(), row->endTime() - _curPlayTime);
        d->shakeGapLenH = row->shakeGapLenH();
        d->shakeGapLenV = row->shakeGapLenV();
        // Position type 1 ignores the caller's camp: camp type 0 sets the flip to -1.
        d->setCampType(row->posType() == 1 ? 0 : camp);
        d->startView = ortho ? row->startOrtho() : row->startView();
        d->endView = ortho ? row->endOrtho() : row->endView();
        if (row->startPos() || row->endPos()) {
            d->startPos = row->startPos().value_or(engine::Vector2{0, 0});
            d->endPos = row->endPos().value_or(engine::Vector2{0, 0});
        }
        _dataList->push_back(d);
    }
    // During a running series the camera may be displaced, so the position saved at its start is
    // kept.
    if (!_bTimer) {
        if (auto o = mainCamObjTf()) _mainCamStartPos = o->transform().localPosition();
    }
}

// The size is tested before the push, so the pool tops out at ten records; beyond that the record
// is just let go.
void CameraActionController::giveBack(const std::shared_ptr<CameraActionData>& d) {
    d->clean();
    if (_idle.size() <= kPoolKeep) _idle.push_back(d);
}

void CameraActionController::startTimer() {
    if (_bTimer) return;
    _bTimer = true;
    FrameTimerManager::getInstance()->add("camActionFrameScript", 0.01f,
                                          OnTick0::bind<&CameraActionController::onTick>(this), -1, nullptr, 10);
}

void CameraActionController::stopTimer() {
    if (!_bTimer) return;
    _bTimer = false;
    // The destructor comes here too, when the timer manager may be gone, so peek's answer is
    // checked.
    if (auto* t = engine::Singletons::peek<FrameTimerManager>())
        t->removeCallback(OnTick0::bind<&CameraActionController::onTick>(this));
}

void CameraActionController::onTick(float dt) {
    const float step = _actSpdRate * dt;
    if (_dataList) {
        auto cam = GlobalVar::mainCamera();
        auto ui = GlobalVar::uiSceneCam();
        auto cfg = Scene3DManager::instance()->curSceneCfgData();
        // Backwards, so erasing an entry does not shift those still to come. The earliest list
        // entry writes last, and its view wins where actions overlap.
        for (size_t i = _dataList->size(); i-- > 0;) {
            // The calls below leave this class; should one lead back into clean() or play(), the
            // list may be gone or shorter.
            if (!_dataList || i >= _dataList->size()) break;
            auto d = (*_dataList)[i];
            d->tick(step);
            bool moved = false;
            if (d->hasShake) {
                d->hasShake = false;
                const engine::Vector2 g = d->curPos.value_or(engine::Vector2{0, 0});
                ShakeUtil::instance()->beginShake(d->useTime, 0, g.x, g.y);
                moved = true;
            }
            // No view is set while the action waits, after it has ended, or when its start and end
            // views are equal.
            if (d->curView != -1 && cam) {
                if (cam->orthographic) {
                    cam->orthographicSize = d->curView * adapterRate();
                    if (auto v = cfg ? uiView(d->curView, cfg->orthographicSize()) : std::nullopt; ui && v)
                        ui->orthographicSize = *v;
                } else {
                    cam->fieldOfView = d->curView * adapterRate();
                    if (auto v = cfg ? uiView(d->curView, cfg->perFieldOfView()) : std::nullopt; ui && v)
                        ui->fieldOfView = *v;
                }
                moved = true;
            }
            if (moved) ThingUtil::instance()->updateHeadBoard(0, -1);
            // giveBack wipes the record, so it follows the last use of its values.
            if (d->isEnd() && _dataList) {
                giveBack(d);
                _dataList->erase(_dataList->begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    // Play time is counted in scaled seconds: at rate 2 a tick of 0.01 adds 0.02.
    _curPlayTime += step;
    if (_curPlayTime >= _actCountTime) clean(0);
}

void CameraActionController::clean(int32_t id) {
    if (id != 0) {
        if (!_actIds) return;
        auto it = std::find(_actIds->begin() + (_actIds->empty() ? 0 : 1), _actIds->end(), id);
        if (_actIds->empty() || it == _actIds->end()) return;
    }
    stopTimer();
    _actIds.reset();
    _actCountTime = -1;
    _curPlayTime = 0;
    if (_dataList) {
        for (auto it = _dataList->rbegin(); it != _dataList->rend(); ++it) giveBack(*it);
        _dataList.reset();
    }
    bool moved = false;
    // The cached slot is read directly: a camera object never looked up has not been given a saved
    // position either.
    if (auto o = _mainCamObjTf.lock(); engine::alive(o) && !(o->transform().localPosition() == _mainCamStartPos)) {
        o->transform().setLocalPosition(_mainCamStartPos);
        moved = true;
    }
    if (auto o = _uiSceneCamObjTf.lock(); engine::alive(o) && !(o->transform().localPosition() == engine::Vector3{})) {
        o->transform().setLocalPosition({});
        moved = true;
    }
    auto cam = GlobalVar::mainCamera();
    auto ui = GlobalVar::uiSceneCam();
    auto cfg = Scene3DManager::instance()->curSceneCfgData();
    if (cam) {
        if (cam->orthographic) {
            if (ui) ui->orthographicSize = 720;
            if (cfg && engine::safe::finite(cfg->orthographicSize())) {
                const float v = cfg->orthographicSize() * adapterRate();
                // Noted before the write, so head boards are refreshed only when something really
                // changed.
                moved = moved || cam->orthographicSize != v;
                cam->orthographicSize = v;
            }
        } else {
            if (ui) ui->fieldOfView = 720;
            if (cfg && engine::safe::finite(cfg->perFieldOfView())) {
                const float v = cfg->perFieldOfView() * adapterRate();
                moved = moved || cam->fieldOfView != v;
                cam->fieldOfView = v;
            }
        }
    }
    if (moved) ThingUtil::instance()->updateHeadBoard(0, -1);
}
