#pragma once
// The record forms: DTMF system (5300: Basic 5301, Advanced 5302), personality (2310: RX/TX
// 2311 and, for the family 510, Signaling 2313), scan (3801: configuration 3800, channel list
// 3803) and emergency (7301: one page 7300). Each page is its table's form; the digit edits and
// the channel lists are the pages' own rows, coded with the blocks' rules.

#include "gui/features/FeatureSheet.h"

class QComboBox;

namespace zev {
class CDtmfSystemBlock;
class CEmergencyBlock;
class CPersonalityBlock;
class CScanListBlock;
} // namespace zev

namespace zev::gui {

class CDigitEdit;

// ---- DTMF system ----

// Primary ID (up to eight DTMF digits), PTT ID type, side tone and short beep.
class CPageDTMFSystemBase : public CFieldFormView {
    Q_OBJECT
public:
    CPageDTMFSystemBase(FormContext& context, BlockOf block, QWidget* parent);
    void OnStore() override;
    CDigitEdit* IdEdit() const { return m_id; }

protected:
    void AfterLoad() override;

private:
    CDtmfSystemBlock& Dtmf();
    void StoreId();
    CDigitEdit* m_id = nullptr;
};

// The three timing lists; refreshes when a record was added or deleted.
class CPageDTMFSystemAdvance : public CFieldFormView {
    Q_OBJECT
public:
    CPageDTMFSystemAdvance(FormContext& context, BlockOf block, QWidget* parent);
    void OnChanged(const ChangeEvent& event) override;
};

class CViewDTMFSystem : public CRecordSheetView {
    Q_OBJECT
public:
    CViewDTMFSystem(FormContext& context, QWidget* parent);
};

// ---- personality ----

// Tx admit and the time-out timer: a time-out code n offers the first n pre-alert items; with
// no time-out the three TOT lists are disabled.
class CPersonalityRXTXPage : public CFieldFormView {
    Q_OBJECT
public:
    CPersonalityRXTXPage(FormContext& context, BlockOf block, QWidget* parent);

protected:
    void AfterLoad() override;
    void FieldEdited(int control) override;

private:
    void ApplyPreAlert(bool followTimeOut);
};

// TX optional signalling (bits 0-3 of byte 6).
class CPersonalitySignalPage : public CFieldFormView {
    Q_OBJECT
public:
    CPersonalitySignalPage(FormContext& context, BlockOf block, QWidget* parent);
    void OnChanged(const ChangeEvent& event) override;
};

class CViewPersonality : public CRecordSheetView {
    Q_OBJECT
public:
    CViewPersonality(FormContext& context, QWidget* parent);
};

// ---- scan ----

// Channel lists of the scan pages: the channels in use, the block's reference selected.
class CScanPageBase : public CFieldFormView {
    Q_OBJECT
public:
    using CFieldFormView::CFieldFormView;
    void OnChanged(const ChangeEvent& event) override;

protected:
    CScanListBlock& Scan();
    // A channel list for the custom row `control`.
    void AddChannelList(int control);
    void FillChannelLists();

private:
    std::vector<int> m_channelLists;
};

class CConfigPage : public CScanPageBase {
    Q_OBJECT
public:
    CConfigPage(FormContext& context, BlockOf block, QWidget* parent);

protected:
    void AfterLoad() override;
    void FieldEdited(int control) override;

private:
    void ApplyEnable();
};

class CScanChannelsPage : public CScanPageBase {
    Q_OBJECT
public:
    CScanChannelsPage(FormContext& context, BlockOf block, QWidget* parent);

protected:
    void AfterLoad() override;
    void FieldEdited(int control) override;

private:
    void ApplyEnable();
};

class CViewScan : public CRecordSheetView {
    Q_OBJECT
public:
    CViewScan(FormContext& context, QWidget* parent);
};

// ---- emergency ----

class CPageEmergBase : public CFieldFormView {
    Q_OBJECT
public:
    CPageEmergBase(FormContext& context, QWidget* parent);
    void OnStore() override;
    void OnChanged(const ChangeEvent& event) override;
    CDigitEdit* IdEdit() const { return m_id; }
    QComboBox* RevertList() const { return m_revert; }

protected:
    void AfterLoad() override;
    void FieldEdited(int control) override;

private:
    CEmergencyBlock& Emergency();
    void StoreCustom(int revertIdentity);
    int ShownRevert() const;
    void ApplyEnable();
    CDigitEdit* m_id = nullptr;
    QComboBox* m_revert = nullptr;
};

class CViewEmergency : public CSheetView {
    Q_OBJECT
public:
    CViewEmergency(FormContext& context, QWidget* parent);
};

} // namespace zev::gui
