#pragma once
// The floating combat texts of fights: damage, critical and heal numbers, buff and skill
// words and state images above the actors. A text waits in a queue for a delay that grows
// with the texts of its kind the actor already shows (and sits offset by as many steps), is
// then built as a NumberSprite, moved and scaled by the tween engine, faded by its own fade
// steps and disposed when its time on screen is over. The look and timing of each source
// kind come from the "tb_number_fly" rows of that kind. One 0.01 s timer serves every text
// while any is queued or showing. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Math.h"

namespace engine {
class SceneObject;
}
class NumberSprite;

/// The constants of floating texts: source kinds, their base times, number types and sprite
/// names of the atlas "number".
struct TextTweenDefine {
    static constexpr int32_t HURT_SOURCE = 1;
    static constexpr int32_t BUFF_SOURCE = 2;
    static constexpr int32_t SKILL_SOURCE = 3;
    static constexpr int32_t HUIXUE_SOURCE = 4;
    static constexpr int32_t CRIT_SOURCE = 5;
    static constexpr int32_t STATE_SOURCE = 6;
    static constexpr int32_t HEAD_SOURCE = 7;
    static constexpr float HURT_EFFECT_TYPE_TIME = 1.0f;
    static constexpr float BUFF_EFFECT_TYPE_TIME = 0.5f;
    static constexpr float SKILL_EFFECT_TYPE_TIME = 0.7f;
    static constexpr float HUIXUE_EFFECT_TYPE_TIME = 1.0f;
    static constexpr float CRIT_EFFECT_TYPE_TIME = 1.0f;
    static constexpr float STATE_EFFECT_TYPE_TIME = 0.8f;
    static constexpr float ANIMALPLAYER_RELIVE_TIME = 0.5f;
    static constexpr float EFFECT_INTERVAL_TIME = 0.2f;
    static constexpr int32_t FLY_TYPE_HURT = 0;
    static constexpr int32_t FLY_TYPE_CRI = 1;
    static constexpr int32_t FLY_TYPE_BUFF = 2;
    static constexpr int32_t FLY_TYPE_RENEW = 3;
    static constexpr int32_t FLY_TYPE_RESTRAIN = 4;
    static constexpr int32_t FLY_TYPE_ABSORPTION = 5;
    static constexpr int32_t FLY_TYPE_RESIST = 6;
    static constexpr const char* altas_name = "number";
    static constexpr const char* img_relive = "xui_fh_word_0";
    static constexpr const char* img_doge = "xui_sb_word_0";
    static constexpr const char* img_pre_cri = "xui_bj_word_0";
    static constexpr const char* img_pre_absorption = "xui_xs_word_0";
    static constexpr const char* img_pre_restrain = "xui_kz_word_0";
    static constexpr const char* img_pre_be_restrain = "xui_bk_word_0";
    static constexpr const char* img_pre_resist = "xui_dd_word_0";
    static constexpr const char* img_pre_immunity = "xui_my_word_0";
    static constexpr const char* num_cri_preStr = "xui_bj_number_";
    static constexpr const char* num_renew_preStr = "xui_zl_number_";
    static constexpr const char* num_absorption_preStr = "xui_xs_number_";
    static constexpr const char* num_debuff_preStr = "xui_buffsh_number_";
    static constexpr const char* num_hurt_preStr = "xui_sh_number_";
    static constexpr const char* num_restrain_preStr = "xui_kz_number_";
    static constexpr const char* num_be_restrain_preStr = "xui_sb_number_";
};

/// A queued text.
struct TextTweenData {
    int64_t roleId = 0;
    int64_t fightId = 0;
    std::shared_ptr<engine::SceneObject> parent;
    int32_t type = 0;
    int32_t attSource = 0;
    std::string buffStr;
    double num = 0;
    float aniSpdRate = 1;
    /// Seconds left in the queue.
    float delayTime = 0;
    /// Start point in the parent's space, stacking offset applied.
    engine::Vector3 showPos;
    std::string altas;
    std::string spriteName;
};

/// One fade step of a showing text.
struct TextTweenAlphaData {
    float countTime = 0;
    float useTime = 0;
    float delayTime = 0;
    float startAlpha = 1;
    float endAlpha = 0;
    /// startAlpha while waiting, then the share of useTime faded so far (held within the
    /// step's range); a step of no length is at endAlpha once its wait is over.
    float alpha() const;
};

/// A showing text.
struct HeadTextStruct {
    int64_t fightId = 0;
    int64_t roleId = 0;
    int32_t attSource = 0;
    /// Seconds left on screen.
    float endTime = 0;
    std::vector<TextTweenAlphaData> alphaList;
    std::shared_ptr<NumberSprite> numberEff;

    void frameScript(float dt);
    bool ended() const { return endTime <= 0; }
    /// Drops the fade steps, stops the sprite's tweens and disposes it.
    void dispose();
};

/// The counts of one actor in one fight, per counted kind: how many texts it shows and how
/// far its stack of texts has grown.
class RoleTextEffCountData {
public:
    int32_t critCount() const { return _critCount; }
    int32_t hurtCount() const { return _hurtCount; }
    int32_t buffCount() const { return _buffCount; }
    int32_t huixueCount() const { return _huixueCount; }
    int32_t passiveSkillCount() const { return _passiveSkillCount; }
    int32_t stateCount() const { return _stateCount; }
    void setCritCount(int32_t v);
    void setHurtCount(int32_t v);
    void setBuffCount(int32_t v) { setCount(_buffCount, cumulativeBuffCount, v); }
    void setHuixueCount(int32_t v) { setCount(_huixueCount, cumulativeHuixueCount, v); }
    void setPassiveSkillCount(int32_t v) { setCount(_passiveSkillCount, cumulativeSkillCount, v); }
    void setStateCount(int32_t v) { setCount(_stateCount, cumulativeStateCount, v); }
    /// All six showing counts are 0 or less.
    bool isNil() const;

    int32_t cumulativeCritCount = 0;
    int32_t cumulativeHurtCount = 0;
    int32_t cumulativeBuffCount = 0;
    int32_t cumulativeHuixueCount = 0;
    int32_t cumulativeSkillCount = 0;
    int32_t cumulativeStateCount = 0;

private:
    /// The rule of every kind: back to no stack at 0, a growing count grows the stack.
    /// Answers whether the count fell to a value other than 0.
    static bool setCount(int32_t& showing, int32_t& stack, int32_t v);
    /// A damage or critical count that fell: a stack running more than 3 ahead of both
    /// showing counts starts again.
    void resetRunaway(int32_t showingBefore);

    int32_t _critCount = 0;
    int32_t _hurtCount = 0;
    int32_t _buffCount = 0;
    int32_t _huixueCount = 0;
    int32_t _passiveSkillCount = 0;
    int32_t _stateCount = 0;
};

class TextTweenManager : public engine::LifetimeOwner {
public:
    static TextTweenManager* getInstance();
    static TextTweenManager* instance() { return getInstance(); }

    /// Queues one text; the seconds of real time after which the caller may space its next
    /// text (queue delay + nodeInterval / rate), or 0 when the source has no style and
    /// nothing is queued. A rate of 0 or less counts as 1.
    float addTextTween(int64_t fightId, int64_t roleId, double num, const std::string& buffStr,
                       const std::string& altas, const std::string& spriteName, int32_t type, int32_t attSource,
                       const engine::Vector3& showPos, float aniSpdRate,
                       const std::shared_ptr<engine::SceneObject>& _parent);
    /// The actor base's form: the actor's speed rate, the object to hang the text under
    /// (may be null) and its show position come first.
    float addTextTween(int64_t fightId, int64_t roleId, float rate, engine::SceneObject* parent,
                       const engine::Vector3& pos, int32_t number, const std::string& buffText,
                       const std::string& atlas, const std::string& sprite, int32_t type, int32_t source);
    /// fightId < 1: every count and every showing text; else the fight's counts (roleId < 1)
    /// or the actor's, and the actor's showing texts. Queued texts stay.
    void clearFightTextTween(int64_t fightId, int64_t roleId);
    /// Turns the showing texts outside fights (fight id below 1) to face the camera.
    void updateFaceCam();
    /// The stack count of the source for the actor; 0 without a record or a counted kind.
    int32_t getEffCountByIdAndType(int64_t fightId, int64_t roleId, int32_t attSource) const;
    /// Changes the showing count of the source by changeNum (records made only for a rise,
    /// removed once empty).
    void setEffCountByIdAndType(int64_t fightId, int64_t roleId, int32_t attSource, int32_t changeNum);
    /// The last idle record (or a new one).
    std::shared_ptr<TextTweenData> getTextTweenData();
    /// Gives a record back: its parent dropped, appended to the idle list; a record given
    /// back twice is kept once.
    void returnTextTweenData(const std::shared_ptr<TextTweenData>& data);

    /// The timer's tick with the real seconds since its previous run.
    void delayTextTween(float deltaTime);
    /// Adds the timer while texts are queued or showing, removes it once there are none.
    void checkTimer();

    std::map<int64_t, std::map<int64_t, RoleTextEffCountData>> roleTextEffCountDic;
    std::vector<std::shared_ptr<TextTweenData>> delayList;
    std::vector<std::shared_ptr<TextTweenData>> idleList;
    std::vector<std::shared_ptr<HeadTextStruct>> proList;
    bool isRunning = false;

    ~TextTweenManager();

private:
    void showText(const TextTweenData& d);
    void beginTween(int64_t fightId, int64_t roleId, const engine::Vector3& point,
                    const std::shared_ptr<NumberSprite>& numImg, int32_t attSource, float rate);
    void disposeAt(size_t index);
};
