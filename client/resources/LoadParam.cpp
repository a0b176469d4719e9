/*
 * Supplies the default behaviour of a typed load result, its holder counts, the disposal test and
 * the stepping of pending engine operations. getOut and returnTo keep the counts that checkDispose
 * reads together with the last use time.
 */
#include "resources/LoadParam.h"

#include "engine/AssetLoadRequest.h"
#include "engine/BundleCreateRequest.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"

LoadParam::LoadParam() : reference(std::make_unique<std::unordered_map<std::string, int32_t>>()) {}

LoadParam::~LoadParam() = default;

bool LoadParam::isDone() { return true; }
bool LoadParam::checkLoadAssetComplete() { return true; }
bool LoadParam::checkRes() { return false; }
void LoadParam::decodeFromWww(engine::WebRequest& www) { _decodeRes(www); }
void LoadParam::_decodeRes(engine::WebRequest& /*www*/) {}
void LoadParam::initByBytes(const std::vector<uint8_t>& /*bytes*/) {}

void LoadParam::Destroy(bool /*removeAll*/) {
    _abcr.reset();
    _abr.reset();
    reference.reset();
}

bool LoadParam::checkDispose(bool checkNoUse, bool removeAll) {
    // These conditions hold even under removeAll: a negative keep time or a pending operation
    // keeps the result.
    if (_keepTime < 0 || _abcr || _abr) return false;
    if (haveEle() && !removeAll) return false;
    if (checkNoUse) return true;
    // With a keep time of 2 and a last use at 10.0, an unheld result expires from 12.0 on.
    return engine::Time::realtimeSinceStartup() - lastUseTime >= _keepTime;
}

void LoadParam::getOut(const std::string& str) {
    if (!reference) return;
    ++(*reference)[str];
}

void LoadParam::returnTo(const std::string& str) {
    if (!reference) return;
    auto it = reference->find(str);
    if (it == reference->end()) return;
    // A count of 2 drops to 1, then the next return erases the entry, so haveEle only needs to
    // test for an empty map.
    if (--it->second <= 0) reference->erase(it);
    if (reference->empty()) lastUseTime = engine::Time::realtimeSinceStartup();
}

bool LoadParam::haveEle() const { return reference && !reference->empty(); }

int32_t LoadParam::getReferenceNum() const {
    if (!reference) return 0;
    int32_t n = 0;
    for (const auto& [k, v] : *reference) n += v;
    return n;
}

const std::vector<uint8_t>& LoadParam::bodyOf(engine::WebRequest& www) {
    static const std::vector<uint8_t> none;
    const auto& h = www.downloadHandler();
    return h ? h->data() : none;
}

bool LoadParam::pollPending(const std::function<void(std::shared_ptr<engine::AssetBundle>)>& opened,
                            const std::function<void(const std::vector<std::shared_ptr<engine::Object>>&)>& loaded) {
    if (_abcr) {
        if (!_abcr->isDone()) return false;
        auto ab = _abcr->assetBundle();
        if (!ab) setDecodeError("not a bundle: " + _abcr->error());
        _abcr.reset();
        opened(std::move(ab));
        // The callback may just have set _abr, so the next poll has to look again before reporting
        // the end.
        return false;
    }
    if (_abr) {
        if (!_abr->isDone()) return false;
        loaded(_abr->allAssets());
        _abr.reset();
        return true;
    }
    return true;
}
