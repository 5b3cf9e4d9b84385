#pragma once
// Numbers of the language texts. Dialog templates, controls, commands and texts share one
// numbering: a control's id is also the number of its text (S02) and of the list that fills
// it; a message box text is S01 n; a command's status-bar prompt is S01 of the command id.
// What the shipped language files must hold is listed beside their test.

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
constexpr int PasteRefused = 1202;          // a paste left cells as they were; "%d" = how many
constexpr int VoxOffForKey = 1179;          // key function 75 needs VOX switched on
constexpr int ModelNameEmpty = 1223;        // the factory model name was left empty
constexpr int ConfirmModelName = 1225;      // factory: take the radio's new model name?
constexpr int ConfirmSignalType = 1226;     // factory: take the new signalling type?
constexpr int ConfirmRange = 1227;          // factory: take the new frequency range?
constexpr int MayStillTransmit = 1430;      // the radio did not confirm the transmitter off
constexpr int ReadStopped = 1450;           // a read was stopped (Ctrl+C, SIGTERM): no file
constexpr int WriteStoppedAt = 1451;        // a write was stopped; "%s" radio, "%d" address
constexpr int WriteStoppedBefore = 1452;    // a write was stopped before a block went out
constexpr int PdfWriteFailed = 1240;        // the printed report's PDF file cannot be written
constexpr int ComPortPane = 2231;           // status-bar COM pane; "%d" = port number
constexpr int TraceWritten = 2240;          // a serial trace began; "%s" = its file
constexpr int TraceEnded = 2241;            // a serial trace ended; "%s" = its file
constexpr int TraceFailed = 2242;           // the trace file cannot be made; "%s" = its path
// Ours: channels in and out as CSV. Row issues take the row, (its Location,) the column,
// the value and the reason; the reasons that take a value take it as "%s".
constexpr int CsvRowIssue = 1370;          // "%d" row; "%s" column, value, reason
constexpr int CsvRowIssueAt = 1371;        // "%d" row, "%s" location, column, value, reason
constexpr int CsvNotNumber = 1372;         // reason: not a number
constexpr int CsvOutOfRange = 1373;        // reason: outside the model's range; "%s" = range
constexpr int CsvOffRaster = 1374;         // reason: not on the model's channel raster
constexpr int CsvNotBandChannel = 1375;    // reason: not a channel of the fixed band
constexpr int CsvNoSuchCtcss = 1376;       // reason: not a CTCSS tone of the table
constexpr int CsvNoSuchDcs = 1377;         // reason: not a DCS code of the table
constexpr int CsvNoSuchToneMode = 1378;    // reason: a tone mode the radio does not have
constexpr int CsvNoSuchCrossMode = 1379;   // reason: a cross mode the radio does not have
constexpr int CsvBadPolarity = 1380;       // reason: not a DCS polarity pair
constexpr int CsvNoSuchMode = 1381;        // reason: a mode other than NFM or FM
constexpr int CsvBadDuplex = 1382;         // reason: not a duplex setting
constexpr int CsvValueMissing = 1383;      // reason: empty where the row needs a value
constexpr int CsvUnknownPower = 1384;      // warning: unknown power, the default is taken
constexpr int CsvTooManyRows = 1385;       // "%d" rows in the file, more than 16: name --rows
constexpr int CsvNoFrequencyColumn = 1386; // the header names no Frequency column
constexpr int CsvUnclosedQuote = 1387;     // "%d" = line of an unclosed quoted field
constexpr int CsvBadRowList = 1388;        // "%s" = the --rows text, "%d" = rows in the file
constexpr int CsvNoRows = 1389;            // no row chosen
constexpr int CsvRefused = 1390;           // "%d" bad rows: nothing imported (then the issues)
constexpr int CsvImported = 1391;          // "%d" channels imported
constexpr int CsvTooManyChosen = 1392;     // "%d" rows chosen, more than 16
constexpr int CsvReadFailed = 1393;        // the CSV file cannot be read
constexpr int CsvWriteFailed = 1394;       // the CSV file cannot be written
constexpr int WriteVerified = 1470;        // a write read back exactly as it was sent
constexpr int VerifyDiffers = 1471;        // "%d" address, "%s" owner, "%s" found, "%s" sent
constexpr int VerifyUnread = 1472;         // "%d" = the block that could not be read back
constexpr int ValueRepaired = 1500;      // "%s" setting, "%s" old value, "%s" new value (a repair)
constexpr int SettingsSaveFailed = 1520; // Settings.ini cannot be written at exit
constexpr int CsvTickedCount = 1521;     // import dialog: "%d" ticked "of %d"
constexpr int CsvTickRefused = 1522;     // import dialog: a tick past "%d" channels refused
constexpr int PortsTried = 1523;         // after "no radio answered": "%s" = the ports tried
constexpr int SearchingPort = 1524;      // transfer dialog: "%s" = the port being tried
constexpr int PdfWritten = 1525;         // Export as PDF: "%s" = the file written
constexpr int PortsUnusable = 1526;      // after "no radio answered": "%s" = ports not opened
constexpr int PortNamesNone = 1527;      // port dialog: "%s" is neither a device path nor COMn
constexpr int PortDeviceMissing = 1528;  // port dialog: the device "%s" does not exist
constexpr int PortMapUnwritten = 1529;   // port dialog: the port map cannot be written
constexpr int PrintComment = 1700;       // printed report: the label of the file's comment
constexpr int RefEntryLeft = 1560;       // "%d" list, "%d" removed channel, "%d" entries left
constexpr int RefScanNone = 1561;        // "%d" list, "%s" setting, "%d" removed channel: none now
constexpr int RefRevertNone = 1562;      // "%s" setting, "%d" removed channel: none now
constexpr int ImportRemoved = 1563;      // "%d"-"%d": channels removed by an import of fewer
constexpr int ValueRefused = 1565;       // "%s": a typed value no item of the list names
constexpr int ImportRemovedOne = 1564;   // "%d": the one channel an import of fewer removed
constexpr int DefaultPrompt = 57345;     // status-bar prompt when a command has none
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
constexpr int ImportChannels = 32970; // File: channels from a CSV file (ours)
constexpr int ExportChannels = 32971; // File: the channels as a CSV file (ours)
constexpr int CloseAll = 32779;
constexpr int ExportPdf = 32780;   // File: the printed report as a PDF file
constexpr int SerialTrace = 32781; // View > Serial Trace, on and off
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
constexpr int EditUndo = 57643; // Edit > Undo and Redo of the configuration
constexpr int EditRedo = 57644;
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
constexpr int ButtonYes = 7800; // the Yes and No buttons of the questions
constexpr int ButtonNo = 7801;
constexpr int RecordPosition = 7802; // the record bar's place: "%d of %d" = record, count
constexpr int AboutDlg = 100;
constexpr int MainCaption = 128; // main window and message box caption: the product name
constexpr int PasswordDlg = 141;
constexpr int PasswordPrompt = 142; // "Please Input Password:" above the edit 1132
constexpr int PasswordEdit = 1132;
constexpr int CommPortDlg = 150;
constexpr int RecordBar = 153;   // the record bar's template
constexpr int InvalidList = 911; // the invalid-data log's list
constexpr int LogTime = 900;     // log-view columns 900..903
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
constexpr int BarPosition = 1059; // "%d of %d"
constexpr int BarListView = 1060;
constexpr int BarChannelView = 1061; // ours: the channel list's way back to the channel pages
constexpr int ModelDlg = 1070;
constexpr int ModelNameLabel = 1071;
constexpr int ModelNameCombo = 1072;
constexpr int RangeLabel = 1073;
constexpr int RangeCombo = 1074;
constexpr int SignalLabel = 1075;
constexpr int RadioInfoForm = 1109;
constexpr int InfoModelName = 1110; // radio information: labels 1110..1120, fields one above
constexpr int InfoModelNameField = 1111;
constexpr int InfoRange = 1112;
constexpr int InfoRangeField = 1113;
constexpr int InfoSerial = 1114;
constexpr int InfoSerialField = 1115;
constexpr int InfoFirmware = 1116;
constexpr int InfoFirmwareField = 1117;
constexpr int InfoSignal = 1118;
constexpr int InfoSignalField = 1119;
constexpr int InfoDate = 1120;
constexpr int InfoDateField = 1121;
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
// Ours: the Edit menu's Undo and Redo with the step named ("%s"), and the names of the steps
// that are more than one field.
constexpr int UndoNamed = 1420;  // "&Undo %s"
constexpr int RedoNamed = 1421;  // "&Redo %s"
constexpr int StepAdd = 1422;    // "Add %s": the record's name as the tree shows it
constexpr int StepDelete = 1423; // "Delete %s"
constexpr int StepPaste = 1424;  // rows pasted into the channel list
constexpr int StepModel = 1425;  // another model or range
constexpr int StepImport = 1426; // channels imported from a file
// Ours: the dialog that chooses the rows of a CSV file to import as channels.
constexpr int CsvImportDlg = 1395;   // its title (and help context)
constexpr int CsvImportLabel = 1396; // what to do, above the rows
constexpr int CsvRowHeader = 1397;   // the row-number column
constexpr int CsvCheckHeader = 1398; // the column that says whether a row can be taken
constexpr int CsvRowUsable = 1399;   // that column for a row that can be taken
constexpr int ReadTitle = 1601;      // transfer dialog: title of a read (and its template)
constexpr int WriteTitle = 1602;     // title of a write
constexpr int TransferStatus = 1603; // status text of the transfer dialog before it starts
constexpr int ReadProgress = 1604;   // "%d" = percent; the dialog appends "%"
constexpr int WriteProgress = 1605;  // "%d" = percent

// Ours: the owners `zev diff` and the verify name, and the write dialog's verify box.
constexpr int StampBytes = 1473;       // image 32..39: the programming stamp
constexpr int LayoutByteOwner = 1474;  // image 825, set by every pack
constexpr int UnusedBytes = 1475;      // bytes no block owns (pack erases them)
constexpr int ChannelLinks = 1476;     // a channel record's links to its neighbours
constexpr int VerifyAfterWrite = 7950; // the write dialog's check box
constexpr int CsvSelectNone = 7951;    // import dialog: untick every row
constexpr int PortDeviceLabel = 7952;  // port dialog: the label of the device path edit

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
constexpr int DataWatchDetail = 3546; // the read-only detail text of the selected entry
constexpr int DataWatchGrid = 3547;
constexpr int DataWatchList = 3549; // the change entries
constexpr int DataWatchListLabel = 3550;
constexpr int DataWatchDetailLabel = 3551;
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
constexpr int RxFreqEdit = 3666; // frequency edits of the channel page
constexpr int TxFreqEdit = 3675;
constexpr int RxFreqChoice = 3684; // the fixed bands' choice lists in their place
constexpr int TxFreqChoice = 3685;
constexpr int RxCtcss = 3670; // tone drop-downs of the channel page
constexpr int RxCdcss = 3672;
constexpr int TxCtcss = 3679;
constexpr int TxCdcss = 3681;
constexpr int CopyRxToTx = 3682;
constexpr int AliasEdit = 3691;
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
constexpr int ChannelGrid = 3771;
constexpr int GridCopy = 3772; // ours: the channel grid's menu
constexpr int GridPaste = 3773;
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
constexpr int TestChannelGrid = 4010; // the sixteen test channels
constexpr int TestPointGrid = 4011;   // the five alignment points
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
constexpr int Message1Edit = 4703; // 4703, 4705, 4707, 4709
constexpr int OldPasswordEdit = 4724;
constexpr int NewPasswordEdit = 4725;
constexpr int VerifyPasswordEdit = 4726;
constexpr int OldPasswordLabel = 4727; // the labels of the three edits
constexpr int NewPasswordLabel = 4728;
constexpr int VerifyPasswordLabel = 4729;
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
constexpr int FactoryModelNameEdit = 4811; // the factory dialog's edits and lists
constexpr int FactorySerialEdit = 4815;
constexpr int FactoryRangeLowEdit = 4819;
constexpr int FactoryRangeHighEdit = 4821;
constexpr int FactoryRangeIdEdit = 4852;
constexpr int FactoryFirmwareEdit = 4854;
constexpr int FactoryModelIdEdit = 4858;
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
constexpr int KeyPicture = 6660;         // the picture of the radio's keys
constexpr int KeyBitmapFamily510 = 6661; // its bitmap for family 510
constexpr int KeyBitmapOther = 6662;     // and for the other families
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
constexpr int SubItemRxLabel = 7061;  // receive point frequency of the sub-item
constexpr int SubItemTxLabel = 7063;  // transmit point frequency
constexpr int SubItemTabNames = 7067; // NameList: tab names by sub-item position
constexpr int TxOn = 7071;
constexpr int SpacingNarrow = 7073;
constexpr int SpacingWide = 7074;
constexpr int SubItemOk = 7075;
constexpr int SliderHigh = 7078;
constexpr int SliderLow = 7079;
constexpr int ValuePrefix = 7080;  // followed by the slider value
constexpr int VolumePrefix = 7084; // followed by the volume slider value
constexpr int VolumeSlider = 7077;
constexpr int ValueSlider = 7081;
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
constexpr int PrintTree = 7211; // the tick-box tree of the print selection
constexpr int PrintTreeSetup = 7212;
constexpr int PrintTreeSelectAll = 7213;
constexpr int PrintTreeClearAll = 7214;
constexpr int PrintYes = 7215;    // a ticked check box in the printed report
constexpr int PrintNo = 7216;     // a cleared one
constexpr int PrintPageOf = 7217; // footer: "Page %d of %d"
constexpr int PrintNumber = 7218; // test-frequency rows: the number column
constexpr int PrintPoint = 7219;  // the alignment-point rows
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
// Controls of the DTMF, scan and emergency forms that no language list fills.
constexpr int PrimaryId = 5304;         // DTMF primary ID edit
constexpr int DesignatedChannel = 3850; // scan: channel lists filled with the channels in use
constexpr int Priority1Channel = 3836;
constexpr int Priority2Channel = 3841;
constexpr int ScanEntry1 = 3873; // scan list entries 3873 .. 3888
constexpr int ScanEntry16 = 3888;
constexpr int RevertChannel = 7310; // emergency revert channel list (first item RevertNone)
constexpr int SignalSystem = 7318;  // emergency signalling system list (hidden)
constexpr int EmergencyId = 7320;   // emergency ID edit
} // namespace ctl

// Model-family texts (S03): each names one model identifier of "Model.dat" and so classifies
// it (reduced lists, key lists, signalling page, step rule). A listed model that none names
// is a full model.
namespace family {
constexpr int Main = 300;     // the PMR446 family; a first run starts on its model
constexpr int Reduced = 310;  // a second reduced family
constexpr int Business = 510; // the business family with the signalling page
} // namespace family
} // namespace zev
