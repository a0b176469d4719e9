/*
 * Reads the columns of a hanger row on first use and keeps the results for later calls. A missing
 * column turns into a default or a null, which is kept as well. The static reads accept a null
 * item, and bundleUrlOf also checks the path it builds before handing it out.
 */
#include "actors/PlayerHangerItem.h"

#include <algorithm>

#include "core/LogManager.h"
#include "resources/ResPathGuard.h"

// The flag is needed because null is a valid answer: f alone could not tell an unread column from
// an absent one.
const std::optional<std::string>& PlayerHangerItem::onceText(bool& read, std::optional<std::string>& f,
                                                             const char* column) {
    if (!read) {
        f = readText(column);
        read = true;
    }
    return f;
}

const std::optional<std::string>& PlayerHangerItem::floder() { return onceText(bFloder_, floder_, "floder"); }
const std::optional<std::string>& PlayerHangerItem::fileName() {
    return onceText(bFileName_, fileName_, "fileName");
}
const std::optional<std::string>& PlayerHangerItem::modelName() {
    return onceText(bModelName_, modelName_, "modelName");
}

const std::string& PlayerHangerItem::hang() {
    // An absent column becomes the empty text, so a set optional is proof enough that the row was
    // read.
    if (!hang_) hang_ = readText("hang").value_or(std::string());
    return *hang_;
}

const std::string& PlayerHangerItem::hideShader() {
    if (!hideShader_) hideShader_ = readText("hide_shader").value_or(std::string());
    return *hideShader_;
}

const engine::Vector3& PlayerHangerItem::vec(std::optional<engine::Vector3>& f, const char* column,
                                             engine::Vector3 def) {
    if (!f) f = has(column) ? readVector3(false, column) : def;
    return *f;
}

const engine::Quaternion& PlayerHangerItem::rot(std::optional<engine::Quaternion>& f, const char* column) {
    if (!f) f = has(column) ? engine::Quaternion::euler(readVector3(false, column)) : engine::Quaternion::identity();
    return *f;
}

const std::vector<std::string>* PlayerHangerItem::textList(
    std::optional<std::optional<std::vector<std::string>>>& f, const char* column) {
    // The outer optional means the column was read, the inner one that it exists; an absent list
    // gives null, a present but empty one a valid pointer. The pointer leads into this item and
    // lives no longer than it.
    if (!f) {
        if (has(column)) f = std::optional<std::vector<std::string>>(readList<std::string>(column));
        else f = std::optional<std::vector<std::string>>();
    }
    return f->has_value() ? &**f : nullptr;
}

const std::vector<int32_t>& PlayerHangerItem::showStateByActList() {
    if (!showStateByAct_) showStateByAct_ = readList<int32_t>("showStateByAct");
    return *showStateByAct_;
}

bool PlayerHangerItem::checkStateAction(int32_t act) {
    const auto& list = showStateByActList();
    return std::find(list.begin(), list.end(), act) != list.end();
}

engine::Vector3 PlayerHangerItem::genderPosOf(const std::shared_ptr<PlayerHangerItem>& item, int32_t gender) {
    return item ? item->getGenderPos(gender) : engine::Vector3{};
}
engine::Quaternion PlayerHangerItem::genderRotOf(const std::shared_ptr<PlayerHangerItem>& item, int32_t gender) {
    return item ? item->getGenderRot(gender) : engine::Quaternion::identity();
}
engine::Vector3 PlayerHangerItem::genderScaOf(const std::shared_ptr<PlayerHangerItem>& item, int32_t gender) {
    return item ? item->getGenderSca(gender) : engine::Vector3{1, 1, 1};
}
std::optional<std::vector<std::string>> PlayerHangerItem::effectsOf(const std::shared_ptr<PlayerHangerItem>& item) {
    const std::vector<std::string>* e = item ? item->effects() : nullptr;
    // A copy, so the caller's list does not depend on the item.
    return e ? std::optional<std::vector<std::string>>(*e) : std::nullopt;
}

std::string PlayerHangerItem::bundleUrlOf(const std::shared_ptr<PlayerHangerItem>& item, const std::string& who) {
    if (!item) return {};
    const auto& file = item->fileName();
    if (!file || file->empty()) return {};
    // Folder "a/b" and file "c" give "a/b/c.ab".
    const std::string url = item->floder().value_or(std::string()) + "/" + *file + ".ab";
    // A refused path answers like a missing file, so callers test only for the empty text.
    if (!ResPathGuard::check(url, who)) {
        LogManager::LogError(who + ": refused model bundle path " + url, false);
        return {};
    }
    return url;
}
