/*
 * Declares a shared vocabulary of event names as static strings whose values stand in the source
 * file. Using a constant lets the compiler catch a misspelt name, whereas a misspelt literal is
 * simply another text. The list does not cover every event on the bus: DevelopDebugGMMono, for
 * one, registers its listeners under literals of its own.
 */
#pragma once
// The framework's event names. Each constant holds its own name as its text; the bus
// accepts any other text too.
#include <string>
#include <vector>

// Holds no instance data and serves only as a scope for the names, so no object of it is needed.
class EventsDefine {
public:
    // Declared without a value, these cannot be used as case labels or in other constant
    // expressions. Keep declarations, definitions and the allNames list in the same order, since
    // allNames promises declaration order.
    static const std::string UPDATE_END;
    static const std::string SINGLESER_UPDATE_END;
    static const std::string WIN_SHOW_HIDE;
    static const std::string WINDOW_FULLPAVING_WINBG_SHOW;
    static const std::string WINDOW_ACTIVE_STATE;
    static const std::string SCREEN_RESIZE;
    static const std::string CAMERA_RESIZE;
    static const std::string CAMERA_VIEW_CHANGE;
    static const std::string KRP_UPDATE_COMPLETE;
    static const std::string SDK_MESSAGE_UPDATE;
    static const std::string WIN_DISPOSE;
    static const std::string CONNECT_FAIL;
    static const std::string CONNECT_SUCCESS;
    static const std::string SOCKET_CONNECTFAIL_TIPS;
    static const std::string STATE_RUNBACKGROUND_CHANGE;
    static const std::string FIRST_CONFIG_LOADED;
    static const std::string CONFIG_LOADED;
    static const std::string SCENE_LOADED;
    static const std::string SCENE_OPEN;
    static const std::string SCENE_SHOW;
    static const std::string SCENE_HIDE;
    static const std::string SCENE_CHANGE;
    static const std::string CHECK_DIS;
    static const std::string MOVE_END;
    static const std::string JOYSTICK_MOVE;
    static const std::string PLAYER_JOY_RUN;
    static const std::string JOYSTICK_STOP_MOVE;
    static const std::string CAMERA_CONTROL_MOVE;
    static const std::string PLAYER_MOVE;
    static const std::string PLAYER_TEST_MOVE;
    static const std::string SHADOW_STATE_CHANGE;
    static const std::string ENTER_OR_EXIT_MIRROR_MAP;
    static const std::string LOGIN_BACK_SEVER_SELECTED;
    // Compare this one as a whole text, since the name after it begins with the same characters.
    static const std::string CLIENT_INFO_BYPHP_UPDATE;
    static const std::string CLIENT_INFO_BYPHP_UPDATE_ERROR;
    static const std::string BACKGROUND_DOWNLOAD_END;
    static const std::string UI_CLICK;
    static const std::string PLAYER_SETUP_UPDATE;
    static const std::string BACKGROUND_CONFIG_UPDATE;
    static const std::string LIGHTMAP_DATTIMEORNIGHT_STARTCHANGE;
    static const std::string LIGHTMAP_DATTIME_OR_NIGHT;
    static const std::string CONSTRUCTION_UPDATE_SINGLE;
    static const std::string CONSTRUCTION_UPDATE_ALL;
    static const std::string CONSTRUCTION_UPDATE_EVENT;
    static const std::string CONSTRUCTION_UPDATE_PROFIT;
    // The names from here on shorten the prefix to CAM_, while CAMERA_RESIZE, CAMERA_VIEW_CHANGE
    // and CAMERA_CONTROL_MOVE spell it out; a search for CAM_ does not find those three.
    static const std::string CAM_DRAG_AREA_INIT;
    static const std::string SHOW_CAM_DRAG_AREA;
    static const std::string CAM_DRAG_AREA_UPDATE;
    static const std::string CAM_POS_UPDATE;
    static const std::string CAM_DRAG_UPDATE;
    static const std::string CAM_DRAG_STOP;
    static const std::string CAM_TRANSFORM_CHANGE;
    static const std::string MAP_COLLIDER_CLICK_DOWN;
    static const std::string MAP_COLLIDER_CLICK_UP;
    static const std::string CAM_ANGLE_CHANGE;
    static const std::string HEXAGONMAP_COLLIDER_CLICK;
    static const std::string CAM_ANGLECHANGE_SYNCMAPCLICKWIN;
    static const std::string CAM_DRAG_STATE_UPDATE;
    static const std::string VIDEOLODING_PLAYFRAME_EVENT;
    static const std::string VIDEOLODING_SHOW_SKIP;
    static const std::string VIDEOLODING_NOTIFY_CANSKIP;
    static const std::string VIDEOLODING_RES_ERR;
    static const std::string LOADINGSCREEN_BLACKGROUND_SHOW;
    static const std::string LOADINGSCREEN_WINDOW_HIDE;
    static const std::string FPS_UPDATE;
    static const std::string GAME_TWEENING;
    // Last of the list; a name added after it belongs at the end of the definitions and of
    // allNames too.
    static const std::string SCROLLRECT_MOVING;

    /// Every name above, in declaration order (for the script binding).
    static const std::vector<std::string>& allNames();
};
