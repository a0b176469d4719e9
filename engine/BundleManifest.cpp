#include "BundleManifest.h"

#include <nlohmann/json.hpp>

#include "AssetType.h"
#include "TextAsset.h"
#include "Texture2D.h"

namespace engine {

using nlohmann::json;

bool BundleManifest::parse(const std::string& text, BundleManifest& out, std::string& error) {
    out = BundleManifest();
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "manifest.json is not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "manifest.json is not a JSON object";
        return false;
    }
    if (doc.contains("name")) {
        if (!doc["name"].is_string()) {
            error = "manifest \"name\" is not a string";
            return false;
        }
        out.name = doc["name"].get<std::string>();
    }
    if (doc.contains("dependencies")) {
        const json& deps = doc["dependencies"];
        if (!deps.is_array()) {
            error = "manifest \"dependencies\" is not a list";
            return false;
        }
        for (const json& d : deps) {
            if (!d.is_string()) {
                error = "manifest dependency is not a string";
                return false;
            }
            out.dependencies.push_back(d.get<std::string>());
        }
    }
    if (!doc.contains("assets") || !doc["assets"].is_array()) {
        error = "manifest \"assets\" is missing or not a list";
        return false;
    }
    size_t index = 0;
    for (const json& a : doc["assets"]) {
        const std::string where = "manifest asset " + std::to_string(index++);
        if (!a.is_object()) {
            error = where + " is not an object";
            return false;
        }
        Entry e;
        if (!a.contains("name") || !a["name"].is_string() || a["name"].get<std::string>().empty()) {
            error = where + " has no name";
            return false;
        }
        e.name = a["name"].get<std::string>();
        if (!a.contains("kind") || !a["kind"].is_string()) {
            error = where + " (" + e.name + ") has no kind";
            return false;
        }
        e.kind = AssetType::find(a["kind"].get<std::string>());
        if (!e.kind || e.kind == &Asset::staticType()) {
            error = where + " (" + e.name + ") has an unknown kind \"" + a["kind"].get<std::string>() + "\"";
            return false;
        }
        if (a.contains("file")) {
            if (!a["file"].is_string() || a["file"].get<std::string>().empty()) {
                error = where + " (" + e.name + ") has a bad file name";
                return false;
            }
            e.file = a["file"].get<std::string>();
        } else if (e.kind == &TextAsset::staticType() || e.kind == &Texture2D::staticType()) {
            error = where + " (" + e.name + ") needs a file";
            return false;
        }
        if (a.contains("properties")) {
            if (!a["properties"].is_object()) {
                error = where + " (" + e.name + ") properties are not an object";
                return false;
            }
            e.properties = a["properties"].dump();
        }
        out.assets.push_back(std::move(e));
    }
    return true;
}

}  // namespace engine
