#pragma once
// Helpers of the codec tests: hex texts of bodies, encoding and decoding through the factory.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/Singletons.h"
#include "protocol/runtime/ProtoFactory.h"
#include "protocol/runtime/ProtoMemoryStream.h"
#include "protocol/runtime/ProtoMessage.h"
#include "protocol/runtime/ProtobufNet.h"

namespace prototest {

/// "08 AC 02" for the bytes 0x08 0xAC 0x02.
inline std::string hex(const uint8_t* p, size_t n) {
    std::string s;
    char buf[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", p[i]);
        s += buf;
    }
    return s;
}
inline std::string hex(const ProtoBytes& b) { return hex(b.data(), b.size()); }

/// The bytes of a hex text ("08 AC 02"); spaces are ignored.
inline ProtoBytes bytes(const std::string& h) {
    ProtoBytes out;
    std::string digits;
    for (char c : h)
        if (c != ' ') digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

inline std::string encodeHex(ProtoMessage& m) { return hex(ProtobufNet::Serialize(m)); }

template <class T>
void decodeInto(T& m, const ProtoBytes& body) {
    ProtoReaderStream r;
    r.set_buffer(body.data(), body.size(), 0, static_cast<int64_t>(body.size()));
    m.Deserialize(r);
}

class ProtoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Singletons::destroyAll();
        engine::Debug::silence();
    }
    void TearDown() override {
        engine::Debug::setSink(nullptr);
        engine::Singletons::destroyAll();
    }
};

}  // namespace prototest
