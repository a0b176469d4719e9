/*
 * Names the codes for the steps of the start-up sequence. GameReported::loginReportedData writes
 * the code it is given into the form's "location" unchanged, so changing a number here changes
 * what the server receives for that step.
 */
#pragma once
// Positions of the start-up funnel reports.
#include <cstdint>

struct GameReportedType {
    // Plain int32_t constants, so they can be passed to loginReportedData without a cast. The
    // codes rise in steps of 100, which leaves room to add one in between without renumbering.
    static constexpr int32_t REPORT_CODEUPDATE_START = 1000;
    static constexpr int32_t REPORT_PHONE_DEVICE_INFO = 1100;
    static constexpr int32_t REPORT_GAMEENTER_START = 1200;
    // A step with an outcome takes three codes in a row: start, success, fail. The server list and
    // both socket links follow the same pattern.
    static constexpr int32_t REPORT_BASECLIENTDATA_GET = 1300;
    static constexpr int32_t REPORT_BASECLIENTDATA_SUCCESS = 1400;
    static constexpr int32_t REPORT_BASECLIENTDATA_FAIL = 1500;
    static constexpr int32_t REPORT_CHECKUPDATE = 1600;
    static constexpr int32_t REPORT_UPDATEEND = 1700;
    static constexpr int32_t REPORT_STARTWINDOW = 1800;
    static constexpr int32_t REPORT_SDK_LOGIN_SUCCESS = 1900;
    static constexpr int32_t REPORT_SDK_CHANGEUSER = 2000;
    static constexpr int32_t REPORT_SDK_LOGOUT = 2100;
    static constexpr int32_t REPORT_GET_SERVERLIST = 2200;
    static constexpr int32_t REPORT_GET_SERVERLIST_SUCCESS = 2300;
    static constexpr int32_t REPORT_GET_SERVERLIST_FAIL = 2400;
    static constexpr int32_t REPORT_ENTER_SERVERSELECT_WIN = 2500;
    static constexpr int32_t REPORT_CLICK_SERVERSELECTWIN_ENTERBTN = 2600;
    static constexpr int32_t REPORT_LINK_VALIDATION_SOCKET = 2700;
    static constexpr int32_t REPORT_LINK_VALIDATION_SOCKET_SUCCESS = 2800;
    static constexpr int32_t REPORT_LINK_VALIDATION_SOCKET_FAIL = 2900;
    static constexpr int32_t REPORT_LINK_MAIN_SOCKET = 3000;
    static constexpr int32_t REPORT_LINK_MAIN_SOCKET_SUCCESS = 3100;
    static constexpr int32_t REPORT_LINK_MAIN_SOCKET_FAIL = 3200;
    static constexpr int32_t REPORT_PLAYERINFO_GET = 3300;
    static constexpr int32_t REPORT_ENTER_GAME_SCENE = 3400;
    static constexpr int32_t REPORT_ENTER_CREATEROLE_WIN = 3500;
    static constexpr int32_t REPORT_CLICK_CREATEROLE_BTN = 3600;
};
