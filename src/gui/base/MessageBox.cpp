/*
 * Routes message boxes through ShowText, which either hands the request to a process-wide hook or
 * runs a modal QMessageBox with the program caption, a plain-text body, an icon and button texts
 * from the language. ShowMessageId and ShowWriteFailed first build the text from the language's
 * message table. ToQ and FromQ convert between UTF-8 std::string and QString.
 */
#include "gui/base/MessageBox.h"

#include "core/util/AtomicFile.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"

#include <QAbstractButton>

namespace zev::gui {

namespace {
// A function-local static, so the hook exists on first use whatever the order of static
// initialisation; it is empty until SetMessageHook sets one.
MessageHook& Hook() {
    static MessageHook hook;
    return hook;
}
} // namespace

// Passing an empty function turns the hook off again, because ShowText tests it for emptiness.
void SetMessageHook(MessageHook hook) {
    Hook() = std::move(hook);
}

QString ToQ(const std::string& s) {
    // The explicit length keeps embedded NUL bytes.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string FromQ(const QString& s) {
    return s.toUtf8().toStdString();
}

QMessageBox::StandardButton ShowText(QWidget* parent, const CLanguage& lang, int messageId,
                                     const QString& text, QMessageBox::StandardButtons buttons,
                                     MsgIcon icon) {
    // While a hook is set no dialog is built, and the icon is not passed on.
    if (Hook())
        return Hook()(MessageRequest{messageId, text, buttons});
    QMessageBox box(parent);
    box.setWindowTitle(ToQ(lang.ControlText(ctl::MainCaption)));
    // Texts may carry values from files; they are never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(buttons);
    switch (icon) {
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Default:
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    }
    // The standard buttons the language file translates.
    const std::pair<QMessageBox::StandardButton, int> texts[] = {
        {QMessageBox::Ok, ctl::ButtonOk},
        {QMessageBox::Cancel, ctl::ButtonCancel},
        {QMessageBox::Yes, ctl::ButtonYes},
        {QMessageBox::No, ctl::ButtonNo}};
    // An empty translation keeps Qt's own button text; buttons not asked for in `buttons` are
    // absent and skipped by the null test.
    for (auto [b, id] : texts) {
        std::string t = lang.ControlText(id);
        if (QAbstractButton* button = box.button(b); button && !t.empty())
            button->setText(ToQ(t));
    }
    // With standard buttons, exec() returns the pressed button's StandardButton value.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton ShowMessageId(QWidget* parent, const CLanguage& lang, int id,
                                          std::initializer_list<TextArg> args,
                                          QMessageBox::StandardButtons buttons, MsgIcon icon) {
    std::string text = lang.MessageText(id);
    // Without args FormatText is not run, and the message text is shown as stored.
    if (args.size() > 0)
        text = FormatText(text, args);
    return ShowText(parent, lang, id, ToQ(text), buttons, icon);
}

QMessageBox::StandardButton ShowWriteFailed(QWidget* parent, const CLanguage& lang, int id) {
    std::string text = lang.MessageText(id);
    // The writer's reason names the file and what went wrong (a full disk, a device node).
    const std::string why = LastWriteError();
    // With no reason recorded, the message stands alone.
    if (!why.empty())
        text += "\n\n" + why;
    return ShowText(parent, lang, id, ToQ(text), QMessageBox::Ok, MsgIcon::Warning);
}

} // namespace zev::gui
