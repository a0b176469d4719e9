/*
 * Keeps the list of meshes drawn in the running frame. Writer and reader both compare the stored
 * frame number with Time and empty a stale list first, so neither depends on a call at the frame's
 * start.
 */
#include "Graphics.h"

#include "Singletons.h"
#include "Time.h"

namespace engine {

std::vector<Graphics::DrawCall>& Graphics::calls() {
    static std::vector<DrawCall> list;
    // The record is process state: the next singleton reset forgets it.
    static bool registered = false;
    if (!registered) {
        registered = true;
        Singletons::registerDestroyer([] {
            // Must run while registered is still true: clearRecorded goes through calls(), which
            // would otherwise register another destroyer.
            clearRecorded();
            registered = false;
        });
    }
    return list;
}

int64_t& Graphics::callsFrame() {
    static int64_t frame = -1;
    return frame;
}

void Graphics::DrawMesh(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& matrix,
                        const std::shared_ptr<Material>& material, int layer) {
    if (!alive(mesh)) return;
    auto& list = calls();
    if (callsFrame() != Time::frameCount()) {
        list.clear();
        callsFrame() = Time::frameCount();
    }
    const float opacity = material ? material->getFloat("_Opacity") : 0.0f;
    list.push_back(DrawCall{mesh, matrix, material, layer, opacity});
}

const std::vector<Graphics::DrawCall>& Graphics::drawnThisFrame() {
    auto& list = calls();
    // Without this, a frame that draws nothing would still report an earlier one's calls.
    if (callsFrame() != Time::frameCount()) {
        list.clear();
        callsFrame() = Time::frameCount();
    }
    return list;
}

void Graphics::clearRecorded() {
    calls().clear();
    callsFrame() = -1;
}

}  // namespace engine
