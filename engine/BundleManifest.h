#pragma once
// The manifest of our bundle container, "manifest.json" inside a zip archive:
//
//   { "name": "ui_main", "dependencies": ["shader/shader.ab"],
//     "assets": [ { "name": "hello", "kind": "TextAsset", "file": "hello.txt",
//                   "properties": { ... } }, ... ] }
//
// "kind" is a short or qualified asset kind name (AssetType). "file" names an entry of the
// archive; it is required for TextAsset and Texture2D and optional otherwise. "properties"
// is an object whose keys depend on the kind (see AssetBundle.cpp). Keys other than these are
// ignored, so tools may leave their own notes in it.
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
