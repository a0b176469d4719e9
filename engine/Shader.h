#pragma once
// Stands for the engine's shader: a named asset, the platform's built-in shaders found by
// name, and the global shader values.
#include <memory>
#include <string>

#include "Asset.h"

namespace engine {

class Shader : public Asset {
    ENGINE_ASSET(Shader)
public:
    Shader() = default;
    explicit Shader(const std::string& name) { setName(name); }

    /// False for a shader the device cannot run.
    bool isSupported = true;

    /// The platform's built-in shader of that name ("UI/Default"), or null.
    static std::shared_ptr<Shader> find(const std::string& name);
    /// Adds a built-in shader (the runner and tests say which ones the platform has).
    static std::shared_ptr<Shader> addBuiltIn(const std::string& name);

    static void setGlobalFloat(const std::string& name, float v);
    static float getGlobalFloat(const std::string& name);
    static bool hasGlobalFloat(const std::string& name);
};

}  // namespace engine
