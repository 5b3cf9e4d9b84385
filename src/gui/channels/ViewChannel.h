#pragma once
// CViewChannel: one channel on two pages, Basic (frequencies, tones, spacing, power) and
// Miscellaneous (personality and switches), stepping through the channel list with the record
// bar. Every commit of a control (Tab, Enter, a choice, a click) stores the page into the
// channel at once; the rules come from the core (ChannelPages, the channel's FromForm).

#include "core/channels/ChannelBlock.h"
#include "gui/base/FormView.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zev::gui {

class CFreqEdit;

class CViewChannel : public CFormView {
    Q_OBJECT
public:
    CViewChannel(FormContext& context, QWidget* parent);
    ~CViewChannel() override;

    void InitialUpdate() override;
    void OnRefresh() override;
    void OnRestored() override;
    void OnStore() override;
    void OnNavigate(int number, int action) override;
    void OnChanged(const ChangeEvent& event) override;
    void OnSwitchToList() override;
    int HelpContext() const override;

    // 0-based position of the channel shown, -1 for none.
    int Current() const { return m_current; }
    QTabWidget* Pages() const { return m_tabs; }

private:
    struct Side {
        CFreqEdit* freq = nullptr;
        QComboBox* fixed = nullptr;
        QComboBox* type = nullptr;
        QComboBox* ctcss = nullptr;
        QComboBox* dcs = nullptr;
    };
    QWidget* BuildBasicPage();
    QWidget* BuildMiscPage();
    void BuildSide(QGroupBox* group, Side& side, const int ids[6]);
    void FillLists();

    CChannelBlock* Channel() const;
    void Load();
    void ShowBasic();
    void ShowMisc();
    void ApplyEnables();
    void StoreBasic();
    void StoreMisc();
    // A control was committed: store, show what the rules made of it, tell the frame.
    void Committed(QWidget* control);
    void ReceiveCleared(bool cleared);
    void CommitTone(QComboBox* combo, bool dcs);
    // A typed band channel of a fixed band: the exact channel, or refused with a message.
    void CommitFixedChoice(QComboBox* combo, bool rx);
    // A typed text that names no value of the box: message 1565 (not for an emptied box), and
    // the box shows the stored value again.
    void RefuseTyped(const QString& typed);
    void CopyReceive();
    // Tells the frame that `control` of the current channel was stored.
    void NotifyStored(int control);

    int m_current = -1;
    bool m_showing = false;
    ChannelForm m_form;
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_alias = nullptr;
    QComboBox* m_spacing = nullptr;
    QComboBox* m_power = nullptr;
    Side m_rx, m_tx;
    QPushButton* m_copy = nullptr;
    QComboBox* m_personality = nullptr;
    QComboBox* m_scanList = nullptr;
    QCheckBox* m_beatShift = nullptr;
    QCheckBox* m_compandor = nullptr;
    QCheckBox* m_autoScan = nullptr;
    QCheckBox* m_squelchTail = nullptr;
    QCheckBox* m_scramble = nullptr;
    bool m_fixedBand = false;
    int m_lowMHz = 0, m_highMHz = 0;
};

} // namespace zev::gui
