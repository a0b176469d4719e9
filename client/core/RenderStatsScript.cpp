#include "core/RenderStatsScript.h"

#include <cmath>

#include "core/DecimalText.h"
#include "core/GlobalVar.h"
#include "engine/Mathf.h"
#include "engine/Time.h"

using engine::ProfilerCategory;
using engine::ProfilerRecorder;

void RenderStatsScript::onEnable() {
    setPassCallsRecorder = ProfilerRecorder::StartNew(ProfilerCategory::Render, "SetPass Calls Count", 1);
    drawCallsRecorder = ProfilerRecorder::StartNew(ProfilerCategory::Render, "Draw Calls Count", 1);
    verticesRecorder = ProfilerRecorder::StartNew(ProfilerCategory::Render, "Vertices Count", 1);
    trianglesRecorder = ProfilerRecorder::StartNew(ProfilerCategory::Render, "Triangles Count", 1);
    totalUsedMemoryRecorder = ProfilerRecorder::StartNew(ProfilerCategory::Memory, "Total Used Memory", 1);
    textureMemoryRecorder = ProfilerRecorder::StartNew(ProfilerCategory::Memory, "Texture Memory", 1);
    meshMemoryRecorder = ProfilerRecorder::StartNew(ProfilerCategory::Memory, "Mesh Memory", 1);
}

void RenderStatsScript::onDisable() {
    for (auto* r : {&setPassCallsRecorder, &drawCallsRecorder, &verticesRecorder, &trianglesRecorder,
                    &totalUsedMemoryRecorder, &textureMemoryRecorder, &meshMemoryRecorder})
        r->Dispose();
}

void RenderStatsScript::update() {
    m_UpdateShowDeltaTime += engine::Time::deltaTime();
    ++m_FrameUpdate;
    if (m_UpdateShowDeltaTime < LogicTime) return;
    m_FPS = static_cast<float>(m_FrameUpdate) / m_UpdateShowDeltaTime;
    m_ElapsedTime = 1000.0f / m_FPS;
    m_UpdateShowDeltaTime = 0;
    m_FrameUpdate = 0;
    rebuildText();
}

void RenderStatsScript::rebuildText() {
    sb.clear();
    sb += "Fps : " + DecimalText::fixed(m_FPS) + " (" + DecimalText::fixed(m_ElapsedTime) + "ms)\n";
    if (setPassCallsRecorder.valid()) sb += "SetPass Calls: " + std::to_string(setPassCallsRecorder.LastValue()) + "\n";
    if (drawCallsRecorder.valid()) sb += "Draw Calls: " + std::to_string(drawCallsRecorder.LastValue()) + "\n";
    auto thousands = [this](const char* label, const ProfilerRecorder& r) {
        if (r.valid()) sb += label + DecimalText::fixed(static_cast<double>(r.LastValue()) / 1000.0) + "k\n";
    };
    thousands("Vertices: ", verticesRecorder);
    thousands("Triangles: ", trianglesRecorder);
    auto mebibytes = [this](const char* label, const ProfilerRecorder& r) {
        if (r.valid()) sb += label + DecimalText::fixed(static_cast<double>(r.LastValue()) / 1048576.0) + "M\n";
    };
    mebibytes("Total Used Memory: ", totalUsedMemoryRecorder);
    mebibytes("Texture Memory: ", textureMemoryRecorder);
    mebibytes("Mesh Memory: ", meshMemoryRecorder);
    statsText = sb;
}

void RenderStatsScript::onGUI() {
    if (!bShowGUI) return;
    const float s = GlobalVar::v().scaleRatio;
    if (!_gs) {
        _gs = engine::GuiStyle{};
        _gs->fontSize = engine::Mathf::roundToInt(s * 16);
        _gs->textColor = engine::Color::green();
    }
    engine::GUI::box(engine::Rect{10, 40, s * 220, s * 100}, statsText.value_or(""), &*_gs);
}
