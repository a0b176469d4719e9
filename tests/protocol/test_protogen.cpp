// The generator refuses faulty schemas with a message naming the file and line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

struct GenRun {
    int status;
    std::string output;
};

GenRun runGenerator(const std::string& fixture, const std::string& outDir = "") {
    const std::string mode = outDir.empty() ? " --check-only --out-dir /nonexistent" : " --out-dir " + outDir;
    const std::string cmd = std::string(RPG_PYTHON) + " " + RPG_PROTOGEN_PATH + mode + " --root " + RPG_PROTO_FIXTURES + " " +
                            RPG_PROTO_FIXTURES + "/" + fixture + " 2>&1";
    GenRun r{0, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, "popen failed"};
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    r.status = pclose(p);
    return r;
}

TEST(Protogen, FaultySchemasFailWithFileAndLine) {
    struct Case { const char* fixture; const char* message; };
    const Case cases[] = {
        {"unknown_nested.schema", "unknown_nested.schema:3: error: unknown nested class 'ProtoNowhere'"},
        {"field_gap.schema", "field_gap.schema:4: error: field number 4 in class 'ProtoGap' leaves a gap or is out of order (expected 3)"},
        {"duplicate_class.schema", "duplicate_class.schema:5: error: duplicate class 'ProtoTwice'"},
        {"duplicate_field.schema", "duplicate_field.schema:4: error: duplicate field 'key'"},
        {"kind_mismatch.schema", "kind_mismatch.schema:2: error: id 50106017 of 'Proto50106017' starts with 5 but a request id starts with 1"},
        {"nested_cycle.schema", "error: single nested fields form a cycle"},
    };
    for (const auto& c : cases) {
        const GenRun r = runGenerator(c.fixture);
        EXPECT_NE(r.status, 0) << c.fixture;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.fixture << ": " << r.output;
    }
}

TEST(Protogen, ValidSchemaWithNumberedMessagesPasses) {
    const GenRun r = runGenerator("valid_messages.schema");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(Protogen, FieldsNamedLikeTheClassesOwnMembersGetATrailingUnderscore) {
    const testsupport::TempDir folder("protogen_reserved_names");
    const std::filesystem::path& out = folder.path();
    const GenRun r = runGenerator("reserved_names.schema", out.string());
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(out / "reserved_names.h");
    std::stringstream header;
    header << in.rdbuf();
    for (const char* member : {"holds_defaults_", "release_held_", "clean_spares_", "reset_"})
        EXPECT_NE(header.str().find(std::string(" ") + member + " = 0;"), std::string::npos) << member;
    EXPECT_NE(header.str().find(" value = 0;"), std::string::npos);
    std::filesystem::remove_all(out);
}

}  // namespace
