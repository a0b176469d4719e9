/*
 * Opens zip archives as asset bundles and makes their assets on demand. Opening reads
 * manifest.json first, then just the files it lists, and adds the bundle to a shared list. A load
 * finds manifest entries by name and kind, and AssetFactory turns an entry's JSON properties and
 * file bytes into an object that the bundle caches. References inside an asset go back through the
 * same load path, so they share that cache and its loop guard. The async calls do this work at
 * once and hand the result to a scheduled request. After unload, loads give null.
 */
#include "AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "AnimatorController.h"
#include "BoundedJson.h"
#include "AudioClip.h"
#include "Debug.h"
#include "Font.h"
#include "Material.h"
#include "PlayableAsset.h"
#include "Prefab.h"
#include "SceneAsset.h"
#include "RenderPipelineAsset.h"
#include "Shader.h"
#include "SignalAsset.h"
#include "Singletons.h"
#include "Sprite.h"
#include "SpriteAtlas.h"
#include "TextAsset.h"
#include "Texture2D.h"
#include "Cubemap.h"
#include "TimelineAsset.h"
#include "VideoClip.h"
#include "VolumeProfile.h"

namespace engine {

using nlohmann::json;

namespace {

// Both limits count unpacked bytes: 256 MiB for one entry and 1 GiB for all entries read from one
// archive, the manifest included.
constexpr uint64_t kMaxEntryBytes = 256ull << 20;
constexpr uint64_t kMaxBundleBytes = 1024ull << 20;

// State shared by all bundles. The list holds weak pointers, so being listed does not keep a
// bundle alive; whoever opened it must hold it.
struct BundleState {
    std::vector<std::weak_ptr<AssetBundle>> open;
    int openFrames = 1;
    int loadFrames = 1;
    // Entries whose object is being made, so references that loop give null, not recursion.
    std::set<std::pair<const AssetBundle*, size_t>> making;
};

BundleState& state() { return Singletons::get<BundleState>(); }

// Stores the text for the caller and logs it. The archive reader below just fills in its error
// text, so a failed open is logged once, by open.
void fail(std::string& error, const std::string& text) {
    error = text;
    Debug::logError("AssetBundle: " + text);
}

// Reads the named entries of a zip archive in memory. False with `error` on any damage.
bool readArchive(const std::vector<uint8_t>& bytes, std::string& manifestText,
                 std::map<std::string, std::vector<uint8_t>>& files, const std::function<std::vector<std::string>(const std::string&, std::string&)>& namesFromManifest,
                 std::string& error) {
    zip_error_t ze;
    zip_error_init(&ze);
    // The 0 tells libzip not to free the buffer. The archive reads straight from the caller's
    // bytes, so they must stay alive until zip_discard.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
    if (!src) {
        error = std::string("damaged zip: ") + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return false;
    }
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
    if (!za) {
        error = std::string("damaged zip: ") + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        // A failed open leaves the source with the caller, so it is freed here. After a successful
        // open the archive owns it and zip_discard releases it.
        zip_source_free(src);
        return false;
    }
    zip_error_fini(&ze);
    uint64_t total = 0;
    auto readEntry = [&](const std::string& name, std::vector<uint8_t>& out) -> bool {
        zip_int64_t idx = zip_name_locate(za, name.c_str(), 0);
        if (idx < 0) {
            error = "zip has no entry \"" + name + "\"";
            return false;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, static_cast<zip_uint64_t>(idx), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            error = "zip entry \"" + name + "\" cannot be read";
            return false;
        }
        // The single-entry test comes first, so the sum cannot overflow. Example: a 1 KiB manifest
        // and three files of 256 MiB pass, but a fourth such file would bring the total to 1 GiB
        // plus 1 KiB and is refused. The check stands before the buffer is sized, so an oversized
        // entry costs no memory.
        if (st.size > kMaxEntryBytes || total + st.size > kMaxBundleBytes) {
            error = "zip entry \"" + name + "\" is too large";
            return false;
        }
        zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(idx), 0);
        if (!f) {
            error = "zip entry \"" + name + "\" cannot be opened: " + zip_strerror(za);
            return false;
        }
        out.assign(static_cast<size_t>(st.size), 0);
        zip_uint64_t got = 0;
        bool ok = true;
        // zip_fread may return fewer bytes than asked for, so the loop goes on until the listed
        // size is reached. Zero or a negative count before that means a short or broken body.
        while (got < st.size) {
            zip_int64_t n = zip_fread(f, out.data() + got, st.size - got);
            if (n <= 0) {
                ok = false;
                break;
            }
            got += static_cast<zip_uint64_t>(n);
        }
        // A further read detects a body longer than the directory says, and the CRC check.
        uint8_t extra;
        if (ok && zip_fread(f, &extra, 1) != 0) ok = false;
        if (!ok) error = "zip entry \"" + name + "\" is damaged: " + zip_file_strerror(f);
        zip_fclose(f);
        total += st.size;
        return ok;
    };
    std::vector<uint8_t> manifestBytes;
    bool ok = readEntry("manifest.json", manifestBytes);
    // Gives the missing manifest its own wording. Other manifest errors, such as a size over the
    // limit, keep the text set by readEntry.
    if (!ok && error.find("has no entry") != std::string::npos) error = "zip has no manifest.json";
    if (ok) {
        manifestText.assign(manifestBytes.begin(), manifestBytes.end());
        std::vector<std::string> names = namesFromManifest(manifestText, error);
        // The callback returns an empty list both for a manifest without files and for a bad one,
        // so the error text alone tells them apart. The caller must therefore pass in an empty
        // error.
        if (!error.empty()) ok = false;
        for (size_t i = 0; ok && i < names.size(); ++i) {
            // Several assets may name the same file. It is read once and counts once towards the
            // total size.
            if (files.count(names[i])) continue;
            ok = readEntry(names[i], files[names[i]]);
        }
    }
    // Closes the archive without writing anything. Both the good and the failed reads come through
    // here, so the archive is released either way.
    zip_discard(za);
    return ok;
}

// Gives a reference to a shared null when the key is absent or p is not an object. A missing key
// and a JSON null thus look alike, and callers can test the type without checking for presence
// first.
const json& props(const json& p, const char* key) {
    static const json null;
    auto it = p.find(key);
    return it == p.end() ? null : *it;
}

// Falls back when the value is absent or not a JSON number, so the text "5" gives the fallback. A
// fraction read as an integer loses its decimals: 2.7 becomes 2.
template <class T>
T num(const json& p, const char* key, T fallback) {
    const json& v = props(p, key);
    return v.is_number() ? v.get<T>() : fallback;
}

// Accepts JSON booleans and nothing else: the number 1 gives the fallback, not true.
bool flag(const json& p, const char* key, bool fallback) {
    const json& v = props(p, key);
    return v.is_boolean() ? v.get<bool>() : fallback;
}

std::string str(const json& p, const char* key) {
    const json& v = props(p, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

// Drops elements that are not text, which moves later ones forward: ["a", 3, "b"] gives "a", "b".
// Do not use it for lists whose positions must match another list.
std::vector<std::string> strings(const json& p, const char* key) {
    std::vector<std::string> out;
    const json& v = props(p, key);
    if (v.is_array())
        for (auto& s : v)
            if (s.is_string()) out.push_back(s.get<std::string>());
    return out;
}

// Takes the rectangle whole or not at all. One element that is not a number, or a count other than
// four, gives the fallback for all four values.
Rect rectOf(const json& v, const Rect& fallback) {
    if (!v.is_array() || v.size() != 4) return fallback;
    for (auto& n : v)
        if (!n.is_number()) return fallback;
    return Rect{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

}  // namespace

// Makes the asset object of one manifest entry, resolving references to other entries of
// the same bundle by name. Failures are logged and give null.
class AssetFactory {
public:
    explicit AssetFactory(AssetBundle& b) : bundle_(b) {}

    // Turns every failure that comes as a std::exception, a parse error or a null from build into
    // a log line and a null result. One bad entry therefore does not stop the others when a whole
    // bundle is loaded.
    std::shared_ptr<Object> make(size_t index) {
        const BundleManifest::Entry& e = bundle_.manifest_.assets[index];
        try {
            std::string why;
            // The manifest keeps the properties as text, so they are parsed here, when the asset
            // is made, and not when the bundle opens.
            json p = parseJsonBounded(e.properties, &why, LISTED_FILE_LIMITS);
            if (p.is_discarded()) {
                Debug::logError("AssetBundle " + bundle_.name() + ": asset \"" + e.name + "\" does not load: properties " + why);
                return nullptr;
            }
            std::string error;
            std::shared_ptr<Asset> a = build(e, p, error);
            if (!a) {
                Debug::logError("AssetBundle " + bundle_.name() + ": asset \"" + e.name + "\" (" + e.kind->name() +
                                ") does not load: " + error);
                return nullptr;
            }
            // The name is set after build returns, so code inside build must take it from the
            // entry and not from the asset.
            a->setName(e.name);
            return a;
        } catch (const std::exception& ex) {
            Debug::logError("AssetBundle " + bundle_.name() + ": asset \"" + e.name + "\" does not load: " + ex.what());
            return nullptr;
        }
    }

private:
    // Points into the bundle's file map without copying. The pointer holds until unload clears
    // that map, so an asset that needs the bytes later has to copy them.
    const std::vector<uint8_t>* file(const BundleManifest::Entry& e) {
        if (e.file.empty()) return nullptr;
        auto it = bundle_.files_.find(e.file);
        return it == bundle_.files_.end() ? nullptr : &it->second;
    }

    // Goes through the bundle's loadAsset, so the referenced object is cached and shared with
    // other users. Passing the kind matters when names repeat: with a Sprite and a Texture2D both
    // called "icon", ref<Texture2D> skips the sprite.
    template <class T>
    std::shared_ptr<T> ref(const std::string& name) {
        if (name.empty()) return nullptr;
        return std::dynamic_pointer_cast<T>(bundle_.loadAsset(name, &AssetType::of<T>()));
    }

    // The entry's own file wins over the "texture" reference. If that file does not decode, the
    // result is null with an error set, and the reference is not tried. A reference that finds
    // nothing leaves the error untouched.
    std::shared_ptr<Texture2D> image(const BundleManifest::Entry& e, const json& p, std::string& error) {
        if (const auto* bytes = file(e)) return Texture2D::decode(*bytes, &error);
        return ref<Texture2D>(str(p, "texture"));
    }

    // Shared by single sprites and by the sprites of an atlas. Without a usable "rect" the sprite
    // covers the whole texture: a 64 by 32 texture gives {0, 0, 64, 32}. With no texture the size
    // is 0.
    static std::shared_ptr<Sprite> sprite(const json& p, const std::shared_ptr<Texture2D>& tex) {
        auto s = std::make_shared<Sprite>();
        s->texture = tex;
        Rect whole{0, 0, tex ? float(tex->width()) : 0.0f, tex ? float(tex->height()) : 0.0f};
        s->rect = rectOf(props(p, "rect"), whole);
        const json& pv = props(p, "pivot");
        if (pv.is_array() && pv.size() == 2 && pv[0].is_number() && pv[1].is_number())
            s->pivot = Vector2{pv[0].get<float>(), pv[1].get<float>()};
        const json& bd = props(p, "border");
        if (bd.is_array() && bd.size() == 4)
            for (size_t i = 0; i < 4; ++i)
                if (bd[i].is_number()) s->border[i] = bd[i].get<float>();
        s->pixelsPerUnit = num<float>(p, "pixelsPerUnit", 100.0f);
        return s;
    }

    // Needs exactly three numbers. [1, 2] gives the whole fallback and is not filled up with a
    // default third value.
    static Vector3 vec3(const json& p, const char* key, const Vector3& fallback) {
        const json& v = props(p, key);
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            return fallback;
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }

    // A node with its placement, components and children (at most 64 levels deep).
    void node(const json& p, PrefabNode& out, int depth) {
        out.layer = num<int>(p, "layer", 0);
        out.active = flag(p, "active", true);
        // The node's present values serve as fallbacks, so a missing key leaves the PrefabNode
        // default in place.
        out.position = vec3(p, "position", out.position);
        out.eulerAngles = vec3(p, "euler", out.eulerAngles);
        out.scale = vec3(p, "scale", out.scale);
        const json& li = props(p, "light");
        if (li.is_object()) {
            PrefabNode::LightData l;
            l.type = num<int>(li, "type", 1);
            l.intensity = num<float>(li, "intensity", 1.0f);
            l.cullingMask = num<int>(li, "cullingMask", -1);
            l.enabled = flag(li, "enabled", true);
            const json& c = props(li, "color");
            if (c.is_array() && c.size() == 4 && c[0].is_number() && c[1].is_number() && c[2].is_number() &&
                c[3].is_number())
                l.color = Color{c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
            out.light = l;
        }
        const json& re = props(p, "renderer");
        if (re.is_object()) {
            out.renderer = str(re, "kind") == "skinned" ? PrefabNode::RendererKind::Skinned
                                                        : PrefabNode::RendererKind::Mesh;
            // A named material that does not load still takes its slot as null, so the materials
            // after it keep their index.
            for (auto& m : strings(re, "materials")) out.materials.push_back(ref<Material>(m));
        }
        const json& gt = props(p, "ghostTrail");
        if (gt.is_object()) {
            PrefabNode::GhostTrailData g;
            g.open = flag(gt, "open", false);
            if (const std::string m = str(gt, "material"); !m.empty()) g.material = ref<Material>(m);
            g.intervalTime = num<float>(gt, "intervalTime", g.intervalTime);
            g.lifeTime = num<float>(gt, "lifeTime", g.lifeTime);
            g.fadeTime = num<float>(gt, "fadeTime", g.fadeTime);
            g.skinned = strings(gt, "skinned");
            out.ghostTrail = std::move(g);
        }
        const json& sm = props(p, "sceneModels");
        if (sm.is_object()) {
            // Parallel lists: an element that is not a text stays in its place as "".
            auto texts = [](const json& v) {
                std::vector<std::string> list;
                if (v.is_array())
                    for (auto& s : v) list.push_back(s.is_string() ? s.get<std::string>() : std::string());
                return list;
            };
            PrefabNode::SceneModelsData d;
            // An element that is not text becomes nullopt, which keeps "no renderer" apart from a
            // renderer with an empty name while holding the same position in the list.
            if (const json& r = props(sm, "mListRenderer"); r.is_array())
                for (auto& s : r) d.renderers.push_back(s.is_string() ? std::optional(s.get<std::string>()) : std::nullopt);
            d.materialIndex = texts(props(sm, "mListMaterialIndex"));
            d.properties = texts(props(sm, "mListProperty"));
            d.textureNames = texts(props(sm, "mListTextureName"));
            out.sceneModels = std::move(d);
        }
        const json& bx = props(p, "boxCollider");
        if (bx.is_object()) {
            PrefabNode::BoxData b;
            b.center = vec3(bx, "center", b.center);
            b.size = vec3(bx, "size", b.size);
            b.enabled = flag(bx, "enabled", true);
            out.boxCollider = b;
        }
        const json& an = props(p, "animator");
        // At depth 0 the node is a prefab's root, whose animator build stores on the Prefab
        // itself. Scene roots start at depth 1, so their animators are read here.
        if (an.is_object() && depth > 0) {
            PrefabNode::AnimatorData a;
            a.controller = ref<AnimatorController>(str(an, "controller"));
            a.enabled = flag(an, "enabled", true);
            out.animator = a;
        }
        const json& ca = props(p, "camera");
        if (ca.is_object()) {
            PrefabNode::CameraData c;
            c.orthographic = flag(ca, "orthographic", false);
            c.fieldOfView = num<float>(ca, "fieldOfView", 60.0f);
            c.orthographicSize = num<float>(ca, "orthographicSize", 5.0f);
            c.enabled = flag(ca, "enabled", true);
            out.camera = c;
        }
        const json& vo = props(p, "volume");
        if (vo.is_object()) {
            PrefabNode::VolumeData v;
            v.profile = ref<VolumeProfile>(str(vo, "profile"));
            v.weight = num<float>(vo, "weight", 1.0f);
            v.enabled = flag(vo, "enabled", true);
            out.volume = v;
        }
        const json& la = props(p, "animation");
        if (la.is_object()) {
            PrefabNode::LegacyAnimationData d;
            d.clips = strings(la, "clips");
            d.defaultClip = str(la, "defaultClip");
            d.playAutomatically = flag(la, "playAutomatically", true);
            out.legacyAnimation = std::move(d);
        }
        const json& pa = props(p, "particleSystem");
        if (pa.is_object()) {
            PrefabNode::ParticleData d;
            // A negative particle count becomes 0.
            d.maxParticles = std::max(0, num<int>(pa, "maxParticles", d.maxParticles));
            d.simulationSpeed = num<float>(pa, "simulationSpeed", d.simulationSpeed);
            const std::string mode = str(pa, "scalingMode");
            // Any text other than "hierarchy" or "shape", and a missing key too, gives 1.
            d.scalingMode = mode == "hierarchy" ? 0 : mode == "shape" ? 2 : 1;
            out.particleSystem = d;
        }
        const json& up = props(p, "uiParticle");
        if (up.is_object()) out.uiParticle = PrefabNode::UIParticleData{num<float>(up, "scale", 1.0f)};
        const json& sk = props(p, "skeletal");
        if (sk.is_object()) {
            PrefabNode::SkeletalData d;
            d.startingAnimation = str(sk, "startingAnimation");
            d.startingLoop = flag(sk, "startingLoop", true);
            const json& an2 = props(sk, "animations");
            if (an2.is_object())
                for (auto it = an2.begin(); it != an2.end(); ++it)
                    if (it.value().is_number()) d.animations[it.key()] = it.value().get<float>();
            out.skeletal = std::move(d);
        }
        const json& kids = props(p, "children");
        // This test comes last on purpose: a node beyond the depth limit keeps its own placement
        // and components and loses just its children. It also bounds the recursion for deeply
        // nested input.
        if (!kids.is_array() || depth > 64) return;
        for (auto& k : kids) {
            if (!k.is_object()) continue;
            PrefabNode c;
            c.name = str(k, "name");
            node(k, c, depth + 1);
            out.children.push_back(std::move(c));
        }
    }

    // States: a name, or {name, length (s), loop, events [{time (s), function}]}; actions:
    // {"<action value>": state}. Lengths and times below 0 count as 0; events are sorted.
    void controllerStates(const json& p, AnimatorController& c) {
        // A state given as plain text gets a name and no stateClips entry, while one given as an
        // object gets both. If a name occurs twice, it is listed twice and the later clip data
        // replaces the earlier.
        const json& st = props(p, "states");
        if (st.is_array())
            for (const json& e : st) {
                if (e.is_string()) {
                    c.states.push_back(e.get<std::string>());
                    continue;
                }
                if (!e.is_object() || str(e, "name").empty()) continue;
                const std::string name = str(e, "name");
                c.states.push_back(name);
                AnimatorStateClip clip;
                clip.length = std::max(0.0f, num<float>(e, "length", 0.0f));
                clip.loop = flag(e, "loop", true);
                const json& ev = props(e, "events");
                if (ev.is_array())
                    for (const json& x : ev) {
                        if (!x.is_object() || str(x, "function").empty()) continue;
                        clip.events.push_back({std::max(0.0f, num<float>(x, "time", 0.0f)), str(x, "function")});
                    }
                // The stable sort leaves events with equal times in the order the manifest gives
                // them.
                std::stable_sort(clip.events.begin(), clip.events.end(),
                                 [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
                c.stateClips[name] = std::move(clip);
            }
        const json& ac = props(p, "actions");
        if (ac.is_object())
            for (auto it = ac.begin(); it != ac.end(); ++it) {
                if (!it.value().is_string()) continue;
                char* end = nullptr;
                // JSON keys are text, so the action value is parsed from the key. "12" maps to 12,
                // while "12a" stops before its end and is skipped, as is an empty key or a number
                // outside the int range.
                const long v = std::strtol(it.key().c_str(), &end, 10);
                if (it.key().empty() || *end != '\0' || v < INT_MIN || v > INT_MAX) continue;
                c.actionStates[static_cast<int>(v)] = it.value().get<std::string>();
            }
    }

    // Root tracks: a name, or {name, clips [{type, name, start, duration, fields {..}}]}; then
    // output bindings [{streamName, track (a root track name)}], one per root track when absent.
    void timeline(const json& p, TimelineAsset& t) {
        const json& tr = props(p, "tracks");
        if (tr.is_array())
            for (const json& e : tr) {
                TimelineTrack track;
                if (e.is_string()) {
                    track.name = e.get<std::string>();
                } else if (e.is_object()) {
                    track.name = str(e, "name");
                    const json& clips = props(e, "clips");
                    if (clips.is_array())
                        for (const json& c : clips) {
                            if (!c.is_object()) continue;
                            TimelineClip clip;
                            clip.type = str(c, "type");
                            clip.displayName = str(c, "name");
                            // A negative start is moved to 0 and the duration is left as given:
                            // start -1 with duration 3 runs from 0 to 3, not to 2.
                            clip.start = std::max(0.0, num<double>(c, "start", 0.0));
                            clip.duration = std::max(0.0, num<double>(c, "duration", 0.0));
                            const json& f = props(c, "fields");
                            if (f.is_object())
                                for (auto it = f.begin(); it != f.end(); ++it) {
                                    const json& v = it.value();
                                    // Booleans go into the number map as 1 or 0, so they are
                                    // looked up like numbers. Nested objects and nulls are left
                                    // out, and lists keep just their numeric elements.
                                    if (v.is_boolean()) clip.fields.numbers[it.key()] = v.get<bool>() ? 1 : 0;
                                    else if (v.is_number()) clip.fields.numbers[it.key()] = v.get<double>();
                                    else if (v.is_string()) clip.fields.texts[it.key()] = v.get<std::string>();
                                    else if (v.is_array()) {
                                        std::vector<float> l;
                                        for (const json& x : v)
                                            if (x.is_number()) l.push_back(x.get<float>());
                                        clip.fields.lists[it.key()] = std::move(l);
                                    }
                                }
                            track.clips.push_back(std::move(clip));
                        }
                } else {
                    continue;
                }
                // Names and root tracks grow together, so one index fits both lists. The name has
                // to be copied before the track is moved on the next line.
                t.tracks.push_back(track.name);
                t.rootTracks.push_back(std::move(track));
            }
        const json& bi = props(p, "bindings");
        if (bi.is_array()) {
            for (const json& b : bi) {
                if (!b.is_object()) continue;
                // The track stays -1 when no root track has the wanted name; if several do, the
                // last one wins. With tracks "A" and "B", the binding {streamName "x", track "B"}
                // gives {"x", 1}.
                TimelineBinding out{str(b, "streamName"), -1};
                const std::string src = str(b, "track");
                for (size_t i = 0; i < t.rootTracks.size(); ++i)
                    if (t.rootTracks[i].name == src) out.track = static_cast<int>(i);
                t.outputs.push_back(std::move(out));
            }
        } else {
            // Runs when "bindings" is absent or not a list. Tracks "A" and "B" then give {"A", 0}
            // and {"B", 1}. An empty list is different: it means no outputs at all.
            for (size_t i = 0; i < t.rootTracks.size(); ++i)
                t.outputs.push_back({t.rootTracks[i].name, static_cast<int>(i)});
        }
    }

    // Picks the builder by comparing the address of the entry's kind, so each branch matches one
    // exact kind and derived kinds do not fall into a base branch. A new storable kind needs its
    // own branch here, or it ends at the error at the bottom.
    std::shared_ptr<Asset> build(const BundleManifest::Entry& e, const json& p, std::string& error) {
        const AssetType* k = e.kind;
        const auto* bytes = file(e);
        if (k == &TextAsset::staticType()) {
            return bytes ? std::make_shared<TextAsset>(*bytes) : nullptr;
        }
        if (k == &Texture2D::staticType()) {
            auto t = bytes ? Texture2D::decode(*bytes, &error) : nullptr;
            if (t) {
                // The second argument is the reverse of "readable": readable false passes true.
                // With neither key given the call is apply(true, false).
                t->apply(flag(p, "mipmaps", true), !flag(p, "readable", true));
            }
            return t;
        }
        if (k == &Cubemap::staticType()) return std::make_shared<Cubemap>(num<int>(p, "size", 0));
        // The base kind cannot be stored, but it still works for lookups: materials ask for
        // Texture and accept entries of any kind assignable to it.
        if (k == &Texture::staticType()) {
            error = "a texture must be stored as Texture2D";
            return nullptr;
        }
        if (k == &Sprite::staticType()) {
            auto tex = image(e, p, error);
            if (!tex) {
                if (error.empty()) error = "sprite has no texture";
                return nullptr;
            }
            return sprite(p, tex);
        }
        if (k == &SpriteAtlas::staticType()) {
            auto atlas = std::make_shared<SpriteAtlas>();
            atlas->texture = image(e, p, error);
            // An atlas whose own file does not decode fails. An atlas without a file may go on
            // with no texture, and its sprites then have none either.
            if (!atlas->texture && bytes) return nullptr;
            const json& list = props(p, "sprites");
            if (list.is_array())
                for (auto& sp : list) {
                    if (!sp.is_object() || str(sp, "name").empty()) continue;
                    auto s = sprite(sp, atlas->texture);
                    s->setName(str(sp, "name"));
                    atlas->addSprite(s);
                }
            return atlas;
        }
        if (k == &Font::staticType()) {
            auto f = std::make_shared<Font>();
            if (bytes) f->data = *bytes;
            f->fontNames = strings(p, "fontNames");
            // A font with no listed names takes the entry's name, so fontNames is not left empty.
            if (f->fontNames.empty()) f->fontNames.push_back(e.name);
            f->fontSize = num<int>(p, "fontSize", 16);
            return f;
        }
        if (k == &AudioClip::staticType()) {
            auto c = std::make_shared<AudioClip>();
            if (bytes) c->data = *bytes;
            c->length = num<float>(p, "length", 0.0f);
            c->frequency = num<int>(p, "frequency", 44100);
            c->channels = num<int>(p, "channels", 1);
            // The default needs length and frequency to be set first. A 2 s clip at 44100 Hz gives
            // 88200 samples. The product is made in double, because float would lose exact counts
            // on long clips.
            c->samples = num<int64_t>(p, "samples", static_cast<int64_t>(double(c->length) * c->frequency));
            return c;
        }
        if (k == &VideoClip::staticType()) {
            auto v = std::make_shared<VideoClip>();
            v->length = num<double>(p, "length", 0.0);
            v->width = num<int>(p, "width", 0);
            v->height = num<int>(p, "height", 0);
            v->frameRate = num<double>(p, "frameRate", 30.0);
            double frames = v->length * v->frameRate;
            // The default is length times frame rate, cut to a whole number: 2.5 s at 30 gives 75.
            // The test for a positive value matters because converting a negative double to an
            // unsigned type is undefined.
            v->frameCount = num<uint64_t>(p, "frameCount", frames > 0 ? static_cast<uint64_t>(frames) : 0);
            return v;
        }
        if (k == &VolumeProfile::staticType()) {
            auto v = std::make_shared<VolumeProfile>();
            v->components = strings(p, "components");
            const json& s = props(p, "settings");
            if (s.is_object())
                for (auto it = s.begin(); it != s.end(); ++it)
                    if (it->is_number()) v->settings[it.key()] = it->get<double>();
            return v;
        }
        if (k == &TimelineAsset::staticType()) {
            auto t = std::make_shared<TimelineAsset>();
            t->duration = num<double>(p, "duration", 0.0);
            timeline(p, *t);
            return t;
        }
        if (k == &PlayableAsset::staticType()) {
            auto t = std::make_shared<PlayableAsset>();
            t->duration = num<double>(p, "duration", 0.0);
            return t;
        }
        if (k == &SignalAsset::staticType()) return std::make_shared<SignalAsset>();
        if (k == &AnimatorController::staticType()) {
            auto c = std::make_shared<AnimatorController>();
            controllerStates(p, *c);
            c->parameters = strings(p, "parameters");
            c->clips = strings(p, "clips");
            c->defaultState = str(p, "defaultState");
            // Without a named default the first listed state becomes the default. With no states
            // either, it stays empty.
            if (c->defaultState.empty() && !c->states.empty()) c->defaultState = c->states.front();
            return c;
        }
        if (k == &Shader::staticType()) {
            auto s = std::make_shared<Shader>();
            s->isSupported = flag(p, "isSupported", true);
            return s;
        }
        if (k == &Material::staticType()) return material(p);
        if (k == &Prefab::staticType()) {
            auto pf = std::make_shared<Prefab>();
            // "rootName" wins for the root node and the entry name is used otherwise. The prefab
            // asset itself is still named after the entry.
            pf->root.name = str(p, "rootName").empty() ? e.name : str(p, "rootName");
            node(p, pf->root, 0);
            const json& an = props(p, "animator");
            if (an.is_object()) {
                pf->hasAnimator = true;
                pf->animatorEnabled = flag(an, "enabled", true);
                pf->animatorController = ref<AnimatorController>(str(an, "controller"));
            }
            // Loads each named asset of whatever kind and keeps it with the prefab. The prefab's
            // own name is skipped, names that load nothing are left out, and longer loops are
            // stopped by the guard in loadEntry.
            for (auto& name : strings(p, "carries"))
                if (name != e.name)
                    if (auto a = std::dynamic_pointer_cast<Asset>(bundle_.loadAsset(name))) pf->carried.push_back(a);
            return pf;
        }
        if (k == &SceneAsset::staticType()) {
            auto sc = std::make_shared<SceneAsset>();
            const json& list = props(p, "roots");
            if (list.is_array())
                for (auto& r : list) {
                    if (!r.is_object()) continue;
                    PrefabNode n;
                    n.name = str(r, "name");
                    // Starting at 1 makes node read the root's animator, since a scene has no
                    // separate place for it as a prefab does.
                    node(r, n, 1);
                    sc->roots.push_back(std::move(n));
                }
            return sc;
        }
        if (k == &RenderPipelineAsset::staticType()) {
            std::string pipeline = str(p, "pipeline");
            auto r = std::make_shared<RenderPipelineAsset>(pipeline.empty() ? "universal" : pipeline);
            const json& s = props(p, "settings");
            if (s.is_object())
                for (auto it = s.begin(); it != s.end(); ++it) {
                    // Booleans and numbers are declared through different calls, and settings of
                    // other types are ignored.
                    if (it->is_boolean())
                        r->declareSetting(it.key(), it->get<bool>());
                    else if (it->is_number())
                        r->declareNumber(it.key(), it->get<double>());
                }
            return r;
        }
        error = "kind cannot be stored in a bundle";
        return nullptr;
    }

    // Searches this bundle, then the other open bundles, then Shader::find. If all fail, it makes
    // a shader with the wanted name marked as not supported, so the material gets a shader object
    // in every case. A shader found in another bundle is cached by that bundle and is destroyed
    // with it when it unloads its objects.
    std::shared_ptr<Shader> shaderNamed(const std::string& name) {
        if (auto s = ref<Shader>(name)) return s;
        for (auto& b : AssetBundle::getAllLoadedAssetBundles()) {
            if (b.get() == &bundle_ || !b->contains(name)) continue;
            if (auto s = std::dynamic_pointer_cast<Shader>(b->loadAsset(name, &Shader::staticType()))) return s;
        }
        if (auto s = Shader::find(name)) return s;
        auto missing = std::make_shared<Shader>(name);
        missing->isSupported = false;
        return missing;
    }

    std::shared_ptr<Asset> material(const json& p) {
        auto m = std::make_shared<Material>();
        std::string shader = str(p, "shader");
        if (!shader.empty()) m->setShader(shaderNamed(shader));
        m->enableInstancing = flag(p, "enableInstancing", false);
        m->renderQueue = num<int>(p, "renderQueue", -1);
        const json& fl = props(p, "floats");
        if (fl.is_object())
            for (auto it = fl.begin(); it != fl.end(); ++it)
                if (it->is_number()) m->setFloat(it.key(), it->get<float>());
        const json& co = props(p, "colors");
        if (co.is_object())
            for (auto it = co.begin(); it != co.end(); ++it) {
                // A colour needs exactly four numbers; otherwise the property is not set at all.
                const json& c = *it;
                if (c.is_array() && c.size() == 4 && c[0].is_number() && c[1].is_number() && c[2].is_number() &&
                    c[3].is_number())
                    m->setColor(it.key(), Color{c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()});
            }
        // A texture name that finds nothing still sets the property, with null. Values that are
        // not text are skipped.
        const json& tx = props(p, "textures");
        if (tx.is_object())
            for (auto it = tx.begin(); it != tx.end(); ++it)
                if (it->is_string())
                    m->setTexture(it.key(), std::dynamic_pointer_cast<Texture>(
                                                bundle_.loadAsset(it->get<std::string>(), &Texture::staticType())));
        return m;
    }

    // The factory lives for the length of one loadEntry call on this bundle, so a plain reference
    // is enough.
    AssetBundle& bundle_;
};

// Accepts "PK" followed by 3, 4 (a first entry) or by 5, 6 (an archive without entries). The
// second form passes here and is refused later, since it holds no manifest. Fewer than four bytes
// or a null pointer gives false.
bool AssetBundle::hasSignature(const uint8_t* data, size_t size) {
    return data && size >= 4 && data[0] == 'P' && data[1] == 'K' &&
           ((data[2] == 3 && data[3] == 4) || (data[2] == 5 && data[3] == 6));
}

std::shared_ptr<AssetBundle> AssetBundle::open(const std::vector<uint8_t>& bytes, std::string& error) {
    error.clear();
    if (!hasSignature(bytes.data(), bytes.size())) {
        fail(error, "not a bundle (no zip signature)");
        return nullptr;
    }
    std::shared_ptr<AssetBundle> b(new AssetBundle());
    std::string manifestText;
    // Parses the manifest directly into the new bundle and returns the files it refers to. Archive
    // entries that the manifest does not list are therefore not read.
    auto names = [&](const std::string& text, std::string& err) {
        std::vector<std::string> files;
        if (!BundleManifest::parse(text, b->manifest_, err)) return files;
        for (auto& a : b->manifest_.assets)
            if (!a.file.empty()) files.push_back(a.file);
        return files;
    };
    std::string zipError;
    if (!readArchive(bytes, manifestText, b->files_, names, zipError)) {
        fail(error, zipError);
        return nullptr;
    }
    b->setName(b->manifest_.name);
    // The bundle is listed after everything has been read, so a failed open leaves no trace in the
    // shared list.
    state().open.push_back(b);
    return b;
}

// On success the caller's error text is set to empty, so an old message does not remain in it.
std::shared_ptr<AssetBundle> AssetBundle::loadFromMemory(const std::vector<uint8_t>& bytes, std::string* error) {
    std::string err;
    auto b = open(bytes, err);
    if (error) *error = err;
    return b;
}

// The archive is read during this call, so the bytes need not outlive it, and the bundle is listed
// before the request finishes. A failed open still gives a request, holding a null bundle and the
// error text.
std::shared_ptr<BundleCreateRequest> AssetBundle::loadFromMemoryAsync(const std::vector<uint8_t>& bytes) {
    std::string err;
    auto b = open(bytes, err);
    auto op = std::make_shared<BundleCreateRequest>(b, err, state().openFrames);
    AsyncOperation::schedule(op);
    return op;
}

std::shared_ptr<AssetBundle> AssetBundle::loadFromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::string err;
        fail(err, "cannot read " + path);
        if (error) *error = err;
        return nullptr;
    }
    // The extra brackets around the first iterator keep this from being read as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return loadFromMemory(bytes, error);
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::getAllLoadedAssetBundles() {
    std::vector<std::shared_ptr<AssetBundle>> out;
    // Uses peek so that asking for the list does not create the shared state when no bundle has
    // been opened.
    auto* s = Singletons::peek<BundleState>();
    if (!s) return out;
    for (auto& w : s->open)
        if (auto b = w.lock())
            if (!b->unloaded_) out.push_back(b);
    return out;
}

void AssetBundle::unloadAllAssetBundles(bool unloadAllObjects) {
    // The loop runs over a separate list of strong pointers, so each bundle stays alive while it
    // unloads.
    for (auto& b : getAllLoadedAssetBundles()) b->unload(unloadAllObjects);
}

// Negative counts are stored as 0. A new value applies to requests made afterwards, since each one
// receives its count when it is created.
void AssetBundle::setOpenFrames(int frames) { state().openFrames = frames < 0 ? 0 : frames; }
int AssetBundle::openFrames() { return state().openFrames; }
void AssetBundle::setLoadFrames(int frames) { state().loadFrames = frames < 0 ? 0 : frames; }
int AssetBundle::loadFrames() { return state().loadFrames; }

AssetBundle::~AssetBundle() = default;

std::vector<std::string> AssetBundle::getAllAssetNames() const {
    std::vector<std::string> out;
    for (auto& a : manifest_.assets) out.push_back(a.name);
    return out;
}

bool AssetBundle::contains(const std::string& name) const {
    return std::any_of(manifest_.assets.begin(), manifest_.assets.end(), [&](auto& a) { return a.name == name; });
}

// Gives one shared object per entry: later loads return the cached one. A failed load is not
// cached, so the next call tries again and logs again.
std::shared_ptr<Object> AssetBundle::loadEntry(size_t index) {
    auto it = loaded_.find(index);
    if (it != loaded_.end()) return it->second;
    auto key = std::make_pair(static_cast<const AssetBundle*>(this), index);
    auto& making = state().making;
    // The entry is already being made further up the call chain. If prefab A carries B and B
    // carries A, loading A makes B, whose request for A gives null here; B is then finished and
    // cached without A.
    if (making.count(key)) return nullptr;
    making.insert(key);
    // make turns exceptions derived from std::exception into null, so the erase below is reached
    // and the entry can be loaded again later.
    std::shared_ptr<Object> o = AssetFactory(*this).make(index);
    making.erase(key);
    if (o) loaded_[index] = o;
    return o;
}

std::shared_ptr<Object> AssetBundle::loadAsset(const std::string& name, const AssetType* kind) {
    if (unloaded_ || name.empty()) return nullptr;
    for (size_t i = 0; i < manifest_.assets.size(); ++i) {
        const auto& e = manifest_.assets[i];
        if (e.name != name || (kind && !kind->isAssignableFrom(*e.kind))) continue;
        // Names may repeat across entries, so a matching entry that does not load passes the
        // search on to the next match.
        if (auto o = loadEntry(i)) return o;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Object>> AssetBundle::loadAllAssets(const AssetType* kind) {
    std::vector<std::shared_ptr<Object>> out;
    if (unloaded_) return out;
    for (size_t i = 0; i < manifest_.assets.size(); ++i) {
        if (kind && !kind->isAssignableFrom(*manifest_.assets[i].kind)) continue;
        // Entries that fail are logged and left out, so the result can be shorter than the list of
        // names.
        if (auto o = loadEntry(i)) out.push_back(o);
    }
    return out;
}

// Null comes back just for an unloaded bundle or an empty name. An asset that is not found gives a
// request with an empty list, so callers must check both.
std::shared_ptr<AssetLoadRequest> AssetBundle::loadAssetAsync(const std::string& name, const AssetType* kind) {
    if (unloaded_ || name.empty()) return nullptr;
    std::vector<std::shared_ptr<Object>> found;
    if (auto o = loadAsset(name, kind)) found.push_back(o);
    auto op = std::make_shared<AssetLoadRequest>(std::move(found), state().loadFrames);
    AsyncOperation::schedule(op);
    return op;
}

std::shared_ptr<AssetLoadRequest> AssetBundle::loadAllAssetsAsync(const AssetType* kind) {
    if (unloaded_) return nullptr;
    auto op = std::make_shared<AssetLoadRequest>(loadAllAssets(kind), state().loadFrames);
    AsyncOperation::schedule(op);
    return op;
}

void AssetBundle::unload(bool unloadAllLoadedObjects) {
    if (unloaded_) return;
    // Set before any object is destroyed, so a load attempted from a destroy hook already gets
    // null, and a second unload returns at once.
    unloaded_ = true;
    if (unloadAllLoadedObjects)
        for (auto& [i, o] : loaded_)
            if (auto* a = dynamic_cast<Asset*>(o.get())) a->destroy();
    // Drops the bundle's own references. Without the destroy option, objects that others still
    // hold live on, and the rest are released here.
    loaded_.clear();
    files_.clear();
    // The bundle now reads as destroyed. Its manifest is kept, so the names can still be listed
    // even though loading gives null.
    markDestroyed();
}

}  // namespace engine
