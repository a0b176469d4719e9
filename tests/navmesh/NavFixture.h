#pragma once
// Meshes for the navigation tests: the fixture files mkmpt built, meshes built in memory,
// and a scene loader registered for a resource id so the path search finds its ends.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Singletons.h"
#include "resources/MptLoadParam.h"
#include "scene/Scene3DManager.h"
#include "scene/SceneBaseCreater.h"
#include "scene/navmesh/NavMesh.h"
#include "scene/navmesh/SceneMptData.h"
#include "tools/mkmpt/MptBuilder.h"

inline std::vector<uint8_t> fixtureBytes(const std::string& name) {
    std::ifstream in(std::string(RPG_MPT_DIR) + "/" + name + ".mpt", std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The bytes of a mesh built from a triangle list; fails the test when it does not build.
inline std::vector<uint8_t> builtBytes(const std::string& text, int32_t leafMax = 8) {
    mkmpt::Source src;
    std::string error;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(mkmpt::parseText(text, src, error)) << error;
    EXPECT_TRUE(mkmpt::build(src, bytes, error, leafMax)) << error;
    return bytes;
}

/// A version 2 triangle list with every vertex flagged 1.
inline std::string flagEveryVertex(std::string text) {
    for (size_t at = 0; (at = text.find(" 0\n", at)) != std::string::npos; at += 3)
        if (text.compare(text.rfind('\n', at) + 1, 2, "v ") == 0) text.replace(at, 3, " 1\n");
    return text;
}

class NavFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::setSink([this](engine::LogType, const std::string& s) { logs.push_back(s); });
    }
    void TearDown() override {
        engine::Debug::setSink(nullptr);
        engine::Singletons::destroyAll();
    }

    /// Loads the bytes as the mesh result of a loader registered for `resId`; the mesh.
    NavMesh* registerMesh(const std::string& resId, const std::vector<uint8_t>& bytes) {
        auto param = std::make_shared<MptLoadParam>();
        param->initByBytes(bytes);
        EXPECT_TRUE(param->mapData()) << param->decodeError();
        if (!param->mapData()) return nullptr;
        param->mapData()->setSceneResId(resId);
        auto creater = std::make_shared<SceneBaseCreater>(resId);
        creater->mptRes = param;
        Scene3DManager::instance()->scenesDic[resId] = creater;
        return param->mapData()->nav.get();
    }
    SceneMptData* dataOf(const std::string& resId) {
        return Scene3DManager::instance()->getCreaterBySceneResId(resId)->mptRes->mapData();
    }

    std::vector<std::string> logs;
};
