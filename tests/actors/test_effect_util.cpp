// Render operations on object trees: shader swap and restore, layers, colour, render queue
// and particle switches, natively and from the scripts.
#include <memory>
#include <string>
#include <vector>

#include "battle/EffectUitl.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "resources/NeverChangeShader.h"
#include "views/ViewsFixture.h"

namespace {

using engine::SceneObject;
using ShaderPtr = std::shared_ptr<engine::Shader>;

class EffectUitlTest : public ViewsFixture {
protected:
    /// A renderer object under `parent` with `n` materials, each on its own shader.
    std::shared_ptr<SceneObject> rendered(const std::string& name, SceneObject* parent, int n = 1) {
        auto o = SceneObject::create(name, parent);
        std::vector<std::shared_ptr<engine::Material>> mats;
        for (int i = 0; i < n; ++i) {
            // The shader name carries the object and the material index, so a restore that mixes
            // up two materials changes the list that shaders() returns.
            auto s = std::make_shared<engine::Shader>(name + "#" + std::to_string(i));
            mats.push_back(std::make_shared<engine::Material>(s));
        }
        o->addComponent<engine::MeshRenderer>()->setSharedMaterials(mats);
        return o;
    }
    static std::vector<std::string> shaders(SceneObject& root) {
        std::vector<std::string> out;
        // An explicit stack takes the place of recursion. Later children come out first, but the
        // order is the same on every walk of an unchanged tree, which is what lets two results be
        // compared.
        std::vector<SceneObject*> todo{&root};
        while (!todo.empty()) {
            SceneObject* o = todo.back();
            todo.pop_back();
            // An object without a renderer adds no entry; its children are still visited.
            if (auto r = o->getComponent<engine::Renderer>())
                for (auto& m : r->materials()) out.push_back(o->name() + ":" + m->shader()->name());
            for (auto& c : o->children()) todo.push_back(c.get());
        }
        return out;
    }
};

TEST_F(EffectUitlTest, GreySwapThenRestoreGivesEveryMaterialItsOwnShader) {
    // A first-child chain deeper than ten levels, a node with twelve children and a renderer
    // with twelve materials: the shapes whose keys would otherwise collide.
    auto root = rendered("root", nullptr, 12);
    SceneObject* chain = root.get();
    // The returned pointer is dropped at once; the new object lives on because its parent holds
    // it, and it becomes the parent of the next one.
    for (int i = 0; i < 12; ++i) chain = rendered("chain" + std::to_string(i), chain).get();
    auto wide = rendered("wide", root.get());
    for (int i = 0; i < 12; ++i) rendered("leaf" + std::to_string(i), wide.get(), 2);
    const auto before = shaders(*root);
    auto grey = std::make_shared<engine::Shader>("Grey");
    EffectUitl::ShaderDic dic;
    int called = 0;
    EffectUitl::MaterialCallBack cb = [&](const std::shared_ptr<engine::Material>&) { ++called; };
    EffectUitl::setShader(&root->transform(), dic, grey, 0, cb, true, nullptr);
    for (auto& s : shaders(*root)) EXPECT_NE(s.find(":Grey"), std::string::npos) << s;
    // The dictionary already holds the first shaders. If this swap stored Grey over them, the
    // restore would bring back Grey.
    EffectUitl::setShader(&root->transform(), dic, grey, 0, nullptr, true, nullptr);  // a second swap
    // A null shader means restore, with the shaders taken from the same dictionary.
    EffectUitl::setShader(&root->transform(), dic, nullptr, 0, cb, true, nullptr);
    EXPECT_EQ(shaders(*root), before);
    // The tree has 12 + 12 + 1 + 24 = 49 materials. The callback runs for the first swap and for
    // the restore, while the second swap passes none, so the count is 98.
    EXPECT_EQ(called, static_cast<int>(before.size()) * 2);
}

TEST_F(EffectUitlTest, MarkedSubtreesAndParticlesKeepTheirShaders) {
    auto root = rendered("root", nullptr);
    auto marked = rendered("marked", root.get());
    // The mark covers the whole subtree, not just the object that bears it.
    marked->addComponent<NeverChangeShader>();
    rendered("underMarked", marked.get());
    auto fx = rendered("fx", root.get());
    fx->addComponent<engine::ParticleSystem>();
    auto grey = std::make_shared<engine::Shader>("Grey");
    auto parGrey = std::make_shared<engine::Shader>("ParGrey");
    EffectUitl::ShaderDic dic;
    // Particles are switched off and no particle shader is given, so fx is hidden and adds nothing
    // to the dictionary. With the marked pair left out too, root's shader is the one entry.
    EffectUitl::setShader(&root->transform(), dic, grey, 0, nullptr, false, nullptr);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(shaders(*marked), (std::vector<std::string>{"marked:marked#0", "underMarked:underMarked#0"}));
    EXPECT_EQ(dic.size(), 1u);
    EffectUitl::setShader(&root->transform(), dic, nullptr, 0, nullptr, true, nullptr);
    EXPECT_TRUE(fx->activeSelf());
    // With a particle shader passed, fx gets ParGrey and not the Grey meant for ordinary
    // renderers.
    EffectUitl::setShader(&root->transform(), dic, grey, 0, nullptr, true, parGrey);
    EXPECT_EQ(shaders(*fx), std::vector<std::string>{"fx:ParGrey"});
}

TEST_F(EffectUitlTest, LayersColoursQueuesAndParticleSwitches) {
    auto root = rendered("root", nullptr);
    auto on = rendered("on", root.get());
    auto off = rendered("off", root.get());
    // transLayer leaves out an object whose renderer is disabled, hence the different layer
    // checked below.
    off->getComponent<engine::Renderer>()->enabled = false;
    auto fx = SceneObject::create("fx", root.get());
    auto ps = fx->addComponent<engine::ParticleSystem>();
    EffectUitl::transLayer(root.get(), 11);
    EXPECT_EQ(root->layer(), 11);
    EXPECT_EQ(on->layer(), 11);
    EXPECT_NE(off->layer(), 11);
    const engine::Color red{1, 0, 0, 1};
    // The transform passed in is a starting point: the child is coloured, while root's own
    // renderer keeps its shared materials. The flag hides particle objects when true and shows
    // them again when false.
    EffectUitl::setColor(&root->transform(), red, true);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(on->getComponent<engine::Renderer>()->material()->getColor("_Color"), red);
    EXPECT_FALSE(root->getComponent<engine::Renderer>()->hasOwnMaterials());
    EffectUitl::setColor(&root->transform(), red, false);
    EXPECT_TRUE(fx->activeSelf());
    // The render queue follows the same rule as the colour: it reaches the child and leaves root's
    // materials shared.
    EffectUitl::resetAddDepth(&root->transform(), 3100);
    EXPECT_EQ(on->getComponent<engine::Renderer>()->material()->renderQueue, 3100);
    EXPECT_FALSE(root->getComponent<engine::Renderer>()->hasOwnMaterials());
    // root has no particle system, so switching particles off must not deactivate it; fx has one
    // and goes inactive.
    EffectUitl::setParticleState(root.get(), false);
    EXPECT_TRUE(root->activeSelf());
    EffectUitl::setParticleState(fx.get(), false);
    EXPECT_FALSE(fx->activeSelf());
    fx->setActive(true);
    fx->transform().setLocalScale({2, 2, 2});
    // Turning hierarchy scaling on also sets the particle object's own scale back from 2 to 1;
    // turning it off returns the mode to Local.
    EffectUitl::setParticleScaleMode(root.get(), true);
    EXPECT_EQ(ps->scalingMode, engine::ParticleSystem::ScalingMode::Hierarchy);
    EXPECT_EQ(fx->transform().localScale(), (engine::Vector3{1, 1, 1}));
    EffectUitl::setParticleScaleMode(root.get(), false);
    EXPECT_EQ(ps->scalingMode, engine::ParticleSystem::ScalingMode::Local);
    // A null root must be accepted without a crash.
    EffectUitl::setParticleScaleMode(nullptr, true);
}

TEST_F(EffectUitlTest, ScriptsSwapAndRestoreThroughTheirTable) {
    // Registered before the script runs, since the script looks the shader up by this name.
    engine::Shader::addBuiltIn("Custom/Grey");
    auto root = rendered("scriptRoot", nullptr, 2);
    rendered("child", root.get());
    auto fx = SceneObject::create("fx", root.get());
    fx->addComponent<engine::ParticleSystem>();
    // The script's dictionary is filled from key 0, while seen is an ordinary Lua list from 1.
    // scriptRoot has two materials and child has one, so keys 0 and 1 belong to the root and key 2
    // to the child. The colour table has no alpha field and is accepted without it.
    lua(R"(
      local root = SceneObject.find("scriptRoot")
      local grey = Shader.Find("Custom/Grey")
      assert(grey.name == "Custom/Grey")
      local dic, seen = {}, {}
      EffectUitl.setShader(root.transform, dic, grey, 0, function(m) seen[#seen + 1] = m end, false, nil)
      assert(#seen == 3 and dic[0].name == "scriptRoot#0" and dic[1].name == "scriptRoot#1" and dic[2].name == "child#0")
      EffectUitl.setShader(root.transform, dic, nil, 0, nil, true, nil)
      local names = {}
      EffectUitl.setShaderParam(root.transform, function(m) names[#names + 1] = m.name end)
      assert(#names == 3)
      EffectUitl.transLayer(root, 5)
      assert(root.layer == 5)
      EffectUitl.setColor(root.transform, { r = 0, g = 1, b = 0 }, false)
      EffectUitl.resetAddDepth(root.transform, 3000)
      EffectUitl.setParticleState(root, false)
      EffectUitl.setParticleScaleMode(root, true)
      EffectUitl.resetShader(root.transform)
      assert(root.activeSelf)
    )");
    // The shaders were already restored when the script called resetShader, so that last call must
    // leave them as they are.
    EXPECT_EQ(shaders(*root), (std::vector<std::string>{"scriptRoot:scriptRoot#0", "scriptRoot:scriptRoot#1",
                                                         "child:child#0"}));
    EXPECT_TRUE(fx->activeSelf());
    // An error raised in the callback has to travel through the native walk and reach the script
    // with its text.
    EXPECT_NE(luaError(R"(
      EffectUitl.setShader(SceneObject.find("scriptRoot").transform, {}, Shader.Find("Custom/Grey"), 0,
                           function() error("boom") end, true, nil))")
                  .find("boom"),
              std::string::npos);
    // The second argument is 5 where the dictionary table belongs, and the message names that one,
    // not the nil transform.
    EXPECT_NE(luaError("EffectUitl.setShader(nil, 5)").find("table expected"), std::string::npos);
}

}  // namespace
