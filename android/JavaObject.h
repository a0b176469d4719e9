#pragma once
// Stands for the engine's handle on a Java object: calls by method name, a disposal that
// gives the handle back, and process-wide counts of handles made and released.
#include <map>
#include <string>

#include "android/JavaValue.h"

namespace android {

class JavaObject {
public:
    explicit JavaObject(std::string className);
    virtual ~JavaObject();
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    const std::string& className() const { return className_; }

    /// Calls an instance method; throws JavaException when the call fails or there is no
    /// Android runtime.
    JavaValue call(const std::string& method, const JavaArgs& args = {});
    /// The same, the result read as an int, a text (empty for Java null) or an object (null).
    int32_t callInt(const std::string& method, const JavaArgs& args = {});
    std::string callString(const std::string& method, const JavaArgs& args = {});
    JavaRef callObject(const std::string& method, const JavaArgs& args = {});

    /// Gives the handle back; later disposals and the destructor count nothing more.
    void dispose();
    bool disposed() const { return released_; }

    /// Values the object carries (an intent's extras, a filter's action); set by the device.
    std::map<std::string, JavaValue> fields;

    /// Handles made and released since the last resetCounts().
    static int64_t madeCount();
    static int64_t releasedCount();
    static void resetCounts();

protected:
    /// Routes the call to the installed device.
    virtual JavaValue invoke(const std::string& method, const JavaArgs& args);

private:
    std::string className_;
    bool released_ = false;
};

/// The static side of a Java class: static fields and methods, and construction.
class JavaClass : public JavaObject {
public:
    explicit JavaClass(std::string className) : JavaObject(std::move(className)) {}

    /// A static field read as an object (null for Java null); throws JavaException.
    JavaRef getStaticObject(const std::string& field);
    /// Calls a static method; throws JavaException.
    JavaValue callStatic(const std::string& method, const JavaArgs& args = {});
    /// A new object of the class `className` made with the constructor arguments; throws.
    static JavaRef newObject(const std::string& className, const JavaArgs& args = {});

    /// The engine's player class, whose static "currentActivity" is the running activity.
    static constexpr const char* PLAYER_CLASS = "com.engine.player.PlayerActivity";

protected:
    JavaValue invoke(const std::string& method, const JavaArgs& args) override;
};

/// The current activity (the player class's static "currentActivity"); null when there is
/// no Android runtime or the read fails. The caller disposes of it.
JavaRef currentActivity();

}  // namespace android
