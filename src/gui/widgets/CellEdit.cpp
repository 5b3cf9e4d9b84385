#include "gui/widgets/CellEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include <memory>

namespace zev::gui {

// Refuses typing that brings in a character the class does not admit, unless the accepted
// text holds that character too. A text the program sets (not modified) always passes.
class CCellEdit::CClassFilter : public QValidator {
public:
    CClassFilter(const CharClass& cls, const CCellEdit& edit)
        : QValidator(nullptr), m_class(&cls), m_edit(edit) {}

    void Set(const CharClass& cls, char decimalPoint) {
        m_class = &cls;
        m_decimalPoint = decimalPoint;
    }

    State validate(QString& input, int& pos) const override {
        (void)pos;
        if (!m_edit.isModified())
            return Acceptable;
        for (QChar ch : input)
            if (!ClassAdmits(*m_class, ch.unicode(), m_decimalPoint) &&
                !m_edit.m_accepted.contains(ch))
                return Invalid;
        return Acceptable;
    }

private:
    const CharClass* m_class;
    const CCellEdit& m_edit;
    char m_decimalPoint = 0;
};

CCellEdit::CCellEdit(const CharClass& cls, QWidget* parent)
    : QLineEdit(parent), m_filter(std::make_unique<CClassFilter>(cls, *this)) {
    setValidator(m_filter.get());
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        // setText leaves the text unmodified; typing marks it modified.
        if (!isModified())
            m_accepted = text;
    });
}

CCellEdit::~CCellEdit() {
    setValidator(nullptr);
}

void CCellEdit::SetCharClass(const CharClass& cls, char decimalPoint) {
    m_filter->Set(cls, decimalPoint);
    char before = m_decimalPoint;
    m_decimalPoint = decimalPoint;
    if (before && decimalPoint && before != decimalPoint && !isModified())
        ShowAccepted(QString(m_accepted).replace(QLatin1Char(before), QLatin1Char(decimalPoint)));
}

QString CCellEdit::ShownNumber(const std::string& text) const {
    QString shown = QString::fromStdString(text);
    if (m_decimalPoint)
        shown.replace(QLatin1Char('.'), QLatin1Char(m_decimalPoint));
    return shown;
}

void CCellEdit::ShowAccepted(const QString& text) {
    m_accepted = text;
    setText(text);
    setModified(false);
}

void CCellEdit::Commit() {
    if (!isModified())
        return;
    Outcome out = Accept(text());
    bool changed = out.valueChanged || out.text != m_accepted;
    ShowAccepted(out.text);
    // The value is in place before anyone hears of it; a message box the form opens takes
    // the focus, and that second focus-out finds nothing to commit.
    if (changed)
        Q_EMIT committed();
    if (out.message)
        Q_EMIT pageMessage(out.message);
}

void CCellEdit::Restore() {
    ShowAccepted(m_accepted);
}

namespace {

bool IsCellKey(const QKeyEvent* k) {
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape;
}

bool IsTab(const QKeyEvent* k) {
    return (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

bool CCellEdit::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        // With typing pending, Enter and Escape belong to the cell, not to a shortcut.
        auto* k = static_cast<QKeyEvent*>(e);
        if (IsCellKey(k) && isModified()) {
            e->accept();
            return true;
        }
    } else if (e->type() == QEvent::KeyPress && IsTab(static_cast<QKeyEvent*>(e))) {
        // Tab commits even where there is no next field to move to.
        Commit();
    }
    return QLineEdit::event(e);
}

void CCellEdit::keyPressEvent(QKeyEvent* e) {
    if (IsCellKey(e) && isModified()) {
        if (e->key() == Qt::Key_Escape)
            Restore();
        else
            Commit();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CCellEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A context menu borrows the focus; the user is still editing.
    if (e->reason() != Qt::PopupFocusReason)
        Commit();
}

} // namespace zev::gui
