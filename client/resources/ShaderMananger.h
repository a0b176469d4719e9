#pragma once
// The shared shader bundle "/shader/shader" and its shaders and textures by name.
class ShaderMananger {
public:
    static ShaderMananger* getInstance();
    /// Loads the shader bundle once.
    static void init();

    bool initRequested = false;
};
