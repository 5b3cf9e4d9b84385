#pragma once
// The adjustment dialogs: CTuningDlg (template 7002) lists the tuning items; CSubItemDlg
// (template 7004) changes the tune values of one item live in the radio, a spacing group and
// a sub-item at a time, and switches the transmitter for it.
//
// Both work on the link of a service session that holds the radio in mode 6; every exchange
// runs on a worker thread (RunRadioWork). The transmitter is switched off whenever the
// sub-item dialog closes, however it closes (OK, Escape, a failed exchange, the program
// quitting), and the exchange is ended there; a radio that will not confirm the off command
// gets message 1430. A failed exchange switches the transmitter off, with its retries, before
// its message is shown: a box that waits for the user never holds the transmitter on.

#include "core/service/AdjustSession.h"
#include "core/service/BaseBand.h"
#include "core/service/BaseBandExchange.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabBar;

namespace zev {
class CLanguage;
}

namespace zev::gui {

class CSubItemDlg : public QDialog {
    Q_OBJECT
public:
    // `value`: the starting sub-item's value, read by the caller; `pointTexts`: the receive
    // and transmit texts of the five alignment points.
    CSubItemDlg(CAdjustSession& adjust, const TuningItem& item, const QString& title,
                TuningStart start, std::uint16_t value, const std::array<QString, 5>& pointRx,
                const std::array<QString, 5>& pointTx, const CLanguage& lang, QWidget* parent);
    ~CSubItemDlg() override;

    int SubItem() const { return m_subItem; }
    int SpacingCode() const { return m_spacing; }
    // The message the dialog ended with (1155, 1143, 1430), 0 when none.
    int EndMessage() const { return m_endMessage; }
    // OK was pressed and the radio acknowledged the end of the exchange.
    bool Confirmed() const { return m_confirmed; }

    QSlider* ValueSlider() const { return m_value; }
    QCheckBox* TransmitBox() const { return m_tx; }
    QTabBar* Tabs() const { return m_tabs; }
    QRadioButton* SpacingButton(int code) const;

    void done(int result) override;

private:
    void SetSpacing(int code);
    void FillTabs();
    void SelectSubItem(int subItem);
    void ShowValue(int value);
    void WriteValue();
    void TransmitToggled(bool on);
    void ShowTxCaption();
    // Ends with a message: the transmitter off (with its retries) and the exchange ended
    // before the message is shown, then the dialog closed.
    void Fail(int messageId);
    // The transmitter off and the exchange ended (flag 1 for Accepted); how the off went.
    TransmitResult EndExchange(int result);
    // Message 1430 when the off went unconfirmed, unless it was told already.
    void WarnStillOn(const TransmitResult& off);
    void SwitchOff();
    // After a transmitter command: the box and its caption as the radio may be now, and the
    // command's warning when it has one; true when it was shown.
    bool ShowTransmitter(const TransmitResult& r);

    CAdjustSession& m_adjust;
    const TuningItem m_item;
    const CLanguage& m_lang;
    std::array<QString, 5> m_pointRx, m_pointTx;
    int m_spacing = 0;
    int m_subItem = 0;
    int m_written = -1; // the value the radio holds, as far as the dialog knows
    bool m_filling = false;
    bool m_ended = false;
    bool m_confirmed = false;
    int m_endMessage = 0;

    QRadioButton* m_wide;
    QRadioButton* m_middle;
    QRadioButton* m_narrow;
    QTabBar* m_tabs;
    QLabel* m_rxLabel;
    QLabel* m_txLabel;
    QSlider* m_value;
    QLabel* m_valueLabel;
    QSlider* m_volume;
    QLabel* m_volumeLabel;
    QCheckBox* m_tx;
    QPushButton* m_ok;
};

class CTuningDlg : public QDialog {
    Q_OBJECT
public:
    CTuningDlg(CAdjustSession& adjust, const std::array<QString, 5>& pointRx,
               const std::array<QString, 5>& pointTx, const CLanguage& lang, QWidget* parent);

    QListWidget* Items() const { return m_items; }
    // Opens the sub-item dialog of the list entry in `row`.
    void OpenItem(int row);

    // A sub-item dialog takes its copy of the configuration's tune-data block from
    // `currentTuneData` when it opens (after any base-band change) and, confirmed with OK,
    // gives it back through `takeTuneData`. `baseBand` opens the base-band dialog.
    std::function<TuneDataBytes()> currentTuneData;
    std::function<void(const TuneDataBytes&)> takeTuneData;
    std::function<void()> baseBand;
    // Message 1430 was shown already: a later failed off is not told twice.
    bool Warned() const { return m_warned; }
    // The transmitter off (with its retries) when it may be on, before a message of a failed
    // exchange is shown over `owner` (default: this list); 1430 when it stays unconfirmed.
    void SwitchOffFirst(QWidget* owner = nullptr);

    void done(int result) override;

private:
    CAdjustSession& m_adjust;
    std::array<QString, 5> m_pointRx, m_pointTx;
    const CLanguage& m_lang;
    std::vector<TuningItem> m_table;
    bool m_warned = false;
    QListWidget* m_items;
};

} // namespace zev::gui
