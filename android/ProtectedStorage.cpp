#include "android/ProtectedStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>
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

// The key from the key file, made (0600) with fresh random bytes when the file is missing.
std::optional<Key> loadKey(const std::string& path) {
    if (path.empty()) {
        fail("no key file is set");
        return std::nullopt;
    }
    Key key{};
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        bool ok = RAND_bytes(key.data(), static_cast<int>(key.size())) == 1 && writeAll(fd, key.data(), key.size()) &&
                  ::fsync(fd) == 0;
        ::close(fd);
        if (!ok) {
            ::unlink(path.c_str());
            fail("cannot make the key file");
            return std::nullopt;
        }
        return key;
    }
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail("cannot open the key file");
        return std::nullopt;
    }
    struct stat sb {};
    bool ok = ::fstat(fd, &sb) == 0 && sb.st_size == static_cast<off_t>(key.size()) && readAll(fd, key.data(), key.size());
    ::close(fd);
    if (!ok) {
        fail("the key file is not a " + std::to_string(key.size()) + "-byte key");
        return std::nullopt;
    }
    if ((sb.st_mode & 077) != 0) ::chmod(path.c_str(), 0600);
    return key;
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

engine::KeyValueFile& file() {
    auto& s = st();
    std::string path = engine::Application::persistentDataPath() + "/" + ProtectedStorage::FILE_NAME;
    if (!s.file || s.file->path() != path) {
        s.file.reset();
        s.file = std::make_unique<engine::KeyValueFile>(path);
    }
    return *s.file;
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
