/*
 * Compile-time tables of text ids for the shipped-data test to walk. Most are plain int arrays:
 * messages, drop-down lists, spin ranges, commands, toolbar buttons, tree nodes, control texts,
 * plain edits, program-filled drop-downs and families. Some entries are bare numbers such as 1021
 * to 1036 or 3905 to 3920 rather than named constants. Two tables pair an id with a code:
 * kListMaxCodes holds the widest code of a field and kDefaultCodes a value some block writes.
 * kFormattedTexts ties a message or control id to the ordered letters of its conversions. Every
 * table is an inline constexpr array, so each including test file sees one definition.
 */
#pragma once
// What the shipped language files must hold: every message, list, range, command, tree node
// and label the program looks up, the widest code of each list field and every default code a
// block writes. The shipped-data test walks these tables.

#include "core/language/TextIds.h"

namespace zevtest {

using namespace zev;

// Pairs an id with one code, and the table holding the pair decides what the code means. In
// kListMaxCodes each id appears once and the code is the widest value. All those maxima except
// ScanEntries's 16 are one below a power of two (1, 3, 7, 15, 255), so each spans 1 to 8 whole
// bits. In kDefaultCodes ids repeat, once per default a block writes: lst::KeyFunction appears
// seven times and RxToneType four. A walk over that table must not assume unique ids.
struct ListCode {
    // Despite its name this holds rng:: ids as well as lst:: ids. kDefaultCodes has
    // {rng::LongPress, 10}, {rng::AlarmCycles, 10} and the other spin-edit defaults, so code
    // reading this field meets both kinds.
    int list;
    // A code value, not an index into any table. For example, {lst::MaxVolume, 127} in
    // kDefaultCodes is a MaxVolume default, and {lst::PowerLevel, 15} in kListMaxCodes is the
    // largest PowerLevel code.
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
    msg::DefaultPrompt, msg::PdfWriteFailed, msg::TraceWritten, msg::TraceEnded, msg::TraceFailed,
    msg::CsvRowIssue, msg::CsvRowIssueAt, msg::CsvNotNumber, msg::CsvOutOfRange,
    msg::CsvOffRaster, msg::CsvNotBandChannel, msg::CsvNoSuchCtcss, msg::CsvNoSuchDcs,
    msg::CsvNoSuchToneMode, msg::CsvNoSuchCrossMode, msg::CsvBadPolarity, msg::CsvNoSuchMode,
    msg::CsvBadDuplex, msg::CsvValueMissing, msg::CsvUnknownPower, msg::CsvTooManyRows,
    msg::CsvNoFrequencyColumn, msg::CsvUnclosedQuote, msg::CsvBadRowList, msg::CsvNoRows,
    msg::CsvRefused, msg::CsvImported, msg::CsvTooManyChosen, msg::CsvReadFailed,
    msg::CsvWriteFailed, msg::SettingsSaveFailed,
    msg::CsvTickedCount, msg::CsvTickRefused, msg::PortsTried, msg::SearchingPort, msg::PdfWritten,
    msg::PortsUnusable, msg::PortNamesNone, msg::PortDeviceMissing, msg::PortMapUnwritten,
    msg::MayStillTransmit, msg::ReadStopped, msg::WriteStoppedAt, msg::WriteStoppedBefore,
    msg::ValueRepaired,
    msg::WriteVerified, msg::VerifyDiffers, msg::VerifyUnread,
    msg::PrintComment,
    msg::RefEntryLeft, msg::RefScanNone, msg::RefRevertNone, msg::ImportRemoved, msg::ImportRemovedOne, msg::ValueRefused,
    msg::UnsetFieldCode, msg::ChannelNotInUse, msg::NoChannelChosen, msg::PersonalityNotInUse,
    msg::SystemNotInUse, msg::RadioErased, msg::ReadUnsetFields,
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
    cmd::WindowClose, cmd::CloseAllButThis, cmd::LogView, cmd::InvalidView, cmd::SerialTrace, cmd::FileNew,
    cmd::FileOpen, cmd::FileSave, cmd::FileSaveAs, cmd::PrintSetup, cmd::Print, cmd::PrintPreview,
    cmd::ExportPdf, cmd::EditUndo, cmd::EditRedo, cmd::ImportChannels, cmd::ExportChannels,
    cmd::RecentFile1, cmd::RecentFile1 + 1, cmd::RecentFile1 + 2, cmd::RecentFile4,
    cmd::WindowArrange, cmd::WindowCascade, cmd::WindowTile, cmd::About, cmd::Exit, cmd::HelpTopics,
    cmd::ViewToolbar, cmd::ViewStatusBar, ctl::BarClose, ctl::BarPrint, ctl::BarHelp, ctl::BarFirst,
    ctl::BarPrevious, ctl::BarNext, ctl::BarLast, ctl::BarAdd, ctl::BarDelete, ctl::BarListView,
    ctl::BarChannelView,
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
    ctl::ButtonOk, ctl::ButtonCancel, ctl::ButtonHelp, ctl::ButtonYes, ctl::ButtonNo,
    ctl::RecordPosition,
    ctl::AboutDlg, ctl::MainCaption, ctl::PasswordDlg, ctl::CommPortDlg, ctl::LogTime,
    ctl::LogSource, ctl::LogOldValue, ctl::LogNewValue, ctl::LogBarTitle, ctl::InvalidSetting,
    ctl::InvalidLocation, ctl::InvalidProblem, ctl::PortGroup, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029,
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
    ctl::CopyRxToTx, ctl::GridCopy, ctl::GridPaste,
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
    ctl::PrintTreeSetup, ctl::PrintTreeSelectAll, ctl::PrintTreeClearAll, ctl::PrintYes,
    ctl::PrintNo, ctl::PrintPageOf, ctl::PrintNumber, ctl::PrintPoint, ctl::EmergencyPage,
    ctl::EmergencyForm, ctl::LongPressLabel, ctl::RevertChannelLabel, ctl::RevertNone,
    ctl::SendModeLabel, ctl::IdTypeLabel, ctl::SignalSystemLabel, ctl::EmergencyIdLabel,
    ctl::ImpoliteLabel, ctl::PoliteLabel, ctl::AlarmModeLabel, ctl::AlarmDurationLabel,
    ctl::AlarmCyclesModeLabel, ctl::AlarmCyclesLabel, ctl::VoiceCyclesModeLabel,
    ctl::VoiceCyclesLabel, ctl::EmergencySquelchLabel, ctl::TxDurationLabel, ctl::RxDurationLabel,
    ctl::BackgroundTone, ctl::PowerSwitch, ctl::SecretEnable, ctl::VoiceGroup, ctl::AlarmGroup,
    ctl::IdGroup, ctl::LocalRecord, ctl::IdTypeDtmf, ctl::IdTypeFiveTone, ctl::IdTypeDigital,
    ctl::PasswordPrompt, ctl::OldPasswordLabel, ctl::NewPasswordLabel, ctl::VerifyPasswordLabel,
    ctl::DataWatchListLabel, ctl::DataWatchDetailLabel, ctl::UndoNamed, ctl::RedoNamed,
    ctl::StepAdd, ctl::StepDelete, ctl::StepPaste, ctl::StepModel, ctl::StepImport,
    ctl::CsvImportDlg, ctl::CsvImportLabel, ctl::CsvRowHeader, ctl::CsvCheckHeader,
    ctl::CsvRowUsable,
    ctl::StampBytes, ctl::LayoutByteOwner, ctl::UnusedBytes, ctl::ChannelLinks,
    ctl::VerifyAfterWrite,
    ctl::CsvSelectNone, ctl::PortDeviceLabel,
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
// One text that is filled with values: the id family it belongs to and the conversions its shipped
// text must carry, in order. Both msg:: and ctl:: constants are plain ints, so kind is stored next
// to the id to say which family it is from.
struct TextPlaceholders {
    // Message for a msg:: id, Control for a ctl:: id; for example, ctl::RecordPosition and
    // ctl::PrintPageOf come with Control.
    TextKind kind;
    int id;
    // The string's length is the number of conversions and its letter order is their order.
    // "dssss" on msg::CsvRowIssueAt means five conversions, a d first and then four s. "dd" on
    // ctl::PrintPageOf means two d. Every row in kFormattedTexts gives a non-empty string.
    const char* conversions; // one letter per conversion, e.g. "d" or "s"
};
// clang-format off
inline constexpr TextPlaceholders kFormattedTexts[] = {
    {TextKind::Message, msg::VerifyDiffers, "dsss"}, {TextKind::Message, msg::VerifyUnread, "d"},
    {TextKind::Message, msg::ReadFailedAt, "d"}, {TextKind::Message, msg::WriteFailedAt, "d"},
    {TextKind::Message, msg::BandMismatch, "s"}, {TextKind::Message, msg::ComPortPane, "d"},
    {TextKind::Control, ctl::RecordPosition, "dd"},
    {TextKind::Control, ctl::ReadProgress, "d"}, {TextKind::Control, ctl::WriteProgress, "d"},
    {TextKind::Message, msg::PasteRefused, "d"},
    {TextKind::Control, ctl::PrintPageOf, "dd"},
    {TextKind::Message, msg::TraceWritten, "s"}, {TextKind::Message, msg::TraceEnded, "s"},
    {TextKind::Message, msg::TraceFailed, "s"},
    {TextKind::Control, ctl::UndoNamed, "s"}, {TextKind::Control, ctl::RedoNamed, "s"},
    {TextKind::Control, ctl::StepAdd, "s"}, {TextKind::Control, ctl::StepDelete, "s"},
    {TextKind::Message, msg::CsvRowIssue, "dsss"}, {TextKind::Message, msg::CsvRowIssueAt, "dssss"},
    {TextKind::Message, msg::CsvOutOfRange, "s"}, {TextKind::Message, msg::CsvTooManyRows, "d"},
    {TextKind::Message, msg::CsvUnclosedQuote, "d"}, {TextKind::Message, msg::CsvBadRowList, "sd"},
    {TextKind::Message, msg::CsvRefused, "d"}, {TextKind::Message, msg::CsvImported, "d"},
    {TextKind::Message, msg::CsvTooManyChosen, "d"},
    {TextKind::Message, msg::CsvTickedCount, "dd"}, {TextKind::Message, msg::CsvTickRefused, "d"},
    {TextKind::Message, msg::PortsTried, "s"}, {TextKind::Message, msg::SearchingPort, "s"},
    {TextKind::Message, msg::PdfWritten, "s"}, {TextKind::Message, msg::PortsUnusable, "s"},
    {TextKind::Message, msg::PortNamesNone, "s"}, {TextKind::Message, msg::PortDeviceMissing, "s"},
    {TextKind::Message, msg::WriteStoppedAt, "sd"},
    {TextKind::Message, msg::ValueRepaired, "sss"},
    {TextKind::Message, msg::RefEntryLeft, "ddd"}, {TextKind::Message, msg::RefScanNone, "dsd"},
    {TextKind::Message, msg::RefRevertNone, "sd"}, {TextKind::Message, msg::ImportRemoved, "dd"},
    {TextKind::Message, msg::ImportRemovedOne, "d"}, {TextKind::Message, msg::ValueRefused, "s"},
    {TextKind::Message, msg::UnsetFieldCode, "d"}, {TextKind::Message, msg::ChannelNotInUse, "d"},
    {TextKind::Message, msg::PersonalityNotInUse, "d"}, {TextKind::Message, msg::RadioErased, "d"},
    {TextKind::Message, msg::ReadUnsetFields, "d"},
};
// clang-format on

// clang-format off
inline constexpr int kFamilyIds[] = {
    family::Main, family::Reduced, family::Business,
};
// clang-format on

} // namespace zevtest
