// mkdemo: builds the demo's generated app-package content from the text sources in demo/:
// the script pack "lua/main.data" (every .lua file under scripts/, zipped with its folder
// path), the client-decoded tables "configs/<name>.ab" (first, lang and the text lists, in
// their binary layouts) and the package file list "update.data" ("path,md5,size,0,0").
//   mkdemo <demo-dir> <app-package-dir>
#include <openssl/evp.h>
#include <zip.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "net/WriteByteArray.h"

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

bool zipScripts(const fs::path& scripts, const fs::path& out) {
    fs::create_directories(out.parent_path());
    fs::remove(out);
    int err = 0;
    zip_t* za = zip_open(out.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) return false;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(scripts))
        if (e.is_regular_file() && e.path().extension() == ".lua") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::string rel = fs::relative(f, scripts).generic_string();
        zip_source_t* s = zip_source_file(za, f.c_str(), 0, -1);
        if (!s || zip_file_add(za, rel.c_str(), s, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(s);
            zip_discard(za);
            return false;
        }
    }
    return zip_close(za) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdemo <demo-dir> <app-package-dir>\n");
        return 2;
    }
    fs::path demo = argv[1], app = argv[2];
    fs::path res = app / "muResources";
    std::vector<std::string> listed;

    if (!zipScripts(demo / "scripts", res / "lua" / "main.data")) {
        std::fprintf(stderr, "mkdemo: cannot write the script pack\n");
        return 1;
    }
    listed.push_back("/lua/main.data");

    auto rows = lines(demo / "configs" / "first.txt");
    bool ok = writeFile(res / "configs" / "first.ab", table([&](WriteByteArray& w) {
                            w.writeInt32(static_cast<int32_t>(rows.size()));
                            for (const auto& r : rows) {
                                auto f = split(r, ',');
                                w.writeString(f.at(0));
                                w.writeInt16(static_cast<int16_t>(std::stoi(f.at(1))));
                                w.writeInt16(static_cast<int16_t>(std::stoi(f.at(2))));
                            }
                        }));
    listed.push_back("/configs/first.ab");
    auto texts = lines(demo / "configs" / "lang.txt");
    ok = ok && writeFile(res / "configs" / "lang.ab", table([&](WriteByteArray& w) {
                             w.writeInt32(static_cast<int32_t>(texts.size()));
                             for (const auto& t : texts) {
                                 auto f = split(t, '\t');
                                 w.writeInt32(std::stoi(f.at(0)));
                                 w.writeString(f.at(1));
                             }
                         }));
    listed.push_back("/configs/lang.ab");
    for (const char* name : {"role", "roleName"}) {
        auto words = lines(demo / "configs" / (std::string(name) + ".txt"));
        ok = ok && writeFile(res / "configs" / (std::string(name) + ".ab"), table([&](WriteByteArray& w) {
                                 w.writeInt32(static_cast<int32_t>(words.size()));
                                 for (const auto& word : words) w.writeString(word);
                             }));
        listed.push_back(std::string("/configs/") + name + ".ab");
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
