/*
 * Numbers the dialogs, controls, strings and the bitmap that the motion path code asks for by id.
 * Each of these kinds is looked up apart from the others, so a value has to be unique only inside
 * its own group: 6003 is at once a dialog, a control and a string. Dialog and string ids are
 * unsigned while control ids are int.
 */
#pragma once
// Resource ids of the motion path dialogs and their strings.

// Dialogs.
inline constexpr unsigned IDD_MOTION_PATH = 6001;
inline constexpr unsigned IDD_PATH_NAME = 6003;

// Controls of the motion path dialog.
inline constexpr int IDC_CAMERA_ON_POINT = 6000;
inline constexpr int IDC_CAMERA_ON_PATH = 6001;
inline constexpr int IDC_PICK_CAMERA = 6002;
inline constexpr int IDC_CAMERA_LINK = 6003;
inline constexpr int IDC_FRAME_STYLE = 6006;
// Disabled while the camera is on a point, just as IDC_CAMERA_ON_POINT is while the target is on
// one.
inline constexpr int IDC_TARGET_ON_POINT = 6008;
inline constexpr int IDC_TARGET_ON_PATH = 6009;
inline constexpr int IDC_PICK_TARGET = 6010;
inline constexpr int IDC_TARGET_LINK = 6011;
inline constexpr int IDC_DISPLAY_PREVIEW = 6012;
inline constexpr int IDC_PREVIEW = 6013;
inline constexpr int IDC_FRAME_RATE = 6015;
inline constexpr int IDC_FRAME_RATE_SPIN = 6016;
inline constexpr int IDC_FRAMES = 6017;
inline constexpr int IDC_FRAMES_SPIN = 6018;
inline constexpr int IDC_DURATION = 6019;
inline constexpr int IDC_DURATION_SPIN = 6020;
inline constexpr int IDC_RESOLUTION = 6021;
inline constexpr int IDC_VIDEO_FORMAT = 6022;
inline constexpr int IDC_CORNER_DECELERATION = 6025;
inline constexpr int IDC_REVERSE = 6026;
inline constexpr int IDC_MOTION_PATH_HELP = 6027;
// The name edit of the path name dialog.
inline constexpr int IDC_PATH_NAME = 6037;

// Strings.
inline constexpr unsigned IDS_ANIPATH_IN_PAPER_SPACE = 6002;
inline constexpr unsigned IDS_MOTION_PATH_TITLE = 6003;
inline constexpr unsigned IDS_STYLE_CURRENT_VIEWPORT = 6006;
inline constexpr unsigned IDS_STYLE_ACTIVE_PRESET = 6007;
inline constexpr unsigned IDS_NOT_A_PATH_CURVE = 6013;
inline constexpr unsigned IDS_INVALID_FRAME_RATE = 6014;
inline constexpr unsigned IDS_POINT_NAME_CAPTION = 6015;
inline constexpr unsigned IDS_PATH_NAME_CAPTION = 6016;
inline constexpr unsigned IDS_EMPTY_NAME = 6017;
// A format that receives the name already in use.
inline constexpr unsigned IDS_NAME_EXISTS_REPLACE = 6018;
inline constexpr unsigned IDS_RECORDING_FRAME = 6019;
inline constexpr unsigned IDS_TIME_LEFT_SUFFIX = 6020;
inline constexpr unsigned IDS_NO_LINKS = 6021;
inline constexpr unsigned IDS_SELECT_PATH = 6022;
inline constexpr unsigned IDS_SPECIFY_POINT = 6023;
inline constexpr unsigned IDS_INVALID_NAME = 6032;
// Both a list entry of the target combo and a value compared with the kept target text.
inline constexpr unsigned IDS_NO_TARGET = 6033;
// This and the point format below receive a number counted up from 1 until the name is free, so
// the text has to contain the number for the search to end.
inline constexpr unsigned IDS_DEFAULT_PATH_NAME = 6034;
inline constexpr unsigned IDS_DEFAULT_POINT_NAME = 6035;
inline constexpr unsigned IDS_ANIPATH_IN_REFEDIT = 6048;
inline constexpr unsigned IDS_ANIPATH_IN_BLOCK_EDITOR = 6049;
// Also a format for a number counted up until no view has the name.
inline constexpr unsigned IDS_ANIMATION_VIEW_NAME = 6052;
inline constexpr unsigned IDS_TOO_MANY_FRAMES = 6053;
inline constexpr unsigned IDS_NO_VIDEO_GENERATOR = 6054;
inline constexpr unsigned IDS_RECORDING_FAILED = 6055;
inline constexpr unsigned IDS_NO_VIEW_TOOLS = 6056;
// The recording stopped, with the generator's reason (%s).
inline constexpr unsigned IDS_RECORDING_FAILED_BECAUSE = 6057;
inline constexpr unsigned IDS_NOTHING_TO_RECORD = 6058;
// The face of the two pick buttons.
inline constexpr unsigned IDB_PICK = 6070;
