/*
 * Samples the battery current in update() and draws two text lines from it in onGUI(). Both run on
 * the engine's callbacks and share only the stored reading, while voltage and capacity are fetched
 * afresh on every draw.
 */
#include "core/AndroidPowerBehaviour.h"

#include <cmath>

#include "core/DecimalText.h"
#include "core/GlobalVar.h"
#include "core/Power.h"
#include "core/TextValue.h"
#include "engine/Mathf.h"
#include "engine/SafeMath.h"
#include "engine/Time.h"

void AndroidPowerBehaviour::update() {
    const float now = engine::Time::time();
    if (now - t <= 1) return;
    t = now;
    e = Power::electricity();
}

void AndroidPowerBehaviour::onGUI() {
    if (!Power::available()) return;
    // The style is built on the first draw and kept, so a later change of scaleRatio does not
    // resize the text.
    if (!_gs) {
        _gs = engine::GuiStyle{};
        _gs->fontSize = engine::Mathf::roundToInt(GlobalVar::v().scaleRatio * 16);
        _gs->textColor = engine::Color::green();
    }
    const float voltage = Power::voltage();
    const int32_t capacity = Power::capacity();
    engine::GUI::layoutLabel("电池总容量" + std::to_string(capacity) + "mA,电压" + TextValue(voltage).text() + "v",
                             &*_gs);
    // At 500 mA, 4 V and a capacity of 4000, this shows 2000 (milliwatts) and 8 hours.
    engine::GUI::layoutLabel("实时电流" + TextValue(e).text() + "mA,实时功率" +
                                 std::to_string(engine::safe::toIntClamped<int64_t>(static_cast<double>(e) * voltage)) + ",满电量能玩" +
                                 DecimalText::fixed(static_cast<float>(capacity) / e) + "h",
                             &*_gs);
}
