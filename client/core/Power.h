#pragma once
// The battery reader over the phone's battery service. Its first use reads the service, the
// estimated full capacity and the voltage once; on a platform without Android that first
// use fails, which is logged once, and the reader stays unavailable.
#include <cstdint>
#include <memory>

#include "android/JavaValue.h"

class Power {
public:
    /// The instantaneous current (battery property 2) in mA; 0 when unavailable or the read fails.
    static float electricity();
    /// Below 10000 the value is milli-units and returned as it is; from 10000 on it is
    /// micro-units and divided by 1000.
    static float ToMA(float maOrua);
    /// Volts.
    static float voltage();
    static void setVoltage(float v);
    /// The estimated full capacity in mAh.
    static int32_t capacity();
    static void setCapacity(int32_t mAh);
    /// The first use found the battery service.
    static bool available();

    /// The battery property of the current flow.
    static constexpr int32_t PARAM_BATTERY = 2;

private:
    struct State {
        bool initialised = false;
        android::JavaRef manager;
        int32_t capacity = 0;
        float voltage = 0;
    };
    static State& state();
    static void ensure();
};
