#pragma once
// The settings record of one model view key: the row of the configuration table
// "ui_modelEff" for its id, each column read once and cached with its correction, and the
// users' native callbacks (load, attack moment, action end). Each distinct load callback
// counts one user.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Delegate.h"
#include "engine/Vector.h"
#include "ui/widgets/DelegateList.h"

using VoidCallback = engine::Delegate<void()>;
/// (action number, animation state name).
using AniCallBack = engine::Delegate<void(int32_t, const std::string&)>;

class UIModelEffectData {
public:
    static constexpr const char* kTable = "ui_modelEff";

    explicit UIModelEffectData(std::string id) : _id(std::move(id)) {}

    const std::string& id() const { return _id; }
    /// The script host is bound and the table has a row of the id (asked afresh each time).
    bool hasConfig() const;

    void addCallBack(const VoidCallback& load, const AniCallBack& attack, const AniCallBack& complete);
    void removeCallBack(const VoidCallback& load, const AniCallBack& attack, const AniCallBack& complete);
    void clean();
    void loadedCallBack() const { loadCompleteHostsideList.call(); }
    void aniAttackedCallBack(int32_t act, const std::string& actName) const { aniAttackedHostsideList.call(act, actName); }
    void aniCompleteCallBack(int32_t act, const std::string& actName) const { aniCompleteHostsideList.call(act, actName); }

    /// "floder" and "srcName" joined, folder first.
    const std::string& url();
    const std::string& modelName();
    /// "width" / "height"; below 1 gives 512.
    int32_t width();
    int32_t height();
    const std::optional<engine::Vector3>& camPos();
    const std::optional<engine::Vector3>& camRot();
    /// "camColor"; none or empty gives "00000000".
    const std::string& camColor();
    /// "camFieldView"; 0 or below gives 1.
    float camFieldView();
    /// "camNearClipView"; below 2 gives 1.
    int32_t camNearClipView();
    /// "camFarClipView"; not above the corrected near clip gives 100.
    int32_t camFarClipView();
    /// Orthographic unless "isPerspective" is exactly 1.
    bool isOthorgraphic();
    int32_t direction();

    int32_t reference = 0;
    DelegateList<VoidCallback> loadCompleteHostsideList;
    DelegateList<AniCallBack> aniAttackedHostsideList;
    DelegateList<AniCallBack> aniCompleteHostsideList;

private:
    std::optional<engine::Vector3> readVector(const char* column) const;

    std::string _id;
    std::optional<std::string> _modelName, _url, _camColor;
    int32_t _width = -1, _height = -1;
    std::optional<engine::Vector3> _camPos, _camRot;
    bool _camPosRead = false, _camRotRead = false;
    float _camFieldView = -1;
    int32_t _camNearClipView = -1, _camFarClipView = -1;
    int32_t _isPerspective = -1;
    std::optional<int32_t> _direction;
};
