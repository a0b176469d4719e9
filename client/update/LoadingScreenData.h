#pragma once
// The one shared progress record of the loading screen.
#include <cstdint>
#include <memory>
#include <string>

class LoadingScreenData {
public:
    static constexpr int32_t LOADING_CODE = 1, LOADING_RES = 2, LOADING_NOR = 3, LOADING_NO_BG = 4,
                             LOADING_CONFIG = 5, LOADING_LOGIN = 6, LOADING_CREATEROLE = 7;
    int64_t maxValue = 0;
    int64_t curValue = 0;
    std::string str;
    int32_t type = 0;

    /// Fills and returns the shared record (made on first use).
    static std::shared_ptr<LoadingScreenData> getData(int64_t maxValue, int64_t curValue, const std::string& str,
                                                      int32_t type);
};
