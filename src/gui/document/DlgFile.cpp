/*
 * Builds the open and save dialogs by embedding a non-native QFileDialog as a plain child widget,
 * beside a group of read-only information fields. In Open mode each selection change refills the
 * fields from the file. In Save mode the caller fills them through ShowHeader, and only the
 * comment can be edited. The inner dialog's fileSelected stores the path and accepts this dialog,
 * and its rejected rejects this dialog. While a process-wide hook is set, exec shows nothing and
 * takes the path and comment from the hook, which SelectedPath and Comment then report.
 */
#include "gui/document/DlgFile.h"

#include "core/document/FileInfo.h"
#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zev::gui {

namespace {
// A function-local static, so one hook is shared by every instance.
CDlgFile::Hook& TheHook() {
    static CDlgFile::Hook hook;
    return hook;
}

// Each language pair becomes one Qt filter. Semicolons become spaces, and any parenthesised part
// of the description is dropped in favour of the patterns. Example: "Config (*.zev)" with
// "*.zev;*.bak" gives "Config (*.zev *.bak)". A "(" at position 0 leaves the description whole.
// With no pairs, two fallback filters are offered.
QStringList NameFilters(const CLanguage& lang) {
    QStringList filters;
    for (const auto& [description, patterns] : FileFilterPairs(lang.ControlText(ctl::FileFilter))) {
        QString d = ToQ(description);
        QString p = ToQ(patterns).replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses of the description.
        int paren = d.indexOf(QLatin1Char('('));
        if (paren > 0)
            d = d.left(paren).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(d, p);
    }
    if (filters.isEmpty())
        filters << QStringLiteral("*.zev") << QStringLiteral("*");
    return filters;
}
} // namespace

void CDlgFile::SetHook(Hook hook) {
    TheHook() = std::move(hook);
}

CDlgFile::CDlgFile(Mode mode, const CLanguage& lang, QWidget* parent)
    : QDialog(parent), m_mode(mode), m_files(new QFileDialog(this, Qt::Widget)),
      m_range(new QLineEdit(this)), m_model(new QLineEdit(this)), m_version(new QLineEdit(this)),
      m_comment(new QPlainTextEdit(this)) {
    // The file list lives inside this dialog, beside the information fields.
    m_files->setWindowFlags(Qt::Widget);
    // A native dialog cannot sit inside another widget, so Qt's own dialog is used.
    m_files->setOption(QFileDialog::DontUseNativeDialog);
    m_files->setAcceptMode(mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open accepts only an existing file; Save accepts any name.
    m_files->setFileMode(mode == Mode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    m_files->setNameFilters(NameFilters(lang));
    m_files->setDefaultSuffix(ToQ(lang.ControlText(ctl::DefaultExtension)));
    m_files->setOption(QFileDialog::ReadOnly, false);
    m_files->setSizeGripEnabled(false);

    auto* info = new QGroupBox(this);
    auto* form = new QFormLayout(info);
    auto row = [&](int id, const char* fallback, QWidget* field) {
        auto* label = new QLabel(QString::fromLatin1(fallback), info);
        SetControlId(label, id);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    row(ctl::RangeLabel, "Frequency Range", m_range);
    row(ctl::ModelNameLabel, "Model Name", m_model);
    row(ctl::InfoFirmware, "Version", m_version);
    row(ctl::FileComment, "Comment", m_comment);
    for (QLineEdit* e : {m_range, m_model, m_version})
        e->setReadOnly(true);
    m_comment->setReadOnly(mode == Mode::Open);
    m_comment->setTabChangesFocus(true);
    m_comment->setMinimumWidth(200);
    info->setFixedWidth(380);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_files, 1);
    layout->addWidget(info);

    ApplyTexts(this, 0, lang);
    std::string title = lang.ControlText(mode == Mode::Save ? cmd::FileSaveAs : cmd::FileOpen);
    // Mnemonic markers and the trailing dots are dropped, so "&Open..." becomes "Open".
    setWindowTitle(ToQ(title).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
    resize(980, 520);

    // Only Open reads the selected file into the fields.
    if (mode == Mode::Open)
        connect(m_files, &QFileDialog::currentChanged, this, &CDlgFile::ShowFile);
    connect(m_files, &QFileDialog::fileSelected, this, &CDlgFile::AcceptPath);
    connect(m_files, &QFileDialog::rejected, this, &QDialog::reject);
}

// Example: with no folder and "/a/b.zev", the dialog starts in "/a", selects "b.zev" and records
// "/a/b.zev". With folder "/c", Save still selects "b.zev" ("/c/b.zev"), while Open selects
// nothing and records "/c".
void CDlgFile::SetInitialPath(const QString& path, const QString& folder) {
    const QFileInfo info(path);
    const QString dir =
        !folder.isEmpty() ? folder : (path.isEmpty() ? QDir::homePath() : info.absolutePath());
    m_files->setDirectory(dir);
    m_initialPath = dir;
    // Save offers the configuration's name wherever it starts; Open points at the file only
    // in the file's own folder.
    const bool ownFolder = QDir(dir) == QDir(info.absolutePath());
    if (!path.isEmpty() && (m_mode == Mode::Save || ownFolder)) {
        m_files->selectFile(info.fileName());
        m_initialPath = QDir(dir).filePath(info.fileName());
    }
}

void CDlgFile::ShowHeader(const ConfigHeader& header) {
    FileInfoTexts t = HeaderInfo(header);
    m_range->setText(ToQ(t.range));
    m_model->setText(ToQ(t.modelName));
    m_version->setText(ToQ(t.version));
}

void CDlgFile::ShowFile(const QString& path) {
    FileInfoTexts t = FileInfo(FromQ(path));
    m_range->setText(ToQ(t.range));
    m_model->setText(ToQ(t.modelName));
    m_version->setText(ToQ(t.version));
    m_comment->setPlainText(ToQ(t.comment));
}

QString CDlgFile::Comment() const {
    // After a hook answer, the hook's comment replaces the field's text.
    return m_hookAnswered ? m_hookComment : m_comment->toPlainText();
}

void CDlgFile::AcceptPath(const QString& path) {
    m_path = path;
    accept();
}

// The hook starts from the initial path. A false answer leaves the selected path empty and returns
// Rejected, without showing the dialog.
int CDlgFile::exec() {
    if (TheHook()) {
        QString path = m_initialPath;
        QString comment;
        bool ok = TheHook()(m_mode, path, comment);
        m_hookAnswered = true;
        m_path = ok ? path : QString();
        m_hookComment = comment;
        return ok ? Accepted : Rejected;
    }
    return QDialog::exec();
}

} // namespace zev::gui
