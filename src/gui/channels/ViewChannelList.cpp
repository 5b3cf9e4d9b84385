/*
 * Shows every channel as one row of an editable grid and writes each accepted cell edit straight
 * back into its channel. CChannelGridModel caches one GridRow per channel, built on Reload and
 * rebuilt for a single row after each accepted edit. CChannelCellDelegate picks a line edit or a
 * combo for each cell kind and reports a refused value in a deferred message box. CViewChannelList
 * wires grid, model and delegate together, keeps m_current in step with the grid's current row,
 * and tells the frame of stores and navigation through changed and recordBarChanged. Copy and
 * paste use the core's grid helpers, and one paste forms one undo step.
 */
#include "gui/channels/ViewChannelList.h"

#include "core/language/Language.h"
#include "core/params/ParamStore.h"
#include "core/shell/RecordNav.h"
#include "core/shell/UndoHistory.h"
#include "core/store/ReferenceChange.h"
#include "gui/base/ApplyTexts.h"
#include "gui/base/MessageBox.h"
#include "gui/widgets/CharClassValidator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

namespace zev::gui {

// ---- model ----

CChannelGridModel::CChannelGridModel(FormContext& context, QObject* parent)
    : QAbstractTableModel(parent), m_ctx(context) {}

// Flat table: a valid parent has no children. Rows come from the m_rows cache, not from the store,
// so the count follows the last Reload or setData.
int CChannelGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CChannelGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : gridcol::Count;
}

// The kind depends on the row's cached contents as well as the column, so two cells of one column
// can differ; data, flags, the delegate and the event filter all ask here.
CellKind CChannelGridModel::KindOf(const QModelIndex& index) const {
    return CellKindOf(Row(index.row()), index.column(), Context());
}

QVariant CChannelGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const std::string& text = Row(index.row()).cells[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return ToQ(text);
    case Qt::BackgroundRole:
        // Cells that take no input look like the buttons' face, as the tone type decides.
        if (!IsEditable(KindOf(index)))
            return QApplication::palette().brush(QPalette::Button);
        return {};
    // The Number column reads left-aligned, and every other column is centred.
    case Qt::TextAlignmentRole:
        return index.column() == gridcol::Number ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                 : QVariant(Qt::AlignCenter);
    default:
        return {};
    }
}

// Only the horizontal display texts come from the language; every other header request goes to the
// base class.
QVariant CChannelGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return ToQ(GridHeaderText(section, m_ctx.lang));
}

// A cell is flagged editable only when its kind is, so no edit trigger ever opens an editor on a
// read-only cell.
Qt::ItemFlags CChannelGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && IsEditable(KindOf(index)))
        f |= Qt::ItemIsEditable;
    return f;
}

// The edit works on a copy of the cached row, so a refused value leaves the cache untouched. An
// accepted value goes into the copy, the whole row is stored into the channel, and the cached row
// is rebuilt from the channel, so the grid shows what the rules made of it.
bool CChannelGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid())
        return false;
    auto& channels = m_ctx.store.Channels();
    const int r = index.row();
    // Both the store and the cache are checked, because they can differ between Reloads.
    if (r >= static_cast<int>(channels.size()) || r >= rowCount())
        return false;
    const GridContext ctx = Context();
    GridRow row = Row(r);
    std::optional<std::string> accepted =
        EditCell(row, index.column(), FromQ(value.toString()), ctx);
    if (!accepted)
        return false; // the cell keeps its text
    row.cells[static_cast<std::size_t>(index.column())] = *accepted;
    CChannelBlock& channel = *channels[static_cast<std::size_t>(r)];
    StoreGridRow(channel, row, ctx);
    // The row number passed is 1-based, as in Reload: row 0 shows number 1.
    m_rows[static_cast<std::size_t>(r)] = GridRowOf(channel, r + 1, ctx);
    // Every column of the row is announced, because the row was rebuilt whole from the channel.
    Q_EMIT dataChanged(this->index(r, 0), this->index(r, gridcol::Count - 1));
    Q_EMIT rowStored(r);
    return true;
}

// A model reset drops the view's current index, so each caller selects m_current again afterwards
// (OnRefresh, OnNavigate and PasteClipboard all do).
void CChannelGridModel::Reload() {
    beginResetModel();
    m_rows.clear();
    const GridContext ctx = Context();
    int n = 0;
    for (auto& channel : m_ctx.store.Channels()) {
        channel->RepairToneIndexes(); // the grid holds what it shows
        m_rows.push_back(GridRowOf(*channel, ++n, ctx));
    }
    endResetModel();
}

// ---- delegate ----

CChannelCellDelegate::CChannelCellDelegate(CChannelGridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model) {}

// Text cells, and frequency cells outside a fixed band, get a line edit. Every other editable kind
// gets a combo filled from the column's choices. Each typed character is filtered by the cell's
// character class.
QWidget* CChannelCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
    const CellKind kind = m_model.KindOf(index);
    const GridContext ctx = m_model.Context();
    const CellTyping typing = CellTypingOf(kind, index.column(), ctx);
    if ((kind == CellKind::Freq && !ctx.fixedBand) || kind == CellKind::Text) {
        auto* edit = new QLineEdit(parent);
        edit->setValidator(new CCharClassValidator(typing.cls, typing.decimalPoint, edit));
        return edit;
    }
    auto* combo = new QComboBox(parent);
    for (const std::string& t : CellChoices(index.column(), ctx))
        combo->addItem(ToQ(t));
    if (kind == CellKind::ToneList || kind == CellKind::Freq) {
        // A tone or a fixed band's channel may be typed as well as chosen; what is typed is
        // taken exactly (the core's rule), never completed to a longer item or found by the
        // list's keyboard search.
        combo->setEditable(true);
        // NoInsert keeps a typed value out of the list, so the choices stay those of the core.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->setValidator(new CCharClassValidator(typing.cls, typing.decimalPoint, combo));
    }
    return combo;
}

// An item matching the cell's text is chosen. An editable combo shows unmatched text as typed. A
// plain combo with unmatched text keeps the item Qt made current when the list was filled.
void CChannelCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        int i = combo->findText(text);
        if (i >= 0)
            combo->setCurrentIndex(i);
        else if (combo->isEditable())
            combo->setCurrentText(text);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(text);
}

void CChannelCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const {
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        text = edit->text();
    // If the text is unchanged, nothing happens, so leaving an editor without a change stores
    // nothing and emits no rowStored.
    if (text == index.data(Qt::EditRole).toString())
        return;
    // The refusal message is skipped for a blank text.
    if (!model->setData(index, text, Qt::EditRole) && !text.trimmed().isEmpty()) {
        // Refused by the cell's rule: said so; the cell keeps its value.
        // The box comes after the editor has closed, so its focus change commits nothing.
        const CLanguage& lang = m_model.Context().lang;
        QWidget* view = editor->parentWidget();
        const QString message = ToQ(FormatText(lang.MessageText(msg::ValueRefused), {FromQ(text)}));
        QTimer::singleShot(0, view, [view, &lang, message] {
            ShowText(view, lang, msg::ValueRefused, message, QMessageBox::Ok, MsgIcon::Warning);
        });
    }
}

// ---- view ----

bool CViewChannelList::eventFilter(QObject* watched, QEvent* event) {
    // Keys reach the grid itself only while no editor is open (an open one has the focus).
    if (watched != m_grid || event->type() != QEvent::KeyPress)
        return CFormView::eventFilter(watched, event);
    // Only printable keys without Ctrl, Alt or Meta on a typed combo cell are taken over here.
    // Everything else, including the grid's AnyKeyPressed trigger, goes on to the base class.
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const QModelIndex at = m_grid->currentIndex();
    const CellKind kind = at.isValid() ? m_model->KindOf(at) : CellKind::ReadOnly;
    // The drop-down editors take the first key for a search in their list; the editable ones
    // (tones, a fixed band's channels) get it as the start of their text instead.
    const bool typedCombo =
        kind == CellKind::ToneList || (kind == CellKind::Freq && m_model->Context().fixedBand);
    if (!typedCombo || text.isEmpty() || !text.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return CFormView::eventFilter(watched, event);
    // edit() opens the editor at once. The visible, editable combo inside the viewport is
    // therefore that new editor, and it gets the key as its whole text. Example: "8" on a tone
    // cell becomes the start of the text instead of a jump to the first item beginning with 8.
    // Returning true keeps the grid from handling the key a second time.
    m_grid->edit(at);
    for (auto* combo : m_grid->viewport()->findChildren<QComboBox*>()) {
        if (!combo->isVisible() || !combo->isEditable())
            continue;
        QLineEdit* edit = combo->lineEdit();
        edit->clear();
        edit->insert(text); // through the editor's validator: a refused key leaves it empty
        return true;
    }
    return CFormView::eventFilter(watched, event);
}

// Extended item selection lets copy and paste work on several rows, and Tab moves between cells.
CViewChannelList::CViewChannelList(FormContext& context, QWidget* parent)
    : CFormView(context, ViewClass::ChannelList, ctl::ChannelListForm, parent) {
    m_model = new CChannelGridModel(context, this);
    m_grid = new QTableView(this);
    SetControlId(m_grid, ctl::ChannelGrid);
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new CChannelCellDelegate(*m_model, m_grid));
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_grid->setTabKeyNavigation(true);
    m_grid->installEventFilter(this);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setFixedHeight(44);
    // Long header texts wrap onto a second line, as the column widths are narrow.
    m_grid->horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(Qt::AlignCenter | static_cast<Qt::AlignmentFlag>(Qt::TextWordWrap)));
    m_grid->setWordWrap(false);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The copy and paste actions are added to the grid in this order; InitialUpdate relies on that
    // order to set their texts. WidgetWithChildrenShortcut keeps Ctrl+C and Ctrl+V working while
    // an editor inside the grid has the focus.
    auto* copy = new QAction(m_grid);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &CViewChannelList::CopySelection);
    auto* paste = new QAction(m_grid);
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QAction::triggered, this, &CViewChannelList::PasteClipboard);
    m_grid->addAction(copy);
    m_grid->addAction(paste);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 7, 4, 4);
    layout->addWidget(m_grid);

    connect(m_model, &CChannelGridModel::rowStored, this,
            [this](int row) { NotifyFrame(RowStoredEvent(row)); });
    // Clicks and arrow keys move m_current, so the record bar follows the grid.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                m_current = now.isValid() ? now.row() : -1;
                Q_EMIT recordBarChanged();
            });
}

void CViewChannelList::InitialUpdate() {
    CFormView::InitialUpdate();
    // The grid's menu: copy and paste.
    const QList<QAction*> actions = m_grid->actions();
    // Index 0 is copy and index 1 is paste, as added in the constructor.
    actions[0]->setText(ToQ(m_ctx.lang.ControlText(ctl::GridCopy)));
    actions[1]->setText(ToQ(m_ctx.lang.ControlText(ctl::GridPaste)));
    // Each column gets its core width plus 16 pixels, for example 60 becomes 76.
    for (int c = 0; c < gridcol::Count; ++c)
        m_grid->setColumnWidth(c, ChannelGridColumns()[static_cast<std::size_t>(c)].width + 16);
}

// m_current is clamped into the reloaded rows. Example: 9 with 5 rows becomes 4. An empty list
// gives -1, and -1 with rows present becomes 0.
void CViewChannelList::OnRefresh() {
    m_model->Reload();
    if (m_current >= m_model->rowCount())
        m_current = m_model->rowCount() - 1;
    if (m_current < 0 && m_model->rowCount() > 0)
        m_current = 0;
    SelectCurrent();
}

// The current column is kept, but never left of RxFreq. An invalid index (column -1) or the Number
// column both land on RxFreq.
void CViewChannelList::SelectCurrent() {
    if (m_current < 0)
        return;
    int column = std::max(m_grid->currentIndex().column(), int{gridcol::RxFreq});
    m_grid->setCurrentIndex(m_model->index(m_current, column));
}

void CViewChannelList::OnNavigate(int number, int act) {
    // GoTo with a 1-based number only moves the selection; it changes no records and tells the
    // frame nothing.
    if (act == action::GoTo && number > 0) {
        m_current = number - 1;
        SelectCurrent();
        return;
    }
    std::vector<ReferenceChange> references;
    // Every other action goes through the core, which may move m_current and list the references
    // it changed. The grid is reloaded and the frame told even when the action was refused.
    NavResult r = ApplyNavigation(m_ctx.store, RecordList::Channels, m_current, act, number, this,
                                  &references);
    if (r.refused && r.message != 0)
        OnPageMessage(r.message);
    if (!references.empty()) {
        QStringList lines;
        for (const ReferenceChange& c : references)
            lines << ToQ(ReferenceChangeText(c, m_ctx.lang));
        Q_EMIT referencesChanged(lines);
    }
    m_model->Reload();
    SelectCurrent();
    NotifyFrame(RecordBarEvent(act, this, {RecordList::Channels, m_current}));
}

ChangeEvent CViewChannelList::RowStoredEvent(int row) const {
    ChangeEvent e;
    e.kind = ChangeKind::RecordStored;
    e.source = this;
    e.record = RecordRef{RecordList::Channels, row};
    return e;
}

void CViewChannelList::NotifyFrame(const ChangeEvent& event) {
    Q_EMIT changed(event);
    Q_EMIT recordBarChanged();
}

void CViewChannelList::OnSwitchToList() {
    // The bar's switch button leads back to the channel pages, at the current row.
    Q_EMIT switchRequested(cmd::Channel, m_current + 1);
}

// The reported number is 1-based, so it is 0 when no row is current; the method always reports a
// position.
bool CViewChannelList::RecordPosition(int& number, int& count) const {
    count = m_model->rowCount();
    number = m_current + 1;
    return true;
}

// The set removes duplicates and orders the rows. Several selected cells in one row copy that row
// once, and rows come out in ascending order whatever the order of selection. With nothing
// selected, the current row is copied.
void CViewChannelList::CopySelection() {
    std::set<int> rows;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedIndexes())
        rows.insert(i.row());
    if (rows.empty() && m_grid->currentIndex().isValid())
        rows.insert(m_grid->currentIndex().row());
    std::vector<GridRow> out;
    for (int r : rows)
        out.push_back(m_model->Row(r));
    if (!out.empty())
        QApplication::clipboard()->setText(ToQ(CopyGridRows(out, m_ctx.lang)));
}

void CViewChannelList::PasteClipboard() {
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    const QModelIndex at = m_grid->currentIndex();
    std::set<int> selected;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedIndexes())
        selected.insert(i.row());
    // Pasting starts at the lowest selected row, else the current row, else row 0. Columns start
    // at the current column, else 0.
    int first = selected.empty() ? (at.isValid() ? at.row() : 0) : *selected.begin();
    PasteBlock block = ParsePaste(FromQ(text), at.isValid() ? at.column() : 0, m_ctx.lang);
    if (block.rows.empty())
        return;
    // One line onto several selected rows: it goes onto each of them.
    if (block.rows.size() == 1 && selected.size() > 1 &&
        *selected.rbegin() - first + 1 == static_cast<int>(selected.size()))
        block.rows.assign(selected.size(), block.rows.front());

    PasteResult result;
    {
        // The whole paste, rows added and cells taken, is one undo step.
        CUndoScope step(m_ctx.undo, StepNameText(ctl::StepPaste, m_ctx.lang));
        const int before = static_cast<int>(m_ctx.store.Channels().size());
        // The callback appends one channel after the last through the same Add action as the
        // record bar, and reports whether that was allowed.
        result = PasteRows(m_ctx.store, first, block, m_model->Context(), [this] {
            int last = static_cast<int>(m_ctx.store.Channels().size()) - 1;
            return !ApplyNavigation(m_ctx.store, RecordList::Channels, last, action::Add, 0, this)
                        .refused;
        });
        m_model->Reload();
        const int after = static_cast<int>(m_ctx.store.Channels().size());
        // Added channels are announced once, pointing at the new last channel; each touched row
        // then gets its own RecordStored event.
        if (after != before)
            NotifyFrame(RecordBarEvent(action::Add, this, {RecordList::Channels, after - 1}));
        for (int r : result.rowsTouched)
            NotifyFrame(RowStoredEvent(r));
    }
    // This runs after the undo scope has closed. The current cell returns to the first pasted row,
    // and the count of refused cells is reported.
    m_grid->setCurrentIndex(m_model->index(first, at.isValid() ? at.column() : gridcol::RxFreq));
    if (result.refused > 0)
        ShowMessageId(this, m_ctx.lang, msg::PasteRefused, {result.refused});
}

} // namespace zev::gui
