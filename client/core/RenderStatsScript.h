#pragma once
// The render statistics overlay: frame rate, frame time, render counts and memory figures,
// refreshed every LogicTime seconds from the engine's profiler recorders into one reused
// text. Measuring goes on while the component is enabled; the box is drawn only while
// bShowGUI is on, so scripts may read the text without showing it.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GUI.h"
#include "engine/ProfilerRecorder.h"

class RenderStatsScript : public engine::Behaviour {
    ENGINE_COMPONENT(RenderStatsScript)
public:
    /// Seconds between two refreshes of the text.
    float LogicTime = 0.5f;
    bool bShowGUI = false;
    /// The last text built; null before the first refresh.
    std::optional<std::string> statsText;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onGUI() override;

    float UpdateShowDeltaTime() const { return m_UpdateShowDeltaTime; }
    int32_t FrameUpdate() const { return m_FrameUpdate; }
    float FPS() const { return m_FPS; }
    float ElapsedTime() const { return m_ElapsedTime; }
    int64_t SetPassCalls() const { return setPassCallsRecorder.LastValue(); }
    int64_t DrawCalls() const { return drawCallsRecorder.LastValue(); }
    int64_t Vertices() const { return verticesRecorder.LastValue(); }
    int64_t Triangles() const { return trianglesRecorder.LastValue(); }
    /// Bytes.
    int64_t TotalUsedMemory() const { return totalUsedMemoryRecorder.LastValue(); }
    int64_t TextureMemory() const { return textureMemoryRecorder.LastValue(); }
    int64_t MeshMemory() const { return meshMemoryRecorder.LastValue(); }

private:
    void rebuildText();

    engine::ProfilerRecorder setPassCallsRecorder, drawCallsRecorder, verticesRecorder, trianglesRecorder;
    engine::ProfilerRecorder totalUsedMemoryRecorder, textureMemoryRecorder, meshMemoryRecorder;
    float m_UpdateShowDeltaTime = 0;
    int32_t m_FrameUpdate = 0;
    float m_FPS = 0;
    float m_ElapsedTime = 0;
    std::string sb;
    std::optional<engine::GuiStyle> _gs;
};
