/*
 * Builds a floating combat text in two phases. The add methods only queue pieces in `contents`, in
 * the order they are to appear from left to right. buildNums then turns the queue into sprites and
 * labels under one row object, centres that row and may put a background behind it. faceCam,
 * setAlpha and dispose work on the built pieces, so they have no effect on pieces still queued.
 */
#include "battle/NumberSprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/FlyNumSprite.h"
#include "core/GlobalVar.h"
#include "engine/Camera.h"
#include "scene/navmesh/Direction2D.h"
#include "ui/widgets/AtlasImage.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/UICreate.h"
#include "ui/widgets/UIUtils.h"

namespace {
constexpr int32_t kNumberGap = -5;
constexpr int32_t kMiddleLeft = 3;
constexpr int32_t kSliced = 1;
}  // namespace

const std::array<int64_t, 14>& NumberSprite::NumList() {
    static const std::array<int64_t, 14> places = [] {
        std::array<int64_t, 14> p{};
        int64_t v = 1;
        // Filled from the back, so index 13 holds 1 and index 0 holds 10^13; addNum relies on this
        // descending order.
        for (size_t i = p.size(); i-- > 0;) {
            p[i] = v;
            v *= 10;
        }
        return p;
    }();
    return places;
}

NumberSprite::NumberSprite(engine::SceneObject* parent) : DisplayObject(parent) { setSiblingIndex(20); }

// Sources 4 and 5 ignore the type. An unlisted pair gives empty names, which addNumberSprite and
// addNum skip, so such a text gets no sprites instead of failing.
NumberSprite::Family NumberSprite::familyOf(int32_t attSource, int32_t type) {
    switch (attSource) {
        case 5: return {"xui_bj_word_0", "", "xui_bj_number_11", "xui_bj_number_"};
        case 4: return {"", "xui_zl_number_12", "", "xui_zl_number_"};
        case 1:
            switch (type) {
                case 0: return {"", "", "xui_sh_number_11", "xui_sh_number_"};
                case 2: return {"", "", "xui_buffsh_number_11", "xui_buffsh_number_"};
                case 4: return {"xui_kz_word_0", "", "xui_kz_number_11", "xui_kz_number_"};
                case 5: return {"xui_xs_word_0", "xui_xs_number_12", "", "xui_xs_number_"};
                case 6: return {"xui_bk_word_0", "", "xui_sb_number_11", "xui_sb_number_"};
                default: return {};
            }
        default: return {};
    }
}

void NumberSprite::addNumberSprite(const std::string& name) {
    if (name.empty()) return;
    NumStruct s;
    s.atlas = kAtlas;
    s.spiteName = name;
    // The negative gap pulls the following piece 5 units back over this one, closing up the
    // digits.
    s.offsetX = kNumberGap;
    contents.push_back(std::move(s));
}

void NumberSprite::addSkillImg(const std::string& altas, const std::string& spriteName, int32_t width,
                               int32_t height) {
    if (altas.empty() || spriteName.empty()) return;
    NumStruct s;
    s.atlas = altas;
    s.spiteName = spriteName;
    s.width = width;
    s.height = height;
    s.offsetX = 5;
    contents.push_back(std::move(s));
}

void NumberSprite::addSkillContent(const std::string& str, int32_t style) {
    if (str.empty()) return;
    NumStruct s;
    s.style = style;
    s.content = str;
    contents.push_back(std::move(s));
}

void NumberSprite::addActType(int32_t attSource, int32_t type) {
    addPreType(attSource, type);
    addAdd(attSource, type);
    addCut(attSource, type);
}

void NumberSprite::addPreType(int32_t attSource, int32_t type) { addNumberSprite(familyOf(attSource, type).pre); }
void NumberSprite::addAdd(int32_t attSource, int32_t type) { addNumberSprite(familyOf(attSource, type).plus); }
void NumberSprite::addCut(int32_t attSource, int32_t type) { addNumberSprite(familyOf(attSource, type).minus); }

void NumberSprite::addNum(int32_t attSource, int32_t type, double n) {
    const std::string prefix = familyOf(attSource, type).digit;
    // The sign is dropped here because plus and minus are sprites of their own, queued by addAdd
    // and addCut.
    n = std::fabs(n);
    if (!std::isfinite(n)) return;
    const auto& places = NumList();
    if (n >= static_cast<double>(places.front()) * 10) {
        // Past the fourteen places every digit is written from the whole value itself.
        constexpr double kMax = 9223372036854775807.0;
        // Converting a double beyond the integer's range is undefined in C++, hence the cap before
        // the cast.
        const uint64_t whole = n >= kMax ? static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                         : static_cast<uint64_t>(n);
        if (prefix.empty()) return;
        for (char c : std::to_string(whole)) addNumberSprite(prefix + c);
        return;
    }
    // Leading zeros are skipped, inner ones kept. For 305.7 the places down to 1000 are passed
    // over, 100 gives 3 and leaves 5.7, 10 gives 0 because the number has started, and 1 gives 5;
    // the fraction is never written.
    bool started = false;
    for (int64_t place : places) {
        const auto p = static_cast<double>(place);
        if (!started && n < p) continue;
        started = true;
        const auto d = static_cast<int64_t>(n / p);
        n = std::fmod(n, p);
        if (!prefix.empty()) addNumberSprite(prefix + std::to_string(d));
    }
}

// x is the running left edge of the next piece and h the tallest piece so far; both later size the
// background. Without `content` nothing is built and the queue stays as it is.
void NumberSprite::buildNums() {
    if (!content) return;
    if (!contents.empty() && !obj) obj = UICreate::createGameObject(content.get());
    int32_t x = 0, h = 0;
    int32_t lastLabelStyle = 0;
    bool anyLabel = false;
    const int32_t sibling = siblingIndex();
    for (const NumStruct& s : contents) {
        if (!s.atlas.empty() && !s.spiteName.empty()) {
            auto sp = UICreate::createFlyNumSp(obj.get(), s.atlas, s.spiteName, 0, 0, s.width, s.height);
            sp->setName(s.spiteName);
            // With the pivot on the left edge, x can be used directly as the piece's position.
            sp->setPivot(UIUtils::Left);
            sp->setSiblingIndex(sibling);
            sp->setLocation(static_cast<float>(x), static_cast<float>(s.offsetY));
            h = std::max(h, sp->height());
            x += sp->width() + s.offsetX;
            list.push_back(sp);
        }
        if (!s.content.empty()) {
            auto lab = UICreate::createLabel(obj.get(), s.content, 0, 0, 100, 31, 16);
            lab->setPivot(UIUtils::Left);
            lab->setSiblingIndex(sibling);
            lab->setLocation(static_cast<float>(x), 0);
            lab->setHorizontalOverflow(1);
            lab->setVerticalOverflow(1);
            lab->setAlignment(kMiddleLeft);
            lab->setEffectStyle(2);
            lab->setEffectDistance(1, -1);
            const bool word = s.style == 1;
            lab->setFontSize(word ? 16 : 18);
            lab->setColorStr(word ? "4294963094" : "4294375158");
            lab->setEffectColorStr(std::string(word ? "4288891665" : "4281808695"));
            // Sized only after font and text are set, because the width read below moves x on.
            lab->resetSize();
            h = std::max(h, lab->height());
            x += lab->width();
            lastLabelStyle = s.style;
            anyLabel = true;
            list.push_back(lab);
        }
    }
    // Shifts the row left by half its width, rounded down: a row 85 wide moves to -42. The sum
    // includes the last sprite's offsetX.
    if (obj) obj->transform().setLocalPosition({static_cast<float>(std::floor(x / 2.0)) * -1.0f, 0, 0});
    contents.clear();
    // Rows made of sprites alone get no background. With several labels, the style of the last one
    // picks the image and its margins.
    if (!anyLabel) return;
    // A second build replaces the background rather than leaving the first one behind.
    if (bg) bg->dispose();
    if (lastLabelStyle == 1)
        bg = UICreate::createUIAtlasImage(content.get(), "fight_atlas_1", "ui_zd_widget_017", 10, 0, x - 10, h);
    else
        bg = UICreate::createUIAtlasImage(content.get(), "fight_atlas_1", "ui_zd_widget_015", 0, 0, x + 50, h + 10);
    bg->setType(kSliced);
    bg->setSiblingIndex(0);
}

void NumberSprite::faceCam() {
    if (!GlobalVar::v().isInGame || !content || isDispose) return;
    auto cam = GlobalVar::mainCamera();
    // Taking over the camera's rotation keeps the text parallel to the screen. The row and its
    // pieces are then set back to zero rotation so they add no turn of their own.
    if (cam && cam->sceneObject()) content->transform().setRotation(cam->sceneObject()->transform().rotation());
    if (obj) obj->transform().setLocalEulerAngles(Direction2D::ZERO);
    for (auto& piece : list)
        if (piece) piece->setRot(Direction2D::ZERO.x, Direction2D::ZERO.y, Direction2D::ZERO.z);
}

void NumberSprite::setAlpha(float alpha) {
    const float a = std::min(alpha, 1.0f);
    if (bg) bg->setAlpha(a);
    for (auto& piece : list)
        if (piece) piece->setAlpha(a);
}

void NumberSprite::dispose() {
    // Pieces go before the row object they were created under, and the base class, which owns
    // `content`, comes last.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it) (*it)->dispose();
    list.clear();
    if (obj) {
        engine::SceneObject::destroy(obj.get());
        obj.reset();
    }
    if (bg) {
        bg->dispose();
        bg.reset();
    }
    DisplayObject::dispose();
}
