#include "android/ProtectedStorage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <variant>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/KeyValueFile.h"
#include "engine/Singletons.h"

namespace android {

namespace {
using Key = std::array<uint8_t, ProtectedStorage::KEY_SIZE>;
using Blob = engine::KeyValueFile::Blob;

struct StorageState {
    std::string keyFile;
    // What the loaded key was read for: the setting and the data folder.
    std::string keyFileLoaded, dataLoaded;
    std::string keyPathLoaded;
    std::optional<Key> key;
    std::unique_ptr<engine::KeyValueFile> file;
};
StorageState& st() { return engine::Singletons::get<StorageState>(); }

std::string resolve(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    return engine::Application::persistentDataPath() + "/" + path;
}

void fail(const std::string& what) { engine::Debug::logError("protected storage: " + what); }

bool readAll(int fd, uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t r = ::read(fd, p, n);
        if (r <= 0) return false;
        p += r, n -= static_cast<size_t>(r);
    }
    return true;
}

bool writeAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w <= 0) return false;
        p += w, n -= static_cast<size_t>(w);
    }
    return true;
}

engine::KeyValueFile& file() {
    auto& s = st();
    std::string path = engine::Application::persistentDataPath() + "/" + ProtectedStorage::FILE_NAME;
    if (!s.file || s.file->path() != path) {
        s.file.reset();
        s.file = std::make_unique<engine::KeyValueFile>(path);
    }
    return *s.file;
}

// The folder holding `path` ("." for a bare name).
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a change of the folder's entries durable where the system allows it; a failure
// costs only that.
void syncFolder(const std::string& path) {
    int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A fresh key written and flushed into a new temporary file beside `path` (0600); the
// temporary's name, empty when it could not be made.
std::string makeKeyTemp(const std::string& path, Key& key) {
    std::array<uint8_t, 8> tag{};
    if (RAND_bytes(tag.data(), static_cast<int>(tag.size())) != 1) return {};
    std::string tmp = path + ProtectedStorage::TEMP_MARK;
    for (uint8_t b : tag) {
        tmp += "0123456789abcdef"[b >> 4];
        tmp += "0123456789abcdef"[b & 15];
    }
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return {};
    bool ok = RAND_bytes(key.data(), static_cast<int>(key.size())) == 1 && writeAll(fd, key.data(), key.size()) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) return tmp;
    ::unlink(tmp.c_str());
    return {};
}

// Removes the temporaries beside `path` that starts killed while making a key left behind.
// Called with a whole key in place, when any other start's temporary is of no more use.
void removeLeftovers(const std::string& path) {
    DIR* d = ::opendir(folderOf(path).c_str());
    if (!d) return;
    std::string prefix = path.substr(path.rfind('/') + 1) + ProtectedStorage::TEMP_MARK;
    while (const dirent* e = ::readdir(d))
        if (std::string_view(e->d_name).starts_with(prefix)) ::unlinkat(::dirfd(d), e->d_name, 0);
    ::closedir(d);
}

// How a repair of a short key file ended: a new key, the path changed by another start, the
// file kept and refused, or a failure already logged.
enum class Repair { MADE, CHANGED, REFUSED, FAILED };

// Replaces the short key file open as `fd` with a new key while nothing is sealed with it.
// The lock on the short file lets one start at a time repair it; one that waited finds the
// path naming another file (the new key) and reads that one.
Repair repairShort(int fd, const std::string& path, Key& key) {
    struct stat held {}, named {};
    if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &held) != 0) return Repair::REFUSED;
    if (::stat(path.c_str(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino ||
        held.st_size >= static_cast<off_t>(key.size()))
        return Repair::CHANGED;
    if (!file().usable()) {
        fail("cannot read " + std::string(ProtectedStorage::FILE_NAME) + "; the short key file is kept");
        return Repair::FAILED;
    }
    if (!file().empty()) return Repair::REFUSED;
    std::string tmp = makeKeyTemp(path, key);
    if (tmp.empty() || ::rename(tmp.c_str(), path.c_str()) != 0) {
        if (!tmp.empty()) ::unlink(tmp.c_str());
        fail("cannot make the key file");
        return Repair::FAILED;
    }
    syncFolder(path);
    fail("the key file was short and nothing is sealed with it; a new key is made");
    return Repair::MADE;
}

// The key from the key file. A missing one is made whole in a temporary and linked into
// place, so a start killed on the way leaves no key file, and of two starts making it at once
// the later reads the first's. A short one is made again while nothing is sealed with it.
std::optional<Key> loadKey(const std::string& path) {
    if (path.empty()) {
        fail("no key file is set");
        return std::nullopt;
    }
    Key key{};
    // A round ends with the key, a failure, or a change by another start that the next reads.
    for (int round = 0; round < 4; ++round) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            std::string tmp = makeKeyTemp(path, key);
            if (tmp.empty()) break;
            int linked = ::link(tmp.c_str(), path.c_str()), err = errno;
            ::unlink(tmp.c_str());
            if (linked == 0) {
                syncFolder(path);
                removeLeftovers(path);
                return key;
            }
            if (err == EEXIST || err == ENOENT) continue;
            break;
        }
        if (fd < 0) {
            fail("cannot open the key file");
            return std::nullopt;
        }
        struct stat sb {};
        bool sized = ::fstat(fd, &sb) == 0;
        if (sized && sb.st_size == static_cast<off_t>(key.size()) && readAll(fd, key.data(), key.size())) {
            ::close(fd);
            if ((sb.st_mode & 077) != 0) ::chmod(path.c_str(), 0600);
            removeLeftovers(path);
            return key;
        }
        Repair r = sized && sb.st_size < static_cast<off_t>(key.size()) ? repairShort(fd, path, key) : Repair::REFUSED;
        ::close(fd);
        if (r == Repair::MADE) {
            removeLeftovers(path);
            return key;
        }
        if (r == Repair::CHANGED) continue;
        if (r == Repair::REFUSED) fail("the key file is not a " + std::to_string(key.size()) + "-byte key");
        return std::nullopt;
    }
    fail("cannot make the key file");
    return std::nullopt;
}

const Key* key() {
    auto& s = st();
    if (s.key && s.keyFile == s.keyFileLoaded && engine::Application::persistentDataPath() == s.dataLoaded)
        return &*s.key;
    s.keyFileLoaded = s.keyFile;
    s.dataLoaded = engine::Application::persistentDataPath();
    std::string path = resolve(s.keyFile);
    if (!s.key || s.keyPathLoaded != path) {
        s.key = loadKey(path);
        s.keyPathLoaded = path;
    }
    return s.key ? &*s.key : nullptr;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

std::optional<Blob> sealWith(const Key& k, const std::string& name, const std::string& value) {
    using P = ProtectedStorage;
    Blob out(P::NONCE_SIZE + value.size() + P::TAG_SIZE);
    if (RAND_bytes(out.data(), static_cast<int>(P::NONCE_SIZE)) != 1) return std::nullopt;
    Ctx c(EVP_CIPHER_CTX_new());
    int len = 0, fin = 0;
    if (!c || EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, k.data(), out.data()) != 1 ||
        EVP_EncryptUpdate(c.get(), nullptr, &len, reinterpret_cast<const uint8_t*>(name.data()),
                          static_cast<int>(name.size())) != 1 ||
        EVP_EncryptUpdate(c.get(), out.data() + P::NONCE_SIZE, &len, reinterpret_cast<const uint8_t*>(value.data()),
                          static_cast<int>(value.size())) != 1 ||
        EVP_EncryptFinal_ex(c.get(), out.data() + P::NONCE_SIZE + len, &fin) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(P::TAG_SIZE),
                            out.data() + P::NONCE_SIZE + value.size()) != 1)
        return std::nullopt;
    return out;
}

std::optional<std::string> openWith(const Key& k, const std::string& name, const Blob& in) {
    using P = ProtectedStorage;
    if (in.size() < P::NONCE_SIZE + P::TAG_SIZE) return std::nullopt;
    size_t n = in.size() - P::NONCE_SIZE - P::TAG_SIZE;
    std::string out(n, '\0');
    std::array<uint8_t, P::TAG_SIZE> tag{};
    std::copy(in.end() - static_cast<std::ptrdiff_t>(P::TAG_SIZE), in.end(), tag.begin());
    Ctx c(EVP_CIPHER_CTX_new());
    int len = 0, fin = 0;
    if (!c || EVP_DecryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, k.data(), in.data()) != 1 ||
        EVP_DecryptUpdate(c.get(), nullptr, &len, reinterpret_cast<const uint8_t*>(name.data()),
                          static_cast<int>(name.size())) != 1 ||
        EVP_DecryptUpdate(c.get(), reinterpret_cast<uint8_t*>(out.data()), &len, in.data() + P::NONCE_SIZE,
                          static_cast<int>(n)) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(P::TAG_SIZE), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(c.get(), reinterpret_cast<uint8_t*>(out.data()) + len, &fin) != 1)
        return std::nullopt;
    return out;
}
}  // namespace

std::optional<std::vector<uint8_t>> ProtectedStorage::seal(const std::string& name, const std::string& value) {
    const Key* k = key();
    return k ? sealWith(*k, name, value) : std::nullopt;
}

std::optional<std::string> ProtectedStorage::open(const std::string& name, const std::vector<uint8_t>& sealed) {
    const Key* k = key();
    return k ? openWith(*k, name, sealed) : std::nullopt;
}

void ProtectedStorage::setKeyFile(const std::string& path) { st().keyFile = path; }
const std::string& ProtectedStorage::keyFile() { return st().keyFile; }

std::optional<std::string> ProtectedStorage::get(const std::string& name) {
    auto v = file().get(name);
    if (!v) return std::nullopt;
    const Key* k = key();
    auto* blob = std::get_if<Blob>(&*v);
    auto text = k && blob ? openWith(*k, name, *blob) : std::nullopt;
    if (!text) fail("the value of a key failed authentication; it reads as absent");
    return text;
}

bool ProtectedStorage::set(const std::string& name, const std::string& value) {
    const Key* k = key();
    if (!k) return false;
    auto blob = sealWith(*k, name, value);
    if (!blob) {
        fail("sealing failed");
        return false;
    }
    return file().put(name, *blob);
}

bool ProtectedStorage::has(const std::string& name) { return file().has(name); }
void ProtectedStorage::remove(const std::string& name) { file().erase(name); }
void ProtectedStorage::removeAll() { file().eraseAll(); }

}  // namespace android
