/*
 * Shows a text grid as a QTableView in which an optional fixed first row and column are drawn by
 * the headers instead of the body. The model holds texts, alignment and wrapping; the delegate,
 * both headers and the corner widget all paint through paintCell, so fixed and body cells look
 * alike. Changes to size or fixed counts go through applyFixedLayout and then keepCursorInBody, in
 * that order. An in-place edit runs from edit through commitData to closeEditor, which raises
 * CellEdited last. Clipboard commands work on the selected block, or on the cursor cell when
 * nothing is selected.
 */
#include "platform/grid/advanced_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/controls/keycodes.h"
#include "platform/grid/grid_model.h"

namespace {

// The space between a cell's text and its lines.
constexpr int kTextMarginX = 4;
constexpr int kTextMarginY = 2;

Qt::Alignment ToQtAlign(GridModel::HorizontalAlign align) {
    switch (align) {
        case GridModel::AlignCentre:
            return Qt::AlignHCenter;
        case GridModel::AlignRight:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

// A line break is CR LF in the stored texts; the painter wants LF alone.
QString DisplayText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    if (shown.contains(QLatin1Char('\r'))) {
        // CR LF pairs go first: replacing single CRs before them would turn "a\r\nb" into a text
        // with two line breaks.
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return shown;
}

}  // namespace

// Paints the body cells and the in-place editor; ends an edit on the keys that leave a cell.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(AdvancedGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The view sets the focus state for the current cell only while it has the keyboard focus
        // itself, so the dotted cursor frame goes away when the focus moves elsewhere.
        const bool cursor = (option.state & QStyle::State_HasFocus) != 0;
        grid_->paintCell(painter, option.rect, index.row(), index.column(),
                         (option.state & QStyle::State_Selected) != 0, cursor);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The editor takes over the grid's font and the cell's horizontal alignment, so the text
        // does not jump when an edit opens. cellAlignment gives no vertical part, which is why
        // centring is added.
        editor->setFont(grid_->font());
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setFrame(false);
            line->setAlignment(grid_->cellAlignment(index.row(), index.column()) |
                               Qt::AlignVCenter);
        }
        return editor;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // The view installs its delegate as an event filter on the editor, so these keys arrive
        // here before the line edit sees them. Left and Right therefore leave the cell instead of
        // moving the caret. Returning true keeps the base class from handling the same key again.
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            AdvancedGrid::CursorAction action;
            if (AdvancedGrid::editEndingMove(static_cast<QKeyEvent*>(event), &action)) {
                // Store, close (which raises CellEdited), and only then move the cursor.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                grid_->navigate(action);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    AdvancedGrid* grid_;
};

// Draws the cells of the fixed row (horizontal) or the fixed column (vertical).
class FixedCellHeader : public QHeaderView {
public:
    // QHeaderView would widen narrow sections to the style's minimum size, so the minimum is set
    // to 0. Fixed mode stops the user from dragging section borders; sizes change only from code.
    FixedCellHeader(Qt::Orientation orientation, AdvancedGrid* grid)
        : QHeaderView(orientation, grid), grid_(grid) {
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(0);
        setSectionResizeMode(QHeaderView::Fixed);
    }

    // QTableView takes a header's thickness from its size hint. The top header is therefore as
    // high as row 0 and the left header as wide as column 0, whose own sections are hidden in the
    // body.
    QSize sizeHint() const override {
        if (orientation() == Qt::Horizontal) {
            return {length(), grid_->shownRowHeight(0)};
        }
        return {grid_->shownColumnWidth(0), length()};
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // Sections of the top header are columns and those of the left header are rows, so the
        // section index fills the coordinate that is not fixed at 0.
        if (orientation() == Qt::Horizontal) {
            grid_->paintCell(painter, rect, 0, logicalIndex, false, false);
        } else {
            grid_->paintCell(painter, rect, logicalIndex, 0, false, false);
        }
    }

private:
    AdvancedGrid* grid_;
};

// Cell (0,0), where the fixed row and the fixed column meet.
class GridCorner : public QWidget {
public:
    explicit GridCorner(AdvancedGrid* grid) : QWidget(grid), grid_(grid) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        grid_->paintCell(&painter, rect(), 0, 0, false, false);
    }

private:
    AdvancedGrid* grid_;
};

// The navigation that a key ending an in-place edit performs afterwards, if any.
bool AdvancedGrid::editEndingMove(const QKeyEvent* event, CursorAction* action) {
    // action is written only when the result is true. Shift+Tab can arrive either as Key_Backtab
    // or as Key_Tab with the Shift modifier, and both give MovePrevious.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            *action = MoveDown;
            return true;
        case Qt::Key_Tab:
            *action = (event->modifiers() & Qt::ShiftModifier) ? MovePrevious : MoveNext;
            return true;
        case Qt::Key_Backtab:
            *action = MovePrevious;
            return true;
        case Qt::Key_Up:
            *action = MoveUp;
            return true;
        case Qt::Key_Down:
            *action = MoveDown;
            return true;
        case Qt::Key_Left:
            *action = MoveLeft;
            return true;
        case Qt::Key_Right:
            *action = MoveRight;
            return true;
        case Qt::Key_PageUp:
            *action = MovePageUp;
            return true;
        case Qt::Key_PageDown:
            *action = MovePageDown;
            return true;
        default:
            return false;
    }
}

AdvancedGrid::AdvancedGrid(QWidget* parent)
    : QTableView(parent),
      model_(new GridModel(this)),
      delegate_(new GridDelegate(this)),
      topHeader_(new FixedCellHeader(Qt::Horizontal, this)),
      leftHeader_(new FixedCellHeader(Qt::Vertical, this)),
      corner_(new GridCorner(this)) {
    // The headers and the corner already exist here because updateGeometries, a virtual that the
    // base class calls by itself, uses them all. The grid is the parent of each of these objects,
    // so Qt deletes them with it.
    setHorizontalHeader(topHeader_);
    setVerticalHeader(leftHeader_);
    setModel(model_);
    setItemDelegate(delegate_);
    setShowGrid(false);  // the cells draw their own lines in the line colour
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // Presses on the fixed cells go to the header viewports and the corner, not to the grid's own
    // viewport, so mousePressEvent does not get them. These filters let eventFilter raise
    // RightDown there too.
    topHeader_->viewport()->installEventFilter(this);
    leftHeader_->viewport()->installEventFilter(this);
    corner_->installEventFilter(this);
    // A header view does not repaint on dataChanged, yet these headers show model texts, so the
    // repaint has to be requested.
    connect(model_, &QAbstractItemModel::dataChanged, this, &AdvancedGrid::refreshFixedCells);
    applyFixedLayout();
}

AdvancedGrid::~AdvancedGrid() = default;

int AdvancedGrid::rows() const {
    return model_->rows();
}

// The model is resized first because the two following steps read its new counts. Growing from one
// row to five with one fixed row, for example, gives the cursor its first body cell in row 1.
void AdvancedGrid::setRows(int rows) {
    model_->resize(rows, model_->columns());
    applyFixedLayout();
    keepCursorInBody();
}

int AdvancedGrid::columns() const {
    return model_->columns();
}

void AdvancedGrid::setColumns(int columns) {
    model_->resize(model_->rows(), columns);
    applyFixedLayout();
    keepCursorInBody();
}

void AdvancedGrid::setFixedRows(int count) {
    // Each header can stand for just one row or column, so a larger count such as 3 becomes 1 and
    // a negative one becomes 0.
    fixedRows_ = std::clamp(count, 0, 1);
    applyFixedLayout();
    keepCursorInBody();
}

void AdvancedGrid::setFixedColumns(int count) {
    fixedColumns_ = std::clamp(count, 0, 1);
    applyFixedLayout();
    keepCursorInBody();
}

int AdvancedGrid::defaultRowHeight() const {
    return leftHeader_->defaultSectionSize();
}

void AdvancedGrid::setDefaultRowHeight(int pixels) {
    if (pixels < 0) return;
    leftHeader_->setDefaultSectionSize(pixels);
    // A fixed row without a height of its own follows the default, so the top header's thickness
    // may have changed as well.
    applyFixedLayout();
}

int AdvancedGrid::defaultColumnWidth() const {
    return topHeader_->defaultSectionSize();
}

void AdvancedGrid::setDefaultColumnWidth(int pixels) {
    if (pixels < 0) return;
    topHeader_->setDefaultSectionSize(pixels);
    applyFixedLayout();
}

void AdvancedGrid::setLineColor(const QColor& color) {
    lineColor_ = color;
    viewport()->update();
    refreshFixedCells();
}

void AdvancedGrid::setTextColor(const QColor& color) {
    textColor_ = color;
    viewport()->update();
    refreshFixedCells();
}

void AdvancedGrid::setBackgroundColor(const QColor& color) {
    backgroundColor_ = color;
    // The Base colour of the viewport fills the area beyond the last cell; paintCell uses
    // backgroundColor_ for the body cells. Fixed cells take the palette's button colour, so they
    // need no repaint here.
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, color);
    viewport()->setPalette(p);
    viewport()->update();
}

// This governs editing by the user only: keyPressEvent checks editable_ before it cuts or pastes,
// while writeCell, assignCell, cutSelection and pasteCells change texts regardless.
void AdvancedGrid::setEditable(bool editable) {
    editable_ = editable;
    model_->setEditable(editable);
    setEditTriggers(editable ? (DoubleClicked | EditKeyPressed | AnyKeyPressed) : NoEditTriggers);
}

bool AdvancedGrid::isFixedCell(int row, int column) const {
    return row < fixedRows_ || column < fixedColumns_;
}

// The fixed row and column leave the body and show in the headers; a header of size 0 hides.
void AdvancedGrid::applyFixedLayout() {
    // With one fixed row, section 0 of the left header is hidden, which takes row 0 out of the
    // body, and the top header draws that row instead. Columns work the same way with the headers
    // exchanged. The visibility is settled before updateGeometries, which places the corner
    // according to it.
    model_->setFixed(fixedRows_, fixedColumns_);
    if (model_->rows() > 0 && fixedRows_ > 0) leftHeader_->setSectionHidden(0, true);
    if (model_->columns() > 0 && fixedColumns_ > 0) topHeader_->setSectionHidden(0, true);
    topHeader_->setVisible(fixedRows_ > 0 && shownRowHeight(0) > 0);
    leftHeader_->setVisible(fixedColumns_ > 0 && shownColumnWidth(0) > 0);
    updateGeometries();
    refreshFixedCells();
}

// The cursor starts on the first non-fixed cell and never rests on a fixed one.
void AdvancedGrid::keepCursorInBody() {
    const QModelIndex current = currentIndex();
    // A cursor that already stands on a body cell is left alone, so changing the layout does not
    // lose the user's place or selection.
    if (current.isValid() && current.row() >= fixedRows_ && current.column() >= fixedColumns_) {
        return;
    }
    // Without a single body cell there is nowhere to put the cursor, and the current index stays
    // as it is.
    if (model_->rows() <= fixedRows_ || model_->columns() <= fixedColumns_) return;
    setCursorCell(fixedRows_, fixedColumns_);
}

void AdvancedGrid::refreshFixedCells() {
    topHeader_->viewport()->update();
    leftHeader_->viewport()->update();
    corner_->update();
}

void AdvancedGrid::updateGeometries() {
    // The base class goes first: it sets the scroll ranges and header positions that the lines
    // below override or read.
    QTableView::updateGeometries();
    // A grid whose scroll bar is switched off never scrolls that way: what lies beyond its edge
    // stays cut off, and the controls that the template lays over the cells stay in place.
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        horizontalScrollBar()->setRange(0, 0);
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) verticalScrollBar()->setRange(0, 0);
    // isHidden tells whether a header was hidden explicitly. isVisible would also be false while
    // the window itself is not yet shown, and the corner would then be left out.
    const bool both = !topHeader_->isHidden() && !leftHeader_->isHidden();
    corner_->setVisible(both);
    if (both) {
        corner_->setGeometry(leftHeader_->x(), topHeader_->y(), leftHeader_->width(),
                             topHeader_->height());
        corner_->raise();
    }
}

std::string AdvancedGrid::readCell(int row, int column) const {
    // Reading outside the grid gives an empty text, and writing outside it does nothing, so
    // callers need no range check of their own.
    if (!model_->contains(row, column)) return {};
    return model_->text(row, column);
}

void AdvancedGrid::writeCell(int row, int column, std::string text) {
    if (!model_->contains(row, column)) return;
    model_->setText(row, column, std::move(text));
}

void AdvancedGrid::assignCell(int row, int column, std::string_view text) {
    if (!model_->contains(row, column)) return;
    model_->assignText(row, column, text);
}

void AdvancedGrid::setShownColumnWidth(int column, int pixels) {
    if (pixels < 0 || column < 0 || column >= model_->columns()) return;
    // The fixed column's section is hidden in the body, and resizing it through the branch below
    // would show it again. Its width is therefore kept in fixedColumnWidth_, and the left header
    // picks it up through its size hint.
    if (column == 0 && fixedColumns_ > 0) {
        fixedColumnWidth_ = pixels;
        applyFixedLayout();
        return;
    }
    // A width of 0 hides the column, and shownColumnWidth reports hidden columns as 0 in turn. Any
    // positive width brings the column back.
    if (pixels == 0) {
        topHeader_->setSectionHidden(column, true);
    } else {
        topHeader_->setSectionHidden(column, false);
        topHeader_->resizeSection(column, pixels);
    }
}

void AdvancedGrid::setShownRowHeight(int row, int pixels) {
    if (pixels < 0 || row < 0 || row >= model_->rows()) return;
    // As with the fixed column, the height is kept apart from the hidden section and reaches the
    // top header through applyFixedLayout.
    if (row == 0 && fixedRows_ > 0) {
        fixedRowHeight_ = pixels;
        applyFixedLayout();
        return;
    }
    if (pixels == 0) {
        leftHeader_->setSectionHidden(row, true);
    } else {
        leftHeader_->setSectionHidden(row, false);
        leftHeader_->resizeSection(row, pixels);
    }
}

int AdvancedGrid::shownColumnWidth(int column) const {
    if (column < 0 || column >= model_->columns()) return 0;
    if (column == 0 && fixedColumns_ > 0) {
        // A negative value means that no width has been set, since the setter rejects negative
        // ones; the default size then applies. A stored 0 is a real width and hides the left
        // header.
        return fixedColumnWidth_ < 0 ? topHeader_->defaultSectionSize() : fixedColumnWidth_;
    }
    return topHeader_->isSectionHidden(column) ? 0 : topHeader_->sectionSize(column);
}

int AdvancedGrid::shownRowHeight(int row) const {
    if (row < 0 || row >= model_->rows()) return 0;
    if (row == 0 && fixedRows_ > 0) {
        return fixedRowHeight_ < 0 ? leftHeader_->defaultSectionSize() : fixedRowHeight_;
    }
    return leftHeader_->isSectionHidden(row) ? 0 : leftHeader_->sectionSize(row);
}

namespace {
// Orders a block's corners and clips it to rows x columns; false when nothing is left.
bool ClipBlock(int rows, int columns, int* row1, int* column1, int* row2, int* column2) {
    // Both corners are inclusive. In a grid of 5 rows and 4 columns, the corners (7,-2) and (3,1)
    // become rows 3 to 4 and columns 0 to 1. Rows 6 to 8 become 6 to 4, an empty range, and the
    // result is false. The ordering must come before the clipping, which treats the first corner
    // as the lower one.
    if (*row1 > *row2) std::swap(*row1, *row2);
    if (*column1 > *column2) std::swap(*column1, *column2);
    *row1 = std::max(*row1, 0);
    *column1 = std::max(*column1, 0);
    *row2 = std::min(*row2, rows - 1);
    *column2 = std::min(*column2, columns - 1);
    return *row1 <= *row2 && *column1 <= *column2;
}
}  // namespace

void AdvancedGrid::alignCells(int row1, int column1, int row2, int column2, int alignment) {
    if (!ClipBlock(model_->rows(), model_->columns(), &row1, &column1, &row2, &column2)) return;
    // Alignment 2 centres and 3 aligns right; every other number means left.
    const GridModel::HorizontalAlign align = alignment == 2   ? GridModel::AlignCentre
                                             : alignment == 3 ? GridModel::AlignRight
                                                              : GridModel::AlignLeft;
    model_->setAlign(row1, column1, row2, column2, align);
}

void AdvancedGrid::mergeCells(int row1, int column1, int row2, int column2) {
    if (!ClipBlock(model_->rows(), model_->columns(), &row1, &column1, &row2, &column2)) return;
    // A block of one cell is no merge, so the call changes nothing and cannot undo an earlier span
    // either.
    if (row1 == row2 && column1 == column2) return;
    // The corners are inclusive, hence the + 1: rows 2 to 4 span three rows.
    setSpan(row1, column1, row2 - row1 + 1, column2 - column1 + 1);
}

void AdvancedGrid::setCellWrap(int row1, int column1, int row2, int column2, bool wrap) {
    if (!ClipBlock(model_->rows(), model_->columns(), &row1, &column1, &row2, &column2)) return;
    model_->setWrap(row1, column1, row2, column2, wrap);
}

Qt::Alignment AdvancedGrid::cellAlignment(int row, int column) const {
    if (!model_->contains(row, column)) return Qt::AlignLeft;
    return ToQtAlign(model_->align(row, column));
}

bool AdvancedGrid::cellWraps(int row, int column) const {
    return model_->contains(row, column) && model_->wraps(row, column);
}

void AdvancedGrid::setCursorCell(int row, int column) {
    if (!model_->contains(row, column)) return;
    // The cursor moves without selecting its cell, unlike in navigate. With the selection empty,
    // selectedBlock then falls back to the cursor cell.
    selectionModel()->clearSelection();
    selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::NoUpdate);
}

int AdvancedGrid::cursorRow() const {
    const QModelIndex current = currentIndex();
    // Without a current cell the first body cell is reported, which is also where pasteCells then
    // starts.
    return current.isValid() ? current.row() : fixedRows_;
}

int AdvancedGrid::cursorColumn() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : fixedColumns_;
}

bool AdvancedGrid::selectedBlock(int* top, int* left, int* bottom, int* right) const {
    // The result is the smallest rectangle around all selected ranges, with inclusive edges. The
    // start values INT_MAX and -1 lie beyond any cell, so the first range replaces all four.
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        // A grid whose rows or columns are all fixed has no cell to take; without a current
        // cell its reported cursor even lies past the cells.
        const QModelIndex current = currentIndex();
        if (!current.isValid() || !model_->contains(current.row(), current.column()) ||
            isFixedCell(current.row(), current.column())) {
            return false;
        }
        *top = *bottom = current.row();
        *left = *right = current.column();
        return true;
    }
    *top = *left = INT_MAX;
    *bottom = *right = -1;
    for (const QItemSelectionRange& range : selection) {
        *top = std::min(*top, range.top());
        *left = std::min(*left, range.left());
        *bottom = std::max(*bottom, range.bottom());
        *right = std::max(*right, range.right());
    }
    return ClipBlock(model_->rows(), model_->columns(), top, left, bottom, right);
}

void AdvancedGrid::copySelection() {
    int top, left, bottom, right;
    if (!selectedBlock(&top, &left, &bottom, &right)) return;
    std::string text;
    // Cells are joined by tabs and rows by CR LF, with nothing after the last one: a block of two
    // by two gives "a\tb\r\nc\td". pasteCells splits on the same characters.
    for (int r = top; r <= bottom; ++r) {
        if (r > top) text += "\r\n";
        for (int c = left; c <= right; ++c) {
            if (c > left) text += '\t';
            text += model_->text(r, c);
        }
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void AdvancedGrid::cutSelection() {
    int top, left, bottom, right;
    if (!selectedBlock(&top, &left, &bottom, &right)) return;
    // The copy must be taken before the loop empties the cells.
    copySelection();
    // Fixed cells inside the block are copied but not cleared, because the loops start no earlier
    // than the first body row and column.
    for (int r = std::max(top, fixedRows_); r <= bottom; ++r) {
        for (int c = std::max(left, fixedColumns_); c <= right; ++c) {
            model_->setText(r, c, {});
        }
    }
}

void AdvancedGrid::pasteCells() {
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    if (text.empty()) return;
    // One tab anywhere makes tabs the separator for the whole text, and commas then belong to the
    // cells: "1,5\t2" gives "1,5" and "2", while "1,5" alone gives "1" and "5".
    const char separator = text.find('\t') != std::string::npos ? '\t' : ',';
    const int column0 = cursorColumn();
    // Lines end at CR LF, LF or CR; a line break at the very end adds no line. Each cell is
    // stored straight from the text, without a list of lines or cells in between.
    std::size_t lineStart = 0;
    // Each line starts again at column0, and lines or cells that would go past the last row or
    // column are dropped. Cells to the right of a shorter line keep their text.
    for (int row = cursorRow(); row < model_->rows(); ++row) {
        // For "a\tb\r\nc" the first line ends at 3 and gives the cells at 0 and 2. The CR at 3 and
        // the LF at 4 are skipped together, so the next line starts at 5 and ends at the text's
        // size, 6, which stops the loop.
        std::size_t lineEnd = text.find_first_of("\r\n", lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        std::size_t cellStart = lineStart;
        for (int column = column0; column < model_->columns(); ++column) {
            const void* found =
                std::memchr(text.data() + cellStart, separator, lineEnd - cellStart);
            const std::size_t cellEnd =
                found ? std::size_t(static_cast<const char*>(found) - text.data()) : lineEnd;
            model_->assignText(row, column,
                               std::string_view(text.data() + cellStart, cellEnd - cellStart));
            // The test comes after the store, so a separator at the end of a line still writes an
            // empty last cell, and an empty line empties the cell in column0.
            if (cellEnd == lineEnd) break;
            cellStart = cellEnd + 1;
        }
        if (lineEnd == text.size()) break;
        lineStart = lineEnd + 1;
        if (text[lineEnd] == '\r' && lineStart < text.size() && text[lineStart] == '\n') {
            ++lineStart;
        }
        if (lineStart == text.size()) break;
    }
}

void AdvancedGrid::selectAllCells() {
    if (model_->rows() <= fixedRows_ || model_->columns() <= fixedColumns_) return;
    // Fixed cells stay out of the selection, and the current cell does not move.
    const QItemSelection all(model_->index(fixedRows_, fixedColumns_),
                             model_->index(model_->rows() - 1, model_->columns() - 1));
    selectionModel()->select(all, QItemSelectionModel::ClearAndSelect);
}

void AdvancedGrid::navigate(CursorAction action) {
    // moveCursor applies the view's own rules for the step and may give an invalid index, in which
    // case cursor and selection stay. Otherwise the new cell becomes both current and the only
    // selection.
    const QModelIndex next = moveCursor(action, Qt::NoModifier);
    if (!next.isValid()) return;
    selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
    scrollTo(next);
}

void AdvancedGrid::keyPressEvent(QKeyEvent* event) {
    // While an edit is open, these shortcuts are not taken by the grid and the key goes on to the
    // base class.
    if (state() != EditingState) {
        // Only Shift, Control and Alt count. Enter on the number pad also carries the keypad
        // modifier, which would otherwise make the comparison with NoModifier fail.
        const Qt::KeyboardModifiers mods =
            event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const int key = event->key();
        if ((key == Qt::Key_C || key == Qt::Key_Insert) && mods == Qt::ControlModifier) {
            copySelection();
            return;
        }
        if (key == Qt::Key_A && mods == Qt::ControlModifier) {
            selectAllCells();
            return;
        }
        if ((key == Qt::Key_X && mods == Qt::ControlModifier)) {
            // On a read-only grid cutting only copies, and a paste key below is consumed without
            // effect.
            if (editable_) {
                cutSelection();
            } else {
                copySelection();
            }
            return;
        }
        if ((key == Qt::Key_V && mods == Qt::ControlModifier) ||
            (key == Qt::Key_Insert && mods == Qt::ShiftModifier)) {
            if (editable_) pasteCells();
            return;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
            navigate(MoveDown);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void AdvancedGrid::keyReleaseEvent(QKeyEvent* event) {
    // A held key can produce repeated release events; leaving them out gives one KeyUp when the
    // key is really let go.
    if (!event->isAutoRepeat()) {
        emit KeyUp(VirtualKeyCode(event), ShiftState(event->modifiers()));
    }
    QTableView::keyReleaseEvent(event);
}

void AdvancedGrid::emitRightDown(QWidget* source, const QMouseEvent* event) {
    // The point is counted from the inside of the frame, headers included. With a frame of 2, a
    // top header 20 high and no left header, a press at (5,5) in the viewport maps to (7,27) in
    // the grid and is reported as (5,25).
    const QPoint at =
        source->mapTo(this, event->position().toPoint()) - QPoint(frameWidth(), frameWidth());
    emit RightDown(at.x(), at.y(), MouseKeyState(event));
}

// A right press raises RightDown and leaves the selection as it is.
void AdvancedGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        emitRightDown(viewport(), event);
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

bool AdvancedGrid::eventFilter(QObject* watched, QEvent* event) {
    // While an edit is open, a press anywhere outside the grid ends it first, as a change of
    // focus would: a key that takes no focus (a save button) then sees the typed text stored.
    if (event->type() == QEvent::MouseButtonPress && isEditing() && watched->isWidgetType() &&
        !QApplication::activePopupWidget()) {
        auto* target = static_cast<QWidget*>(watched);
        // Presses on the grid or its children, the editor among them, are left to the view. The
        // press itself is not consumed here, so the widget that was hit still receives it after
        // the text is stored.
        if (target != this && !isAncestorOf(target)) endOpenEdit();
    }
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == topHeader_->viewport() || watched == leftHeader_->viewport() ||
         watched == corner_)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            emitRightDown(static_cast<QWidget*>(watched), mouse);
            // Returning true keeps the right press from the header; other buttons pass through.
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

bool AdvancedGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool opened = QTableView::edit(index, trigger, event);
    // The filter sits on the whole application because presses on other widgets must be seen, and
    // only for the duration of an edit: closeEditor removes it again.
    if (opened && isEditing()) {
        editedIndex_ = index;
        QCoreApplication::instance()->installEventFilter(this);
    }
    return opened;
}

void AdvancedGrid::endOpenEdit() {
    // The index is cleared when an edit closes, so a call without an open edit finds no editor and
    // does nothing.
    QWidget* editor = editedIndex_.isValid() ? indexWidget(editedIndex_) : nullptr;
    if (!editor) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void AdvancedGrid::commitData(QWidget* editor) {
    // The flag carries the fact of a commit over to closeEditor, so an edit that is abandoned, as
    // with Escape, closes without CellEdited.
    editCommitted_ = true;
    QTableView::commitData(editor);
}

void AdvancedGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The flag is read and reset before the base class runs, so it cannot leak into the next edit.
    // CellEdited comes last, when the text is stored and the editor closed, so a handler may read
    // the cell or open another edit.
    const bool committed = editCommitted_;
    editCommitted_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    editedIndex_ = QPersistentModelIndex();
    QTableView::closeEditor(editor, hint);
    if (committed) emit CellEdited();
}

void AdvancedGrid::paintCell(QPainter* painter, const QRect& rect, int row, int column,
                             bool selected, bool cursor) const {
    if (!model_->contains(row, column) || rect.isEmpty()) return;
    const bool fixed = isFixedCell(row, column);
    // A fixed cell keeps its button colour even when selected is passed as true.
    QColor back = fixed ? palette().color(QPalette::Button) : backgroundColor_;
    QColor fore = textColor_;
    if (selected && !fixed) {
        // The selection takes the platform's own highlight, not the window scheme's, and keeps it
        // while the window is inactive, so that selected text stays easy to read.
        const QPalette platform = style()->standardPalette();
        back = platform.color(QPalette::Active, QPalette::Highlight);
        fore = platform.color(QPalette::Active, QPalette::HighlightedText);
    }
    painter->fillRect(rect, back);
    const std::string& text = model_->text(row, column);
    if (!text.empty()) {
        const Qt::Alignment align = ToQtAlign(model_->align(row, column)) | Qt::AlignVCenter;
        const int flags =
            int(align) | (model_->wraps(row, column) ? Qt::TextWordWrap : Qt::TextSingleLine);
        painter->setFont(font());
        painter->setPen(fore);
        // The right and bottom margins are one pixel larger because the cell's lines take up its
        // last column and row. In a cell of 100 by 20 pixels at the origin, the text gets x from 4
        // to 94 and y from 2 to 16.
        painter->drawText(
            rect.adjusted(kTextMarginX, kTextMarginY, -kTextMarginX - 1, -kTextMarginY - 1), flags,
            DisplayText(text));
    }
    painter->setPen(lineColor_);
    // Only the right and bottom lines are drawn; the neighbours above and to the left supply the
    // other two, so no line is doubled.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (cursor) {
        QPen pen(fore);
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        // drawRect reaches one pixel beyond the rectangle's right and bottom. In a cell of 100 by
        // 20 the frame runs from 1 to 97 and from 1 to 17, which leaves a free pixel before the
        // lines at 99 and 19.
        painter->drawRect(rect.adjusted(1, 1, -3, -3));
    }
}
