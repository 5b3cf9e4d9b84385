#pragma once
// Message boxes: caption = control text 128, texts from the language file by number. A box
// asked without an icon gets the exclamation icon. Tests answer boxes through a hook.

#include "core/util/TextFormat.h"

#include <QMessageBox>

#include <functional>
#include <initializer_list>
#include <string>

namespace zev {
class CLanguage;
}

namespace zev::gui {

enum class MsgIcon { Default, Warning, Question, Information };

struct MessageRequest {
    int messageId = 0; // 0 for a program text
    QString text;
    QMessageBox::StandardButtons buttons;
};
// Answers every box instead of the user while set; returns the button pressed.
using MessageHook = std::function<QMessageBox::StandardButton(const MessageRequest&)>;
void SetMessageHook(MessageHook hook);

QMessageBox::StandardButton ShowText(QWidget* parent, const CLanguage& lang, int messageId,
                                     const QString& text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                     MsgIcon icon = MsgIcon::Default);
// Message `id`, filled with `args` where it takes values.
QMessageBox::StandardButton ShowMessageId(QWidget* parent, const CLanguage& lang, int id,
                                          std::initializer_list<TextArg> args = {},
                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                          MsgIcon icon = MsgIcon::Default);

// Message `id` that says a file could not be written, with the writer's reason under it.
QMessageBox::StandardButton ShowWriteFailed(QWidget* parent, const CLanguage& lang, int id);

QString ToQ(const std::string& s);
std::string FromQ(const QString& s);

} // namespace zev::gui
