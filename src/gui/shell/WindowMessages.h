#pragma once
// The messages between the frame, the form windows and the forms. They travel as virtual
// calls on the form-view base class and as Qt signals on the frame; the numbers stay here so
// a reader can follow them through the code.

namespace zev::gui::wm {

constexpr int Refresh = 1124;          // a form reloads its controls from its block
constexpr int Store = 1125;            // a form stores its controls into its block
constexpr int Navigate = 1126;         // record navigation (to a form, or to the frame)
constexpr int RecordBarState = 1127;   // shown flag and state code of the record bar
constexpr int Changed = 1128;          // something changed; forwarded to every open form
constexpr int DataWatchRefresh = 1129; // the data watch logs the image's changes
constexpr int RecordNumber = 1130;     // record number and count for the record bar
constexpr int SwitchToList = 1131;     // the channel form switches to the channel list
constexpr int ReadProgress = 1134;     // transfer worker: percent after a block read
constexpr int WriteProgress = 1135;    // transfer worker: percent after a block written
constexpr int ReadDone = 1136;
constexpr int WriteDone = 1137;
constexpr int ReadFailed = 1138;
constexpr int WriteFailed = 1139;
constexpr int VoxGainChanged = 1140; // forwarded to the key-assignment forms only
constexpr int PageMessage = 1141;    // a page asks its form to show a message

// Change notification with a record attached (wParam of 1128).
constexpr unsigned long long ChangeRecordParam = 0xEEEEFFFFull;

} // namespace zev::gui::wm
