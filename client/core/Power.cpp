#include "core/Power.h"

#include "android/JavaObject.h"
#include "engine/Debug.h"
#include "engine/SafeMath.h"
#include "engine/Singletons.h"

Power::State& Power::state() { return engine::Singletons::get<State>(); }

float Power::ToMA(float maOrua) { return maOrua < 10000 ? maOrua : maOrua / 1000; }

void Power::ensure() {
    State& s = state();
    if (s.initialised) return;
    s.initialised = true;
    try {
        android::JavaRef activity = android::currentActivity();
        if (!activity) throw android::JavaException("no current activity");
        s.manager = activity->callObject("getSystemService", {std::string("batterymanager")});
        if (!s.manager) throw android::JavaException("no battery service");
        const float charge = ToMA(static_cast<float>(s.manager->callInt("getIntProperty", {int32_t{1}})));
        const float percent = static_cast<float>(s.manager->callInt("getIntProperty", {int32_t{4}})) / 100.0f;
        if (percent <= 0) {
            engine::Debug::logWarning("Power: the battery reports no remaining charge; capacity 0");
            s.capacity = 0;
        } else {
            s.capacity = engine::safe::toIntClamped<int32_t>(charge / percent);
        }
        android::JavaRef filter = android::JavaClass::newObject(
            "android.content.IntentFilter", {std::string("android.intent.action.BATTERY_CHANGED")});
        android::JavaRef intent = activity->callObject("registerReceiver", {std::monostate{}, filter});
        if (intent) s.voltage = static_cast<float>(intent->callInt("getIntExtra", {std::string("voltage"), int32_t{0}})) / 1000.0f;
    } catch (const android::JavaException& e) {
        s.manager.reset();
        engine::Debug::logWarning(std::string("Power: the battery service cannot be used: ") + e.what());
    }
}

float Power::electricity() {
    ensure();
    State& s = state();
    if (!s.manager) return 0;
    try {
        return ToMA(static_cast<float>(s.manager->callInt("getIntProperty", {int32_t{PARAM_BATTERY}})));
    } catch (const android::JavaException& e) {
        engine::Debug::logWarning(std::string("Power: current not read: ") + e.what());
        return 0;
    }
}

float Power::voltage() {
    ensure();
    return state().voltage;
}
void Power::setVoltage(float v) {
    ensure();
    state().voltage = v;
}
int32_t Power::capacity() {
    ensure();
    return state().capacity;
}
void Power::setCapacity(int32_t mAh) {
    ensure();
    state().capacity = mAh;
}
bool Power::available() {
    ensure();
    return state().manager != nullptr;
}
