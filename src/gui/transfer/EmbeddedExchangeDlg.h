#pragma once
// CEmbeddedExchangeDlg: the embedded-message exchange with the radio, in the look of the
// transfer dialog (a CRadioWorkDlg). It starts as soon as it is shown: the core exchange runs on
// a worker thread whose reports reach the dialog as blocking queued calls, so the window keeps
// painting and shows the port being tried. Cancel stops the port search; once pieces move it
// waits for the end. The dialog ends with OK only when the exchange completed; the caller then
// applies the result. Every failure is shown here and changes nothing. `frames` (may be null)
// sees every frame of the exchange: the serial trace.

#include "core/transfer/EmbeddedExchange.h"
#include "gui/transfer/RadioWorkDlg.h"

#include <memory>

namespace zev::gui {

class CEmbeddedExchangeDlg : public CRadioWorkDlg {
    Q_OBJECT
public:
    CEmbeddedExchangeDlg(EmbeddedKind kind, const EmbeddedArea& area, const CLanguage& lang,
                         const CPortMap& ports, IFrameObserver* frames, QWidget* parent);
    ~CEmbeddedExchangeDlg() override;

    const EmbeddedResult& Result() const { return m_result; }

protected:
    WorkEnd JobDone() override;

private:
    EmbeddedKind m_kind;
    EmbeddedArea m_area;
    const CLanguage& m_lang;
    std::unique_ptr<CEmbeddedExchange> m_exchange;
    EmbeddedResult m_result;
};

} // namespace zev::gui
