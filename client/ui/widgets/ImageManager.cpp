/*
 * Checks local pictures against configured side and byte limits, and cuts a region out of a
 * picture as PNG bytes. A check runs in one of two ways: checkImgNew loads through LoadManager and
 * answers later with an event, while checkImg reads the file itself and returns the code. In the
 * event, 0 means the picture fits, 1 a side too long, 2 too many bytes, 3 a side too short and 4
 * refused or not loaded; the direct route folds some of these together. Each entry that takes a
 * path asks isAllowedPath before it opens the file.
 */
#include "ui/widgets/ImageManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/MsgUtil.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/ImageEncoding.h"
#include "engine/SafeMath.h"
#include "engine/Singletons.h"
#include "engine/Texture2D.h"
#include "resources/LoadManager.h"
#include "resources/LoadRequest.h"
#include "resources/TextureLoadParam.h"
#include "script/CommonConfig.h"

namespace {
// Shortest side accepted, in pixels: 9 passes, 8 does not.
constexpr int kMinSide = 9;
const std::string kFileScheme = "file://";

/// The path a load was asked for, without the file scheme added for the request.
std::string pathOf(LoadRequest* request) {
    if (!request) return {};
    const std::string& u = request->url();
    return u.rfind(kFileScheme, 0) == 0 ? u.substr(kFileScheme.size()) : u;
}

// The setting counts units of 1024 bytes. It is widened before the multiplication because 2097152
// * 1024 already exceeds a 32-bit int.
int64_t sizeLimitBytes() { return static_cast<int64_t>(CommonConfig::getCommonInt("img_size")) * 1024; }

/// Whether `path` lies inside `root` (both made absolute and normal, without following
/// links that do not exist yet).
bool inside(const std::filesystem::path& path, const std::string& root) {
    if (root.empty()) return false;
    std::error_code ec;
    const auto p = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    const auto r = std::filesystem::weakly_canonical(root, ec);
    if (ec) return false;
    // Compares whole path components, not characters, so "/data/app2" is not inside "/data/app".
    // The root itself counts as inside.
    auto pi = p.begin();
    for (auto ri = r.begin(); ri != r.end(); ++ri, ++pi) {
        if (ri->empty()) continue;  // a trailing separator
        if (pi == p.end() || *pi != *ri) return false;
    }
    return true;
}
}  // namespace

ImageManager* ImageManager::getInstance() { return &engine::Singletons::get<ImageManager>(); }

// One matching root is enough. While pickedImageFolder is empty it admits nothing, because
// inside() refuses an empty root.
bool ImageManager::isAllowedPath(const std::string& path) const {
    if (path.empty()) return false;
    return inside(path, engine::Application::persistentDataPath()) || inside(path, pickedImageFolder);
}

// The payload is one string such as "/data/a.png|0". A path may itself hold a bar, so the code is
// what follows the last one.
void ImageManager::post(const std::string& path, int32_t code) { MsgUtil::callFunc(kEvent, std::any(path + "|" + std::to_string(code))); }

void ImageManager::checkImgNew(const std::string& str) {
    if (str.empty()) {
        MsgUtil::callFunc(kEvent, std::any(std::string("|4")));
        return;
    }
    if (!isAllowedPath(str)) {
        engine::Debug::logWarning("ImageManager: picture outside the data folders refused: " + str);
        post(str, 4);
        return;
    }
    // The picker gives a local path; the web request layer reads it as a file url.
    const bool taken = LoadManager::getInstance()->LoadImg(
        kFileScheme + str, DownCompleteDelegate::bind<&ImageManager::onLoaded>(this), std::any(),
        ErrorDelegate::bind<&ImageManager::onLoadError>(this), nullptr, 99, 30, false, true);
    if (!taken) post(str, 4);
}

// Whatever getResource hands out goes back through returnResource under the same holder on both
// exits, even when it turns out not to be a texture.
void ImageManager::onLoaded(LoadRequest* request, const std::any&) {
    auto* loader = LoadManager::getInstance();
    const std::string path = pathOf(request);
    auto lp = request ? loader->getResource(request, kHolder) : nullptr;
    auto res = std::dynamic_pointer_cast<TextureLoadParam>(lp);
    const auto tex = res ? res->texture2d() : nullptr;
    if (!tex) {
        if (lp) loader->returnResource(lp, kHolder, true);
        post(path, 4);
        return;
    }
    // The first failing test decides: a 5 by 5000 picture gets 3, not 1. The byte test counts
    // decoded pixels, four bytes each, so with img_size 1024 a 512 by 512 picture lands exactly on
    // the limit and passes.
    int32_t code = 0;
    if (tex->width() < kMinSide || tex->height() < kMinSide)
        code = 3;
    else if (tex->height() > CommonConfig::getCommonInt("img_height") || tex->width() > CommonConfig::getCommonInt("img_width"))
        code = 1;
    else if (static_cast<int64_t>(tex->pixels().size()) > sizeLimitBytes())
        code = 2;
    loader->returnResource(lp, kHolder, code != 0);
    post(path, code);
}

void ImageManager::onLoadError(LoadRequest* request, const std::any&) { post(pathOf(request), 4); }

namespace {
/// Up to `limit` bytes of the file (one more when it is longer); false when it cannot be read.
/// Read in steps, so the buffer follows what the file holds, not the limit (a configured
/// number that may be far larger).
bool readFile(const std::string& path, int64_t limit, std::vector<uint8_t>& out) {
    constexpr size_t kStep = 64 * 1024;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // The extra byte lets the caller tell a file at the limit from a longer one. With limit 100000
    // the steps ask for 65536 and then 34465 bytes.
    const uint64_t want = static_cast<uint64_t>(std::max<int64_t>(limit, 0)) + 1;
    out.clear();
    while (out.size() < want) {
        const size_t at = out.size();
        const size_t n = static_cast<size_t>(std::min<uint64_t>(kStep, want - at));
        out.resize(at + n);
        in.read(reinterpret_cast<char*>(out.data() + at), static_cast<std::streamsize>(n));
        if (in.bad()) return false;
        // A short last read sets the stream's fail state without bad(), so the buffer is trimmed
        // to what arrived before the loop ends.
        out.resize(at + static_cast<size_t>(in.gcount()));
        if (!in) break;
    }
    return true;
}
}  // namespace

int32_t ImageManager::checkImg(const std::string& str) {
    if (!isAllowedPath(str)) {
        engine::Debug::logWarning("ImageManager: picture outside the data folders refused: " + str);
        return 4;
    }
    const int64_t limit = sizeLimitBytes();
    std::vector<uint8_t> bytes;
    if (!readFile(str, limit, bytes) || bytes.empty()) return 4;
    if (static_cast<int64_t>(bytes.size()) > limit) return 2;
    // Both nonzero answers of checkPic, 1 and 3, come back as 1.
    return checkPic(bytes) != 0 ? 1 : 0;
}

// Undecodable bytes share code 1 with sides over the limit; a picture exactly at the limit passes.
int32_t ImageManager::checkPic(const std::vector<uint8_t>& bytes) {
    auto tex = engine::Texture2D::decode(bytes);
    if (!tex) return 1;
    if (tex->width() < kMinSide || tex->height() < kMinSide) return 3;
    if (tex->height() > CommonConfig::getCommonInt("img_height") || tex->width() > CommonConfig::getCommonInt("img_width"))
        return 1;
    return 0;
}

std::vector<uint8_t> ImageManager::cutImage(const std::string& url, int32_t showWidth, int32_t showHeight,
                                            int32_t cutLeftX, int32_t cutLeftY, int32_t cutWidth, int32_t cutHeight) {
    // The shown sizes become divisors below, so zero must not get through. The cut's left and
    // bottom offsets may be negative.
    if (showWidth <= 0 || showHeight <= 0 || cutWidth <= 0 || cutHeight <= 0) {
        engine::Debug::logWarning("ImageManager: cutImage needs positive sizes");
        return {};
    }
    // The cut is bounded as the pictures read are, before anything is made for it.
    if (cutWidth > engine::Texture2D::kMaxDecodeSide || cutHeight > engine::Texture2D::kMaxDecodeSide) {
        engine::Debug::logWarning("ImageManager: cutImage refuses a cut larger than " +
                                  std::to_string(engine::Texture2D::kMaxDecodeSide) + " on a side");
        return {};
    }
    if (!isAllowedPath(url)) {
        engine::Debug::logWarning("ImageManager: picture outside the data folders refused: " + url);
        return {};
    }
    std::vector<uint8_t> bytes;
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(url, ec);
    if (ec || !readFile(url, static_cast<int64_t>(fileSize), bytes)) {
        engine::Debug::logWarning("ImageManager: cutImage cannot read " + url);
        return {};
    }
    std::string err;
    auto src = engine::Texture2D::decode(bytes, &err);
    if (!src) {
        engine::Debug::logWarning("ImageManager: cutImage cannot decode " + url + ": " + err);
        return {};
    }
    const int W = src->width(), H = src->height();
    // Cut coordinates are in the shown picture's scale, and dividing by sx or sy takes them to
    // source pixels. A source 200 wide shown at 100 gives sx 0.5, so cutLeftX 10 starts at source
    // column 20 and steps by 2. Positions beyond the picture are clamped and repeat its edge
    // pixels.
    const double sx = double(showWidth) / W, sy = double(showHeight) / H;
    // Rows of the decoded texture count from the top; the cut counts from the bottom.
    std::vector<uint8_t> out(size_t(cutWidth) * size_t(cutHeight) * 4);
    const auto& px = src->pixels();
    for (int j = 0; j < cutHeight; ++j) {
        // In doubles: an offset near int's end plus the step stays exact and in range.
        const int y = std::clamp(engine::safe::toIntClamped<int>((double(cutLeftY) + j) / sy), 0, H - 1);
        for (int i = 0; i < cutWidth; ++i) {
            const int x = std::clamp(engine::safe::toIntClamped<int>((double(cutLeftX) + i) / sx), 0, W - 1);
            // Both row indices are flipped: with H 100, y 0 reads row 99, and j 0 fills the last
            // output row, so the result stays top row first.
            const size_t from = (size_t(H - 1 - y) * size_t(W) + size_t(x)) * 4;
            const size_t to = (size_t(cutHeight - 1 - j) * size_t(cutWidth) + size_t(i)) * 4;
            std::copy(px.begin() + long(from), px.begin() + long(from) + 4, out.begin() + long(to));
        }
    }
    return engine::ImageEncoding::encodeToPNG(out.data(), cutWidth, cutHeight);
}
