#pragma once
// CByteLengthValidator: keeps a line edit's text within a field of so many bytes, as the text is
// stored (UTF-8). A key or a paste that would go past the width does nothing, so the edit shows
// exactly what the field will hold (an accented letter takes two bytes of it).

#include <QValidator>

namespace zev::gui {

class CByteLengthValidator : public QValidator {
    Q_OBJECT
public:
    CByteLengthValidator(int maxBytes, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    int m_maxBytes;
};

} // namespace zev::gui
