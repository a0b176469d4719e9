// mkdemo: builds an app package's generated content from a folder of text sources (the
// demo's, or a test fixture's):
//   <content>/scripts/**.lua   the script pack "lua/main.data" (zipped with their folder
//                              paths; each --script file is added by its base name)
//   <content>/package/*        copied into the app package as they are (settings.json, ...)
//   <content>/resources/**     copied into the app package's "muResources" as they are
//   --resource <path> <file>   a built file (a bundle) copied to "muResources" + path
//   <content>/sdkConfig.json   the packaging configuration, written wrapped (the web wrap
//                              of a random key) as "sdkConfig.txt"
//   <content>/configs/first.txt  the list "first": name, phase (sort), kind (1 client-decoded)
//   <content>/configs/<name>.txt the client-decoded tables of the list: "lang" (id TAB text),
//                              the word and text lists "role", "roleName", "ignoreRoleName",
//                              "loadingTips" (one entry a line), in their binary layouts
//   <content>/configs/<name>.lua the script-held tables of the list (a chunk returning the table)
// Configuration files go to "configs/<name>.lua" when the packaging configuration (or, for
// packages without one, the package's packaging.json) sets "isConfigUnPack", else to "configs/<name>.ab" (script-held tables as a bundle of one text
// asset, scrambled with the package's settings key "MyEncDec.key"). The package file list
// "update.data" ("path,md5,size,0,0") lists every file written.
//   mkdemo <content-dir> <app-package-dir> [--script <file.lua>] [--resource <path> <file>]...
//
// With --cdn it builds a CDN tree from <content>/cdn/ beside a built app package:
//   <content>/cdn/res_path.txt        served as "muResources/res_path.txt" (channel,folder lines)
//   <content>/cdn/<folder>/version_android.txt  the folder's version file
//   <content>/cdn/<folder>/scripts/** changed script modules: the pack "lua/main.data" is the
//                                     package's scripts with these laid over them
//   <content>/cdn/<folder>/files/**   further files, listed for the background download
// and "<folder>/muResources/all_android.data" lists every file of the package's list and of
// the folder ("path,md5,size,isModel,0"; isModel 2 for the package's files, 0 for files/).
//   mkdemo --cdn <content-dir> <app-package-dir> <cdn-dir>
//
// With --game-server it builds a game server's own resource root on the same CDN, a newer
// whole tree beside a built CDN folder (<main-folder>, e.g. the tree's "v2"):
//   <source>/version_android.txt  the root's version file
//   <source>/files/**             the game server's own files, listed for the background
//                                 download: a path the main folder's list names too takes
//                                 these bytes in that list line's place, others are added
// and "<out-dir>/muResources" holds every file of the main folder's list with its bytes, the
// files above and the list "all_android.data".
//   mkdemo --game-server <main-folder> <source> <out-dir>
#include <openssl/evp.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "net/WriteByteArray.h"
#include "update/AESClass.h"
#include "tools/mkbundle/BundleBuilder.h"
#include "update/MyEncDec.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#') out.push_back(l);
    return out;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    for (std::string f; std::getline(ss, f, sep);) out.push_back(f);
    return out;
}

bool writeFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string md5Hex(const std::vector<uint8_t>& b) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(b.data(), b.size(), d, &n, EVP_md5(), nullptr);
    std::string hex;
    char buf[3];
    for (unsigned int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", d[i]);
        hex += buf;
    }
    return hex;
}

std::vector<uint8_t> table(const std::function<void(WriteByteArray&)>& body) {
    WriteByteArray w;
    w.writeString(std::string("demo"));
    body(w);
    return w.getBytes();
}

bool zipScripts(const fs::path& scripts, const std::vector<fs::path>& extra, const fs::path& out) {
    fs::create_directories(out.parent_path());
    fs::remove(out);
    int err = 0;
    zip_t* za = zip_open(out.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) return false;
    std::vector<std::pair<fs::path, std::string>> files;
    if (fs::is_directory(scripts))
        for (const auto& e : fs::recursive_directory_iterator(scripts))
            if (e.is_regular_file() && e.path().extension() == ".lua")
                files.emplace_back(e.path(), fs::relative(e.path(), scripts).generic_string());
    std::sort(files.begin(), files.end());
    for (const auto& f : extra) files.emplace_back(f, f.filename().string());
    for (const auto& [file, rel] : files) {
        zip_source_t* s = zip_source_file(za, file.c_str(), 0, -1);
        if (!s || zip_file_add(za, rel.c_str(), s, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(s);
            zip_discard(za);
            return false;
        }
    }
    return zip_close(za) == 0;
}

bool copyPackageFiles(const fs::path& from, const fs::path& app) {
    if (!fs::is_directory(from)) return true;
    std::error_code ec;
    fs::create_directories(app, ec);
    for (const auto& e : fs::directory_iterator(from))
        if (e.is_regular_file() &&
            !fs::copy_file(e.path(), app / e.path().filename(), fs::copy_options::overwrite_existing, ec))
            return false;
    return true;
}

/// The JSON object of a package file; an empty object when missing or damaged.
nlohmann::json packageJson(const fs::path& file) {
    std::ifstream in(file);
    auto j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
    return j.is_object() ? j : nlohmann::json::object();
}

/// How script-held tables are written.
struct TableForm {
    bool unpacked = false;
    std::string key;
};

/// The bytes of one configuration file of the list; false with `error` set.
bool configBytes(const fs::path& configs, const std::string& name, int kind, const TableForm& form,
                 std::vector<uint8_t>& out, std::string& error) {
    static const std::set<std::string> textLists{"role", "roleName", "ignoreRoleName", "loadingTips"};
    if (kind != 1) {
        auto source = readFile(configs / (name + ".lua"));
        if (source.empty()) {
            error = "no script table " + name + ".lua";
            return false;
        }
        if (form.unpacked) {
            out = std::move(source);
            return true;
        }
        if (form.key.empty()) {
            error = "no settings key MyEncDec.key to scramble " + name + ".ab";
            return false;
        }
        nlohmann::json asset = {{"name", name}, {"kind", "TextAsset"}, {"file", name + ".lua"}};
        std::string manifest = nlohmann::json{{"name", name}, {"assets", {asset}}}.dump();
        std::vector<uint8_t> bundle;
        if (!BundleBuilder::zip(
                {{"manifest.json", std::vector<uint8_t>(manifest.begin(), manifest.end())}, {name + ".lua", source}},
                bundle, error))
            return false;
        auto scrambled = MyEncDec::EncEx(bundle, form.key);
        if (!scrambled) {
            error = "cannot scramble " + name + ".ab";
            return false;
        }
        out = std::move(*scrambled);
        return true;
    }
    auto rows = lines(configs / (name + ".txt"));
    if (name == "lang") {
        out = table([&](WriteByteArray& w) {
            w.writeInt32(static_cast<int32_t>(rows.size()));
            for (const auto& t : rows) {
                auto f = split(t, '\t');
                w.writeInt32(std::stoi(f.at(0)));
                w.writeString(f.at(1));
            }
        });
        return true;
    }
    if (textLists.count(name)) {
        out = table([&](WriteByteArray& w) {
            w.writeInt32(static_cast<int32_t>(rows.size()));
            for (const auto& word : rows) w.writeString(word);
        });
        return true;
    }
    error = "no text form for the client-decoded table " + name;
    return false;
}

/// The file list entries "path" -> line of a package list ("path,md5,size,...").
std::vector<std::pair<std::string, std::string>> listEntries(const fs::path& list) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& l : lines(list)) {
        auto f = split(l, ',');
        if (f.size() >= 3) out.emplace_back(f[0], f[1] + "," + f[2]);
    }
    return out;
}

/// Copies every file under `files` (when that folder exists), in path order, to `res` at its
/// path relative to `files`, and hands `listed` the path ("/" + relative) and its background
/// list line ("path,md5,size,0,0"); false when a file cannot be written.
bool layBackgroundFiles(const fs::path& files, const fs::path& res,
                        const std::function<void(const std::string&, const std::string&)>& listed) {
    if (!fs::is_directory(files)) return true;
    std::vector<fs::path> found;
    for (const auto& e : fs::recursive_directory_iterator(files))
        if (e.is_regular_file()) found.push_back(e.path());
    std::sort(found.begin(), found.end());
    for (const auto& f : found) {
        const std::string rel = fs::relative(f, files).generic_string();
        auto bytes = readFile(f);
        if (!writeFile(res / rel, bytes)) return false;
        listed("/" + rel, "/" + rel + "," + md5Hex(bytes) + "," + std::to_string(bytes.size()) + ",0,0");
    }
    return true;
}

int buildCdn(const fs::path& content, const fs::path& app, const fs::path& out) {
    const fs::path src = content / "cdn";
    if (!fs::is_directory(src)) {
        std::fprintf(stderr, "mkdemo: no cdn folder in %s\n", content.c_str());
        return 1;
    }
    std::error_code ec;
    fs::remove_all(out, ec);
    if (!writeFile(out / "muResources" / "res_path.txt", readFile(src / "res_path.txt"))) return 1;
    const auto package = listEntries(app / "update.data");
    for (const auto& dir : fs::directory_iterator(src)) {
        if (!dir.is_directory() || !fs::exists(dir.path() / "version_android.txt")) continue;
        const fs::path res = out / dir.path().filename() / "muResources";
        if (!writeFile(res / "version_android.txt", readFile(dir.path() / "version_android.txt"))) return 1;
        // The pack: the package's modules, then the changed ones over them.
        std::vector<fs::path> changed;
        if (fs::is_directory(dir.path() / "scripts"))
            for (const auto& e : fs::recursive_directory_iterator(dir.path() / "scripts"))
                if (e.is_regular_file() && e.path().extension() == ".lua") changed.push_back(e.path());
        std::sort(changed.begin(), changed.end());
        if (!zipScripts(content / "scripts", changed, res / "lua" / "main.data")) {
            std::fprintf(stderr, "mkdemo: cannot write the CDN script pack\n");
            return 1;
        }
        std::string list;
        for (const auto& [path, md5Size] : package) {
            std::string entry = md5Size;
            if (path == "/lua/main.data") {
                auto bytes = readFile(res / "lua" / "main.data");
                entry = md5Hex(bytes) + "," + std::to_string(bytes.size());
            } else if (!fs::exists(res / path.substr(1))) {
                // Unchanged files are served too, for clients whose copy went missing.
                fs::create_directories((res / path.substr(1)).parent_path());
                fs::copy_file(app / "muResources" / path.substr(1), res / path.substr(1), ec);
            }
            list += path + "," + entry + ",2,0\n";
        }
        if (!layBackgroundFiles(dir.path() / "files", res,
                                [&](const std::string&, const std::string& line) { list += line + "\n"; }))
            return 1;
        if (!writeFile(res / "all_android.data", std::vector<uint8_t>(list.begin(), list.end()))) return 1;
    }
    return 0;
}

int buildGameServerRoot(const fs::path& main, const fs::path& source, const fs::path& out) {
    const fs::path from = main / "muResources", res = out / "muResources";
    const auto version = readFile(source / "version_android.txt");
    if (version.empty() || !fs::exists(from / "all_android.data")) {
        std::fprintf(stderr, "mkdemo: %s needs a version_android.txt and %s a built list all_android.data\n",
                     source.c_str(), main.c_str());
        return 1;
    }
    std::error_code ec;
    fs::remove_all(out, ec);
    if (!writeFile(res / "version_android.txt", version)) return 1;
    // The main folder's files and list lines, in its order.
    std::vector<std::pair<std::string, std::string>> list;
    for (const auto& l : lines(from / "all_android.data")) {
        const auto f = split(l, ',');
        if (f.empty() || f[0].size() < 2 || f[0][0] != '/') continue;
        if (!fs::is_regular_file(from / f[0].substr(1)) ||
            !writeFile(res / f[0].substr(1), readFile(from / f[0].substr(1)))) {
            std::fprintf(stderr, "mkdemo: cannot copy %s of %s\n", f[0].c_str(), main.c_str());
            return 1;
        }
        list.emplace_back(f[0], l);
    }
    const bool laid = layBackgroundFiles(source / "files", res, [&](const std::string& path, const std::string& line) {
        auto at = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == path; });
        if (at != list.end())
            at->second = line;
        else
            list.emplace_back(path, line);
    });
    if (!laid) return 1;
    std::string text;
    for (const auto& e : list) text += e.second + "\n";
    return writeFile(res / "all_android.data", std::vector<uint8_t>(text.begin(), text.end())) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--cdn") return buildCdn(argv[2], argv[3], argv[4]);
    if (argc == 5 && std::string(argv[1]) == "--game-server") return buildGameServerRoot(argv[2], argv[3], argv[4]);
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkdemo <content-dir> <app-package-dir> [--script <file.lua>] [--resource <path> <file>]...\n"
                             "       mkdemo --cdn <content-dir> <app-package-dir> <cdn-dir>\n"
                             "       mkdemo --game-server <main-folder> <source> <out-dir>\n");
        return 2;
    }
    fs::path content = argv[1], app = argv[2];
    std::vector<fs::path> extraScripts;
    std::vector<std::pair<std::string, fs::path>> resources;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--script" && i + 1 < argc) {
            extraScripts.emplace_back(argv[++i]);
        } else if (a == "--resource" && i + 2 < argc && argv[i + 1][0] == '/') {
            resources.emplace_back(argv[i + 1], argv[i + 2]);
            i += 2;
        } else {
            std::fprintf(stderr, "mkdemo: unknown option or missing value %s\n", argv[i]);
            return 2;
        }
    }
    fs::path res = app / "muResources";
    std::vector<std::string> listed;

    if (!copyPackageFiles(content / "package", app)) {
        std::fprintf(stderr, "mkdemo: cannot copy the package files\n");
        return 1;
    }
    if (!zipScripts(content / "scripts", extraScripts, res / "lua" / "main.data")) {
        std::fprintf(stderr, "mkdemo: cannot write the script pack\n");
        return 1;
    }
    listed.push_back("/lua/main.data");

    // Resources as they are: the content's resources/ tree, then the built files named.
    if (fs::is_directory(content / "resources")) {
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(content / "resources"))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files)
            resources.emplace_back("/" + fs::relative(f, content / "resources").generic_string(), f);
    }
    for (const auto& [path, file] : resources) {
        auto bytes = readFile(file);
        if (bytes.empty() || !writeFile(res / path.substr(1), bytes)) {
            std::fprintf(stderr, "mkdemo: cannot copy the resource %s from %s\n", path.c_str(), file.c_str());
            return 1;
        }
        listed.push_back(path);
    }

    TableForm form;
    form.unpacked = packageJson(app / "packaging.json").value("isConfigUnPack", false);
    if (fs::exists(content / "sdkConfig.json")) {
        auto source = readFile(content / "sdkConfig.json");
        const std::string text(source.begin(), source.end());
        auto config = nlohmann::json::parse(text, nullptr, false);
        if (!config.is_object()) {
            std::fprintf(stderr, "mkdemo: sdkConfig.json is not a JSON object\n");
            return 1;
        }
        auto flag = config.value("isConfigUnPack", nlohmann::json(false));
        form.unpacked = flag.is_boolean() ? flag.get<bool>() : flag.is_string() && flag.get<std::string>() == "true";
        const std::string wrapped = AESClass::randomKeyAndEncryContent(config.dump());
        if (!writeFile(app / "sdkConfig.txt", std::vector<uint8_t>(wrapped.begin(), wrapped.end()))) {
            std::fprintf(stderr, "mkdemo: cannot write sdkConfig.txt\n");
            return 1;
        }
    }
    form.key = packageJson(app / "settings.json").value("MyEncDec.key", std::string());
    const std::string suffix = form.unpacked ? ".lua" : ".ab";
    const fs::path configs = content / "configs";
    auto rows = lines(configs / "first.txt");
    bool ok = writeFile(res / "configs" / ("first" + suffix), table([&](WriteByteArray& w) {
                            w.writeInt32(static_cast<int32_t>(rows.size()));
                            for (const auto& r : rows) {
                                auto f = split(r, ',');
                                w.writeString(f.at(0));
                                w.writeInt16(static_cast<int16_t>(std::stoi(f.at(1))));
                                w.writeInt16(static_cast<int16_t>(std::stoi(f.at(2))));
                            }
                        }));
    listed.push_back("/configs/first" + suffix);
    for (const auto& r : rows) {
        auto f = split(r, ',');
        const std::string& name = f.at(0);
        if (name == "first") continue;
        std::vector<uint8_t> bytes;
        std::string error;
        if (!configBytes(configs, name, std::stoi(f.at(2)), form, bytes, error)) {
            std::fprintf(stderr, "mkdemo: %s\n", error.c_str());
            return 1;
        }
        ok = ok && writeFile(res / "configs" / (name + suffix), bytes);
        listed.push_back("/configs/" + name + suffix);
    }
    if (!ok) {
        std::fprintf(stderr, "mkdemo: cannot write the configuration tables\n");
        return 1;
    }

    std::string list;
    for (const auto& path : listed) {
        auto bytes = readFile(res / path.substr(1));
        list += path + "," + md5Hex(bytes) + "," + std::to_string(bytes.size()) + ",0,0\n";
    }
    if (!writeFile(app / "update.data", std::vector<uint8_t>(list.begin(), list.end()))) return 1;
    return 0;
}
