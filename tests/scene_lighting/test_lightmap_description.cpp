// Lightmap descriptions: settings, entries with their day and night names, probes, and
// every wrong form as a named error with nothing kept.
#include <gtest/gtest.h>

#include <string>

#include "scene/lighting/LightingMapInfoData.h"

namespace {

// Numbers and booleans may come as JSON values or as their texts, and an unknown key in the
// settings or at the top level is passed over without an error.
TEST(LightmapDescription, ReadsSettingsEntriesAndProbes) {
    LightingMapInfoData d(R"({
      "RenderSettings": {"fog": "true", "fogMode": "2", "fogDensity": "0.25", "ambientIntensity": 1.5,
        "ambientLight": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 1}, "sun": "Sun", "customReflection": "cube",
        "ambientProbe": [[1, 2, 3, 4, 5], [6, 7, 8, 9, 10]], "unknownKey": 5},
      "LightMaps": {"House": {"lightmapIndex": 2, "lightmapOffsetScale": [0.5, 0.5, 0.1, 0.2, 9],
                              "lightmapColorName": "a_night_1", "lightmapDirName": "dir_daytime_night"},
                    "Tree": {}},
      "LightProbes": [[[1]], 7, []],
      "Other": 1})");
    ASSERT_FALSE(d.error()) << *d.error();
    ASSERT_TRUE(d.setting());
    const auto& s = *d.setting();
    EXPECT_TRUE(s.fog);
    EXPECT_EQ(s.fogMode, 2);
    EXPECT_FLOAT_EQ(s.fogDensity, 0.25f);
    EXPECT_FLOAT_EQ(s.ambientIntensity, 1.5f);
    EXPECT_FLOAT_EQ(s.ambientLight.g, 0.2f);
    EXPECT_EQ(s.sunName, std::optional<std::string>("Sun"));
    EXPECT_EQ(s.customReflectionName, std::optional<std::string>("cube"));
    // The first index is the row and the second the coefficient, so at(1, 4) is the last number of
    // the second row. Short rows and absent rows stay zero.
    EXPECT_FLOAT_EQ(s.ambientProbe.at(1, 4), 10);
    EXPECT_FLOAT_EQ(s.ambientProbe.at(0, 5), 0);
    EXPECT_FLOAT_EQ(s.ambientProbe.at(2, 0), 0);
    EXPECT_FLOAT_EQ(s.haloStrength, 0);
    const auto* h = d.getRenderLightMapInfo("House");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->renderName, "House");
    EXPECT_EQ(h->lightmapIndex, 2);
    // Only the first four numbers are taken, so w is 0.2 and the trailing 9 is ignored.
    EXPECT_FLOAT_EQ(h->lightmapOffsetScale.w, 0.2f);
    // Both names come from the one stored name by replacing every state word with the wanted one.
    // "a_night_1" becomes "a_daytime_1" for day and stays as it is for night. "dir_daytime_night"
    // holds both words, so it turns into "dir_daytime_daytime" and "dir_night_night". A name that
    // was not given, like the mask here, yields none.
    EXPECT_EQ(h->lightmapColorName_daytime(), std::optional<std::string>("a_daytime_1"));
    EXPECT_EQ(h->lightmapColorName_night(), std::optional<std::string>("a_night_1"));
    EXPECT_EQ(h->lightmapDirName_daytime(), std::optional<std::string>("dir_daytime_daytime"));
    EXPECT_EQ(h->lightmapDirName_night(), std::optional<std::string>("dir_night_night"));
    EXPECT_FALSE(h->lightmapMaskName_daytime());
    const auto* t = d.getRenderLightMapInfo("Tree");
    // An empty object still makes an entry, with index 0, whereas an unknown name gives null.
    ASSERT_TRUE(t);
    EXPECT_EQ(t->lightmapIndex, 0);
    EXPECT_FALSE(d.getRenderLightMapInfo("Nope"));
    ASSERT_TRUE(d.bakedProbes());
    // The 7 and the empty array become zero probes instead of being skipped, so each probe keeps
    // its position in the list.
    ASSERT_EQ(d.bakedProbes()->size(), 3u) << "one probe per element";
    EXPECT_FLOAT_EQ((*d.bakedProbes())[0].at(0, 0), 1);
    EXPECT_EQ((*d.bakedProbes())[1], engine::SphericalHarmonicsL2{});
    // After dispose() even the entry map is gone, unlike a description read from an empty text,
    // which has an empty map.
    d.dispose();
    EXPECT_FALSE(d.setting());
    EXPECT_FALSE(d.bakedProbes());
    EXPECT_FALSE(d.lightmapInfoDic());
}

// Text that is not a JSON object, or a section of the wrong kind, counts as absent and not as an
// error. Errors are kept for wrong values inside a section of the right kind.
TEST(LightmapDescription, EmptyOrForeignTextsGiveAnEmptyDescription) {
    for (const char* text : {"", "not json", "[1, 2]", "42", R"({"RenderSettings": 5, "LightMaps": [], "LightProbes": {}})"}) {
        LightingMapInfoData d(text);
        EXPECT_FALSE(d.error()) << text;
        EXPECT_FALSE(d.setting()) << text;
        EXPECT_FALSE(d.bakedProbes()) << text;
        ASSERT_TRUE(d.lightmapInfoDic());
        EXPECT_TRUE(d.lightmapInfoDic()->empty());
    }
    // An empty array gives a list that is present but empty, while an object under the same key,
    // as in the last text above, gives no list at all.
    LightingMapInfoData probes(R"({"LightProbes": []})");
    ASSERT_TRUE(probes.bakedProbes());
    EXPECT_TRUE(probes.bakedProbes()->empty());
    LightingMapInfoData maps(R"({"LightMaps": {"a": {}}})");
    EXPECT_FALSE(maps.setting());
    EXPECT_FALSE(maps.bakedProbes());
}

// The rows mark the limits of each form: a colour needs all of r, g, b and a, a probe takes at
// most three rows of nine coefficients, and an offset needs at least four numbers. In the last row
// the probes fail before the settings are reached.
TEST(LightmapDescription, WrongFormsStopTheReadingNamingTheKey) {
    struct Case {
        const char* text;
        const char* key;
    } cases[] = {
        {R"({"RenderSettings": {"fogDensity": "thick"}})", "RenderSettings.fogDensity"},
        {R"({"RenderSettings": {"fogMode": 1.5}})", "RenderSettings.fogMode"},
        {R"({"RenderSettings": {"fog": "yes"}})", "RenderSettings.fog"},
        {R"({"RenderSettings": {"fogColor": {"r": 1, "g": 1, "b": 1}}})", "RenderSettings.fogColor"},
        {R"({"RenderSettings": {"ambientLight": [1, 1, 1, 1]}})", "RenderSettings.ambientLight"},
        {R"({"RenderSettings": {"sun": 3}})", "RenderSettings.sun"},
        {R"({"RenderSettings": {"ambientProbe": [[], [], [], []]}})", "RenderSettings.ambientProbe"},
        {R"({"RenderSettings": {"ambientProbe": [[1,2,3,4,5,6,7,8,9,10]]}})", "RenderSettings.ambientProbe"},
        {R"({"LightMaps": {"House": 3}})", "LightMaps.House"},
        {R"({"LightMaps": {"House": {"lightmapOffsetScale": [1, 2, 3]}}})", "LightMaps.House.lightmapOffsetScale"},
        {R"({"LightMaps": {"House": {"lightmapIndex": "two"}}})", "LightMaps.House.lightmapIndex"},
        {R"({"LightProbes": [[["x"]]], "RenderSettings": {}})", "LightProbes"},
    };
    for (const auto& c : cases) {
        LightingMapInfoData d(c.text);
        ASSERT_TRUE(d.error()) << c.text;
        // rfind with position 0 tests for a prefix, so the message must begin with the key's path
        // and may go on freely after it.
        EXPECT_EQ(d.error()->rfind(c.key, 0), 0u) << *d.error();
        EXPECT_FALSE(d.setting()) << "nothing kept: " << c.text;
        EXPECT_FALSE(d.bakedProbes());
        EXPECT_TRUE(d.lightmapInfoDic() && d.lightmapInfoDic()->empty());
    }
}

TEST(LightmapDescription, CapsOnSizeAndCounts) {
    std::string probes = R"({"LightProbes": [)";
    // The loop runs up to and including MAX_ENTRIES, which writes one element too many. A bare 0
    // is accepted as a probe elsewhere, so only the count can cause the error.
    for (size_t i = 0; i <= LightingMapInfoData::MAX_ENTRIES; ++i) probes += i ? ",0" : "0";
    probes += "]}";
    LightingMapInfoData many(probes);
    ASSERT_TRUE(many.error());
    EXPECT_FALSE(many.bakedProbes());
    // The filler alone has MAX_TEXT characters and the JSON around it adds nine. The key is an
    // unknown one, so its value cannot be what is rejected.
    std::string big = R"({"x": ")" + std::string(LightingMapInfoData::MAX_TEXT, 'a') + R"("})";
    LightingMapInfoData huge(big);
    EXPECT_TRUE(huge.error());
}

// The largest float is about 3.4e38, so 1e39 is refused both as a number and as text. The integers
// are chosen to expose wrapping: 4294967297 is 2^32 + 1 and would become 1 in 32 bits, and
// 18446744073709551615 would become -1.
TEST(LightmapDescription, NumbersBeyondTheirTypeAreWrongFormsLikeTheirTexts) {
    struct Case {
        const char* text;
        const char* key;
    } cases[] = {
        {R"({"RenderSettings": {"fogDensity": 1e300}})", "RenderSettings.fogDensity"},
        {R"({"RenderSettings": {"fogDensity": "1e39"}})", "RenderSettings.fogDensity"},
        {R"({"RenderSettings": {"haloStrength": -1e39}})", "RenderSettings.haloStrength"},
        {R"({"RenderSettings": {"fogColor": {"r": 1, "g": 1e300, "b": 1, "a": 1}}})", "RenderSettings.fogColor"},
        {R"({"RenderSettings": {"ambientProbe": [[1, 1e300]]}})", "RenderSettings.ambientProbe"},
        {R"({"RenderSettings": {"fogMode": 18446744073709551615}})", "RenderSettings.fogMode"},
        {R"({"LightMaps": {"House": {"lightmapOffsetScale": [1, 2, 3, 1e300]}}})", "LightMaps.House.lightmapOffsetScale"},
        {R"({"LightMaps": {"House": {"lightmapIndex": 4294967297}}})", "LightMaps.House.lightmapIndex"},
        {R"({"LightProbes": [[[1e300]]]})", "LightProbes"},
    };
    for (const auto& c : cases) {
        LightingMapInfoData d(c.text);
        ASSERT_TRUE(d.error()) << c.text;
        EXPECT_EQ(d.error()->rfind(c.key, 0), 0u) << *d.error();
        EXPECT_FALSE(d.setting()) << "nothing kept: " << c.text;
        EXPECT_FALSE(d.bakedProbes());
    }
    // Values just inside the limits must still pass: 3.4e38 lies below the largest float, and
    // 2147483647 is the largest 32-bit signed integer.
    LightingMapInfoData edge(R"({"RenderSettings": {"fogDensity": 3.4e38, "fogMode": 2147483647}})");
    ASSERT_FALSE(edge.error()) << *edge.error();
    EXPECT_FLOAT_EQ(edge.setting()->fogDensity, 3.4e38f);
    EXPECT_EQ(edge.setting()->fogMode, 2147483647);
}

// Repeated keys act differently by section. Settings merge field by field, entries are replaced by
// name, and a probe list replaces the earlier one as a whole. The closing "RenderSettings": 7 is
// of the wrong kind, so it is ignored and does not clear what was read.
TEST(LightmapDescription, EachTopLevelKeyIsReadInTurnRepeatsIncluded) {
    LightingMapInfoData d(R"({
      "RenderSettings": {"fog": true, "fogMode": 1, "fogDensity": 0.5},
      "LightMaps": {"House": {"lightmapIndex": 1}, "Tree": {"lightmapIndex": 2}},
      "LightProbes": [[[1]], [[2]]],
      "RenderSettings": {"fogMode": 3, "sun": "Moon"},
      "LightMaps": {"House": {"lightmapIndex": 5}, "Rock": {}},
      "LightProbes": [[[9]]],
      "RenderSettings": 7})");
    ASSERT_FALSE(d.error()) << *d.error();
    ASSERT_TRUE(d.setting());
    const auto& s = *d.setting();
    EXPECT_TRUE(s.fog) << "kept from the first settings object";
    EXPECT_FLOAT_EQ(s.fogDensity, 0.5f);
    EXPECT_EQ(s.fogMode, 3) << "set again by the second";
    EXPECT_EQ(s.sunName, std::optional<std::string>("Moon"));
    ASSERT_TRUE(d.lightmapInfoDic());
    // House and Tree come from the first object and Rock from the second, while the second House
    // takes the place of the first.
    EXPECT_EQ(d.lightmapInfoDic()->size(), 3u);
    EXPECT_EQ(d.getRenderLightMapInfo("House")->lightmapIndex, 5) << "the later entry replaces";
    EXPECT_EQ(d.getRenderLightMapInfo("Tree")->lightmapIndex, 2);
    ASSERT_TRUE(d.bakedProbes());
    ASSERT_EQ(d.bakedProbes()->size(), 1u) << "the last probe list";
    EXPECT_FLOAT_EQ((*d.bakedProbes())[0].at(0, 0), 9);

    // The first settings object is valid by itself, yet it is dropped too, because an error
    // discards everything read so far.
    LightingMapInfoData bad(R"({"RenderSettings": {"fogMode": 1}, "RenderSettings": {"fogMode": "x"}})");
    ASSERT_TRUE(bad.error());
    EXPECT_EQ(bad.error()->rfind("RenderSettings.fogMode", 0), 0u);
    EXPECT_FALSE(bad.setting()) << "a wrong form in a repeat stops the reading, nothing kept";
}

// A shallow array under LightMaps is simply ignored, so the error here comes from the 600 levels
// of nesting alone.
TEST(LightmapDescription, NestingBeyondTheReadersLimitIsAnError) {
    const std::string deep = R"({"LightMaps": )" + std::string(600, '[') + std::string(600, ']') + "}";
    LightingMapInfoData d(deep);
    ASSERT_TRUE(d.error());
    EXPECT_FALSE(d.setting());
    EXPECT_TRUE(d.lightmapInfoDic() && d.lightmapInfoDic()->empty());
}

}  // namespace
