#pragma once
// File > Import Channels and Export Channels: a CSV channel list in and out. The import shows
// the file's rows with tick boxes (the first 16 rows that can be taken are ticked; a tick past
// 16 is refused at once, with the reason), each with its name, tones and power; the
// chosen rows replace the channels as one undo step, or, when any of them cannot be taken,
// nothing changes and a message lists every bad cell.

#include "core/channels/ChannelCsv.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zev {
class CLanguage;
}

namespace zev::gui {

class CZevApp;
class CViewManager;

class CImportChannelsDlg : public QDialog {
    Q_OBJECT
public:
    CImportChannelsDlg(const CLanguage& lang, const CsvTable& table, const DefaultsContext& ctx,
                       QWidget* parent);

    // The ticked rows, 0-based in file order.
    std::vector<int> ChosenRows() const;
    QTreeWidget* Rows() const { return m_rows; }
    QPushButton* SelectNoneButton() const { return m_selectNone; }
    // "5 of 16 ticked", and why the last tick was refused (empty when none was).
    QString CountText() const;
    QString NoteText() const;
    void accept() override; // refuses no row or more than 16 with a message

private:
    void RowChanged(QTreeWidgetItem* item, int column);
    void SelectNone();
    void ShowCount();

    const CLanguage& m_lang;
    QTreeWidget* m_rows;
    QPushButton* m_selectNone;
    QLabel* m_count;
    QLabel* m_note;
    bool m_untickingRefused = false; // our own tick changes are not the user's
};

// Answers the CSV file dialogs instead of the user while set (tests): true = OK with `path`.
using CsvPathHook = std::function<bool(bool save, QString& path)>;
void SetCsvPathHook(CsvPathHook hook);

// The two commands of the frame. `views` commits the focused control first and refreshes the
// open forms and the tree after an import.
void ImportChannels(CZevApp& app, CViewManager& views, QWidget* parent);
void ExportChannels(CZevApp& app, CViewManager& views, QWidget* parent);

} // namespace zev::gui
