/*
 * Gives scripts the rectangle transform on top of the plain transform: anchors, pivot, size,
 * offsets and corners. Readable and writable values pair a getter with a setter that takes a whole
 * vector, and the corner methods go through corners(), which turns a filled array into a returned
 * list.
 */
#include <vector>

#include "engine/RectTransform.h"
#include "luabind/ClassBinder.h"
#include "script/engine/EngineBindings.h"

namespace {
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Adapts a getter that fills an array given by the caller to one that returns its result. The
// member pointer is a template argument, so one body serves both the world and the local corners,
// and each instance is an ordinary function that can be bound directly.
template <void (RectTransform::*Get)(Vector3 (&)[4]) const>
std::vector<Vector3> corners(const RectTransform& r) {
    // The size is part of the type of Get: a reference to an array of 4 doesn't bind to an array
    // of another length.
    Vector3 c[4];
    (r.*Get)(c);
    return {c[0], c[1], c[2], c[3]};
}
}  // namespace

void EngineBindings::bindRectTransform(luabind::LuaState& st) {
    // Transform is named as the base, so its members aren't repeated here and its step is queued
    // before this one. The getters return copies: changing x on a vector read from pivot leaves
    // the transform as it was until the whole vector is assigned back.
    luabind::ClassBinder<RectTransform, engine::Transform>(st, "RectTransform")
        .property(
            "anchorMin", [](const RectTransform& r) { return r.anchorMin(); },
            [](RectTransform& r, const Vector2& v) { r.setAnchorMin(v); })
        .property(
            "anchorMax", [](const RectTransform& r) { return r.anchorMax(); },
            [](RectTransform& r, const Vector2& v) { r.setAnchorMax(v); })
        .property(
            "pivot", [](const RectTransform& r) { return r.pivot(); },
            [](RectTransform& r, const Vector2& v) { r.setPivot(v); })
        .property(
            "sizeDelta", [](const RectTransform& r) { return r.sizeDelta(); },
            [](RectTransform& r, const Vector2& v) { r.setSizeDelta(v); })
        .property(
            "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
            [](RectTransform& r, const Vector2& v) { r.setAnchoredPosition(v); })
        .property(
            "anchoredPosition3D", [](const RectTransform& r) { return r.anchoredPosition3D(); },
            [](RectTransform& r, const Vector3& v) { r.setAnchoredPosition3D(v); })
        .property(
            "offsetMin", [](const RectTransform& r) { return r.offsetMin(); },
            [](RectTransform& r, const Vector2& v) { r.setOffsetMin(v); })
        .property(
            "offsetMax", [](const RectTransform& r) { return r.offsetMax(); },
            [](RectTransform& r, const Vector2& v) { r.setOffsetMax(v); })
        .property("rect", [](const RectTransform& r) { return r.rect(); })
        .method("getWorldCorners", corners<&RectTransform::getWorldCorners>)
        .method("getLocalCorners", corners<&RectTransform::getLocalCorners>)
        .method("setSizeWithCurrentAnchors",
                [](RectTransform& r, int32_t axis, float size) { r.setSizeWithCurrentAnchors(axis, size); })
        .end();
}
