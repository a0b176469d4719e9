#include "BundleManifest.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "AssetType.h"
#include "AudioClip.h"
#include "Font.h"
#include "Material.h"
#include "Prefab.h"
#include "SceneAsset.h"
#include "Sprite.h"
#include "SpriteAtlas.h"
#include "TextAsset.h"
#include "Texture2D.h"
#include "VideoClip.h"

namespace engine {

using nlohmann::json;

namespace {

// The numeric property fields of the asset kinds that are not doubles. A value that does
// not fit its field (a "renderQueue" of 1e10, a "fontSize" of 1e19) damages the manifest;
// a property that is not a number at all keeps the field's default, as the loader does.
enum class Num { Int, Int64, UInt64, Float };

bool fitsDouble(double d, Num t) {
    switch (t) {
        case Num::Int: return d > -2147483649.0 && d < 2147483648.0;
        case Num::Int64: return d >= -9223372036854775808.0 && d < 9223372036854775808.0;
        case Num::UInt64: return d > -1.0 && d < 18446744073709551616.0;
        case Num::Float: return std::fabs(d) <= FLT_MAX;
    }
    return false;
}

bool fits(const json& v, Num t) {
    if (!v.is_number()) return true;
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (t == Num::Int) return u <= static_cast<uint64_t>(std::numeric_limits<int>::max());
        if (t == Num::Int64) return u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        return true;
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (t == Num::Int) return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
        if (t == Num::UInt64) return i >= 0;
        return true;
    }
    return fitsDouble(v.get<double>(), t);
}

// Collects the first property that does not fit into `bad` (its key path).
class NumberCheck {
public:
    explicit NumberCheck(std::string& bad) : bad_(bad) {}

    bool ok() const { return bad_.empty(); }
    void field(const json& p, const char* key, Num t, const std::string& at = "") {
        auto it = p.find(key);
        if (ok() && it != p.end() && !fits(*it, t)) bad_ = at + key;
    }
    // Every number of an array or of an object's values.
    void each(const json& p, const char* key, Num t, const std::string& at = "") {
        auto it = p.find(key);
        if (it == p.end() || !(it->is_array() || it->is_object())) return;
        for (const json& v : *it)
            if (ok() && !fits(v, t)) bad_ = at + key;
    }
    void sprite(const json& p, const std::string& at = "") {
        each(p, "rect", Num::Float, at);
        each(p, "pivot", Num::Float, at);
        each(p, "border", Num::Float, at);
        field(p, "pixelsPerUnit", Num::Float, at);
    }
    // The loader reads nodes 64 levels below the root and no deeper.
    void node(const json& p, int depth, const std::string& at) {
        field(p, "layer", Num::Int, at);
        each(p, "position", Num::Float, at);
        each(p, "euler", Num::Float, at);
        each(p, "scale", Num::Float, at);
        auto part = [&](const char* key) -> const json* {
            auto it = p.find(key);
            return it != p.end() && it->is_object() ? &*it : nullptr;
        };
        if (const json* l = part("light")) {
            field(*l, "type", Num::Int, at + "light.");
            field(*l, "cullingMask", Num::Int, at + "light.");
            field(*l, "intensity", Num::Float, at + "light.");
            each(*l, "color", Num::Float, at + "light.");
        }
        if (const json* b = part("boxCollider")) {
            each(*b, "center", Num::Float, at + "boxCollider.");
            each(*b, "size", Num::Float, at + "boxCollider.");
        }
        if (const json* v = part("volume")) field(*v, "weight", Num::Float, at + "volume.");
        if (const json* u = part("uiParticle")) field(*u, "scale", Num::Float, at + "uiParticle.");
        if (const json* s = part("skeletal")) each(*s, "animations", Num::Float, at + "skeletal.");
        if (const json* c = part("camera")) field(*c, "fieldOfView", Num::Float, at + "camera.");
        auto kids = p.find("children");
        if (kids == p.end() || !kids->is_array() || depth > 64) return;
        for (const json& k : *kids)
            if (k.is_object()) node(k, depth + 1, at + "children.");
    }
    // A product that the loader turns into an integer field when that field is not given.
    void product(const json& p, const char* given, const char* a, double aDefault, const char* b, double bDefault,
                 Num t) {
        auto has = p.find(given);
        if (!ok() || (has != p.end() && has->is_number())) return;
        double x = number(p, a, aDefault);
        double y = number(p, b, bDefault);
        double v = x * y;
        if (t == Num::UInt64 && !(v > 0)) return;  // a product that is not positive gives 0
        if (!fitsDouble(v, t)) bad_ = std::string(a) + " * " + b;
    }

private:
    static double number(const json& p, const char* key, double fallback) {
        auto it = p.find(key);
        return it != p.end() && it->is_number() ? it->get<double>() : fallback;
    }
    std::string& bad_;
};

// The key path of the first property of an asset of `kind` that does not fit its field,
// or empty.
std::string outOfRange(const AssetType* kind, const json& p) {
    std::string bad;
    NumberCheck c(bad);
    if (kind == &Sprite::staticType()) {
        c.sprite(p);
    } else if (kind == &SpriteAtlas::staticType()) {
        auto list = p.find("sprites");
        if (list != p.end() && list->is_array())
            for (const json& sp : *list)
                if (sp.is_object()) c.sprite(sp, "sprites.");
    } else if (kind == &Prefab::staticType()) {
        c.node(p, 0, "");
    } else if (kind == &SceneAsset::staticType()) {
        auto roots = p.find("roots");
        if (roots != p.end() && roots->is_array())
            for (const json& r : *roots)
                if (r.is_object()) c.node(r, 1, "roots.");
    } else if (kind == &Font::staticType()) {
        c.field(p, "fontSize", Num::Int);
    } else if (kind == &AudioClip::staticType()) {
        const AudioClip d;
        c.field(p, "length", Num::Float);
        c.field(p, "frequency", Num::Int);
        c.field(p, "channels", Num::Int);
        c.field(p, "samples", Num::Int64);
        c.product(p, "samples", "length", d.length, "frequency", d.frequency, Num::Int64);
    } else if (kind == &VideoClip::staticType()) {
        const VideoClip d;
        c.field(p, "width", Num::Int);
        c.field(p, "height", Num::Int);
        c.field(p, "frameCount", Num::UInt64);
        c.product(p, "frameCount", "length", d.length, "frameRate", d.frameRate, Num::UInt64);
    } else if (kind == &Material::staticType()) {
        c.field(p, "renderQueue", Num::Int);
        c.each(p, "floats", Num::Float);
        auto colors = p.find("colors");
        if (colors != p.end() && colors->is_object())
            for (auto it = colors->begin(); it != colors->end(); ++it)
                if (it->is_array())
                    for (const json& v : *it)
                        if (bad.empty() && !fits(v, Num::Float)) bad = "colors." + it.key();
    }
    return bad;
}

}  // namespace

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
            std::string bad = outOfRange(e.kind, a["properties"]);
            if (!bad.empty()) {
                error = where + " (" + e.name + ") property \"" + bad + "\" is out of range for its field";
                return false;
            }
            e.properties = a["properties"].dump();
        }
        out.assets.push_back(std::move(e));
    }
    return true;
}

}  // namespace engine
