#pragma once
// Builds bundles in our container: a zip archive holding "manifest.json" and the files its
// assets name. An asset may name a "source" instead of shipping its "file": a plain-text
// PPM image ("P3") in the folder, which is encoded to PNG and stored under "file", so test
// and demo images stay reviewable text in the repository.
//
// Entries get a fixed time stamp, so the same folder always gives the same bytes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BundleBuilder {
public:
    using Entries = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

    /// Builds `outPath` from `folder`/manifest.json; false with `error` set.
    static bool build(const std::string& folder, const std::string& outPath, std::string& error);
    /// The bytes of a bundle built from `folder`; false with `error` set.
    static bool buildToMemory(const std::string& folder, std::vector<uint8_t>& out, std::string& error);
    /// A zip archive of the entries, in order; false with `error` set.
    static bool zip(const Entries& entries, std::vector<uint8_t>& out, std::string& error);
    /// PNG bytes of a plain-text PPM ("P3", any maxval up to 65535); false with `error` set.
    static bool ppmToPng(const std::string& text, std::vector<uint8_t>& png, std::string& error);
};
