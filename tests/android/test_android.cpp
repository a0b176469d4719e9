// The bridge to Android objects on the scripted device: absent by default, every object
// counted, failures thrown as Java exceptions.
#include <gtest/gtest.h>

#include "android/JavaObject.h"
#include "android/ScriptedDevice.h"

using namespace android;

// Object counts and the installed device are static state shared by the tests. The counts are
// reset before each test, and the device is removed afterwards so that the next one starts without
// it.
class AndroidBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { JavaObject::resetCounts(); }
    void TearDown() override { ScriptedDevice::install(nullptr); }

    // Installs a device with known answers and returns it, so that a test can still change it or
    // read its call log. Battery property 3 and the IMEI of slot 1 have no entry, which the
    // lookups of absent values rely on.
    std::shared_ptr<ScriptedDevice> installDevice() {
        auto d = std::make_shared<ScriptedDevice>();
        d->batteryProperties = {{1, 2500000}, {2, -350000}, {4, 50}};
        d->batteryIntent = std::map<std::string, int32_t>{{"level", 45}, {"scale", 100}, {"voltage", 3850}};
        d->imei = {{0, "860000000000001"}};
        d->androidId = "9774d56d682e549c";
        ScriptedDevice::install(d);
        return d;
    }
};

TEST_F(AndroidBridgeTest, WithoutDeviceThereIsNoActivityAndCallsThrow) {
    // Asking for the activity without a device gives null, whereas making an object or calling a
    // method throws, even on a JavaObject built directly from a class name.
    EXPECT_EQ(currentActivity(), nullptr);
    EXPECT_THROW(JavaClass::newObject("android.content.IntentFilter", {std::string("x")}), JavaException);
    JavaObject loose("android.app.Activity");
    EXPECT_THROW(loose.call("getSystemService", {std::string("phone")}), JavaException);
}

TEST_F(AndroidBridgeTest, BatteryServicePropertiesAndStickyIntent) {
    installDevice();
    auto activity = currentActivity();
    ASSERT_NE(activity, nullptr);
    auto manager = activity->callObject("getSystemService", {std::string("batterymanager")});
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->callInt("getIntProperty", {int32_t{1}}), 2500000);
    EXPECT_EQ(manager->callInt("getIntProperty", {int32_t{2}}), -350000);
    EXPECT_EQ(manager->callInt("getIntProperty", {int32_t{4}}), 50);
    // A property the device does not know reads as INT32_MIN and does not throw.
    EXPECT_EQ(manager->callInt("getIntProperty", {int32_t{3}}), INT32_MIN);

    auto filter = JavaClass::newObject("android.content.IntentFilter",
                                       {std::string("android.intent.action.BATTERY_CHANGED")});
    // The monostate stands for a null receiver. Android then registers nothing and just returns
    // the last sticky broadcast for the filter.
    auto intent = activity->callObject("registerReceiver", {std::monostate{}, filter});
    ASSERT_NE(intent, nullptr);
    EXPECT_EQ(intent->callInt("getIntExtra", {std::string("voltage"), int32_t{0}}), 3850);
    // The intent has no health entry, so the caller's own default of -1 comes back.
    EXPECT_EQ(intent->callInt("getIntExtra", {std::string("health"), int32_t{-1}}), -1);

    auto other = JavaClass::newObject("android.content.IntentFilter", {std::string("android.intent.action.SCREEN_ON")});
    // No sticky intent exists for this action, so the result is null.
    EXPECT_EQ(activity->callObject("registerReceiver", {std::monostate{}, other}), nullptr);
}

TEST_F(AndroidBridgeTest, TelephonyAndSecureSetting) {
    installDevice();
    auto activity = currentActivity();
    auto phone = activity->callObject("getSystemService", {std::string("phone")});
    EXPECT_EQ(phone->callString("getImei", {int32_t{0}}), "860000000000001");
    EXPECT_EQ(phone->callString("getImei", {int32_t{1}}), "");
    auto resolver = activity->callObject("getContentResolver");
    JavaClass secure("android.provider.Settings$Secure");
    EXPECT_EQ(secure.callStatic("getString", {resolver, std::string("android_id")}),
              JavaValue(std::string("9774d56d682e549c")));
    EXPECT_EQ(activity->callObject("getSystemService", {std::string("wifi")}), nullptr);
}

TEST_F(AndroidBridgeTest, FailingMethodsThrowAndCallsAreRecorded) {
    auto d = installDevice();
    // A failure can be named by method alone or with its full class name; both forms are tried
    // here.
    d->failing = {"getImei", "android.os.BatteryManager.getIntProperty"};
    auto activity = currentActivity();
    auto phone = activity->callObject("getSystemService", {std::string("phone")});
    EXPECT_THROW(phone->call("getImei", {int32_t{0}}), JavaException);
    auto manager = activity->callObject("getSystemService", {std::string("batterymanager")});
    EXPECT_THROW(manager->callInt("getIntProperty", {int32_t{1}}), JavaException);
    EXPECT_THROW(activity->call("noSuchMethod"), JavaException);
    EXPECT_THROW(phone->callInt("getImei", {int32_t{5}}), JavaException);
    EXPECT_EQ(d->calls.front(), std::string(JavaClass::PLAYER_CLASS) + ".get:currentActivity");
    // A call is logged even when it throws, so the failed getImei is the last entry.
    EXPECT_EQ(d->calls.back(), "android.telephony.TelephonyManager.getImei");
}

TEST_F(AndroidBridgeTest, ObjectsMadeAndReleasedAreCounted) {
    installDevice();
    {
        auto activity = currentActivity();
        auto manager = activity->callObject("getSystemService", {std::string("batterymanager")});
        manager->dispose();
        // The second dispose must not count as another release.
        manager->dispose();
        EXPECT_THROW(manager->call("getIntProperty", {int32_t{1}}), JavaException);
        // The player class handle, the activity and the manager.
        EXPECT_EQ(JavaObject::madeCount(), 3);
        // The activity is still held at this point. The closing brace releases it, and the two
        // counts then agree at 3.
        EXPECT_EQ(JavaObject::releasedCount(), 2);
    }
    EXPECT_EQ(JavaObject::releasedCount(), JavaObject::madeCount());
}
