/*
 * Keeps built-in shaders in a registry singleton and global float values in EngineState. Built-ins
 * must be added before find can return them.
 */
#include "Shader.h"

#include <map>

#include "EngineState.h"
#include "Singletons.h"

namespace engine {

namespace {
struct BuiltInShaders {
    std::map<std::string, std::shared_ptr<Shader>> byName;
};
}  // namespace

std::shared_ptr<Shader> Shader::find(const std::string& name) {
    // Peeking keeps a mere lookup from creating the registry.
    auto* s = Singletons::peek<BuiltInShaders>();
    if (!s) return nullptr;
    auto it = s->byName.find(name);
    return it == s->byName.end() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::addBuiltIn(const std::string& name) {
    auto& slot = Singletons::get<BuiltInShaders>().byName[name];
    // Adding a name again returns the shader already there.
    if (!slot) slot = std::make_shared<Shader>(name);
    return slot;
}

void Shader::setGlobalFloat(const std::string& name, float v) { EngineState::get().shaderFloats[name] = v; }
float Shader::getGlobalFloat(const std::string& name) {
    auto& m = EngineState::get().shaderFloats;
    // Searching instead of indexing matters: indexing would insert the name and make
    // hasGlobalFloat true after a read.
    auto it = m.find(name);
    return it == m.end() ? 0.0f : it->second;
}
bool Shader::hasGlobalFloat(const std::string& name) { return EngineState::get().shaderFloats.count(name) > 0; }

}  // namespace engine
