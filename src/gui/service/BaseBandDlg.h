#pragma once
// CBaseBandDlg (template 7100): the base-band settings of the tune-data block on a TX and an
// RX page that share their controls, and their read and write with the radio the service
// session holds. The dialog edits a copy of the block; the caller takes it back (one undo
// step) when it changed.

#include "core/service/BaseBand.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace zev {
class CLanguage;
class CRadioLink;
} // namespace zev

namespace zev::gui {

class CBaseBandDlg : public QDialog {
    Q_OBJECT
public:
    CBaseBandDlg(CRadioLink& link, const std::uint8_t* tuneData, const CLanguage& lang,
                 QWidget* parent);

    // The block with what the dialog stored into it.
    const CTuneDataBlock& Block() const { return m_block; }
    bool RxPage() const;
    // The visible page into the block.
    void StorePage();
    void WriteToRadio();
    void ReadFromRadio();

    // Opened from the adjustment: switches its transmitter off (with its retries) when it may
    // be on, before the message of a failed read or write is shown.
    std::function<void()> beforeFailureMessage;

    QComboBox* Combo(int id) const;
    QCheckBox* Check(int id) const;

    void done(int result) override;

private:
    void LoadPage();
    void ApplyEnables(const EnableList& list);
    void UpdateEnables();
    QString ComboText(int id) const;
    void SetComboText(int id, const std::string& text);

    CRadioLink& m_link;
    CTuneDataBlock m_block;
    const CLanguage& m_lang;
    bool m_loading = false;
    QCheckBox* m_allowed;
    QRadioButton* m_rx;
    QRadioButton* m_tx;
};

} // namespace zev::gui
