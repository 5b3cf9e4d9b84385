/*
 * Wraps one form view in a frame with a button bar above it, both inside a scroll area. Bar clicks
 * turn into the frame's signals or calls on the view. A record button emits recordActionStarting,
 * lets the view navigate with OnNavigate(0, action), then emits recordAction. The owner sets the
 * bar through SetRecordBarState and SetRecordNumber, and the view stores its values when the frame
 * is destroyed.
 */
#include "gui/base/ChildFrame.h"

#include "core/language/Language.h"
#include "core/language/TextIds.h"
#include "core/util/TextFormat.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zev::gui {

CChildFrame::CChildFrame(CFormView* view, const CLanguage& lang, QWidget* parent)
    : QWidget(parent), m_view(view), m_positionFormat(lang.ControlText(ctl::RecordPosition)) {
    auto* bar = new QFrame(this);
    m_bar = bar;
    bar->setFrameShape(QFrame::StyledPanel);
    SetControlId(bar, ctl::RecordBar);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    // Each button starts with its English fallback text, and ApplyTexts replaces it only where the
    // language has one. Tooltips and status tips are read here and again in ApplyLanguage.
    auto button = [&](int id, const char* fallback) {
        auto* b = new QPushButton(QString::fromLatin1(fallback), bar);
        SetControlId(b, id);
        b->setAutoDefault(false);
        b->setToolTip(ToQ(lang.TooltipText(id)));
        b->setStatusTip(ToQ(lang.StatusPrompt(id)));
        row->addWidget(b);
        return b;
    };
    m_close = button(ctl::BarClose, "Close");
    m_print = button(ctl::BarPrint, "Print");
    m_help = button(ctl::BarHelp, "Help");
    row->addSpacing(12);
    // BarButton finds a record button at index id - BarFirst, so this order must follow the ids'
    // numeric order. The index is also the action passed on, 0 for First up to 5 for Delete.
    const int ids[6] = {ctl::BarFirst, ctl::BarPrevious, ctl::BarNext,
                        ctl::BarLast,  ctl::BarAdd,      ctl::BarDelete};
    const char* fallbacks[6] = {"First", "Previous", "Next", "Last", "Add", "Delete"};
    for (int a = 0; a < 6; ++a) {
        m_records[static_cast<std::size_t>(a)] = button(ids[a], fallbacks[a]);
        connect(m_records[static_cast<std::size_t>(a)], &QPushButton::clicked, this,
                [this, a] { OnRecordButton(a); });
    }
    m_position = new QLabel(bar);
    SetControlId(m_position, ctl::BarPosition);
    // Reserves the width of the text for two two-digit numbers in the label's font, plus 12
    // pixels.
    m_position->setMinimumWidth(m_position->fontMetrics().horizontalAdvance("00 of 00") + 12);
    row->addWidget(m_position);
    row->addStretch(1);
    // On the channel list the same button leads back to the channel pages.
    const bool list = view->Class() == ViewClass::ChannelList;
    m_list =
        button(list ? ctl::BarChannelView : ctl::BarListView, list ? "Channel View" : "List View");
    // Hidden until ShowListButton; SetRecordBarState hides it again each time.
    m_list->hide();

    ApplyTexts(bar, ctl::RecordBar, lang);

    connect(m_close, &QPushButton::clicked, this, &CChildFrame::closeRequested);
    connect(m_print, &QPushButton::clicked, this, &CChildFrame::printRequested);
    // The context is asked for at each click, so a view that overrides HelpContext is followed.
    connect(m_help, &QPushButton::clicked, this,
            [this] { Q_EMIT helpRequested(m_view->HelpContext()); });
    connect(m_list, &QPushButton::clicked, this, [this] { m_view->OnSwitchToList(); });

    // Forms keep their template's size; a window smaller than the bar and the form scrolls
    // instead of squeezing them or cutting them off (large fonts, a scaled screen), so every
    // control stays within reach. The bar scrolls with the form: a row of buttons wider
    // than the window is reached the same way.
    auto* content = new QWidget;
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    inner->addWidget(bar);
    inner->addWidget(view, 1);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(content);
    // Being resizable, the content fills the viewport but keeps its minimum size, so a smaller
    // viewport shows scroll bars.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scroll, 1);
}

void CChildFrame::ApplyLanguage(const CLanguage& lang) {
    ApplyTexts(m_bar, ctl::RecordBar, lang);
    // The position is redrawn in the new words only once SetRecordNumber has given a count above
    // zero.
    m_positionFormat = lang.ControlText(ctl::RecordPosition);
    if (m_count > 0)
        SetRecordNumber(m_number, m_count);
    // Every push button of the bar, the hidden list button too, gets its tips by its own control
    // id.
    for (QPushButton* b : m_bar->findChildren<QPushButton*>()) {
        b->setToolTip(ToQ(lang.TooltipText(ControlIdOf(b))));
        b->setStatusTip(ToQ(lang.StatusPrompt(ControlIdOf(b))));
    }
    m_view->ApplyLanguage();
}

CChildFrame::~CChildFrame() {
    // The view is still alive here, because QWidget deletes the children only after this body has
    // run.
    m_view->OnStore();
}

QPushButton* CChildFrame::BarButton(int id) const {
    switch (id) {
    case ctl::BarClose:
        return m_close;
    case ctl::BarPrint:
        return m_print;
    case ctl::BarHelp:
        return m_help;
    case ctl::BarListView:
    case ctl::BarChannelView:
        // Either list id gives the one switch button, whichever role it was made for.
        return m_list;
    default:
        if (id >= ctl::BarFirst && id <= ctl::BarDelete)
            return m_records[static_cast<std::size_t>(id - ctl::BarFirst)];
        return nullptr;
    }
}

void CChildFrame::SetRecordBarState(bool shown, int state) {
    m_list->hide();
    // With the bar hidden, only Close is sure to show. Print stays for states other than 1 and 2,
    // and Help for states other than 2; e.g. state 1 hides Print and keeps Help.
    if (!shown) {
        for (auto* b : m_records)
            b->hide();
        m_position->hide();
        m_print->setVisible(state != 1 && state != 2);
        m_help->setVisible(state != 2);
        return;
    }
    for (auto* b : m_records)
        b->show();
    m_position->show();
    m_print->show();
    m_help->show();
    RecordButtons buttons = RecordButtonsOf(state);
    auto apply = [](QPushButton* b, RecordButtons::Value v) {
        if (v != RecordButtons::Keep)
            b->setEnabled(v == RecordButtons::On);
    };
    // First and Previous share one value, Next and Last another; Keep leaves a button's enabled
    // state as it was.
    apply(m_records[0], buttons.firstPrevious);
    apply(m_records[1], buttons.firstPrevious);
    apply(m_records[2], buttons.nextLast);
    apply(m_records[3], buttons.nextLast);
    apply(m_records[4], buttons.add);
    apply(m_records[5], buttons.remove);
}

void CChildFrame::ShowListButton() {
    m_list->show();
}

void CChildFrame::SetRecordNumber(int number, int count) {
    m_number = number;
    m_count = count;
    // The numbers are kept for ApplyLanguage; an empty language text falls back to the built-in
    // format.
    const std::string format = m_positionFormat.empty() ? "%d of %d" : m_positionFormat;
    m_position->setText(ToQ(FormatText(format, {number, count})));
}

void CChildFrame::OnRecordButton(int action) {
    // The view first stores the record it shows, then the frame moves the branch.
    Q_EMIT recordActionStarting(action);
    m_view->OnNavigate(0, action);
    Q_EMIT recordAction(m_view->Class(), action);
}

} // namespace zev::gui
