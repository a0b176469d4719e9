/*
 * Gives each event constant its text and gathers the same texts into one list. The script binding
 * uses each text both as the name and as the value of the constant it creates, so changing a
 * literal here also renames the constant that scripts see. A new event needs a declaration in the
 * class, a definition here and an entry in allNames; without the entry it works in C++ but is not
 * bound for scripts by that list.
 */
#include "core/EventsDefine.h"

// These strings are objects built during static initialisation, in the order written here. A
// static initialiser in another source file has no guarantee that they exist yet, so they should
// be read only once the program has started. UPDATE_END is also the tail of the next text, so the
// two must be told apart by the whole string.
const std::string EventsDefine::UPDATE_END = "UPDATE_END";
const std::string EventsDefine::SINGLESER_UPDATE_END = "SINGLESER_UPDATE_END";
// Both WIN_ and WINDOW_ occur as prefixes, and they are not interchangeable: the prefix is part of
// the key.
const std::string EventsDefine::WIN_SHOW_HIDE = "WIN_SHOW_HIDE";
const std::string EventsDefine::WINDOW_FULLPAVING_WINBG_SHOW = "WINDOW_FULLPAVING_WINBG_SHOW";
const std::string EventsDefine::WINDOW_ACTIVE_STATE = "WINDOW_ACTIVE_STATE";
const std::string EventsDefine::SCREEN_RESIZE = "SCREEN_RESIZE";
const std::string EventsDefine::CAMERA_RESIZE = "CAMERA_RESIZE";
const std::string EventsDefine::CAMERA_VIEW_CHANGE = "CAMERA_VIEW_CHANGE";
const std::string EventsDefine::KRP_UPDATE_COMPLETE = "KRP_UPDATE_COMPLETE";
const std::string EventsDefine::SDK_MESSAGE_UPDATE = "SDK_MESSAGE_UPDATE";
const std::string EventsDefine::WIN_DISPOSE = "WIN_DISPOSE";
// SOCKET_CONNECTFAIL_TIPS below writes CONNECTFAIL as one word, so a text search for CONNECT_FAIL
// does not find it.
const std::string EventsDefine::CONNECT_FAIL = "CONNECT_FAIL";
const std::string EventsDefine::CONNECT_SUCCESS = "CONNECT_SUCCESS";
const std::string EventsDefine::SOCKET_CONNECTFAIL_TIPS = "SOCKET_CONNECTFAIL_TIPS";
const std::string EventsDefine::STATE_RUNBACKGROUND_CHANGE = "STATE_RUNBACKGROUND_CHANGE";
// This text contains CONFIG_LOADED, the next constant, yet the two are separate names; matching by
// substring would confuse them.
const std::string EventsDefine::FIRST_CONFIG_LOADED = "FIRST_CONFIG_LOADED";
const std::string EventsDefine::CONFIG_LOADED = "CONFIG_LOADED";
// The five SCENE_ names are independent keys. Their order here is only the order of the list and
// promises nothing about the order in which they are sent.
const std::string EventsDefine::SCENE_LOADED = "SCENE_LOADED";
const std::string EventsDefine::SCENE_OPEN = "SCENE_OPEN";
const std::string EventsDefine::SCENE_SHOW = "SCENE_SHOW";
const std::string EventsDefine::SCENE_HIDE = "SCENE_HIDE";
const std::string EventsDefine::SCENE_CHANGE = "SCENE_CHANGE";
const std::string EventsDefine::CHECK_DIS = "CHECK_DIS";
const std::string EventsDefine::MOVE_END = "MOVE_END";
// JOYSTICK_MOVE and JOYSTICK_STOP_MOVE share a prefix, while PLAYER_JOY_RUN between them uses the
// short form JOY.
const std::string EventsDefine::JOYSTICK_MOVE = "JOYSTICK_MOVE";
const std::string EventsDefine::PLAYER_JOY_RUN = "PLAYER_JOY_RUN";
const std::string EventsDefine::JOYSTICK_STOP_MOVE = "JOYSTICK_STOP_MOVE";
const std::string EventsDefine::CAMERA_CONTROL_MOVE = "CAMERA_CONTROL_MOVE";
const std::string EventsDefine::PLAYER_MOVE = "PLAYER_MOVE";
const std::string EventsDefine::PLAYER_TEST_MOVE = "PLAYER_TEST_MOVE";
const std::string EventsDefine::SHADOW_STATE_CHANGE = "SHADOW_STATE_CHANGE";
const std::string EventsDefine::ENTER_OR_EXIT_MIRROR_MAP = "ENTER_OR_EXIT_MIRROR_MAP";
// The key is spelled SEVER in the identifier and in the text, so a literal elsewhere must match
// that spelling letter for letter.
const std::string EventsDefine::LOGIN_BACK_SEVER_SELECTED = "LOGIN_BACK_SEVER_SELECTED";
// This text is a prefix of the _ERROR name that follows; a prefix test for it would also accept
// the error event.
const std::string EventsDefine::CLIENT_INFO_BYPHP_UPDATE = "CLIENT_INFO_BYPHP_UPDATE";
const std::string EventsDefine::CLIENT_INFO_BYPHP_UPDATE_ERROR = "CLIENT_INFO_BYPHP_UPDATE_ERROR";
const std::string EventsDefine::BACKGROUND_DOWNLOAD_END = "BACKGROUND_DOWNLOAD_END";
const std::string EventsDefine::UI_CLICK = "UI_CLICK";
const std::string EventsDefine::PLAYER_SETUP_UPDATE = "PLAYER_SETUP_UPDATE";
const std::string EventsDefine::BACKGROUND_CONFIG_UPDATE = "BACKGROUND_CONFIG_UPDATE";
// Here DATTIMEORNIGHT is one word, while the next name separates it as DATTIME_OR_NIGHT. Neither
// text contains the other, so both must be searched for.
const std::string EventsDefine::LIGHTMAP_DATTIMEORNIGHT_STARTCHANGE = "LIGHTMAP_DATTIMEORNIGHT_STARTCHANGE";
const std::string EventsDefine::LIGHTMAP_DATTIME_OR_NIGHT = "LIGHTMAP_DATTIME_OR_NIGHT";
// The four CONSTRUCTION_UPDATE_ names differ only in their last word, and no plain
// CONSTRUCTION_UPDATE exists beside them.
const std::string EventsDefine::CONSTRUCTION_UPDATE_SINGLE = "CONSTRUCTION_UPDATE_SINGLE";
const std::string EventsDefine::CONSTRUCTION_UPDATE_ALL = "CONSTRUCTION_UPDATE_ALL";
const std::string EventsDefine::CONSTRUCTION_UPDATE_EVENT = "CONSTRUCTION_UPDATE_EVENT";
const std::string EventsDefine::CONSTRUCTION_UPDATE_PROFIT = "CONSTRUCTION_UPDATE_PROFIT";
const std::string EventsDefine::CAM_DRAG_AREA_INIT = "CAM_DRAG_AREA_INIT";
// SHOW_ stands in front here, unlike the neighbouring names, so a search by the prefix
// CAM_DRAG_AREA misses it.
const std::string EventsDefine::SHOW_CAM_DRAG_AREA = "SHOW_CAM_DRAG_AREA";
const std::string EventsDefine::CAM_DRAG_AREA_UPDATE = "CAM_DRAG_AREA_UPDATE";
const std::string EventsDefine::CAM_POS_UPDATE = "CAM_POS_UPDATE";
// Easily mistaken for CAM_DRAG_AREA_UPDATE above or CAM_DRAG_STATE_UPDATE further down; all three
// are different keys.
const std::string EventsDefine::CAM_DRAG_UPDATE = "CAM_DRAG_UPDATE";
const std::string EventsDefine::CAM_DRAG_STOP = "CAM_DRAG_STOP";
const std::string EventsDefine::CAM_TRANSFORM_CHANGE = "CAM_TRANSFORM_CHANGE";
const std::string EventsDefine::MAP_COLLIDER_CLICK_DOWN = "MAP_COLLIDER_CLICK_DOWN";
const std::string EventsDefine::MAP_COLLIDER_CLICK_UP = "MAP_COLLIDER_CLICK_UP";
// CAM_ANGLE_CHANGE has an underscore that CAM_ANGLECHANGE_SYNCMAPCLICKWIN lacks, so neither text
// is a prefix of the other.
const std::string EventsDefine::CAM_ANGLE_CHANGE = "CAM_ANGLE_CHANGE";
const std::string EventsDefine::HEXAGONMAP_COLLIDER_CLICK = "HEXAGONMAP_COLLIDER_CLICK";
const std::string EventsDefine::CAM_ANGLECHANGE_SYNCMAPCLICKWIN = "CAM_ANGLECHANGE_SYNCMAPCLICKWIN";
const std::string EventsDefine::CAM_DRAG_STATE_UPDATE = "CAM_DRAG_STATE_UPDATE";
// All four names of this group are spelled VIDEOLODING, and scripts reach them under exactly that
// spelling.
const std::string EventsDefine::VIDEOLODING_PLAYFRAME_EVENT = "VIDEOLODING_PLAYFRAME_EVENT";
const std::string EventsDefine::VIDEOLODING_SHOW_SKIP = "VIDEOLODING_SHOW_SKIP";
const std::string EventsDefine::VIDEOLODING_NOTIFY_CANSKIP = "VIDEOLODING_NOTIFY_CANSKIP";
const std::string EventsDefine::VIDEOLODING_RES_ERR = "VIDEOLODING_RES_ERR";
// The spelling BLACKGROUND is part of the key, in the text as in the identifier.
const std::string EventsDefine::LOADINGSCREEN_BLACKGROUND_SHOW = "LOADINGSCREEN_BLACKGROUND_SHOW";
const std::string EventsDefine::LOADINGSCREEN_WINDOW_HIDE = "LOADINGSCREEN_WINDOW_HIDE";
const std::string EventsDefine::FPS_UPDATE = "FPS_UPDATE";
const std::string EventsDefine::GAME_TWEENING = "GAME_TWEENING";
const std::string EventsDefine::SCROLLRECT_MOVING = "SCROLLRECT_MOVING";

// The order matches the definitions above, which makes a forgotten entry easy to spot by comparing
// the two lists. Each name should appear once, because the binding creates one constant per entry.
const std::vector<std::string>& EventsDefine::allNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls. The vector holds copies of the constants: the first call must come
    // after they are initialised, and an entry equals its constant by text, not by address.
    static const std::vector<std::string> names = {
        UPDATE_END,
        SINGLESER_UPDATE_END,
        WIN_SHOW_HIDE,
        WINDOW_FULLPAVING_WINBG_SHOW,
        WINDOW_ACTIVE_STATE,
        SCREEN_RESIZE,
        CAMERA_RESIZE,
        CAMERA_VIEW_CHANGE,
        KRP_UPDATE_COMPLETE,
        SDK_MESSAGE_UPDATE,
        WIN_DISPOSE,
        CONNECT_FAIL,
        CONNECT_SUCCESS,
        SOCKET_CONNECTFAIL_TIPS,
        STATE_RUNBACKGROUND_CHANGE,
        FIRST_CONFIG_LOADED,
        CONFIG_LOADED,
        SCENE_LOADED,
        SCENE_OPEN,
        SCENE_SHOW,
        SCENE_HIDE,
        SCENE_CHANGE,
        CHECK_DIS,
        MOVE_END,
        JOYSTICK_MOVE,
        PLAYER_JOY_RUN,
        JOYSTICK_STOP_MOVE,
        CAMERA_CONTROL_MOVE,
        PLAYER_MOVE,
        PLAYER_TEST_MOVE,
        SHADOW_STATE_CHANGE,
        ENTER_OR_EXIT_MIRROR_MAP,
        LOGIN_BACK_SEVER_SELECTED,
        CLIENT_INFO_BYPHP_UPDATE,
        CLIENT_INFO_BYPHP_UPDATE_ERROR,
        BACKGROUND_DOWNLOAD_END,
        UI_CLICK,
        PLAYER_SETUP_UPDATE,
        BACKGROUND_CONFIG_UPDATE,
        LIGHTMAP_DATTIMEORNIGHT_STARTCHANGE,
        LIGHTMAP_DATTIME_OR_NIGHT,
        CONSTRUCTION_UPDATE_SINGLE,
        CONSTRUCTION_UPDATE_ALL,
        CONSTRUCTION_UPDATE_EVENT,
        CONSTRUCTION_UPDATE_PROFIT,
        CAM_DRAG_AREA_INIT,
        SHOW_CAM_DRAG_AREA,
        CAM_DRAG_AREA_UPDATE,
        CAM_POS_UPDATE,
        CAM_DRAG_UPDATE,
        CAM_DRAG_STOP,
        CAM_TRANSFORM_CHANGE,
        MAP_COLLIDER_CLICK_DOWN,
        MAP_COLLIDER_CLICK_UP,
        CAM_ANGLE_CHANGE,
        HEXAGONMAP_COLLIDER_CLICK,
        CAM_ANGLECHANGE_SYNCMAPCLICKWIN,
        CAM_DRAG_STATE_UPDATE,
        VIDEOLODING_PLAYFRAME_EVENT,
        VIDEOLODING_SHOW_SKIP,
        VIDEOLODING_NOTIFY_CANSKIP,
        VIDEOLODING_RES_ERR,
        LOADINGSCREEN_BLACKGROUND_SHOW,
        LOADINGSCREEN_WINDOW_HIDE,
        FPS_UPDATE,
        GAME_TWEENING,
        SCROLLRECT_MOVING,
    };
    return names;
}
