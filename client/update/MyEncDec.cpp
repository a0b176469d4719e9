/*
 * Scrambles bytes by XOR with a repeating key, taken from the caller or from the app settings. The
 * settings key is read once, when the shared state is first made, so a later change of the setting
 * has no effect.
 */
#include "update/MyEncDec.h"

#include <string>

#include "core/LogManager.h"
#include "engine/Singletons.h"
#include "update/AppSettings.h"

namespace {
struct MyEncDecState {
    std::vector<uint8_t> passByte;
    MyEncDecState() {
        std::string k = AppSettings::getStringOrEmpty(AppSettings::MYENCDEC_KEY);
        passByte.assign(k.begin(), k.end());
    }
};
}  // namespace

const std::vector<uint8_t>& MyEncDec::passByte() { return engine::Singletons::get<MyEncDecState>().passByte; }

std::optional<std::vector<uint8_t>> MyEncDec::EncEx(std::span<const uint8_t> data,
                                                    std::optional<std::string_view> pass) {
    // A pass that is given but empty does not fall back to the built-in key; it ends in the
    // refusal below.
    std::span<const uint8_t> key = pass ? std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(pass->data()), pass->size())
                                        : std::span<const uint8_t>(passByte());
    if (key.empty()) {
        LogManager::LogError("MyEncDec: no scrambler key (setting missing or empty)", false);
        return std::nullopt;
    }
    std::vector<uint8_t> out(data.size());
    const size_t n = key.size();
    // k follows i and wraps: a 3-byte key is used as 0, 1, 2, 0. Data 0x41 with key byte 0x0F
    // gives 0x4E, and a second pass gives 0x41 back.
    for (size_t i = 0, k = 0; i < data.size(); ++i) {
        out[i] = data[i] ^ key[k];
        if (++k == n) k = 0;
    }
    return out;
}

std::optional<std::vector<uint8_t>> MyEncDec::DecEx(std::span<const uint8_t> data, std::optional<std::string_view> pass) {
    return EncEx(data, pass);
}
