#pragma once
// A fresh process state with the engine console captured, and helpers that build table
// files with the writer.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Singletons.h"
#include "net/WriteByteArray.h"

class ScriptDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        engine::Debug::setSink([this](engine::LogType t, const std::string& s) {
            if (t == engine::LogType::Error) errors.push_back(s);
        });
    }
    void TearDown() override {
        engine::Singletons::destroyAll();
        engine::Debug::setSink(nullptr);
    }

    static void writeFloat(WriteByteArray& w, float f) { w.writeInt32(std::bit_cast<int32_t>(f)); }

    /// A table file: the header text, then what `body` writes.
    template <class F>
    static std::vector<uint8_t> file(F body) {
        WriteByteArray w;
        w.writeString(std::string("header"));
        body(w);
        return w.getBytes();
    }

    /// A file of the list form (int32 count, then one text each), as "role" and "loadingTips" are.
    static std::vector<uint8_t> textList(std::initializer_list<std::string> texts) {
        return file([&](WriteByteArray& w) {
            w.writeInt32(static_cast<int32_t>(texts.size()));
            for (const auto& t : texts) w.writeString(t);
        });
    }

    std::vector<std::string> errors;
};
