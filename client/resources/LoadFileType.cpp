/*
 * Maps a file-type code to its loader kind and fetch form, and holds the keep times. Codes outside
 * 0 to 24 fall back to kind 0 and a plain fetch. The keep-time accessors return references into
 * one registry object, so a value written through them is what later loads read.
 */
#include "resources/LoadFileType.h"

#include "engine/Singletons.h"

namespace {
struct KeepTimes {
    int32_t defaultTime = 60;
    int32_t atlas = 60;
    int32_t texture = 20;
    int32_t video = 20;
    int32_t sceneEffect = 60;
    int32_t bundleDefault = 30;
    int32_t audio = 20;
};
KeepTimes& keep() { return engine::Singletons::get<KeepTimes>(); }

// Indexed by code 0..24: loader kind (0 N, 1 T, 2 U, 3 M, 4 B, 5 S) and fetch form.
constexpr int32_t kKinds[25] = {0, 1, 2, 0, 0, 0, 1, 0, 1, 4, 0, 3, 0, 0, 0, 0, 0, 3, 5, 0, 1, 0, 0, 0, 0};
using F = LoadFileType::Fetch;
// Both tables are indexed by the same code, so a new code needs an entry in each and a higher
// bound in the two lookups below. Code 11, for example, is kind 3 and fetched as a texture.
constexpr F kForms[25] = {F::Plain,   F::Texture, F::Bundle, F::Plain,  F::Plain,   F::Plain,  F::Bundle,
                          F::Bundle,  F::Bundle,  F::Plain,  F::Plain,  F::Texture, F::Plain,  F::Plain,
                          F::Plain,   F::Bundle,  F::Bundle, F::Plain,  F::Texture, F::Bundle, F::Bundle,
                          F::Bundle,  F::Bundle,  F::Bundle, F::Bundle};
}  // namespace

int32_t LoadFileType::loaderType(int32_t fileType) {
    return fileType >= 0 && fileType <= 24 ? kKinds[fileType] : 0;
}

LoadFileType::Fetch LoadFileType::fetchForm(int32_t fileType) {
    return fileType >= 0 && fileType <= 24 ? kForms[fileType] : Fetch::Plain;
}

int32_t& LoadFileType::KEEPTIME_DEFAULT() { return keep().defaultTime; }
int32_t& LoadFileType::KEEPTIME_ATLAS() { return keep().atlas; }
int32_t& LoadFileType::KEEPTIME_TEXTURE() { return keep().texture; }
int32_t& LoadFileType::KEEPTIME_VIDEO() { return keep().video; }
int32_t& LoadFileType::KEEPTIME_SCENEEFFECT() { return keep().sceneEffect; }
int32_t& LoadFileType::KEEPTIME_BUNDLEDEFAULT() { return keep().bundleDefault; }
int32_t& LoadFileType::KEEPTIME_AUDIO() { return keep().audio; }
