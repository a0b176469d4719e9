#pragma once
// Stands for the engine's prefab (a stored scene object that bundles hold): a tree of named
// nodes, an optional animator with its controller on the root, and the assets its
// components carry (a sound, a font, a profile). Instances are real scene objects.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AnimatorController.h"
#include "Asset.h"
#include "Color.h"
#include "Math.h"

namespace engine {

class Material;
class SceneObject;
class VolumeProfile;

/// One node of a prefab's or an engine scene's tree, with the components it carries.
struct PrefabNode {
    std::string name;
    int layer = 0;
    bool active = true;
    std::vector<PrefabNode> children;

    // Local placement.
    Vector3 position{0, 0, 0};
    Vector3 eulerAngles{0, 0, 0};
    Vector3 scale{1, 1, 1};

    struct LightData {
        int type = 1;  // LightType
        Color color{1, 1, 1, 1};
        float intensity = 1;
        int cullingMask = -1;
        bool enabled = true;
    };
    std::optional<LightData> light;

    enum class RendererKind { None, Mesh, Skinned };
    RendererKind renderer = RendererKind::None;
    std::vector<std::shared_ptr<Material>> materials;

    /// A ghost-trail component: its switch, material and times, and the skinned renderers it
    /// copies (the nodes of these paths below this one).
    struct GhostTrailData {
        bool open = false;
        std::shared_ptr<Material> material;
        float intervalTime = 0.1f, lifeTime = 0.5f, fadeTime = 0.3f;
        std::vector<std::string> skinned;
    };
    std::optional<GhostTrailData> ghostTrail;

    /// The scene-model lists: renderers as paths of nodes below this one ("" for this one,
    /// none where the content holds no text), and the three text lists, each element in its place.
    struct SceneModelsData {
        std::vector<std::optional<std::string>> renderers;
        std::vector<std::string> materialIndex, properties, textureNames;
    };
    std::optional<SceneModelsData> sceneModels;

    struct BoxData {
        Vector3 center{0, 0, 0};
        Vector3 size{1, 1, 1};
        bool enabled = true;
    };
    std::optional<BoxData> boxCollider;

    struct AnimatorData {
        std::shared_ptr<AnimatorController> controller;
        bool enabled = true;
    };
    std::optional<AnimatorData> animator;

    struct VolumeData {
        std::shared_ptr<VolumeProfile> profile;
        float weight = 1;
        bool enabled = true;
    };
    std::optional<VolumeData> volume;

    /// A legacy animation component: its clips, the one played when none is named, and
    /// whether it plays that one on its own.
    struct LegacyAnimationData {
        std::vector<std::string> clips;
        std::string defaultClip;
        bool playAutomatically = true;
    };
    std::optional<LegacyAnimationData> legacyAnimation;
    /// A particle system: its cap, playback speed and scaling mode (0 hierarchy, 1 local, 2 shape).
    struct ParticleData {
        int maxParticles = 1000;
        float simulationSpeed = 1;
        int scalingMode = 1;
    };
    std::optional<ParticleData> particleSystem;

    /// An interface particle component of that scale.
    struct UIParticleData {
        float scale = 1;
    };
    std::optional<UIParticleData> uiParticle;

    /// A skeletal 2D graphic: animation durations by name and the starting animation.
    struct SkeletalData {
        std::map<std::string, float> animations;
        std::string startingAnimation;
        bool startingLoop = true;
    };
    std::optional<SkeletalData> skeletal;
    /// A camera (with the pipeline's camera data) on the node.
    struct CameraData {
        bool orthographic = false;
        float fieldOfView = 60;
        float orthographicSize = 5;
        bool enabled = true;
    };
    std::optional<CameraData> camera;

    /// Makes the node's object (and its children) under `parent` (a root when null).
    std::shared_ptr<SceneObject> build(SceneObject* parent) const;
};

class Prefab : public Asset {
    ENGINE_ASSET(Prefab)
public:
    /// The root node; its name is the instances' name.
    PrefabNode root;
    /// The root carries an Animator.
    bool hasAnimator = false;
    bool animatorEnabled = true;
    std::shared_ptr<AnimatorController> animatorController;
    /// Assets carried by the prefab's components.
    std::vector<std::shared_ptr<Asset>> carried;

    /// The first carried asset of exactly that kind, or null.
    std::shared_ptr<Asset> findCarried(const AssetType& kind) const;
    /// The object itself when it is of exactly that kind, else what it carries of that kind
    /// when it is a prefab, else null.
    static std::shared_ptr<Asset> exactOrCarried(const std::shared_ptr<Object>& o, const AssetType& kind);

    /// A new scene object tree under `parent` (a scene root when null); null once destroyed.
    std::shared_ptr<SceneObject> instantiate(SceneObject* parent = nullptr) const;
};

}  // namespace engine
