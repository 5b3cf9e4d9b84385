#pragma once
// CViewRadio: the radio information form (template 1109). Six read-only fields: model name,
// frequency range, serial number, firmware version, signalling type, last programmed date.
// It stores nothing (its field table is empty); it reloads on 1124 and after every write.

#include "gui/base/FieldForm.h"

#include <array>

class QLineEdit;

namespace zev::gui {

class CViewRadio : public CFieldFormView {
    Q_OBJECT
public:
    CViewRadio(FormContext& context, QWidget* parent);

    void OnRefresh() override;

    // The edits by position: model, range, serial, firmware, signalling, date.
    QLineEdit* Field(int index) const { return m_fields[static_cast<std::size_t>(index)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLineEdit*, 6> m_fields{};
};

} // namespace zev::gui
