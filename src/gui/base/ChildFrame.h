#pragma once
// CChildFrame: the window of one form in the tab area. It carries the record bar (Close,
// Print, Help, the six record buttons, the position text "%d of %d" and the list button) above
// the form; the frame sets the bar with 1127 and 1130.

#include "gui/base/FormView.h"

#include <QPushButton>
#include <QWidget>

#include <array>
#include <string>

class QLabel;
class QScrollArea;

namespace zev::gui {

class CChildFrame : public QWidget {
    Q_OBJECT
public:
    CChildFrame(CFormView* view, const CLanguage& lang, QWidget* parent = nullptr);
    ~CChildFrame() override; // the form stores its controls (1125) as its window goes

    CFormView* View() const { return m_view; }
    // The language changed: the bar's texts and the form's.
    void ApplyLanguage(const CLanguage& lang);

    // 1127: shown flag and state code of the record bar.
    void SetRecordBarState(bool shown, int state);
    // 1130: the position text shows "d of n" (in the words of the language).
    void SetRecordNumber(int number, int count);
    // The switch button between the channel pages and the channel list (every 1127 hides it).
    void ShowListButton();

    // The bar's buttons by control id (1050..1058, 1060).
    QPushButton* BarButton(int id) const;
    QLabel* PositionLabel() const { return m_position; }
    // The scroll area around the bar and the form.
    QScrollArea* ScrollArea() const { return m_scroll; }

Q_SIGNALS:
    void closeRequested();
    void printRequested();
    void helpRequested(int context);
    // A record button was pressed, before the view hears of it: the frame opens the undo step
    // of an add or a delete.
    void recordActionStarting(int action);
    // A record button after the view had its 1126 (0, action): the frame's turn.
    void recordAction(zev::ViewClass viewClass, int action);

private:
    void OnRecordButton(int action);

    CFormView* m_view;
    QWidget* m_bar = nullptr;
    std::array<QPushButton*, 6> m_records{};
    QPushButton* m_close = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_list = nullptr;
    QLabel* m_position = nullptr;
    QScrollArea* m_scroll = nullptr;
    std::string m_positionFormat; // "%d of %d" of the language
    int m_number = 0;
    int m_count = 0;
};

} // namespace zev::gui
