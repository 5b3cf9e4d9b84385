#pragma once
// CViewEmbedded: the embedded-message form (template 4701). It reads the area straight from
// the radio 10 ms after it opens and shows the four messages; a failed or cancelled read
// closes it and leaves the block as it was. Write (4710) stores the four edits and writes the
// area to the radio, after the password entry when the radio has a password; Change Password
// (4711, offered at the full service level) writes a new password. The radio work runs in
// CEmbeddedExchangeDlg on a worker thread. The password itself is never shown by the form.

#include "core/features/EmbeddedBlock.h"
#include "gui/base/FormView.h"

#include <array>
#include <functional>

class QLineEdit;
class QPushButton;
class QTimer;
class QValidator;

namespace zev {
class CPortMap;
class IFrameObserver;
enum class EmbeddedKind;
} // namespace zev

namespace zev::gui {

class CViewEmbedded : public CFormView {
    Q_OBJECT
public:
    // `frames` gives the serial trace (or null) at the time of each exchange.
    CViewEmbedded(FormContext& context, const CPortMap& ports,
                  std::function<IFrameObserver*()> frames, QWidget* parent);
    ~CViewEmbedded() override;

    void InitialUpdate() override;
    void ApplyLanguage() override;
    void OnRefresh() override;  // shows the record's messages again
    void OnRestored() override; // the messages of the restored configuration
    void OnStore() override;    // the four edits into the block

    // Write (4710) and Change Password (4711), as the buttons run them.
    void Write();
    void ChangePassword();

    QLineEdit* MessageEdit(int index) const { return m_edits[static_cast<std::size_t>(index)]; }
    QPushButton* WriteButton() const { return m_write; }
    QPushButton* ChangePasswordButton() const { return m_change; }
    // True once the area came from the radio; until then nothing is stored.
    bool Loaded() const { return m_loaded; }

private:
    void ReadFromRadio();
    bool RunExchange(EmbeddedKind kind);
    void CloseWindow();
    void ShowRecord();
    void LimitLengths();

    const CPortMap& m_ports;
    std::function<IFrameObserver*()> m_frames;
    EmbeddedForm m_form;
    bool m_loaded = false;
    std::array<QLineEdit*, EmbeddedRecord::Messages> m_edits{};
    QPushButton* m_write = nullptr;
    QPushButton* m_change = nullptr;
    QTimer* m_timer;
    QValidator* m_byteLimit;
};

} // namespace zev::gui
