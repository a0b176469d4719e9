// The grey look of an actor model: a shader swap and restore over a 300-renderer tree through
// EffectUitl (keyed dictionary, tree walk), beside a plain loop over the same materials that
// keeps their shaders in a vector (peer).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "battle/EffectUitl.h"
#include "engine/Renderer.h"
#include "engine/Singletons.h"
#include "engine/Transform.h"

namespace {

constexpr int kRenderers = 300;

/// A root with 30 branches of 10 renderers each (one material, its own shader each).
struct Tree {
    std::shared_ptr<engine::SceneObject> root = engine::SceneObject::create("model");
    std::vector<std::shared_ptr<engine::Material>> materials;

    Tree() {
        for (int b = 0; b < kRenderers / 10; ++b) {
            auto branch = engine::SceneObject::create("branch" + std::to_string(b), root.get());
            for (int i = 0; i < 10; ++i) {
                auto o = engine::SceneObject::create("part" + std::to_string(i), branch.get());
                auto r = o->addComponent<engine::MeshRenderer>();
                r->setSharedMaterial(std::make_shared<engine::Material>(std::make_shared<engine::Shader>("s")));
                materials.push_back(r->materials().front());
            }
        }
    }
    ~Tree() { engine::SceneObject::destroyImmediate(root.get()); }
};

void BM_EffectUitlGreySwapRestore(benchmark::State& state) {
    Tree tree;
    auto grey = std::make_shared<engine::Shader>("grey");
    for (auto _ : state) {
        EffectUitl::ShaderDic dic;
        EffectUitl::setShader(&tree.root->transform(), dic, grey, 0, nullptr, true, nullptr);
        EffectUitl::setShader(&tree.root->transform(), dic, nullptr, 0, nullptr, true, nullptr);
        benchmark::DoNotOptimize(dic.size());
    }
    engine::Singletons::destroyAll();
}

void BM_PlainLoopGreySwapRestore(benchmark::State& state) {
    Tree tree;
    auto grey = std::make_shared<engine::Shader>("grey");
    for (auto _ : state) {
        std::vector<std::shared_ptr<engine::Shader>> kept;
        kept.reserve(tree.materials.size());
        for (auto& m : tree.materials) {
            kept.push_back(m->shader());
            m->setShader(grey);
        }
        for (size_t i = 0; i < tree.materials.size(); ++i) tree.materials[i]->setShader(kept[i]);
        benchmark::DoNotOptimize(kept.data());
    }
    engine::Singletons::destroyAll();
}

}  // namespace

int main(int argc, char** argv) {
    return runSideBySide(argc, argv,
                         {{"grey swap and restore, renderers", "BM_EffectUitlGreySwapRestore",
                           BM_EffectUitlGreySwapRestore, "BM_PlainLoopGreySwapRestore", BM_PlainLoopGreySwapRestore,
                           {kRenderers}}},
                         benchmark::kMicrosecond);
}
