/*
 * Turns the text of a manifest into a BundleManifest and stops at the first thing wrong with it.
 * The parse method reads the JSON through the depth check, tests the top-level keys, then walks
 * the assets in order. For an asset with properties, outOfRange picks the checks for its kind and
 * runs them through a NumberCheck, which notes the path of the first number that does not fit.
 * Properties that pass are kept as JSON text, not as values.
 */
#include "BundleManifest.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "AnimatorController.h"
#include "AssetType.h"
#include "AudioClip.h"
#include "BoundedJson.h"
#include "Cubemap.h"
#include "Font.h"
#include "Material.h"
#include "Prefab.h"
#include "SafeMath.h"
#include "SceneAsset.h"
#include "Sprite.h"
#include "SpriteAtlas.h"
#include "TextAsset.h"
#include "Texture2D.h"
#include "TimelineAsset.h"
#include "VideoClip.h"

namespace engine {

using nlohmann::json;

namespace {

// The numeric property fields of the asset kinds that are not doubles. A value that does
// not fit its field (a "renderQueue" of 1e10, a "fontSize" of 1e19) damages the manifest;
// a property that is not a number at all keeps the field's default, as the loader does.
// FloatInt is a float that its reader turns into an int (a clip's "dimensions"): it must
// fit an int once narrowed to float (2147483647 narrows to 2^31, which does not).
enum class Num { Int, Int64, UInt64, Float, FloatInt };

bool fitsDouble(double d, Num t) {
    switch (t) {
        case Num::Int: return d > -2147483649.0 && d < 2147483648.0;
        case Num::Int64: return d >= -9223372036854775808.0 && d < 9223372036854775808.0;
        case Num::UInt64: return d > -1.0 && d < 18446744073709551616.0;
        case Num::Float: return safe::finiteFloat(d);
        case Num::FloatInt: {
            if (!safe::finiteFloat(d)) return false;
            const double f = static_cast<float>(d);
            return f > -2147483649.0 && f < 2147483648.0;
        }
    }
    return false;
}

// Whole numbers are compared in their own 64-bit type, because a double is not exact above 2^53:
// 9223372036854775807 fits Int64, but as a double it becomes 2^63 and would be refused.
bool fits(const json& v, Num t) {
    if (!v.is_number()) return true;
    // This test must come before is_number_integer, which is also true for unsigned values. The
    // parser stores whole numbers without a minus sign as unsigned, and those too large for 64
    // bits as doubles.
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (t == Num::Int) return u <= static_cast<uint64_t>(std::numeric_limits<int>::max());
        if (t == Num::Int64) return u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        // Goes through fitsDouble for the narrowing to float: 2147483600 is a valid int, but the
        // nearest float is 2147483648, so it is refused.
        if (t == Num::FloatInt) return fitsDouble(static_cast<double>(u), t);
        // Left are UInt64, which holds the value as it is, and Float, whose largest value of about
        // 3.4e38 is far above 2^64.
        return true;
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (t == Num::Int) return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
        if (t == Num::UInt64) return i >= 0;
        if (t == Num::FloatInt) return fitsDouble(static_cast<double>(i), t);
        return true;
    }
    return fitsDouble(v.get<double>(), t);
}

// Collects the first property that does not fit into `bad` (its key path).
class NumberCheck {
public:
    // Keeps a reference to the caller's string, which must outlive the check and start out empty,
    // as empty is what ok() takes for no failure. Once a path is written, the ok() tests keep
    // later failures from replacing it.
    explicit NumberCheck(std::string& bad) : bad_(bad) {}

    bool ok() const { return bad_.empty(); }
    void field(const json& p, const char* key, Num t, const std::string& at = "") {
        // An absent key passes, which leaves the field's default in place.
        auto it = p.find(key);
        if (ok() && it != p.end() && !fits(*it, t)) bad_ = at + key;
    }
    // Every number of an array or of an object's values.
    void each(const json& p, const char* key, Num t, const std::string& at = "") {
        auto it = p.find(key);
        if (it == p.end() || !(it->is_array() || it->is_object())) return;
        // Looping over a JSON object visits its values, so a list such as "rect" and a map such as
        // "floats" share this code. Elements that are not numbers pass, because fits accepts them.
        for (const json& v : *it)
            if (ok() && !fits(v, t)) bad_ = at + key;
    }
    // The prefix in `at` tells where the sprite sits: empty for a Sprite asset, "sprites." for one
    // inside an atlas, giving paths such as "sprites.rect".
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
        // Gives a pointer into p, or null when the key is absent or its value is not an object, so
        // a component of the wrong shape is passed over and not reported.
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
        if (const json* g = part("ghostTrail")) {
            field(*g, "intervalTime", Num::Float, at + "ghostTrail.");
            field(*g, "lifeTime", Num::Float, at + "ghostTrail.");
            field(*g, "fadeTime", Num::Float, at + "ghostTrail.");
        }
        if (const json* b = part("boxCollider")) {
            each(*b, "center", Num::Float, at + "boxCollider.");
            each(*b, "size", Num::Float, at + "boxCollider.");
        }
        if (const json* v = part("volume")) field(*v, "weight", Num::Float, at + "volume.");
        if (const json* u = part("uiParticle")) field(*u, "scale", Num::Float, at + "uiParticle.");
        if (const json* s = part("skeletal")) each(*s, "animations", Num::Float, at + "skeletal.");
        if (const json* c = part("camera")) {
            field(*c, "fieldOfView", Num::Float, at + "camera.");
            field(*c, "orthographicSize", Num::Float, at + "camera.");
        }
        if (const json* ps = part("particleSystem")) {
            field(*ps, "maxParticles", Num::Int, at + "particleSystem.");
            field(*ps, "simulationSpeed", Num::Float, at + "particleSystem.");
        }
        auto kids = p.find("children");
        // Comes after the node's own fields, so a node at depth 65 is still checked but its
        // children are not. It also bounds this recursion.
        if (kids == p.end() || !kids->is_array() || depth > 64) return;
        // The path names levels, not positions: a bad layer two levels down reads
        // "children.children.layer", whichever child holds it.
        for (const json& k : *kids)
            if (k.is_object()) node(k, depth + 1, at + "children.");
    }
    // Animator states given as objects: their length and event times are floats.
    void states(const json& p) {
        auto list = p.find("states");
        if (list == p.end() || !list->is_array()) return;
        for (const json& st : *list) {
            // A state that is not an object has no length or events to check.
            if (!st.is_object()) continue;
            field(st, "length", Num::Float, "states.");
            auto ev = st.find("events");
            if (ev == st.end() || !ev->is_array()) continue;
            for (const json& e : *ev)
                if (e.is_object()) field(e, "time", Num::Float, "states.events.");
        }
    }
    // Timeline clips: every number of their fields is read as a float or a checked int,
    // every list as floats; "dimensions" become whole widget sizes.
    void tracks(const json& p) {
        auto list = p.find("tracks");
        if (list == p.end() || !list->is_array()) return;
        for (const json& tr : *list) {
            // For a track that is not an object, tr.end() only fills the other arm of the
            // conditional; the is_object test on the next line comes first, so that iterator is
            // not used. The clip's "fields" below follow the same pattern.
            auto clips = tr.is_object() ? tr.find("clips") : tr.end();
            if (!tr.is_object() || clips == tr.end() || !clips->is_array()) continue;
            for (const json& c : *clips) {
                auto f = c.is_object() ? c.find("fields") : c.end();
                if (!c.is_object() || f == c.end() || !f->is_object()) continue;
                for (auto it = f->begin(); ok() && it != f->end(); ++it) {
                    const std::string at = "tracks.clips.fields." + it.key();
                    // The stricter type applies to the elements of a "dimensions" list:
                    // [2147483600, 100] fails, while the same numbers under another key pass as
                    // floats.
                    const Num t = it.key() == "dimensions" ? Num::FloatInt : Num::Float;
                    if (it->is_array()) {
                        for (const json& v : *it)
                            if (ok() && !fits(v, t)) bad_ = at;
                    } else if (!fits(*it, Num::Float)) {
                        bad_ = at;
                    }
                }
            }
        }
    }
    // A product that the loader turns into an integer field when that field is not given.
    void product(const json& p, const char* given, const char* a, double aDefault, const char* b, double bDefault,
                 Num t) {
        // A numeric value under the `given` key replaces the product, so the product is not
        // checked then. It is also skipped after an earlier failure, so a factor out of range is
        // reported under its own key.
        auto has = p.find(given);
        if (!ok() || (has != p.end() && has->is_number())) return;
        double x = number(p, a, aDefault);
        double y = number(p, b, bDefault);
        // With a length of 1e15 and a frequency of 44100 both factors fit their fields, but the
        // product, 4.41e19, is above the Int64 limit of about 9.22e18 and damages the manifest.
        double v = x * y;
        // Without this, a length of -5 at a frameRate of 30 would give -150 and be refused as out
        // of range.
        if (t == Num::UInt64 && !(v > 0)) return;  // a product that is not positive gives 0
        if (!fitsDouble(v, t)) bad_ = std::string(a) + " * " + b;
    }

private:
    // A factor that is missing or not a number counts with the caller's fallback, so the product
    // is checked even when neither factor is in the manifest.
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
    // Kinds are matched by the address of their static type. A kind with no branch here gets an
    // empty result, so a new kind with numeric fields needs its own branch.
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
        // Scene roots enter at depth 1, the depth of a prefab root's children, and their paths
        // begin with "roots.".
        auto roots = p.find("roots");
        if (roots != p.end() && roots->is_array())
            for (const json& r : *roots)
                if (r.is_object()) c.node(r, 1, "roots.");
    } else if (kind == &Cubemap::staticType()) {
        c.field(p, "size", Num::Int);
    } else if (kind == &AnimatorController::staticType()) {
        c.states(p);
    } else if (kind == &TimelineAsset::staticType()) {
        c.tracks(p);
    } else if (kind == &Font::staticType()) {
        c.field(p, "fontSize", Num::Int);
    } else if (kind == &AudioClip::staticType()) {
        // A default clip supplies the fallback factors, so the check follows the class's initial
        // values without repeating them here.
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
        // Each colour is a list inside the "colors" object, one level deeper than each() looks, so
        // the lists are walked here and the path ends in the colour's name.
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

// Clears `out` first, so nothing from an earlier parse remains. On failure `out` may hold the
// name, dependencies and assets read up to that point; use it only when the result is true.
bool BundleManifest::parse(const std::string& text, BundleManifest& out, std::string& error) {
    out = BundleManifest();
    std::string why;
    json doc = parseJsonBounded(text, &why, LISTED_FILE_LIMITS);
    // Text nested too deep and text with bad syntax both end here; `why` tells them apart, as in
    // "manifest.json is not valid JSON (nested deeper than 512)".
    if (doc.is_discarded()) {
        error = "manifest.json is not valid JSON (" + why + ")";
        return false;
    }
    if (!doc.is_object()) {
        error = "manifest.json is not a JSON object";
        return false;
    }
    // The name may be absent but not of another type. The contains test comes first because [] on
    // a non-const JSON object would add the missing key as null.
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
    // The one required key; an empty list is accepted and gives a bundle without assets.
    if (!doc.contains("assets") || !doc["assets"].is_array()) {
        error = "manifest \"assets\" is missing or not a list";
        return false;
    }
    size_t index = 0;
    for (const json& a : doc["assets"]) {
        // Positions count from 0, so the second entry is "manifest asset 1". The position
        // identifies an entry whose name has not been read or is bad.
        const std::string where = "manifest asset " + std::to_string(index++);
        if (!a.is_object()) {
            error = where + " is not an object";
            return false;
        }
        Entry e;
        // The order of the tests matters: `a` is const, where [] requires the key to exist, and
        // get<std::string> throws on a value of another type.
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
        // The base kind Asset is refused with the same message as a name that find does not
        // resolve, so a stored entry has a more specific kind.
        if (!e.kind || e.kind == &Asset::staticType()) {
            error = where + " (" + e.name + ") has an unknown kind \"" + a["kind"].get<std::string>() + "\"";
            return false;
        }
        // When the key is present it must be a non-empty string, whatever the kind, so an empty
        // Entry::file means that no file was given.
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
            // Runs before the properties are stored, so an entry in `assets` has passed the number
            // checks of its kind.
            std::string bad = outOfRange(e.kind, a["properties"]);
            if (!bad.empty()) {
                error = where + " (" + e.name + ") property \"" + bad + "\" is out of range for its field";
                return false;
            }
            // Writes the parsed value anew, without spaces and with sorted keys, so the text can
            // differ from the manifest's own bytes.
            e.properties = a["properties"].dump();
        }
        out.assets.push_back(std::move(e));
    }
    return true;
}

}  // namespace engine
