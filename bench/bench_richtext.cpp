// Label markup beside plain text: 100 chat-like labels (a link, an underline and two images
// each) parsed and laid out from their markup, against the engine text graphic laying out
// the same output texts as they stand; with the markup patterns compiled to machine code and
// interpreted. Prints the ratios and the cost of one frame's rebuild of all 100 against a
// 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/Font.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Singletons.h"
#include "engine/Text.h"
#include "ui/widgets/HyperlinkText.h"

namespace {

constexpr int kLabels = 100;

std::shared_ptr<engine::Font> fixtureFont() {
    static std::shared_ptr<engine::Font> font = [] {
        std::ifstream in(RPG_FIXTURE_FONT, std::ios::binary);
        auto f = std::make_shared<engine::Font>();
        f->setName("yahei_font");
        f->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return f;
    }();
    return font;
}

std::string chatLine(int i) {
    return "<color=#ffcc00>[Guild]</color> <url=player:" + std::to_string(i) + ">Hero" + std::to_string(i) +
           "</url>: look at <u>this item</u> [0x01|smile|24|24] and [0x02|common|star|20|20] now";
}

template <class G>
struct Labels {
    std::vector<std::shared_ptr<engine::SceneObject>> objects;
    std::vector<std::shared_ptr<G>> graphics;
    Labels() {
        for (int i = 0; i < kLabels; ++i) {
            auto obj = engine::SceneObject::create("label", nullptr);
            auto rt = obj->addComponent<engine::RectTransform>();
            rt->setSizeDelta({600, 60});
            auto g = obj->addComponent<G>();
            g->setFont(fixtureFont());
            g->setFontSize(20);
            objects.push_back(obj);
            graphics.push_back(g);
        }
    }
    ~Labels() {
        for (auto& o : objects) engine::SceneObject::destroyImmediate(o.get());
    }
};

// Each iteration sets a new text on every label (so the markup is parsed again) and rebuilds.
template <class G>
void run(benchmark::State& state, bool markup) {
    Labels<G> labels;
    std::vector<std::string> texts[2];
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < kLabels; ++i) {
            const std::string line = chatLine(i + k * kLabels);
            if (markup) {
                texts[k].push_back(line);
            } else {
                // The peer lays out what the markup leaves for the generator.
                auto obj = engine::SceneObject::create("probe", nullptr);
                auto h = obj->addComponent<HyperlinkText>();
                h->setText(line);
                texts[k].push_back(h->outputText());
                engine::SceneObject::destroyImmediate(obj.get());
            }
        }
    int k = 0;
    for (auto _ : state) {
        for (int i = 0; i < kLabels; ++i) {
            labels.graphics[size_t(i)]->setText(texts[k][size_t(i)]);
            labels.graphics[size_t(i)]->rebuild();
        }
        benchmark::DoNotOptimize(labels.graphics[0]->mesh().vertices.data());
        k ^= 1;
    }
}

void BM_Markup_Jit(benchmark::State& state) {
    HyperlinkText::setRegexJit(true);
    run<HyperlinkText>(state, true);
}
void BM_Markup_NoJit(benchmark::State& state) {
    HyperlinkText::setRegexJit(false);
    run<HyperlinkText>(state, true);
    HyperlinkText::setRegexJit(true);
}
void BM_PlainText(benchmark::State& state) { run<engine::Text>(state, false); }

}  // namespace

int main(int argc, char** argv) {
    const int rc = runSideBySide(argc, argv,
                                 {{"richtext_jit", "BM_Markup_Jit", BM_Markup_Jit, "BM_PlainText", BM_PlainText, {kLabels}},
                                  {"richtext_nojit", "BM_Markup_NoJit", BM_Markup_NoJit, "BM_PlainText", BM_PlainText,
                                   {kLabels}}},
                                 benchmark::kMillisecond);
    std::printf("frame budget: 16.7 ms for %d labels (see the BM_Markup_* times above)\n", kLabels);
    return rc;
}
