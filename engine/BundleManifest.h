#pragma once
// The manifest of our bundle container, "manifest.json" inside a zip archive:
//
//   { "name": "ui_main", "dependencies": ["shader/shader.ab"],
//     "assets": [ { "name": "hello", "kind": "TextAsset", "file": "hello.txt",
//                   "properties": { ... } }, ... ] }
//
// "kind" is a short or qualified asset kind name (AssetType). "file" names an entry of the
// archive; it is required for TextAsset and Texture2D and optional otherwise. "properties"
// is an object whose keys depend on the kind; names refer to other assets of the bundle:
//   Texture2D           readable (true), mipmaps (true)
//   Sprite              file or texture (name), rect [x,y,w,h], pivot [x,y], border [l,b,r,t], pixelsPerUnit
//   SpriteAtlas         file or texture (name), sprites [{name, rect, pivot, border}]
//   Font                file (font data), fontNames [..], fontSize
//   AudioClip           file, length (s), frequency, channels, samples
//   VideoClip           length (s), width, height, frameRate, frameCount
//   VolumeProfile       components [..], settings {"Bloom.intensity": 0.5}
//   TimelineAsset       duration (s), tracks [name or {name, clips [{type, name, start, duration,
//                       fields {..}}]}], bindings [{streamName, track}]; PlayableAsset: duration
//   AnimatorController  states [..], parameters [..], clips [..], defaultState
//   Shader              isSupported (true)
//   Material            shader (this bundle, then open bundles, then built-ins), floats {..},
//                       colors {name: [r,g,b,a]}, textures {property: texture name}, renderQueue,
//                       enableInstancing
//   Prefab              rootName, layer, active, children [{name, layer, active, children}],
//                       animator {controller, enabled}, carries [asset names]; a node may carry
//                       uiParticle {scale} and skeletal {animations {name: seconds},
//                       startingAnimation, startingLoop}
//   RenderPipelineAsset pipeline ("universal"), settings {name: bool or number}
// Other keys are ignored, so tools may leave their own notes ("source" of mkbundle).
#include <string>
#include <vector>

namespace engine {

class AssetType;

class BundleManifest {
public:
    struct Entry {
        std::string name;
        const AssetType* kind = nullptr;
        std::string file;
        /// The "properties" object as JSON text ("{}" when absent).
        std::string properties = "{}";
    };

    std::string name;
    std::vector<std::string> dependencies;
    std::vector<Entry> assets;

    /// Parses and checks a manifest; false with `error` set when it is damaged.
    static bool parse(const std::string& text, BundleManifest& out, std::string& error);
};

}  // namespace engine
