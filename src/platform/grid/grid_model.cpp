/*
 * Holds the cells of a grid and tells Qt's views about changes. Reads and size changes act at
 * once, while writes to text, alignment or wrap go through noteChanged, which widens a single
 * dirty block and queues one flushChanges call. That call later emits dataChanged for the block,
 * so a view learns of a write only when the event loop runs. Texts and attributes share one index,
 * computed by at() from the row count, so both vectors must always change size together.
 */
#include "platform/grid/grid_model.h"

#include <QMetaObject>
#include <algorithm>

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

// A valid parent is a cell, and cells of a table have no children, hence 0; the column count
// follows the same rule.
int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !contains(index.row(), index.column())) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return QString::fromStdString(text(index.row(), index.column()));
    }
    return {};
}

// A horizontal section 3 reads cell (0,3), a vertical one cell (3,0). Without a fixed row or
// column the header text is empty.
QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    const bool horizontal = orientation == Qt::Horizontal;
    if ((horizontal ? fixedRows_ : fixedColumns_) == 0) return {};
    const int row = horizontal ? 0 : section;
    const int column = horizontal ? section : 0;
    if (!contains(row, column)) return {};
    QString shown = QString::fromStdString(text(row, column));
    // Only the returned copy is changed; the stored cell keeps its CR LF.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !contains(index.row(), index.column())) {
        return false;
    }
    setText(index.row(), index.column(), value.toString().toStdString());
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // With one fixed row and one fixed column, (0,5) and (5,0) stay selectable but cannot be
    // edited, while (1,1) can.
    if (editable_ && index.row() >= fixedRows_ && index.column() >= fixedColumns_) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

// Negative counts become 0. Rows are handled before columns because the column step sizes the
// storage with the new rows_.
void GridModel::resize(int rows, int columns) {
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    if (rows != rows_) {
        // A new column length: rebuild the storage, keeping every cell that is still inside.
        std::vector<std::string> texts(std::size_t(rows) * std::size_t(columns_));
        std::vector<std::uint8_t> attrs(texts.size(), 0);
        const int keep = std::min(rows, rows_);
        for (int c = 0; c < columns_; ++c) {
            for (int r = 0; r < keep; ++r) {
                // A cell's index depends on the column length: going from 2 to 3 rows moves cell
                // (1,1) from index 1*2+1 = 3 to 1*3+1 = 4.
                const std::size_t to = std::size_t(c) * std::size_t(rows) + std::size_t(r);
                texts[to] = std::move(texts_[at(r, c)]);
                attrs[to] = attrs_[at(r, c)];
            }
        }
        if (rows > rows_) {
            beginInsertRows({}, rows_, rows - 1);
        } else {
            beginRemoveRows({}, rows, rows_ - 1);
        }
        texts_ = std::move(texts);
        attrs_ = std::move(attrs);
        rows_ = rows;
        // rows_ already holds the new count, so growth is told from keep, the smaller of the two:
        // 5 to 8 rows gives keep 5, and 8 > 5 means rows were inserted.
        if (rows > keep) {
            endInsertRows();
        } else {
            endRemoveRows();
        }
    }
    if (columns != columns_) {
        if (columns > columns_) {
            beginInsertColumns({}, columns_, columns - 1);
        } else {
            beginRemoveColumns({}, columns, columns_ - 1);
        }
        // Columns lie one after another, so a resize adds or cuts whole columns at the end and
        // leaves the other cells at their index.
        texts_.resize(std::size_t(rows_) * std::size_t(columns));
        attrs_.resize(texts_.size(), 0);
        // Must be read before columns_ is overwritten, so that the end call matches the begin
        // call.
        const bool grew = columns > columns_;
        columns_ = columns;
        if (grew) {
            endInsertColumns();
        } else {
            endRemoveColumns();
        }
    }
}

void GridModel::setFixed(int fixedRows, int fixedColumns) {
    if (fixedRows == fixedRows_ && fixedColumns == fixedColumns_) return;
    fixedRows_ = fixedRows;
    fixedColumns_ = fixedColumns;
    // An empty grid has no sections; without the test the last section would be -1.
    if (columns_ > 0) emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
    if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

// The index is not checked, so the cell must lie inside the grid.
void GridModel::setText(int row, int column, std::string text) {
    texts_[at(row, column)] = std::move(text);
    noteChanged(row, column, row, column);
}

void GridModel::assignText(int row, int column, std::string_view text) {
    texts_[at(row, column)].assign(text);
    noteChanged(row, column, row, column);
}

void GridModel::setAlign(int row1, int column1, int row2, int column2, HorizontalAlign align) {
    for (int r = row1; r <= row2; ++r) {
        for (int c = column1; c <= column2; ++c) {
            std::uint8_t& a = attrs_[at(r, c)];
            // Replaces the two alignment bits and keeps the wrap bit: a wrapped, right-aligned
            // cell is 6; centring it gives (6 & ~3) | 1 = 5.
            a = std::uint8_t((a & ~kAlignMask) | align);
        }
    }
    noteChanged(row1, column1, row2, column2);
}

void GridModel::setWrap(int row1, int column1, int row2, int column2, bool wrap) {
    for (int r = row1; r <= row2; ++r) {
        for (int c = column1; c <= column2; ++c) {
            std::uint8_t& a = attrs_[at(r, c)];
            a = wrap ? std::uint8_t(a | kWrapBit) : std::uint8_t(a & ~kWrapBit);
        }
    }
    noteChanged(row1, column1, row2, column2);
}

// Grows the dirty block to the smallest rectangle around the old and new blocks. Writes to (2,1)
// and (9,4) give rows 2 to 9 and columns 1 to 4, unchanged cells between them included. A bottom
// above the top means nothing is noted.
void GridModel::noteChanged(int row1, int column1, int row2, int column2) {
    if (dirtyBottom_ < dirtyTop_) {
        dirtyTop_ = row1;
        dirtyLeft_ = column1;
        dirtyBottom_ = row2;
        dirtyRight_ = column2;
    } else {
        dirtyTop_ = std::min(dirtyTop_, row1);
        dirtyLeft_ = std::min(dirtyLeft_, column1);
        dirtyBottom_ = std::max(dirtyBottom_, row2);
        dirtyRight_ = std::max(dirtyRight_, column2);
    }
    // At most one flush waits in the queue; later writes just widen the block it will report.
    if (!flushPending_) {
        flushPending_ = true;
        QMetaObject::invokeMethod(this, &GridModel::flushChanges, Qt::QueuedConnection);
    }
}

void GridModel::flushChanges() {
    // The flag and the block are reset before any signal goes out, so a write made by a connected
    // slot starts a new block and queues its own flush.
    flushPending_ = false;
    if (dirtyBottom_ < dirtyTop_) return;
    // The grid may have shrunk since the block was noted.
    const int bottom = std::min(dirtyBottom_, rows_ - 1);
    const int right = std::min(dirtyRight_, columns_ - 1);
    const int top = dirtyTop_, left = dirtyLeft_;
    dirtyTop_ = dirtyLeft_ = 0;
    dirtyBottom_ = dirtyRight_ = -1;
    // Rows 8 to 9 noted before a cut to 5 rows give bottom 4 below top 8, and nothing is emitted.
    if (top <= bottom && left <= right) {
        emit dataChanged(index(top, left), index(bottom, right));
        // Headers draw row 0 and column 0, so they are told only when the block touches those
        // cells.
        if (fixedRows_ > 0 && top == 0) emit headerDataChanged(Qt::Horizontal, left, right);
        if (fixedColumns_ > 0 && left == 0) emit headerDataChanged(Qt::Vertical, top, bottom);
    }
}
