/*
 * Builds the tree of asset kinds and answers questions about it. Each asset class's staticType()
 * holds one function-local AssetType whose base pointer leads to its parent's, so asking for a
 * kind first builds its ancestors. Kinds are compared by address, so there must be exactly one
 * object per kind. Lookup by name scans the list from all(), while tests on objects go through
 * typeOf() and then climb the base pointers.
 */
#include "AssetType.h"

#include "AnimatorController.h"
#include "Asset.h"
#include "AudioClip.h"
#include "Cubemap.h"
#include "Font.h"
#include "Material.h"
#include "Mesh.h"
#include "PlayableAsset.h"
#include "Prefab.h"
#include "RenderPipelineAsset.h"
#include "Shader.h"
#include "SignalAsset.h"
#include "Sprite.h"
#include "SpriteAtlas.h"
#include "TextAsset.h"
#include "Texture.h"
#include "RenderTexture.h"
#include "Texture2D.h"
#include "TimelineAsset.h"
#include "VideoClip.h"
#include "SceneAsset.h"
#include "VolumeProfile.h"

namespace engine {

AssetType::AssetType(const char* name, const char* fullName, const AssetType* base)
    : name_(name), fullName_(fullName), base_(base) {}

// The parent's staticType() is called inside the initialiser, so a base is complete before its
// address is stored, whatever order static objects are initialised in.
#define ENGINE_DEFINE_KIND(Class, Base)                                      \
    const AssetType& Class::staticType() {                                  \
        static const AssetType t(#Class, "engine." #Class, &Base::staticType()); \
        return t;                                                           \
    }

const AssetType& Asset::staticType() {
    // The null base marks the root and ends the climb in isAssignableFrom().
    static const AssetType t("Asset", "engine.Asset", nullptr);
    return t;
}
ENGINE_DEFINE_KIND(TextAsset, Asset)
ENGINE_DEFINE_KIND(Texture, Asset)
ENGINE_DEFINE_KIND(Texture2D, Texture)
ENGINE_DEFINE_KIND(RenderTexture, Texture)
ENGINE_DEFINE_KIND(Cubemap, Texture)
ENGINE_DEFINE_KIND(Sprite, Asset)
ENGINE_DEFINE_KIND(SpriteAtlas, Asset)
ENGINE_DEFINE_KIND(Font, Asset)
ENGINE_DEFINE_KIND(AudioClip, Asset)
ENGINE_DEFINE_KIND(VideoClip, Asset)
ENGINE_DEFINE_KIND(VolumeProfile, Asset)
ENGINE_DEFINE_KIND(PlayableAsset, Asset)
ENGINE_DEFINE_KIND(TimelineAsset, PlayableAsset)
ENGINE_DEFINE_KIND(SignalAsset, Asset)
ENGINE_DEFINE_KIND(Material, Asset)
ENGINE_DEFINE_KIND(Mesh, Asset)
ENGINE_DEFINE_KIND(Prefab, Asset)
ENGINE_DEFINE_KIND(AnimatorController, Asset)
ENGINE_DEFINE_KIND(Shader, Asset)
ENGINE_DEFINE_KIND(RenderPipelineAsset, Asset)
#undef ENGINE_DEFINE_KIND
// Bundles name the kind of an engine scene "Scene".
const AssetType& SceneAsset::staticType() {
    // Written out because the macro would take the class name, and "Scene" has to be the name that
    // find() matches.
    static const AssetType t("Scene", "engine.Scene", &Asset::staticType());
    return t;
}

const std::vector<const AssetType*>& AssetType::all() {
    // find() sees only the kinds listed here; defining a kind with the macro does not add it.
    static const std::vector<const AssetType*> list = {
        &Asset::staticType(),         &TextAsset::staticType(),      &Texture::staticType(),
        &Texture2D::staticType(),     &Sprite::staticType(),         &SpriteAtlas::staticType(),
        &Font::staticType(),          &AudioClip::staticType(),      &VideoClip::staticType(),
        &VolumeProfile::staticType(), &PlayableAsset::staticType(),  &TimelineAsset::staticType(),
        &SignalAsset::staticType(),   &Material::staticType(),       &Prefab::staticType(),
        &AnimatorController::staticType(), &Shader::staticType(),   &RenderPipelineAsset::staticType(),
        &SceneAsset::staticType(),    &Cubemap::staticType(),       &Mesh::staticType(),
    };
    return list;
}

const AssetType* AssetType::find(const std::string& name) {
    if (name.empty()) return nullptr;
    for (const AssetType* t : all())
        if (t->name_ == name || t->fullName_ == name) return t;
    return nullptr;
}

// The cast gives null both for a null pointer and for an object that is no asset, so callers need
// no check of their own.
const AssetType* AssetType::typeOf(const Object* o) {
    auto* a = dynamic_cast<const Asset*>(o);
    return a ? &a->type() : nullptr;
}

// The climb starts at `other` itself, so a kind accepts itself. Texture asked about Texture2D
// matches on the second step; Texture2D asked about Texture passes Texture and Asset, reaches null
// and gives false.
bool AssetType::isAssignableFrom(const AssetType& other) const {
    for (const AssetType* t = &other; t; t = t->base_)
        if (t == this) return true;
    return false;
}

bool AssetType::isInstance(const Object* o) const {
    const AssetType* t = typeOf(o);
    return t && isAssignableFrom(*t);
}

bool AssetType::isExactly(const Object* o) const { return typeOf(o) == this; }

}  // namespace engine
