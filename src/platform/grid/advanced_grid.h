#pragma once
// The advanced grid: a table of texts with one fixed row and one fixed column, per-cell
// alignment and word wrap, merged blocks, column widths and row heights (0 hides), a cursor
// cell, in-place editing and clipboard commands.
//
// Rows and columns are 0-based and the fixed ones are cells like any other. The view shows
// every model row and column; the fixed row 0 and column 0 are hidden in the body and drawn by
// the two headers instead (with cell (0,0) in the corner), so they stay put while the body
// scrolls.

#include <QColor>
#include <QTableView>
#include <string>
#include <string_view>

class GridModel;
class GridDelegate;
class FixedCellHeader;
class GridCorner;

class AdvancedGrid : public QTableView {
    Q_OBJECT
    // Template settings.
    Q_PROPERTY(int rows READ rows WRITE setRows)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int fixedRows READ fixedRows WRITE setFixedRows)
    Q_PROPERTY(int fixedColumns READ fixedColumns WRITE setFixedColumns)
    Q_PROPERTY(int defaultRowHeight READ defaultRowHeight WRITE setDefaultRowHeight)
    Q_PROPERTY(int defaultColumnWidth READ defaultColumnWidth WRITE setDefaultColumnWidth)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(bool editable READ editable WRITE setEditable)
    // The row count by the property name the handlers know.
    Q_PROPERTY(int RowCount READ rows)

public:
    explicit AdvancedGrid(QWidget* parent = nullptr);
    ~AdvancedGrid() override;

    int rows() const;
    void setRows(int rows);
    int columns() const;
    void setColumns(int columns);
    // 0 or 1: a grid has at most one fixed row and one fixed column.
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int count);
    int fixedColumns() const { return fixedColumns_; }
    void setFixedColumns(int count);
    int defaultRowHeight() const;
    void setDefaultRowHeight(int pixels);
    int defaultColumnWidth() const;
    void setDefaultColumnWidth(int pixels);
    QColor lineColor() const { return lineColor_; }
    void setLineColor(const QColor& color);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& color);
    bool editable() const { return editable_; }
    void setEditable(bool editable);

    // The text of a cell; empty for an empty cell or one outside the grid.
    std::string readCell(int row, int column) const;
    // Stores the text; a cell outside the grid is not written. Raises no event.
    void writeCell(int row, int column, std::string text);
    // The same, copied into the cell's own storage (no allocation when the old text had room).
    void assignCell(int row, int column, std::string_view text);
    // 0 hides the column or row; a negative size or one outside the grid is ignored.
    void setShownColumnWidth(int column, int pixels);
    void setShownRowHeight(int row, int pixels);
    // 2 centred, 3 right, any other value left; texts are always vertically centred. The
    // block (corners in any order) is clipped to the grid.
    void alignCells(int row1, int column1, int row2, int column2, int alignment);
    // The block shows as one cell with the text of its first cell; every cell keeps its text.
    void mergeCells(int row1, int column1, int row2, int column2);
    void setCellWrap(int row1, int column1, int row2, int column2, bool wrap);
    // Clears the selection and makes the cell the cursor cell; a cell outside is ignored.
    void setCursorCell(int row, int column);
    int cursorRow() const;
    int cursorColumn() const;

    // The selected block (the cursor cell when nothing is selected) to the clipboard: a row's
    // cells joined by tabs, the rows by CR LF.
    void copySelection();
    // Copies the selected block, then empties its non-fixed cells.
    void cutSelection();
    // The clipboard text from the cursor cell on, one grid row per line. A text that holds a tab
    // is split at tabs only, so "3,500.00" stays one cell; one without a tab is split at commas.
    // Cells beyond the last row or column are dropped; a trailing line break adds no row.
    void pasteCells();
    // Selects every non-fixed cell.
    void selectAllCells();

    // True while an in-place editor is open.
    bool isEditing() const { return state() == EditingState; }

    // As laid out: the shown width or height of a column or row, 0 when hidden.
    int shownColumnWidth(int column) const;
    int shownRowHeight(int row) const;
    // Horizontal alignment (Qt::AlignLeft, AlignHCenter or AlignRight) and wrap of a cell.
    Qt::Alignment cellAlignment(int row, int column) const;
    bool cellWraps(int row, int column) const;

    // Paints one cell (or a merged block) into rect; used by the body and the fixed headers.
    void paintCell(QPainter* painter, const QRect& rect, int row, int column, bool selected,
                   bool cursor) const;

signals:
    // Named as the events that the windows' bindings name.
    //
    // An in-place edit ended and its text is stored; the edited cell is still the cursor cell.
    void CellEdited();
    // A key was released: its Windows-style key code and the Shift (1), Ctrl (2), Alt (4) mask.
    void KeyUp(int keyCode, int keyState);
    // The right mouse button went down in the grid, at x, y of its client area (inside the
    // frame); keyState is 1 left button + 2 right button + 4 Shift + 8 Ctrl.
    void RightDown(int x, int y, int keyState);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateGeometries() override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridDelegate;
    friend class FixedCellHeader;

    bool isFixedCell(int row, int column) const;
    void applyFixedLayout();
    void keepCursorInBody();
    void refreshFixedCells();
    // The cursor move of a key that ends an in-place edit; false for a key that does not.
    static bool editEndingMove(const QKeyEvent* event, CursorAction* action);
    // Moves the cursor as a navigation key would, selecting the new cell.
    void navigate(CursorAction action);
    void emitRightDown(QWidget* source, const QMouseEvent* event);
    // The selected block, or the current cell when nothing is selected; false when there is
    // neither or the current cell is a fixed one.
    bool selectedBlock(int* top, int* left, int* bottom, int* right) const;
    // Stores and closes the open in-place edit, raising CellEdited.
    void endOpenEdit();

    GridModel* model_;
    GridDelegate* delegate_;
    FixedCellHeader* topHeader_;
    FixedCellHeader* leftHeader_;
    GridCorner* corner_;

    int fixedRows_ = 0;
    int fixedColumns_ = 0;
    int fixedRowHeight_ = -1;    // height of row 0 when fixed; -1 follows the default
    int fixedColumnWidth_ = -1;  // width of column 0 when fixed; -1 follows the default
    bool editable_ = true;
    bool editCommitted_ = false;
    QPersistentModelIndex editedIndex_;
    QColor lineColor_{Qt::black};
    QColor textColor_{Qt::black};
    QColor backgroundColor_{Qt::white};
};
