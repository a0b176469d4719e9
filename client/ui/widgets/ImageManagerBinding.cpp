// The picture check for the scripts.
#include "luabind/ClassBinder.h"
#include "ui/widgets/ImageManager.h"
#include "ui/widgets/WidgetBindings.h"

void WidgetBindings::bindImageManager(luabind::LuaState& st) {
    using I = ImageManager;
    luabind::ClassBinder<I>(st, "ImageManager")
        .singleton(&I::getInstance)
        .method("checkImgNew", [](I& m, const std::string& s) { m.checkImgNew(s); })
        .method("checkImg", [](I& m, const std::string& s) { return m.checkImg(s); })
        .method("checkPic", [](I& m, const std::string& bytes) {
            // The picture comes from Lua as a string, which can hold zero bytes, and is copied
            // byte for byte into the vector that checkPic takes.
            return m.checkPic(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        })
        .method("cutImage", [](I& m, const std::string& url, int32_t sw, int32_t sh, int32_t x, int32_t y, int32_t w,
                               int32_t h) {
            // A cut that fails gives an empty vector and so an empty string, which is what a
            // script has to test for.
            const auto png = m.cutImage(url, sw, sh, x, y, w, h);
            return std::string(png.begin(), png.end());
        })
        .end();
}
