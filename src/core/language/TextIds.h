#pragma once
// Numbers of the language texts. Dialog templates, controls, commands and texts share one
// numbering: a control's id is also the number of its text (S02) and of the list that fills
// it; a message box text is S01 n; a command's status-bar prompt is S01 of the command id.
// The tables at the end list what the shipped language files must hold; the data test and
// later code iterate over them.

namespace zev {

// Message box texts and status prompts (S01).
namespace msg {
constexpr int ConfirmDiscard = 800;         // replace the configuration in the tool? (New, model)
constexpr int RecentFileUnreadable = 802;   // a recent-file entry cannot be read
constexpr int FileWriteFailed = 803;        // a configuration file cannot be created or written
constexpr int FileOtherFamily = 810;        // the file belongs to another model family
constexpr int FileUnreadable = 811;         // the file header or image cannot be read
constexpr int InvalidData = 814;            // invalid settings block Save, Save As and Write
constexpr int ConfirmExitSave = 816;        // save before closing? (Yes/No/Cancel)
constexpr int ReadComplete = 1136;          // a read from the radio finished
constexpr int WriteComplete = 1137;         // a write to the radio finished
constexpr int ReadFailedAt = 1138;          // a block read failed; "%d" = image address
constexpr int WriteFailedAt = 1139;         // a block write failed; "%d" = image address
constexpr int VersionNewer = 1140;          // radio or file data version newer than the tool's
constexpr int VersionOlder = 1141;          // radio or file data version older than the tool's
constexpr int BandMismatch = 1142;          // the radio's band differs; "%s" = its range text
constexpr int NoRadio = 1143;               // no radio answered, or it refused the mode
constexpr int PortNoAccess = 1144;          // a serial port cannot be opened (permissions)
constexpr int BadReply = 1145;              // the radio sent a reply the tool cannot use
constexpr int IdentifyFailed = 1146;        // the radio could not be identified
constexpr int OutOfMemory = 1147;           // no memory for a table; the program ends
constexpr int MenuChangeFailed = 1152;      // a menu item could not be translated
constexpr int TuneDataWritten = 1153;       // tune data or base-band settings written
constexpr int BaseBandRead = 1154;          // base-band settings read
constexpr int TuneWriteFailed = 1155;       // a tune value or base-band write failed
constexpr int TuneReadFailed = 1156;        // a tune value or base-band read failed
constexpr int FreqOutOfRange = 1164;        // a typed frequency was moved into the model range
constexpr int TuneItemEmpty = 1167;         // a tuning item without sub-items
constexpr int TuneNoTabNames = 1168;        // no tab names for the sub-item dialog
constexpr int PasswordChanged = 1169;       // the new password was accepted
constexpr int PasswordVerifyDiffers = 1170; // new and verify passwords differ
constexpr int OldPasswordWrong = 1171;      // the old password typed is wrong
constexpr int ModelMismatch = 1172;         // the radio is of another model
constexpr int PasswordWrong = 1176;         // a wrong password was typed
constexpr int ListFull = 1201;              // an add refused: the list holds what the memory can
constexpr int VoxOffForKey = 1179;          // key function 75 needs VOX switched on
constexpr int ModelNameEmpty = 1223;        // the factory model name was left empty
constexpr int ConfirmModelName = 1225;      // factory: take the radio's new model name?
constexpr int ConfirmSignalType = 1226;     // factory: take the new signalling type?
constexpr int ConfirmRange = 1227;          // factory: take the new frequency range?
constexpr int ComPortPane = 2231;           // status-bar COM pane; "%d" = port number
constexpr int DefaultPrompt = 57345;        // status-bar prompt when a command has none
} // namespace msg

// Drop-down lists (S02 n used as a list of coded or range items).
namespace lst {
constexpr int SignalType = 1076;        // signalling type (model dialog, radio information)
constexpr int CtcssTailRevert = 1402;   // miscellaneous: CTCSS tail revert option (1 bit)
constexpr int Squelch = 1404;           // miscellaneous: carrier squelch level
constexpr int SquelchReduced = 1405;    // the same for the reduced models
constexpr int BatterySaveDelay = 1412;  // battery save delay time [s]
constexpr int BatterySaveMode = 1414;   // battery save mode (2 bits)
constexpr int TxAdmit = 2321;           // personality: transmit admit rule
constexpr int CarrierGoneTime = 2323;   // personality: carrier gone time (hidden, no field)
constexpr int TimeOutTime = 2325;       // personality: transmit time-out time [s]
constexpr int TotPreAlert = 2327;       // personality: time-out pre-alert time [s]
constexpr int TotRekey = 2329;          // personality: time-out re-key time [s]
constexpr int TotReset = 2331;          // personality: time-out reset time [s]
constexpr int RxOptionalSignal = 2402;  // personality: receive optional signalling (disabled)
constexpr int TxOptionalSignal = 2407;  // personality: transmit optional signalling (4 bits)
constexpr int ChannelSpacing = 3661;    // channel spacing (4 bits); 0 narrow .. 2 wide
constexpr int PowerLevel = 3663;        // channel power level (4 bits)
constexpr int RxToneType = 3668;        // receive tone type (2 bits): none, CTCSS, CDCSS, inverted
constexpr int TxToneType = 3677;        // transmit tone type (2 bits)
constexpr int PersonalityNumber = 3703; // channel grid: personality numbers
constexpr int ChannelScanList = 3706;   // channel page: scan list choice (no field)
constexpr int ScanToneMode = 3830;      // scan: CTCSS/CDCSS scan mode (2 bits)
constexpr int ScanSignalMode = 3832;    // scan: signalling scan mode (2 bits, hidden)
constexpr int Priority1Mode = 3834;     // scan: priority channel 1 mode (2 bits); 1 = fixed
constexpr int Priority2Mode = 3839;     // scan: priority channel 2 mode (2 bits, hidden)
constexpr int PrioritySweep = 3844;     // scan: priority sweep time [ms]
constexpr int ScanTxMode = 3846;        // scan: transmit channel while scanning (3 bits)
constexpr int ScanHangTime = 3848;      // scan: hang time [s]
constexpr int SignalHoldTime = 3852;    // scan: signalling hold time (hidden, no field)
constexpr int ScanEntries = 3943;       // scan: number of entries; the text is the number
constexpr int VoxGain = 4430;           // VOX gain level (3 bits); 0 = VOX off
constexpr int VoxDelay = 4432;          // VOX delay time [s]
constexpr int VoxGainReduced = 4440;    // VOX gain level of the reduced models
constexpr int FactorySignalType = 4848; // factory dialog: signalling type
constexpr int BandFlag = 4850;          // factory dialog: U/V band flag (range flags bit 7)
constexpr int RadioLanguage = 4856;     // factory dialog: the radio's language (hidden)
constexpr int BeepVolume = 4902;        // volume: beep tone volume (hidden, no field)
constexpr int MinVolume = 4904;         // volume: minimum volume (hidden)
constexpr int MaxVolume = 4906;         // volume: maximum volume (hidden)
constexpr int AlertVolume = 4908;       // volume: alert tone volume
constexpr int AlarmVolume = 4910;       // volume: emergency alarm volume
constexpr int PowerOnVolume = 4912;     // volume: power-on tone volume (hidden)
constexpr int KeyToneVolume = 4914;     // volume: key tone volume (hidden)
constexpr int SideToneVolume = 4916;    // volume: side tone volume (hidden)
constexpr int WarningVolume = 4918;     // volume: warning tone volume (hidden)
constexpr int LoneWorkerVolume = 4920;  // volume: lone worker tone volume (hidden)
constexpr int PttIdType = 5308;         // DTMF: PTT ID type
constexpr int DtmfPretime = 5343;       // DTMF: pretime [ms]
constexpr int DtmfDigitDuration = 5349; // DTMF: digit duration [ms]
constexpr int DtmfDigitInterval = 5351; // DTMF: digit interval duration [ms]
constexpr int MicGainInternal = 6502;   // microphone gain, internal [dB]
constexpr int MicGainExternal = 6504;   // microphone gain, external [dB]
constexpr int WhisperGainInternal = 6506;   // whisper gain, internal (hidden, no field)
constexpr int WhisperGainExternal = 6508;   // whisper gain, external (hidden, no field)
constexpr int EmergencyGainInternal = 6510; // emergency microphone gain, internal (hidden)
constexpr int EmergencyGainExternal = 6512; // emergency microphone gain, external (hidden)
constexpr int KeyFunction = 6605;           // key functions, the list the key block converts with
constexpr int KeyTkShort = 6608;            // the six key drop-downs, filled from their own ids
constexpr int KeyTkLong = 6610;
constexpr int KeySk1Short = 6614;
constexpr int KeySk1Long = 6616;
constexpr int KeySk2Short = 6620;
constexpr int KeySk2Long = 6622;
constexpr int BbGain = 7116;            // base band: gain of the first gain row (3 bits)
constexpr int BbAafGain = 7118;         // base band: narrow anti-alias filter gain (3 bits)
constexpr int BbLpf = 7120;             // base band: transmit low-pass filter (1 bit)
constexpr int BbCompandorTime = 7123;   // base band: compandor time (4 bits)
constexpr int BbCompandor = 7125;       // base band: compandor control (3 bits)
constexpr int BbWideVolume = 7129;      // base band: wide volume control (3 bits)
constexpr int BbNarrowVolume = 7131;    // base band: narrow volume control (3 bits)
constexpr int BbLevel1 = 7133;          // base band: modulation / audio level (byte)
constexpr int BbLevel2 = 7135;          // base band: deviation limit / noise level (byte)
constexpr int BbFilter1 = 7137;         // base band: audio filter (2 bits)
constexpr int BbFilter2 = 7139;         // base band: sub-audio filter (2 bits)
constexpr int BbTxGain = 7141;          // base band: transmit gain (3 bits)
constexpr int EmergencySendMode = 7312; // emergency: send mode (1 bit); item texts follow "n."
constexpr int EmergencyIdType = 7314;   // emergency: ID type (3 bits); 2 = DTMF
constexpr int ImpoliteSends = 7322;     // emergency: ID impolite send times
constexpr int PoliteSends = 7324;       // emergency: ID polite send times
constexpr int AlarmMode = 7326;         // emergency: alarm mode (2 bits); 0 = off
constexpr int AlarmCyclesMode = 7331;   // emergency: alarm cycles mode (2 bits); 2 = count
constexpr int VoiceCyclesMode = 7336;   // emergency: voice cycles mode (2 bits); 2 = count
constexpr int EmergencySquelch = 7341;  // emergency: squelch mode (2 bits)
} // namespace lst

// Numeric ranges of spin edits: one range item each, read by the edit control.
namespace rng {
constexpr int LongPress = 7307;     // emergency key long-press duration [s], one decimal
constexpr int AlarmDuration = 7328; // emergency alarm duration [s]
constexpr int AlarmCycles = 7333;   // number of emergency alarm cycles
constexpr int VoiceCycles = 7338;   // number of emergency voice cycles
constexpr int TxDuration = 7343;    // emergency transmit duration [s]
constexpr int RxDuration = 7346;    // emergency receive duration [s]
} // namespace rng

// Commands: S02 is the menu and tree text (toolbar tooltips are cut from it), S01 the prompt.
namespace cmd {
constexpr int MenuTop = 32790;  // top-level menu entry p has the text S02 (MenuTop + p)
constexpr int MenuTopCount = 8; // File, Model, Edit, Program, Language, View, Window, Help
constexpr int BaseBand = 32696;
constexpr int Adjustment = 32697;
constexpr int FactoryMode = 32698;
constexpr int WriteTuneData = 32699;
constexpr int TabView = 32700;
constexpr int ModelInfo = 32771;
constexpr int CommPort = 32772;
constexpr int ReadRadio = 32773;
constexpr int WriteRadio = 32774;
constexpr int MemoryUpdate = 32776;
constexpr int Language = 32777;
constexpr int TreeBar = 32778;
constexpr int CloseAll = 32779;
constexpr int RadioInfo = 32800;
constexpr int RadioSettings = 32801; // submenu and tree group of the radio-wide forms
constexpr int Keys = 32802;
constexpr int Misc = 32803;
constexpr int Volume = 32805;
constexpr int Vox = 32809;
constexpr int Mode = 32815;
constexpr int Channels = 32821;      // channel group node
constexpr int Channel = 32822;       // first channel node; its text ends in the number 1
constexpr int Personalities = 32823; // personality group node
constexpr int Personality = 32824;   // first personality node; its text ends in the number 1
constexpr int DtmfSystem = 32854;
constexpr int Scan = 32884;
constexpr int Emergency = 32885;
constexpr int Embedded = 32886;
constexpr int TestFreq = 32887;
constexpr int DataWatch = 32888;
constexpr int ChannelList = 32895;
constexpr int WindowMinimise = 32900;
constexpr int WindowRestore = 32901;
constexpr int WindowMaximise = 32902;
constexpr int WindowClose = 32903;
constexpr int CloseAllButThis = 32904;
constexpr int LogView = 32905;
constexpr int InvalidView = 32906;
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileSave = 57603;
constexpr int FileSaveAs = 57604;
constexpr int PrintSetup = 57606;
constexpr int Print = 57607;
constexpr int PrintPreview = 57609;
constexpr int RecentFile1 = 57616; // 57616..57619: the four recent files
constexpr int RecentFile4 = 57619;
constexpr int WindowArrange = 57649;
constexpr int WindowCascade = 57650;
constexpr int WindowTile = 57651;
constexpr int About = 57664;
constexpr int Exit = 57665;
constexpr int HelpTopics = 57667;
constexpr int ViewToolbar = 59392;
constexpr int ViewStatusBar = 59393;
} // namespace cmd

// Captions, labels, column headers and other single texts (S02).
namespace ctl {
constexpr int ButtonOk = 1; // the standard dialog buttons
constexpr int ButtonCancel = 2;
constexpr int ButtonHelp = 9;
constexpr int AboutDlg = 100;
constexpr int MainCaption = 128; // main window and message box caption: the product name
constexpr int PasswordDlg = 141;
constexpr int CommPortDlg = 150;
constexpr int LogTime = 900; // log-view columns 900..903
constexpr int LogSource = 901;
constexpr int LogOldValue = 902;
constexpr int LogNewValue = 903;
constexpr int LogBarTitle = 910;
constexpr int InvalidSetting = 915; // invalid-data log columns
constexpr int InvalidLocation = 916;
constexpr int PortGroup = 1020;
constexpr int PortCom1 = 1021; // radio buttons COM1 .. COM16 are 1021 .. 1036
constexpr int PortCom16 = 1036;
constexpr int LanguageDlg = 1037;
constexpr int LanguageLabel = 1038;
constexpr int LanguageNames = 1039; // NameList of the language dialog, one name per index
constexpr int BarClose = 1050;      // record bar buttons 1050..1058 and 1060
constexpr int BarPrint = 1051;
constexpr int BarHelp = 1052;
constexpr int BarFirst = 1053;
constexpr int BarPrevious = 1054;
constexpr int BarNext = 1055;
constexpr int BarLast = 1056;
constexpr int BarAdd = 1057;
constexpr int BarDelete = 1058;
constexpr int BarListView = 1060;
constexpr int ModelDlg = 1070;
constexpr int ModelNameLabel = 1071;
constexpr int RangeLabel = 1073;
constexpr int SignalLabel = 1075;
constexpr int RadioInfoForm = 1109;
constexpr int InfoModelName = 1110;
constexpr int InfoRange = 1112;
constexpr int InfoSerial = 1114;
constexpr int InfoFirmware = 1116;
constexpr int InfoSignal = 1118;
constexpr int InfoDate = 1120;
constexpr int DefaultExtension = 1211;
constexpr int FileFilter = 1212;
constexpr int FileComment = 1213; // the comment field of the file dialogs
constexpr int MiscForm = 1400;
constexpr int CtcssTailRevertLabel = 1401;
constexpr int SquelchLabel = 1403;
constexpr int BatterySaveCheck = 1410;
constexpr int BatterySaveDelayLabel = 1411;
constexpr int BatterySaveModeLabel = 1413;
constexpr int PowerLed = 1415;
constexpr int ScanLed = 1416;
constexpr int ChannelPlay = 1417;
constexpr int ChannelBeep = 1418;
constexpr int ReadTitle = 1601;      // transfer dialog: title of a read (and its template)
constexpr int WriteTitle = 1602;     // title of a write
constexpr int TransferStatus = 1603; // status text of the transfer dialog before it starts
constexpr int ReadProgress = 1604;   // "%d" = percent; the dialog appends "%"
constexpr int WriteProgress = 1605;  // "%d" = percent
constexpr int PersonalityForm = 2310;
constexpr int RxTxPage = 2311;
constexpr int SquelchPage = 2312;
constexpr int SignalPage = 2313;
constexpr int TxAdmitLabel = 2320;
constexpr int CarrierGoneLabel = 2322;
constexpr int TimeOutLabel = 2324;
constexpr int PreAlertLabel = 2326;
constexpr int RekeyLabel = 2328;
constexpr int ResetLabel = 2330;
constexpr int BusyLockout = 2341;
constexpr int RxSignalGroup = 2400;
constexpr int RxSignalLabel = 2401;
constexpr int RxSystemLabel = 2403;
constexpr int TxSignalLabel = 2406;
constexpr int TxSystemLabel = 2408;
constexpr int PhoneSystemLabel = 2410;
constexpr int DecodeConditionLabel = 2412;
constexpr int DataWatchForm = 3509;
constexpr int DataWatchCorner = 3510;
constexpr int DataWatchClear = 3548;
constexpr int ChannelForm = 3655;
constexpr int ChannelBasicPage = 3656;
constexpr int ChannelMiscPage = 3657;
constexpr int SpacingLabel = 3660; // also a channel grid column header
constexpr int PowerLabel = 3662;
constexpr int ReceiveGroup = 3664;
constexpr int RxFreqLabel = 3665;
constexpr int RxTypeLabel = 3667;
constexpr int RxCtcssLabel = 3669;
constexpr int RxCdcssLabel = 3671;
constexpr int TransmitGroup = 3673;
constexpr int TxFreqLabel = 3674;
constexpr int TxTypeLabel = 3676;
constexpr int TxCtcssLabel = 3678;
constexpr int TxCdcssLabel = 3680;
constexpr int AliasLabel = 3690;
constexpr int PersonalityLabel = 3702;
constexpr int ScanGroup = 3704;
constexpr int ScanListLabel = 3705;
constexpr int AutoStartScan = 3707;
constexpr int Compandor = 3710;
constexpr int Scramble = 3711;
constexpr int BeatShift = 3712;
constexpr int SquelchTail = 3717;
constexpr int ChannelListForm = 3770;
constexpr int ScanConfigPage = 3800;
constexpr int ScanForm = 3801;
constexpr int ScanChannelPage = 3803;
constexpr int ScanToneModeLabel = 3829;
constexpr int ScanSignalModeLabel = 3831;
constexpr int Priority1ModeLabel = 3833;
constexpr int Priority1ChannelLabel = 3835;
constexpr int Priority1DeleteAdd = 3837;
constexpr int Priority2ModeLabel = 3838;
constexpr int Priority2ChannelLabel = 3840;
constexpr int Priority2DeleteAdd = 3842;
constexpr int PrioritySweepLabel = 3843;
constexpr int ScanTxModeLabel = 3845;
constexpr int HangTimeLabel = 3847;
constexpr int DesignatedLabel = 3849;
constexpr int SignalHoldLabel = 3851;
constexpr int NuisanceReset = 3853;
constexpr int NuisanceDelete = 3854;
constexpr int ScanStartAlert = 3855;
constexpr int ScanEndAlert = 3856;
constexpr int IncludeCurrent = 3857;
constexpr int PriorityAlert = 3860;
constexpr int Talkback = 3861;
constexpr int TxGroup = 3863;
constexpr int PriorityGroup = 3864;
constexpr int EntryLabel1 = 3905; // "Channel 1" .. "Channel 16": 3905 .. 3920
constexpr int EntryLabel16 = 3920;
constexpr int EntriesLabel = 3940;
constexpr int TestFreqForm = 4000;
constexpr int VoxForm = 4420;
constexpr int VoxInhibit = 4427;
constexpr int VoxProceedTone = 4428;
constexpr int VoxGainLabel = 4429;
constexpr int VoxDelayLabel = 4431;
constexpr int ModeForm = 4650;
constexpr int FactoryClone = 4658;
constexpr int PanelTest = 4660;
constexpr int CloneMode = 4661;
constexpr int DestinationMode = 4662;
constexpr int EmbeddedForm = 4701;
constexpr int Message1Label = 4702; // 4702, 4704, 4706, 4708
constexpr int Message2Label = 4704;
constexpr int Message3Label = 4706;
constexpr int Message4Label = 4708;
constexpr int EmbeddedWrite = 4710;
constexpr int ChangePassword = 4711;
constexpr int ChangePasswordDlg = 4721;
constexpr int FactoryDlg = 4805;
constexpr int FactoryModelName = 4810;
constexpr int FactorySerial = 4814;
constexpr int FactoryRangeLow = 4818;
constexpr int FactoryRangeHigh = 4820;
constexpr int FactoryWrite = 4840;
constexpr int FactoryRead = 4841;
constexpr int FactoryClose = 4842;
constexpr int TuneSwitchGroup = 4843;
constexpr int TuneSwitchOpen = 4844;
constexpr int TuneSwitchClose = 4845;
constexpr int WriteTuneSwitch = 4846;
constexpr int FactorySignal = 4847;
constexpr int FactoryBandFlag = 4849;
constexpr int FactoryRangeId = 4851;
constexpr int FactoryFirmware = 4853;
constexpr int FactoryLanguage = 4855;
constexpr int FactoryModelId = 4857;
constexpr int VolumeForm = 4900;
constexpr int BeepVolumeLabel = 4901; // volume labels 4901, 4903, ... 4919
constexpr int MinVolumeLabel = 4903;
constexpr int MaxVolumeLabel = 4905;
constexpr int AlertVolumeLabel = 4907;
constexpr int AlarmVolumeLabel = 4909;
constexpr int PowerOnVolumeLabel = 4911;
constexpr int KeyToneVolumeLabel = 4913;
constexpr int SideToneVolumeLabel = 4915;
constexpr int WarningVolumeLabel = 4917;
constexpr int LoneWorkerVolumeLabel = 4919;
constexpr int DtmfForm = 5300;
constexpr int DtmfBasicPage = 5301;
constexpr int DtmfAdvancedPage = 5302;
constexpr int PrimaryIdLabel = 5303;
constexpr int GroupIdLabel = 5305;
constexpr int PttIdTypeLabel = 5307;
constexpr int SideTone = 5309;
constexpr int ShortBeep = 5310;
constexpr int TxToneOnDtmf = 5311;
constexpr int DisplayDecodeId = 5312;
constexpr int AckTypeLabel = 5336;
constexpr int AckCodeLabel = 5338;
constexpr int EmergencyIdLabelDtmf = 5340;
constexpr int PretimeLabel = 5342;
constexpr int ResetDurationLabel = 5344;
constexpr int AckPretimeLabel = 5346;
constexpr int DigitDurationLabel = 5348;
constexpr int DigitIntervalLabel = 5350;
constexpr int Vibrate = 5360; // hidden check boxes 5360..5365
constexpr int VibrateAutoReset = 5361;
constexpr int Led = 5362;
constexpr int LedAutoReset = 5363;
constexpr int Transpond = 5364;
constexpr int ClearToTranspond = 5365;
constexpr int MicForm = 6500;
constexpr int MicInternalLabel = 6501;
constexpr int MicExternalLabel = 6503;
constexpr int WhisperInternalLabel = 6505;
constexpr int WhisperExternalLabel = 6507;
constexpr int EmergencyMicInternalLabel = 6509;
constexpr int EmergencyMicExternalLabel = 6511;
constexpr int KeysForm = 6601;
constexpr int TkShortLabel = 6607;
constexpr int TkLongLabel = 6609;
constexpr int Sk1ShortLabel = 6613;
constexpr int Sk1LongLabel = 6615;
constexpr int Sk2ShortLabel = 6619;
constexpr int Sk2LongLabel = 6621;
constexpr int TuningDlg = 7002;
constexpr int SubItemDlg = 7004;
constexpr int TuneItemList = 7053;        // coded items: item id . name
constexpr int TuneItemTable = 7054;       // "id,flags" items: sub-item flag word per item
constexpr int TuneItemListReduced = 7055; // the same two for the reduced models
constexpr int TuneItemTableReduced = 7056;
constexpr int BaseBandButton = 7059;
constexpr int SubItemTabNames = 7067; // NameList: tab names by sub-item position
constexpr int TxOn = 7071;
constexpr int SpacingNarrow = 7073;
constexpr int SpacingWide = 7074;
constexpr int SubItemOk = 7075;
constexpr int SliderHigh = 7078;
constexpr int SliderLow = 7079;
constexpr int ValuePrefix = 7080;  // followed by the slider value
constexpr int VolumePrefix = 7084; // followed by the volume slider value
constexpr int SpacingMiddle = 7085;
constexpr int TxOnA = 7091;  // transmitting (command letter a)
constexpr int TxOffA = 7092; // not transmitting (command letter a)
constexpr int TxOnB = 7093;  // transmitting (command letter b)
constexpr int TxOffB = 7094; // not transmitting (command letter b)
constexpr int BaseBandDlg = 7100;
constexpr int AllowBaseBand = 7111;
constexpr int BbRx = 7112;
constexpr int BbTx = 7113;
constexpr int BbGainLabelTx = 7115;
constexpr int BbAafGainLabel = 7117;
constexpr int BbLpfLabel = 7119;
constexpr int BbCompandorTimeLabel = 7122;
constexpr int BbCompandorLabel = 7124;
constexpr int BbPreEmphasis1 = 7126;
constexpr int BbPreEmphasis2 = 7127;
constexpr int BbWideVolumeLabel = 7128;
constexpr int BbNarrowVolumeLabel = 7130;
constexpr int BbLevel1LabelTx = 7132;
constexpr int BbLevel2LabelTx = 7134;
constexpr int BbFilter1Label = 7136;
constexpr int BbFilter2Label = 7138;
constexpr int BbTxGainLabel = 7140;
constexpr int BbWrite = 7142;
constexpr int BbRead = 7143;
constexpr int BbDeEmphasis1 = 7144;
constexpr int BbDeEmphasis2 = 7145;
constexpr int BbGainLabelRx = 7165;
constexpr int BbLevel1LabelRx = 7182;
constexpr int BbLevel2LabelRx = 7184;
constexpr int PrintTreeDlg = 7210;
constexpr int PrintTreeSetup = 7212;
constexpr int PrintTreeSelectAll = 7213;
constexpr int PrintTreeClearAll = 7214;
constexpr int EmergencyPage = 7300;
constexpr int EmergencyForm = 7301;
constexpr int LongPressLabel = 7306;
constexpr int RevertChannelLabel = 7309;
constexpr int RevertNone = 7310; // first item of the revert channel list (not a list)
constexpr int SendModeLabel = 7311;
constexpr int IdTypeLabel = 7313;
constexpr int SignalSystemLabel = 7317;
constexpr int EmergencyIdLabel = 7319;
constexpr int ImpoliteLabel = 7321;
constexpr int PoliteLabel = 7323;
constexpr int AlarmModeLabel = 7325;
constexpr int AlarmDurationLabel = 7327;
constexpr int AlarmCyclesModeLabel = 7330;
constexpr int AlarmCyclesLabel = 7332;
constexpr int VoiceCyclesModeLabel = 7335;
constexpr int VoiceCyclesLabel = 7337;
constexpr int EmergencySquelchLabel = 7340;
constexpr int TxDurationLabel = 7342;
constexpr int RxDurationLabel = 7345;
constexpr int BackgroundTone = 7348;
constexpr int PowerSwitch = 7349;
constexpr int SecretEnable = 7350;
constexpr int VoiceGroup = 7351;
constexpr int AlarmGroup = 7352;
constexpr int IdGroup = 7353;
constexpr int LocalRecord = 7354;
constexpr int IdTypeDtmf = 7358;     // equals the ID type item text of code 2
constexpr int IdTypeFiveTone = 7359; // equals the item text of code 3
constexpr int IdTypeDigital = 7360;  // equals the item text of code 4
} // namespace ctl

// Model-family texts (S03): each names one model identifier of "Model.dat".
namespace family {
constexpr int Main = 300;     // the PMR446 family; the only one a read accepts
constexpr int Reduced = 310;  // a second reduced family
constexpr int Business = 510; // the business family with the signalling page
} // namespace family

struct ListCode {
    int list;
    int code;
};

// Every message a box or the status bar shows.
// clang-format off
inline constexpr int kMessageIds[] = {
    msg::ListFull,
    msg::ConfirmDiscard, msg::RecentFileUnreadable, msg::FileWriteFailed, msg::FileOtherFamily,
    msg::FileUnreadable, msg::InvalidData, msg::ConfirmExitSave, msg::ReadComplete,
    msg::WriteComplete, msg::ReadFailedAt, msg::WriteFailedAt, msg::VersionNewer, msg::VersionOlder,
    msg::BandMismatch, msg::NoRadio, msg::PortNoAccess, msg::BadReply, msg::IdentifyFailed,
    msg::OutOfMemory, msg::MenuChangeFailed, msg::TuneDataWritten, msg::BaseBandRead,
    msg::TuneWriteFailed, msg::TuneReadFailed, msg::FreqOutOfRange, msg::TuneItemEmpty,
    msg::TuneNoTabNames, msg::PasswordChanged, msg::PasswordVerifyDiffers, msg::OldPasswordWrong,
    msg::ModelMismatch, msg::PasswordWrong, msg::VoxOffForKey, msg::ModelNameEmpty,
    msg::ConfirmModelName, msg::ConfirmSignalType, msg::ConfirmRange, msg::ComPortPane,
    msg::DefaultPrompt,
};
// clang-format on

// Every drop-down list.
// clang-format off
inline constexpr int kListIds[] = {
    lst::SignalType, lst::CtcssTailRevert, lst::Squelch, lst::SquelchReduced, lst::BatterySaveDelay,
    lst::BatterySaveMode, lst::TxAdmit, lst::CarrierGoneTime, lst::TimeOutTime, lst::TotPreAlert,
    lst::TotRekey, lst::TotReset, lst::RxOptionalSignal, lst::TxOptionalSignal, lst::ChannelSpacing,
    lst::PowerLevel, lst::RxToneType, lst::TxToneType, lst::PersonalityNumber, lst::ChannelScanList,
    lst::ScanToneMode, lst::ScanSignalMode, lst::Priority1Mode, lst::Priority2Mode,
    lst::PrioritySweep, lst::ScanTxMode, lst::ScanHangTime, lst::SignalHoldTime, lst::ScanEntries,
    lst::VoxGain, lst::VoxDelay, lst::VoxGainReduced, lst::FactorySignalType, lst::BandFlag,
    lst::RadioLanguage, lst::BeepVolume, lst::MinVolume, lst::MaxVolume, lst::AlertVolume,
    lst::AlarmVolume, lst::PowerOnVolume, lst::KeyToneVolume, lst::SideToneVolume,
    lst::WarningVolume, lst::LoneWorkerVolume, lst::PttIdType, lst::DtmfPretime,
    lst::DtmfDigitDuration, lst::DtmfDigitInterval, lst::MicGainInternal, lst::MicGainExternal,
    lst::WhisperGainInternal, lst::WhisperGainExternal, lst::EmergencyGainInternal,
    lst::EmergencyGainExternal, lst::KeyFunction, lst::KeyTkShort, lst::KeyTkLong, lst::KeySk1Short,
    lst::KeySk1Long, lst::KeySk2Short, lst::KeySk2Long, lst::BbGain, lst::BbAafGain, lst::BbLpf,
    lst::BbCompandorTime, lst::BbCompandor, lst::BbWideVolume, lst::BbNarrowVolume, lst::BbLevel1,
    lst::BbLevel2, lst::BbFilter1, lst::BbFilter2, lst::BbTxGain, lst::EmergencySendMode,
    lst::EmergencyIdType, lst::ImpoliteSends, lst::PoliteSends, lst::AlarmMode,
    lst::AlarmCyclesMode, lst::VoiceCyclesMode, lst::EmergencySquelch,
};
// clang-format on

// Every spin-edit range.
// clang-format off
inline constexpr int kRangeEditIds[] = {
    rng::LongPress, rng::AlarmDuration, rng::AlarmCycles, rng::VoiceCycles, rng::TxDuration,
    rng::RxDuration,
};
// clang-format on

// The largest code a list's field can hold; a code beyond it is cut to the field width.
// clang-format off
inline constexpr ListCode kListMaxCodes[] = {
    {lst::CtcssTailRevert, 1}, {lst::BatterySaveMode, 3}, {lst::TxOptionalSignal, 15},
    {lst::ChannelSpacing, 15}, {lst::PowerLevel, 15}, {lst::RxToneType, 3}, {lst::TxToneType, 3},
    {lst::ScanToneMode, 3}, {lst::ScanSignalMode, 3}, {lst::Priority1Mode, 3},
    {lst::Priority2Mode, 3}, {lst::ScanTxMode, 7}, {lst::ScanEntries, 16}, {lst::VoxGain, 7},
    {lst::VoxGainReduced, 7}, {lst::BandFlag, 1}, {lst::BbGain, 7}, {lst::BbAafGain, 7},
    {lst::BbLpf, 1}, {lst::BbCompandorTime, 15}, {lst::BbCompandor, 7}, {lst::BbWideVolume, 7},
    {lst::BbNarrowVolume, 7}, {lst::BbFilter1, 3}, {lst::BbFilter2, 3}, {lst::BbTxGain, 7},
    {lst::EmergencySendMode, 1}, {lst::EmergencyIdType, 7}, {lst::AlarmMode, 3},
    {lst::AlarmCyclesMode, 3}, {lst::VoiceCyclesMode, 3}, {lst::EmergencySquelch, 3},
    {lst::PersonalityNumber, 15}, {lst::SignalType, 255}, {lst::FactorySignalType, 255},
    {lst::RadioLanguage, 255},
};
// clang-format on

// Every code a block writes as a default into a list field or spin edit.
inline constexpr ListCode kDefaultCodes[] = {
    // DTMF system
    {lst::PttIdType, 1},
    {lst::DtmfPretime, 25},
    {lst::DtmfDigitDuration, 5},
    {lst::DtmfDigitInterval, 5},
    // scan list
    {lst::ScanEntries, 16},
    {lst::ScanToneMode, 3},
    {lst::ScanSignalMode, 0},
    {lst::Priority1Mode, 0},
    {lst::Priority2Mode, 0},
    {lst::PrioritySweep, 8},
    {lst::ScanTxMode, 0},
    {lst::ScanHangTime, 3},
    // emergency
    {rng::LongPress, 10},
    {lst::EmergencySendMode, 0},
    {lst::EmergencyIdType, 2},
    {lst::ImpoliteSends, 10},
    {lst::PoliteSends, 10},
    {lst::AlarmMode, 0},
    {lst::AlarmCyclesMode, 2},
    {rng::AlarmCycles, 10},
    {rng::AlarmDuration, 10},
    {lst::VoiceCyclesMode, 2},
    {rng::VoiceCycles, 10},
    {lst::EmergencySquelch, 1},
    {rng::TxDuration, 20},
    {rng::RxDuration, 20},
    // keys: the six drop-downs and the list the block converts with
    {lst::KeyFunction, 29},
    {lst::KeyFunction, 28},
    {lst::KeyFunction, 66},
    {lst::KeyFunction, 75},
    {lst::KeyFunction, 0},
    {lst::KeyFunction, 80},
    {lst::KeyFunction, 79}, // removed from the key lists of some models
    {lst::KeyTkShort, 29},
    {lst::KeyTkShort, 28}, // 28 and 29 are a pair on the TK key
    {lst::KeyTkShort, 0},
    {lst::KeyTkLong, 28},
    {lst::KeyTkLong, 29},
    {lst::KeyTkLong, 0},
    {lst::KeySk1Short, 66},
    {lst::KeySk1Long, 75},
    {lst::KeySk1Long, 0},
    {lst::KeySk2Short, 66},
    {lst::KeySk2Long, 80},
    // volume
    {lst::MinVolume, 1},
    {lst::MaxVolume, 127},
    {lst::AlertVolume, 255},
    {lst::AlarmVolume, 127},
    {lst::PowerOnVolume, 15},
    {lst::KeyToneVolume, 15},
    {lst::SideToneVolume, 15},
    {lst::WarningVolume, 15},
    {lst::LoneWorkerVolume, 15},
    // microphone
    {lst::MicGainInternal, 4},
    {lst::MicGainExternal, 4},
    // VOX
    {lst::VoxGain, 3},
    {lst::VoxGainReduced, 4},
    {lst::VoxGain, 0}, // 0 = VOX off, the state key function 75 depends on
    {lst::VoxDelay, 15},
    // miscellaneous
    {lst::Squelch, 5},
    {lst::SquelchReduced, 5},
    {lst::BatterySaveDelay, 2},
    {lst::BatterySaveDelay, 6},
    {lst::BatterySaveMode, 1},
    {lst::BatterySaveMode, 0},
    {lst::CtcssTailRevert, 1},
    // personality
    {lst::TxAdmit, 1},
    {lst::TimeOutTime, 0},
    {lst::TimeOutTime, 60},
    {lst::TotPreAlert, 0},
    {lst::TotRekey, 0},
    {lst::TotReset, 0},
    {lst::TxOptionalSignal, 0},
    // channel
    {lst::ChannelSpacing, 0},
    {lst::ChannelSpacing, 1},
    {lst::ChannelSpacing, 2},
    {lst::PowerLevel, 0},
    {lst::PowerLevel, 2},
    {lst::RxToneType, 0},
    {lst::RxToneType, 1},
    {lst::RxToneType, 2},
    {lst::RxToneType, 3},
    {lst::TxToneType, 0},
    {lst::TxToneType, 1},
    {lst::TxToneType, 2},
    {lst::TxToneType, 3},
    {lst::PersonalityNumber, 0},
    // radio information and factory dialog
    {lst::SignalType, 0},
    {lst::SignalType, 1},
    {lst::SignalType, 2},
    {lst::FactorySignalType, 0},
    {lst::FactorySignalType, 1},
    {lst::FactorySignalType, 2},
    {lst::BandFlag, 0},
    {lst::BandFlag, 1},
    {lst::RadioLanguage, 0}};

// Commands and command buttons: each has a menu or button text (S02) and a status prompt (S01).
// clang-format off
inline constexpr int kCommandIds[] = {
    cmd::BaseBand, cmd::Adjustment, cmd::FactoryMode, cmd::WriteTuneData, cmd::TabView,
    cmd::ModelInfo, cmd::CommPort, cmd::ReadRadio, cmd::WriteRadio, cmd::MemoryUpdate,
    cmd::Language, cmd::TreeBar, cmd::CloseAll, cmd::RadioInfo, cmd::RadioSettings, cmd::Keys,
    cmd::Misc, cmd::Volume, cmd::Vox, cmd::Mode, cmd::Channels, cmd::Channel, cmd::Personalities,
    cmd::Personality, cmd::DtmfSystem, cmd::Scan, cmd::Emergency, cmd::Embedded, cmd::TestFreq,
    cmd::DataWatch, cmd::ChannelList, cmd::WindowMinimise, cmd::WindowRestore, cmd::WindowMaximise,
    cmd::WindowClose, cmd::CloseAllButThis, cmd::LogView, cmd::InvalidView, cmd::FileNew,
    cmd::FileOpen, cmd::FileSave, cmd::FileSaveAs, cmd::PrintSetup, cmd::Print, cmd::PrintPreview,
    cmd::RecentFile1, cmd::RecentFile1 + 1, cmd::RecentFile1 + 2, cmd::RecentFile4,
    cmd::WindowArrange, cmd::WindowCascade, cmd::WindowTile, cmd::About, cmd::Exit, cmd::HelpTopics,
    cmd::ViewToolbar, cmd::ViewStatusBar, ctl::BarClose, ctl::BarPrint, ctl::BarHelp, ctl::BarFirst,
    ctl::BarPrevious, ctl::BarNext, ctl::BarLast, ctl::BarAdd, ctl::BarDelete, ctl::BarListView,
};
// clang-format on

// The toolbar buttons: their tooltips are cut from the command texts.
// clang-format off
inline constexpr int kToolbarIds[] = {
    cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::Print, cmd::ReadRadio, cmd::CommPort,
    cmd::WriteRadio, cmd::HelpTopics,
};
// clang-format on

// The nodes of the navigation tree, in table order.
// clang-format off
inline constexpr int kTreeIds[] = {
    cmd::RadioInfo, cmd::RadioSettings, cmd::Keys, cmd::Misc, cmd::Volume, cmd::Vox, cmd::Mode,
    cmd::Channels, cmd::Channel, cmd::Personalities, cmd::Personality, cmd::DtmfSystem, cmd::Scan,
    cmd::Embedded, cmd::TestFreq, cmd::DataWatch,
};
// clang-format on

// Captions, labels and headers: single texts that must be present.
// clang-format off
inline constexpr int kControlTextIds[] = {
    ctl::ButtonOk, ctl::ButtonCancel, ctl::ButtonHelp,
    ctl::AboutDlg, ctl::MainCaption, ctl::PasswordDlg, ctl::CommPortDlg, ctl::LogTime,
    ctl::LogSource, ctl::LogOldValue, ctl::LogNewValue, ctl::LogBarTitle, ctl::InvalidSetting,
    ctl::InvalidLocation, ctl::PortGroup, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029,
    1030, 1031, 1032, 1033, 1034, 1035, 1036, ctl::LanguageDlg, ctl::LanguageLabel, ctl::ModelDlg,
    ctl::ModelNameLabel, ctl::RangeLabel, ctl::SignalLabel, ctl::RadioInfoForm, ctl::InfoModelName,
    ctl::InfoRange, ctl::InfoSerial, ctl::InfoFirmware, ctl::InfoSignal, ctl::InfoDate,
    ctl::DefaultExtension, ctl::FileFilter, ctl::FileComment, ctl::MiscForm, ctl::CtcssTailRevertLabel,
    ctl::SquelchLabel, ctl::BatterySaveCheck, ctl::BatterySaveDelayLabel, ctl::BatterySaveModeLabel,
    ctl::PowerLed, ctl::ScanLed, ctl::ChannelPlay, ctl::ChannelBeep, ctl::ReadTitle,
    ctl::WriteTitle, ctl::TransferStatus, ctl::ReadProgress, ctl::WriteProgress,
    ctl::PersonalityForm, ctl::RxTxPage, ctl::SquelchPage, ctl::SignalPage, ctl::TxAdmitLabel,
    ctl::CarrierGoneLabel, ctl::TimeOutLabel, ctl::PreAlertLabel, ctl::RekeyLabel, ctl::ResetLabel,
    ctl::BusyLockout, ctl::RxSignalGroup, ctl::RxSignalLabel, ctl::RxSystemLabel,
    ctl::TxSignalLabel, ctl::TxSystemLabel, ctl::PhoneSystemLabel, ctl::DecodeConditionLabel,
    ctl::DataWatchForm, ctl::DataWatchCorner, ctl::DataWatchClear, ctl::ChannelForm,
    ctl::ChannelBasicPage, ctl::ChannelMiscPage, ctl::SpacingLabel, ctl::PowerLabel,
    ctl::ReceiveGroup, ctl::RxFreqLabel, ctl::RxTypeLabel, ctl::RxCtcssLabel, ctl::RxCdcssLabel,
    ctl::TransmitGroup, ctl::TxFreqLabel, ctl::TxTypeLabel, ctl::TxCtcssLabel, ctl::TxCdcssLabel,
    ctl::AliasLabel, ctl::PersonalityLabel, ctl::ScanGroup, ctl::ScanListLabel, ctl::AutoStartScan,
    ctl::Compandor, ctl::Scramble, ctl::BeatShift, ctl::SquelchTail, ctl::ChannelListForm,
    ctl::ScanConfigPage, ctl::ScanForm, ctl::ScanChannelPage, ctl::ScanToneModeLabel,
    ctl::ScanSignalModeLabel, ctl::Priority1ModeLabel, ctl::Priority1ChannelLabel,
    ctl::Priority1DeleteAdd, ctl::Priority2ModeLabel, ctl::Priority2ChannelLabel,
    ctl::Priority2DeleteAdd, ctl::PrioritySweepLabel, ctl::ScanTxModeLabel, ctl::HangTimeLabel,
    ctl::DesignatedLabel, ctl::SignalHoldLabel, ctl::NuisanceReset, ctl::NuisanceDelete,
    ctl::ScanStartAlert, ctl::ScanEndAlert, ctl::IncludeCurrent, ctl::PriorityAlert, ctl::Talkback,
    ctl::TxGroup, ctl::PriorityGroup, 3905, 3906, 3907, 3908, 3909, 3910, 3911, 3912, 3913, 3914,
    3915, 3916, 3917, 3918, 3919, 3920, ctl::EntriesLabel, ctl::TestFreqForm, ctl::VoxForm,
    ctl::VoxInhibit, ctl::VoxProceedTone, ctl::VoxGainLabel, ctl::VoxDelayLabel, ctl::ModeForm,
    ctl::FactoryClone, ctl::PanelTest, ctl::CloneMode, ctl::DestinationMode, ctl::EmbeddedForm,
    ctl::Message1Label, ctl::Message2Label, ctl::Message3Label, ctl::Message4Label,
    ctl::EmbeddedWrite, ctl::ChangePassword, ctl::ChangePasswordDlg, ctl::FactoryDlg,
    ctl::FactoryModelName, ctl::FactorySerial, ctl::FactoryRangeLow, ctl::FactoryRangeHigh,
    ctl::FactoryWrite, ctl::FactoryRead, ctl::FactoryClose, ctl::TuneSwitchGroup,
    ctl::TuneSwitchOpen, ctl::TuneSwitchClose, ctl::WriteTuneSwitch, ctl::FactorySignal,
    ctl::FactoryBandFlag, ctl::FactoryRangeId, ctl::FactoryFirmware, ctl::FactoryLanguage,
    ctl::FactoryModelId, ctl::VolumeForm, ctl::BeepVolumeLabel, ctl::MinVolumeLabel,
    ctl::MaxVolumeLabel, ctl::AlertVolumeLabel, ctl::AlarmVolumeLabel, ctl::PowerOnVolumeLabel,
    ctl::KeyToneVolumeLabel, ctl::SideToneVolumeLabel, ctl::WarningVolumeLabel,
    ctl::LoneWorkerVolumeLabel, ctl::DtmfForm, ctl::DtmfBasicPage, ctl::DtmfAdvancedPage,
    ctl::PrimaryIdLabel, ctl::GroupIdLabel, ctl::PttIdTypeLabel, ctl::SideTone, ctl::ShortBeep,
    ctl::TxToneOnDtmf, ctl::DisplayDecodeId, ctl::AckTypeLabel, ctl::AckCodeLabel,
    ctl::EmergencyIdLabelDtmf, ctl::PretimeLabel, ctl::ResetDurationLabel, ctl::AckPretimeLabel,
    ctl::DigitDurationLabel, ctl::DigitIntervalLabel, ctl::Vibrate, ctl::VibrateAutoReset, ctl::Led,
    ctl::LedAutoReset, ctl::Transpond, ctl::ClearToTranspond, ctl::MicForm, ctl::MicInternalLabel,
    ctl::MicExternalLabel, ctl::WhisperInternalLabel, ctl::WhisperExternalLabel,
    ctl::EmergencyMicInternalLabel, ctl::EmergencyMicExternalLabel, ctl::KeysForm,
    ctl::TkShortLabel, ctl::TkLongLabel, ctl::Sk1ShortLabel, ctl::Sk1LongLabel, ctl::Sk2ShortLabel,
    ctl::Sk2LongLabel, ctl::TuningDlg, ctl::SubItemDlg, ctl::BaseBandButton, ctl::TxOn,
    ctl::SpacingNarrow, ctl::SpacingWide, ctl::SubItemOk, ctl::SliderHigh, ctl::SliderLow,
    ctl::ValuePrefix, ctl::VolumePrefix, ctl::SpacingMiddle, ctl::TxOnA, ctl::TxOffA, ctl::TxOnB,
    ctl::TxOffB, ctl::BaseBandDlg, ctl::AllowBaseBand, ctl::BbRx, ctl::BbTx, ctl::BbGainLabelTx,
    ctl::BbAafGainLabel, ctl::BbLpfLabel, ctl::BbCompandorTimeLabel, ctl::BbCompandorLabel,
    ctl::BbPreEmphasis1, ctl::BbPreEmphasis2, ctl::BbWideVolumeLabel, ctl::BbNarrowVolumeLabel,
    ctl::BbLevel1LabelTx, ctl::BbLevel2LabelTx, ctl::BbFilter1Label, ctl::BbFilter2Label,
    ctl::BbTxGainLabel, ctl::BbWrite, ctl::BbRead, ctl::BbDeEmphasis1, ctl::BbDeEmphasis2,
    ctl::BbGainLabelRx, ctl::BbLevel1LabelRx, ctl::BbLevel2LabelRx, ctl::PrintTreeDlg,
    ctl::PrintTreeSetup, ctl::PrintTreeSelectAll, ctl::PrintTreeClearAll, ctl::EmergencyPage,
    ctl::EmergencyForm, ctl::LongPressLabel, ctl::RevertChannelLabel, ctl::RevertNone,
    ctl::SendModeLabel, ctl::IdTypeLabel, ctl::SignalSystemLabel, ctl::EmergencyIdLabel,
    ctl::ImpoliteLabel, ctl::PoliteLabel, ctl::AlarmModeLabel, ctl::AlarmDurationLabel,
    ctl::AlarmCyclesModeLabel, ctl::AlarmCyclesLabel, ctl::VoiceCyclesModeLabel,
    ctl::VoiceCyclesLabel, ctl::EmergencySquelchLabel, ctl::TxDurationLabel, ctl::RxDurationLabel,
    ctl::BackgroundTone, ctl::PowerSwitch, ctl::SecretEnable, ctl::VoiceGroup, ctl::AlarmGroup,
    ctl::IdGroup, ctl::LocalRecord, ctl::IdTypeDtmf, ctl::IdTypeFiveTone, ctl::IdTypeDigital,
};
// clang-format on

// Edit controls that take no text: a text there would be read as a numeric range.
inline constexpr int kPlainEditIds[] = {
    1111, 1113, 1115, 1117, 1119, 1121,       // radio information
    1132,                                     // password entry
    3666, 3675, 3691,                         // channel frequencies and alias
    4703, 4705, 4707, 4709,                   // embedded messages
    4724, 4725, 4726,                         // change password
    4811, 4815, 4819, 4821, 4852, 4854, 4858, // factory dialog
    5304, 5306, 5339, 5341,                   // DTMF identities
    7320,                                     // emergency ID
};

// Drop-downs filled by the program after the list of their id was applied: their id must
// not hold a list (the program's items would follow stray language items).
inline constexpr int kProgramFilledComboIds[] = {
    1039,                                           // language names come from NameList
    1072, 1074,                                     // model names and ranges come from "Model.dat"
    3670, 3672, 3679, 3681,                         // tone tables
    3684, 3685,                                     // fixed frequencies
    3836, 3841, 3850,                               // channels of the scan configuration
    3873, 3874, 3875, 3876, 3877, 3878, 3879, 3880, // scan list entries
    3881, 3882, 3883, 3884, 3885, 3886, 3887, 3888,
    7310, 7318, // revert channel and signalling system
};

// Texts filled with values, and the conversions each takes in order.
enum class TextKind { Message, Control };
struct TextPlaceholders {
    TextKind kind;
    int id;
    const char* conversions; // one letter per conversion, e.g. "d" or "s"
};
// clang-format off
inline constexpr TextPlaceholders kFormattedTexts[] = {
    {TextKind::Message, msg::ReadFailedAt, "d"}, {TextKind::Message, msg::WriteFailedAt, "d"},
    {TextKind::Message, msg::BandMismatch, "s"}, {TextKind::Message, msg::ComPortPane, "d"},
    {TextKind::Control, ctl::ReadProgress, "d"}, {TextKind::Control, ctl::WriteProgress, "d"},
};
// clang-format on

// clang-format off
inline constexpr int kFamilyIds[] = {
    family::Main, family::Reduced, family::Business,
};
// clang-format on

} // namespace zev
