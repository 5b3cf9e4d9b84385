/*
 * Imports and exports the channel list as CSV. ImportChannels picks a path, reads the file with a
 * size cap, parses it, checks the header and refuses an empty table; it then shows
 * CImportChannelsDlg, where rows are ticked. The chosen rows are planned and, only when the plan
 * has no errors, applied inside one undo scope, followed by validation and a refresh of the open
 * views. The dialog previews each row with some file columns, the tone and power cells as the
 * channel list would show them, and a verdict, and caps ticks at MaxChannels. A replaceable path
 * hook can stand in for the file dialogs.
 */
#include "gui/frame/ChannelCsvUi.h"

#include "core/language/IniFile.h"
#include "core/shell/UnsetFields.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/shell/UndoHistory.h"
#include "core/util/AtomicFile.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/DialogButtons.h"
#include "gui/base/MessageBox.h"
#include "gui/frame/ViewManager.h"
#include "gui/frame/ZevApp.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace zev::gui {

namespace {

// The file's own columns the dialog shows of each row; then the tones and the power as the
// channel list would show the channel, then the verdict.
constexpr const char* ShownColumns[] = {"Location", "Name",   "Frequency",
                                        "Duplex",   "Offset", "Mode"};
// Power must stay last: a row that cannot be imported skips every earlier preview column and
// writes only the file's power cell.
constexpr int PreviewColumns[] = {gridcol::RxCtcss, gridcol::RxDcs, gridcol::TxCtcss,
                                  gridcol::TxDcs, gridcol::Power};

// The channel list tells receive from transmit by its column groups; here each tone column
// says it: "Receive CTCSS", "Transmit CDCSS".
QString PreviewHeader(const CLanguage& lang, int column) {
    // For a receive tone column the group text is prefixed, giving for example "Receive CTCSS".
    const std::string header = GridHeaderText(column, lang);
    if (column == gridcol::RxCtcss || column == gridcol::RxDcs)
        return ToQ(lang.ControlText(ctl::ReceiveGroup) + " " + header);
    if (column == gridcol::TxCtcss || column == gridcol::TxDcs)
        return ToQ(lang.ControlText(ctl::TransmitGroup) + " " + header);
    return ToQ(header);
}

// One hook for the whole process; while it is empty the file dialogs are used.
CsvPathHook& PathHook() {
    static CsvPathHook hook;
    return hook;
}

// The unsigned char cast keeps std::tolower defined for bytes above 127; only single-byte letters
// are lowered.
std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The cell of a row under a column name; empty when the file has no such column.
QString CellOf(const CsvTable& table, std::size_t row, const char* name) {
    // Header names are matched after trimming spaces and tabs and ignoring case, so " name " finds
    // the Name column; a row shorter than the header gives an empty cell.
    for (std::size_t i = 0; i < table.header.size(); ++i) {
        std::string h = table.header[i];
        h.erase(0, h.find_first_not_of(" \t"));
        h.erase(h.find_last_not_of(" \t") + 1);
        if (Lower(h) == Lower(name))
            return i < table.rows[row].size() ? ToQ(table.rows[row][i]).trimmed() : QString();
    }
    return {};
}

// Strips accelerator ampersands and the ellipsis from the menu text, so "&Import Channels..."
// becomes "Import Channels".
QString CommandTitle(const CLanguage& lang, int command) {
    return ToQ(lang.ControlText(command)).remove(QLatin1Char('&')).remove(QStringLiteral("..."));
}

bool ChooseCsvPath(QWidget* parent, CZevApp& app, bool save, QString& path) {
    // The dialogs start in the folder used last; the hook hears of it too.
    path = app.LastFolder();
    // The hook gets the last folder in path and decides both the path and the result; folder
    // memory and the .csv suffix are skipped.
    if (PathHook())
        return PathHook()(save, path);
    const QString filter = QStringLiteral("CSV (*.csv);;* (*)");
    const QString title = CommandTitle(app.lang, save ? cmd::ExportChannels : cmd::ImportChannels);
    path = save ? QFileDialog::getSaveFileName(parent, title, path, filter)
                : QFileDialog::getOpenFileName(parent, title, path, filter);
    // A saved name with no suffix gets one, so "list" becomes "list.csv".
    if (save && !path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    app.RememberFolder(path);
    return !path.isEmpty();
}

} // namespace

// Setting an empty hook brings the file dialogs back.
void SetCsvPathHook(CsvPathHook hook) {
    PathHook() = std::move(hook);
}

CImportChannelsDlg::CImportChannelsDlg(const CLanguage& lang, const CsvTable& table,
                                       const DefaultsContext& ctx, QWidget* parent)
    : QDialog(parent), m_lang(lang), m_rows(new QTreeWidget(this)),
      m_selectNone(new QPushButton(this)), m_count(new QLabel(this)), m_note(new QLabel(this)) {
    SetControlId(this, ctl::CsvImportDlg);
    auto* label = new QLabel(QStringLiteral("Tick the rows to import."), this);
    SetControlId(label, ctl::CsvImportLabel);
    label->setWordWrap(true);
    label->setBuddy(m_rows);
    SetControlId(m_selectNone, ctl::CsvSelectNone);
    m_note->setWordWrap(true);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);

    const GridContext grid = GridContextOf(lang);
    QStringList headers{ToQ(lang.ControlText(ctl::CsvRowHeader))};
    for (const char* name : ShownColumns)
        headers << QString::fromLatin1(name);
    for (int c : PreviewColumns)
        headers << PreviewHeader(lang, c);
    headers << ToQ(lang.ControlText(ctl::CsvCheckHeader));
    // Row number, six file columns, five preview columns and the verdict: 13 columns in all.
    m_rows->setColumnCount(static_cast<int>(headers.size()));
    m_rows->setHeaderLabels(headers);
    m_rows->setRootIsDecorated(false);
    m_rows->setUniformRowHeights(true);
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    m_rows->setAllColumnsShowFocus(true);

    const std::vector<CsvRowVerdict> verdicts = CsvRowVerdicts(table, ctx);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        auto* item = new QTreeWidgetItem(m_rows);
        // The visible number is 1-based while UserRole keeps the 0-based table index that
        // ChosenRows returns; the third row shows 3 and stores 2.
        item->setText(0, QString::number(static_cast<int>(r) + 1));
        item->setData(0, Qt::UserRole, static_cast<int>(r));
        int column = 1;
        for (const char* name : ShownColumns)
            item->setText(column++, CellOf(table, r, name));
        // A row that can be taken shows what the channel will carry; one that cannot shows
        // the file's power and no tones.
        if (verdicts[r].usable) {
            const GridRow preview = ImportPreviewRow(verdicts[r].record, grid);
            for (int c : PreviewColumns)
                item->setText(column++, ToQ(preview.cells[static_cast<std::size_t>(c)]));
        } else {
            // Skips the four tone columns, writes the file's power under Power, and leaves column
            // at the verdict.
            column += static_cast<int>(std::size(PreviewColumns)) - 1;
            item->setText(column++, CellOf(table, r, "Power"));
        }
        // What the import would say of this row alone: its first bad cell, if any.
        QString verdict = ToQ(lang.ControlText(ctl::CsvRowUsable));
        // Only the first issue is shown; the tooltip repeats the verdict for when the column is
        // too narrow.
        if (!verdicts[r].firstIssue.empty()) {
            const CsvIssue& e = verdicts[r].firstIssue.front();
            verdict = ToQ(e.column + ": " + FormatText(lang.MessageText(e.reason), {e.reasonArg}));
        }
        item->setText(column, verdict);
        item->setToolTip(column, verdict);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The initial tick comes from the verdict, not from the MaxChannels check in RowChanged.
        item->setCheckState(0, verdicts[r].ticked ? Qt::Checked : Qt::Unchecked);
    }
    for (int c = 0; c < m_rows->columnCount(); ++c)
        m_rows->resizeColumnToContents(c);
    if (m_rows->topLevelItemCount() > 0)
        m_rows->setCurrentItem(m_rows->topLevelItem(0));
    // Connected only after the rows are filled, so the initial setCheckState calls do not reach
    // RowChanged.
    connect(m_rows, &QTreeWidget::itemChanged, this, &CImportChannelsDlg::RowChanged);
    connect(m_selectNone, &QPushButton::clicked, this, &CImportChannelsDlg::SelectNone);

    auto* buttons = MakeOkCancelHelp(this);
    auto* tickRow = new QHBoxLayout;
    tickRow->addWidget(m_count);
    tickRow->addStretch(1);
    tickRow->addWidget(m_selectNone);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_rows, 1);
    layout->addLayout(tickRow);
    layout->addWidget(m_note);
    layout->addWidget(buttons);
    setWindowTitle(QStringLiteral("Import Channels"));
    ApplyTexts(this, ctl::CsvImportDlg, lang);
    ShowCount();
    // Wide enough for every column on a common screen; a small one scrolls the rows.
    resize(std::min(1160, screen()->availableGeometry().width() - 40), 480);
    m_rows->setFocus(Qt::OtherFocusReason);
}

// Indices come back in tree order, which is file order because the rows are added in order and
// never sorted.
std::vector<int> CImportChannelsDlg::ChosenRows() const {
    std::vector<int> rows;
    for (int i = 0; i < m_rows->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_rows->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            rows.push_back(item->data(0, Qt::UserRole).toInt());
    }
    return rows;
}

QString CImportChannelsDlg::CountText() const {
    return m_count->text();
}

QString CImportChannelsDlg::NoteText() const {
    return m_note->text();
}

void CImportChannelsDlg::ShowCount() {
    m_count->setText(ToQ(FormatText(m_lang.MessageText(msg::CsvTickedCount),
                                    {static_cast<int>(ChosenRows().size()), MaxChannels})));
}

// Only the check column matters; the flag is set while code unticks rows itself, so the
// itemChanged that each untick raises does nothing here.
void CImportChannelsDlg::RowChanged(QTreeWidgetItem* item, int column) {
    if (column != 0 || m_untickingRefused)
        return;
    m_note->clear();
    // A tick that pushes the count past MaxChannels is undone at once, and the note says why.
    if (item->checkState(0) == Qt::Checked && ChosenRows().size() > MaxChannels) {
        // The radio holds no more: the tick does not stay, and the dialog says why at once.
        m_untickingRefused = true;
        item->setCheckState(0, Qt::Unchecked);
        m_untickingRefused = false;
        m_note->setText(ToQ(FormatText(m_lang.MessageText(msg::CsvTickRefused), {MaxChannels})));
        QApplication::beep();
    }
    ShowCount();
}

void CImportChannelsDlg::SelectNone() {
    // The flag stops RowChanged for each untick; the note and count are updated once at the end.
    m_untickingRefused = true;
    for (int i = 0; i < m_rows->topLevelItemCount(); ++i)
        m_rows->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    m_untickingRefused = false;
    m_note->clear();
    ShowCount();
}

// Refuses zero rows, and also too many, which the initial ticks from the verdicts could exceed.
void CImportChannelsDlg::accept() {
    const std::size_t n = ChosenRows().size();
    if (n == 0) {
        ShowMessageId(this, m_lang, msg::CsvNoRows);
        return;
    }
    if (n > MaxChannels) {
        ShowMessageId(this, m_lang, msg::CsvTooManyChosen, {static_cast<int>(n)});
        return;
    }
    QDialog::accept();
}

void ImportChannels(CZevApp& app, CViewManager& views, QWidget* parent) {
    const CLanguage& lang = app.lang;
    QString path;
    if (!ChooseCsvPath(parent, app, false, path))
        return;
    std::string text;
    // Only a failed read gets here; a file refused as too large also gets the size text below the
    // message.
    if (const FileReadResult read = ReadFileCapped(FromQ(path), text); read != FileReadResult::Ok) {
        // A list refused for its size says so; "cannot be read" alone points the wrong way.
        QString message = ToQ(lang.MessageText(msg::CsvReadFailed));
        if (read == FileReadResult::TooLarge)
            message += QStringLiteral("\n\n") + ToQ(TooLargeText(FromQ(path)));
        ShowText(parent, lang, msg::CsvReadFailed, message);
        return;
    }
    CsvTable table;
    int badLine = 0;
    // On an unclosed quote ReadCsv reports the line in badLine, which the message names.
    if (!ReadCsv(text, table, badLine)) {
        ShowMessageId(parent, lang, msg::CsvUnclosedQuote, {badLine});
        return;
    }
    // A non-zero result is the id of the message that refuses the header.
    if (int refusal = CheckCsvHeader(table)) {
        ShowMessageId(parent, lang, refusal);
        return;
    }
    if (table.rows.empty()) {
        ShowMessageId(parent, lang, msg::CsvNoRows);
        return;
    }

    // Pending edits are committed before the defaults and the store are used.
    views.CommitFocus();
    const DefaultsContext ctx = app.store.Defaults();
    CImportChannelsDlg dlg(lang, table, ctx, parent);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The plan is built from the full table and the chosen 0-based indices.
    const ChannelImport plan = PlanChannelImport(table, dlg.ChosenRows(), ctx);
    if (!plan.errors.empty()) {
        // Nothing changes; every bad cell is named. Plain text: the values come from the file.
        std::set<int> badRows;
        for (const CsvIssue& e : plan.errors)
            badRows.insert(e.row);
        std::string message =
            FormatText(lang.MessageText(msg::CsvRefused), {static_cast<int>(badRows.size())});
        for (const CsvIssue& e : plan.errors)
            message += "\n" + IssueText(e, lang);
        ShowText(parent, lang, msg::CsvRefused, ToQ(message));
        return;
    }
    ChannelImportChanges changes;
    {
        // The whole import, and what the open forms make of it, is one undo step.
        CUndoScope step(app.undo, StepNameText(ctl::StepImport, lang));
        // New channels are created in the store on demand at the position the import asks for.
        changes = ApplyChannelImport(app.store, plan.records, [&app](int position) {
            return app.store.NewChannel(position);
        });
        ValidateConfiguration(app.store);
        views.RefreshAfterRestore();
    }
    std::string message =
        FormatText(lang.MessageText(msg::CsvImported), {static_cast<int>(plan.records.size())});
    for (const std::string& line : ImportChangeTexts(changes, lang))
        message += "\n" + line;
    for (const CsvIssue& w : plan.warnings)
        message += "\n" + IssueText(w, lang);
    // A warning icon is shown whenever the plan carried warnings.
    ShowText(parent, lang, msg::CsvImported, ToQ(message), QMessageBox::Ok,
             plan.warnings.empty() ? MsgIcon::Information : MsgIcon::Warning);
}

void ExportChannels(CZevApp& app, CViewManager& views, QWidget* parent) {
    const CLanguage& lang = app.lang;
    // Committed first, so the export includes a value still being edited.
    views.CommitFocus();
    QString path;
    if (!ChooseCsvPath(parent, app, true, path))
        return;
    // Any write failure is reported with the export's own message.
    if (!WriteFileAtomically(FromQ(path), ExportChannelsCsv(app.store)))
        ShowWriteFailed(parent, lang, msg::CsvWriteFailed);
}

} // namespace zev::gui
