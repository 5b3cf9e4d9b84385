#pragma once
// CTransferDlg: the read and write dialog (template 1601), a CRadioWorkDlg that waits for OK.
// Then the core transfer runs on the worker thread; the dialog shows which port the search
// tries and the progress. The dialog ends with OK only when the transfer completed; the caller
// then applies the result. A search that found no radio leaves the dialog open for another
// try. The worker reads the settings and never writes them.

#include "core/transfer/Transfer.h"
#include "gui/transfer/RadioWorkDlg.h"

#include <memory>
#include <optional>

class QCheckBox;

namespace zev::gui {

enum class TransferMode { Read = 0, Write = 1 };

class CTransferDlg : public CRadioWorkDlg {
    Q_OBJECT
public:
    CTransferDlg(TransferMode mode, const CLanguage& lang, const CPortMap& ports, QWidget* parent);
    ~CTransferDlg() override;

    // A write sends this image (packed by the caller); without it OK does nothing.
    void SetImageToWrite(const MemoryImage& image) { m_image = image; }
    // The write reads back what it wrote and compares (the "Verify after writing" box, which
    // only a write dialog has).
    void SetVerify(bool on);
    bool VerifyChecked() const;
    // The link of the transfer hands its frames to `observer` (the serial trace; null: none).
    void SetFrameObserver(IFrameObserver* observer) { m_frames = observer; }

    // OK: find the radio and start the transfer.
    void Start();
    const TransferResult& Result() const {
        return m_mode == TransferMode::Read ? static_cast<const TransferResult&>(m_read) : m_write;
    }
    const ReadResult& ReadOutcome() const { return m_read; }
    const WriteResult& WriteOutcome() const { return m_write; }

    QCheckBox* VerifyBox() const { return m_verify; } // null in a read dialog

protected:
    WorkEnd JobDone() override;

private:
    TransferMode m_mode;
    const CPortMap& m_ports;
    std::optional<MemoryImage> m_image;
    IFrameObserver* m_frames = nullptr;
    std::unique_ptr<CTransfer> m_transfer;
    ReadResult m_read;
    WriteResult m_write;

    QCheckBox* m_verify = nullptr;
};

} // namespace zev::gui
