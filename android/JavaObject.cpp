#include "android/JavaObject.h"

#include <atomic>

#include "android/ScriptedDevice.h"

namespace android {

namespace {
std::atomic<int64_t> g_made{0};
std::atomic<int64_t> g_released{0};

std::shared_ptr<ScriptedDevice> deviceOrThrow() {
    auto device = ScriptedDevice::current();
    if (!device) throw JavaException("java.lang.UnsatisfiedLinkError: no Android runtime");
    return device;
}

const char* typeName(const JavaValue& v) {
    static const char* names[] = {"null", "boolean", "int", "long", "double", "String", "Object"};
    return names[v.index()];
}
}  // namespace

JavaObject::JavaObject(std::string className) : className_(std::move(className)) { ++g_made; }

JavaObject::~JavaObject() { dispose(); }

void JavaObject::dispose() {
    if (released_) return;
    released_ = true;
    ++g_released;
}

JavaValue JavaObject::call(const std::string& method, const JavaArgs& args) {
    if (released_) throw JavaException("java.lang.IllegalStateException: disposed " + className_);
    return invoke(method, args);
}

JavaValue JavaObject::invoke(const std::string& method, const JavaArgs& args) {
    return deviceOrThrow()->invoke(*this, false, method, args);
}

int32_t JavaObject::callInt(const std::string& method, const JavaArgs& args) {
    JavaValue v = call(method, args);
    if (auto* i = std::get_if<int32_t>(&v)) return *i;
    throw JavaException(std::string("java.lang.ClassCastException: ") + typeName(v) + " is not int");
}

std::string JavaObject::callString(const std::string& method, const JavaArgs& args) {
    JavaValue v = call(method, args);
    if (std::holds_alternative<std::monostate>(v)) return std::string();
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    throw JavaException(std::string("java.lang.ClassCastException: ") + typeName(v) + " is not String");
}

JavaRef JavaObject::callObject(const std::string& method, const JavaArgs& args) {
    JavaValue v = call(method, args);
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    if (auto* o = std::get_if<JavaRef>(&v)) return *o;
    throw JavaException(std::string("java.lang.ClassCastException: ") + typeName(v) + " is not an Object");
}

int64_t JavaObject::madeCount() { return g_made; }
int64_t JavaObject::releasedCount() { return g_released; }
void JavaObject::resetCounts() {
    g_made = 0;
    g_released = 0;
}

JavaValue JavaClass::invoke(const std::string& method, const JavaArgs& args) {
    return deviceOrThrow()->invoke(*this, true, method, args);
}

JavaRef JavaClass::getStaticObject(const std::string& field) {
    JavaValue v = call("get:" + field);
    if (auto* o = std::get_if<JavaRef>(&v)) return *o;
    return nullptr;
}

JavaValue JavaClass::callStatic(const std::string& method, const JavaArgs& args) { return call(method, args); }

JavaRef JavaClass::newObject(const std::string& className, const JavaArgs& args) {
    JavaClass cls(className);
    JavaValue v = cls.call("<init>", args);
    if (auto* o = std::get_if<JavaRef>(&v)) return *o;
    throw JavaException("java.lang.InstantiationException: " + className);
}

JavaRef currentActivity() {
    try {
        JavaClass player(JavaClass::PLAYER_CLASS);
        return player.getStaticObject("currentActivity");
    } catch (const JavaException&) {
        return nullptr;
    }
}

}  // namespace android
