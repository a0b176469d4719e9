// Widget hot paths beside their peers:
// - 1,000 labels created through the factory and given back to the pool per frame, beside
//   building and disposing 1,000 labels (the frame budget is 16.7 ms);
// - a 2,000-glyph label laid out by our text generator, beside a bare FreeType advance loop
//   over the same characters (goal: within 2x);
// - the outline and gradient mesh effects on that label's mesh, beside one flat loop doing
//   the same arithmetic (goal: within 1.5x).
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/Font.h"
#include "engine/SceneObject.h"
#include "engine/Shader.h"
#include "engine/Singletons.h"
#include "engine/Text.h"
#include "engine/TextGenerator.h"
#include "resources/ShaderLoadParam.h"
#include "resources/ShaderMananger.h"
#include "ui/widgets/GradientColor.h"
#include "ui/widgets/OutlineEx.h"
#include "ui/widgets/PoolManager.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/UICreate.h"
#include "ui/windows/WindowMananger.h"

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kLabels = 1000;
constexpr int kGlyphs = 2000;

// Reads the whole font file into memory as raw bytes. A file that cannot be opened gives a font
// with empty data, since nothing is raised here.
std::shared_ptr<engine::Font> loadFont() {
    std::ifstream in(kFontFile, std::ios::binary);
    auto f = std::make_shared<engine::Font>();
    f->setName("bench_font");
    f->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return f;
}

// Repeats five words, 33 characters a round, until the text reaches 2,000, then cuts it to exactly
// that. Sixty rounds give 1,980, three more words give 1,999, and the fourth is cut after its
// first letter. The text is plain ASCII, so one byte is one character.
std::string glyphText() {
    std::string s;
    const char* words[] = {"hero ", "attack ", "shield ", "potion ", "dragon "};
    for (int i = 0; s.size() < static_cast<size_t>(kGlyphs); ++i) s += words[i % 5];
    s.resize(kGlyphs);
    return s;
}

void BM_LabelsThroughPool(benchmark::State& state) {
    engine::Singletons::destroyAll();
    WindowMananger::init();
    auto root = engine::SceneObject::create("root");
    for (auto _ : state) {
        for (int i = 0; i < kLabels; ++i) {
            // Each label goes back before the next is asked for, so the loop itself holds one
            // label at a time.
            auto l = UICreate::createLabel(root.get(), "gold 100", 0, 0, 100, 30, 20);
            PoolManager::returnPoolObject(l);
        }
        PoolManager::pushObjectToPoolStack();  // the frame's pool move
    }
    // The share of a 16.7 ms frame one iteration takes (1 = the whole frame).
    state.counters["frame_share"] = benchmark::Counter(static_cast<double>(state.iterations()) / 59.88,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    PoolManager::dispose();
    engine::SceneObject::destroyAllRoots();
    engine::Singletons::destroyAll();
}

void BM_LabelsBuiltAndDisposed(benchmark::State& state) {
    engine::Singletons::destroyAll();
    auto root = engine::SceneObject::create("root");
    for (auto _ : state) {
        for (int i = 0; i < kLabels; ++i) {
            // Construction, the text change and disposal are all inside the timed loop. Only the
            // text is set here, without the numbers that the pooled run passes to its factory.
            auto l = UIComponent::make<TextField>(root.get());
            l->setText("gold 100");
            l->dispose();
        }
    }
    engine::SceneObject::destroyAllRoots();
    engine::Singletons::destroyAll();
}

engine::TextGenerationSettings settings(const std::shared_ptr<engine::Font>& font) {
    engine::TextGenerationSettings s;
    s.font = font;
    s.fontSize = 20;
    // The height leaves ample room: even one glyph per line at 20 units a line would need only
    // 40,000.
    s.generationExtents = {400, 100000};
    return s;
}

void BM_GeneratorLayout(benchmark::State& state) {
    auto font = loadFont();
    const std::string text = glyphText();
    engine::TextGenerator gen;
    gen.populate(text, settings(font));  // the first layout opens the face
    for (auto _ : state) {
        // The settings are built anew on each pass, so their small cost is part of the measured
        // layout.
        gen.populate(text, settings(font));
        benchmark::DoNotOptimize(gen.verts().data());
    }
    engine::Singletons::destroyAll();
}

void BM_FreeTypeAdvances(benchmark::State& state) {
    auto font = loadFont();
    const std::string text = glyphText();
    FT_Library lib;
    FT_Face face;
    FT_Init_FreeType(&lib);
    // FreeType reads from this buffer without copying it, so font must outlive the face. Index 0
    // picks the first face of the collection.
    FT_New_Memory_Face(lib, font->data.data(), static_cast<FT_Long>(font->data.size()), 0, &face);
    // A width of 0 means the same as the height, so this is 20 by 20 pixels, matching the font
    // size in settings().
    FT_Set_Pixel_Sizes(face, 0, 20);
    for (auto _ : state) {
        FT_Pos pen = 0;
        for (char c : text) {
            FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_NO_BITMAP);
            // Advances are in 1/64 pixel, so a glyph 10 pixels wide adds 640.
            pen += face->glyph->advance.x;
        }
        benchmark::DoNotOptimize(pen);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

// A label with both effects attached, and a copy of its mesh taken while they were off. Both
// effect benchmarks start from that same copy.
struct EffectScene {
    std::shared_ptr<engine::SceneObject> obj;
    std::shared_ptr<engine::Text> text;
    std::shared_ptr<OutlineEx> outline;
    std::shared_ptr<GradientColor> gradient;
    engine::UIMesh mesh;
    EffectScene() {
        engine::Singletons::destroyAll();
        engine::Shader::addBuiltIn("UI/OutlineEx2");
        ShaderMananger::getInstance()->slp = std::make_shared<ShaderLoadParam>();
        obj = engine::SceneObject::create("label");
        obj->addComponent<engine::RectTransform>()->setSizeDelta({400, 100000});
        text = obj->addComponent<engine::Text>();
        text->setFont(loadFont());
        text->setFontSize(20);
        text->setText(glyphText());
        text->setMaterial(ShaderMananger::getInstance()->outlineMat());
        outline = obj->addComponent<OutlineEx>();
        outline->setOutlineWidthValue(2);
        gradient = obj->addComponent<GradientColor>();
        // Both effects are off during the rebuild so that the saved mesh is the plain text. With
        // them on, modifyMesh would be timed on a mesh already outlined and coloured.
        outline->setEnabled(false);
        gradient->setEnabled(false);
        text->rebuild();
        mesh = text->mesh();
        outline->setEnabled(true);
        gradient->setEnabled(true);
    }
    // This body runs before the members are released, so the shared pointers still hold the object
    // and its components while the roots and singletons are destroyed.
    ~EffectScene() {
        engine::SceneObject::destroyAllRoots();
        engine::Singletons::destroyAll();
    }
};

void BM_MeshEffects(benchmark::State& state) {
    EffectScene scene;
    for (auto _ : state) {
        // The effects change the mesh in place, so each pass needs a fresh copy; without it the
        // work would pile up from pass to pass. The flat loop pays for the same copy.
        engine::UIMesh m = scene.mesh;
        scene.outline->modifyMesh(m);
        scene.gradient->modifyMesh(m);
        benchmark::DoNotOptimize(m.vertices.data());
    }
}

void BM_FlatEffectLoop(benchmark::State& state) {
    EffectScene scene;
    const engine::Color top = engine::Color::white(), bottom = engine::Color::black();
    for (auto _ : state) {
        engine::UIMesh m = scene.mesh;
        std::vector<engine::UIVertex> tris;
        tris.reserve(m.indices.size());
        // Indexed vertices are unrolled to three per triangle, so moving a corner of one triangle
        // leaves its neighbours alone.
        for (int i : m.indices) tris.push_back(m.vertices[static_cast<size_t>(i)]);
        float minY = 0, maxY = 0;
        // Both bounds start at 0, so the range always includes y = 0: vertices from -30 to -10
        // give a height of 30.
        for (auto& v : tris) minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        const float h = maxY - minY;
        for (size_t i = 0; i + 3 <= tris.size(); i += 3) {
            // The centre is the midpoint of the first and third corners, taken before any corner
            // moves. With x at 0 and 10 it is 5, so the corners go to -2 and 12.
            const float cx = (tris[i].position.x + tris[i + 2].position.x) / 2;
            const float cy = (tris[i].position.y + tris[i + 2].position.y) / 2;
            for (size_t k = i; k < i + 3; ++k) {
                auto& v = tris[k];
                v.position.x += v.position.x > cx ? 2.0f : -2.0f;
                v.position.y += v.position.y > cy ? 2.0f : -2.0f;
                v.normal.z = 2;
                v.uv1 = v.uv0;
                v.uv2 = v.uv0;
                // The blend uses the y already moved outwards, so it can pass either end: with a
                // range of -24 to 0, a vertex at 0 is now at 2 and gives 26/24. A flat mesh uses
                // 0, which avoids dividing by zero.
                v.color = engine::Color32(engine::Color::lerp(bottom, top, h > 0 ? (v.position.y - minY) / h : 0));
            }
        }
        m.vertices = std::move(tris);
        benchmark::DoNotOptimize(m.vertices.data());
    }
}

}  // namespace

// Each row names our benchmark first and its peer second, with the label or glyph count last.
int main(int argc, char** argv) {
    return runSideBySide(
        argc, argv,
        {{"1000 labels per frame, pooled vs built", "BM_LabelsThroughPool", BM_LabelsThroughPool,
          "BM_LabelsBuiltAndDisposed", BM_LabelsBuiltAndDisposed, {kLabels}},
         {"2000-glyph layout vs FreeType advances", "BM_GeneratorLayout", BM_GeneratorLayout, "BM_FreeTypeAdvances",
          BM_FreeTypeAdvances, {kGlyphs}},
         {"outline + gradient vs flat loop", "BM_MeshEffects", BM_MeshEffects, "BM_FlatEffectLoop", BM_FlatEffectLoop,
          {kGlyphs}}},
        benchmark::kMicrosecond);
}
