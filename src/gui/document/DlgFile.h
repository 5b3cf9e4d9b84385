#pragma once
// CDlgFile: the open and save file dialogs. Beside the file list they show the range, model
// name, version and comment of the selected file (open: read-only, filled from the file as
// the selection moves) or of the configuration about to be written (save: the comment is
// editable and is written with the file).

#include "core/document/ConfigFile.h"

#include <QDialog>

#include <functional>

class QFileDialog;
class QLineEdit;
class QPlainTextEdit;

namespace zev {
class CLanguage;
}

namespace zev::gui {

class CDlgFile : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Open, Save };
    CDlgFile(Mode mode, const CLanguage& lang, QWidget* parent);

    // Starts in `folder` (the one used last) when there is one, else in the folder of `path`,
    // else the home folder; Save offers the name of `path`, Open selects it in its own folder.
    void SetInitialPath(const QString& path, const QString& folder = QString());
    QString InitialPath() const { return m_initialPath; }
    void ShowHeader(const ConfigHeader& header); // save: the header about to be written
    // Fills the four fields from a file (open: every selection change).
    void ShowFile(const QString& path);

    QString SelectedPath() const { return m_path; }
    QString Comment() const;

    QFileDialog* Files() const { return m_files; }
    QLineEdit* RangeField() const { return m_range; }
    QLineEdit* ModelField() const { return m_model; }
    QLineEdit* VersionField() const { return m_version; }
    QPlainTextEdit* CommentField() const { return m_comment; }

    // Chooses `path` as if the user had picked it (tests, and the file list's accept).
    void AcceptPath(const QString& path);

    // Answers every file dialog instead of the user while set (tests): true = OK with the
    // path (and, when saving, the comment) filled in.
    using Hook = std::function<bool(Mode mode, QString& path, QString& comment)>;
    static void SetHook(Hook hook);
    int exec() override;

private:
    Mode m_mode;
    QFileDialog* m_files;
    QLineEdit* m_range;
    QLineEdit* m_model;
    QLineEdit* m_version;
    QPlainTextEdit* m_comment;
    QString m_path;
    QString m_initialPath; // the folder and name the dialog started with
    QString m_hookComment;
    bool m_hookAnswered = false;
};

} // namespace zev::gui
