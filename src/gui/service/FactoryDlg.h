#pragma once
// CFactoryDlg (template 4805): the radio's identity area on a copy of the radio-information
// block. Read, Write and Write Tune Switch each connect to the radio on a worker thread
// (CRadioWorkDlg); Close asks about every value that differs from the current model and ends
// with the changes the main frame then applies.

#include "core/transfer/FactoryExchange.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace zev {
class CLanguage;
class CPortMap;
class IFrameObserver;
} // namespace zev

namespace zev::gui {

class CFactoryDlg : public QDialog {
    Q_OBJECT
public:
    CFactoryDlg(const RadioInfoBytes& block, const std::string& firmware,
                const std::string& modelId, const CLanguage& lang, const CPortMap& ports,
                IFrameObserver* frames, QWidget* parent);

    const CRadioInfoBlock& Block() const { return m_block; }
    const FactoryChanges& Changes() const { return m_changes; }

    void ReadFromRadio();
    void WriteToRadio();
    void WriteTuneSwitch();
    // The fields into the block copy; false (message 1223) when the model name is empty.
    bool StoreFields();

    QLineEdit* ModelName() const { return m_name; }
    QLineEdit* Serial() const { return m_serial; }
    QSpinBox* RangeLow() const { return m_low; }
    QSpinBox* RangeHigh() const { return m_high; }
    QComboBox* Signalling() const { return m_signal; }

    void reject() override;

private:
    void LoadFields();
    FactoryResult Run(int kind);

    CRadioInfoBlock m_block;
    const CLanguage& m_lang;
    const CPortMap& m_ports;
    IFrameObserver* m_frames;
    FactoryChanges m_changes;

    QLineEdit* m_name;
    QComboBox* m_band;
    QSpinBox* m_rangeId;
    QSpinBox* m_low;
    QSpinBox* m_high;
    QComboBox* m_signal;
    QLineEdit* m_serial;
    QLineEdit* m_firmware;
    QLineEdit* m_modelId;
    QComboBox* m_language;
    QRadioButton* m_switchOpen;
    QRadioButton* m_switchClose;
};

} // namespace zev::gui
