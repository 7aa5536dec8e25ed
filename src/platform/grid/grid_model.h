#pragma once
// The cells of one AdvancedGrid: one UTF-8 text and one attribute byte per cell, column by column
// (the handlers go down a column far more often than along a row).
// Writes from code are cheap: they mark a dirty block, and one dataChanged for the whole block
// is emitted from the event loop, so filling 70,000 cells costs no view work per cell.

#include <QAbstractTableModel>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum HorizontalAlign : std::uint8_t { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };

    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The text that header shows: cell (0, section) of the fixed row, or (section, 0) of the fixed
    // column; nothing without one.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    void resize(int rows, int columns);
    void setFixed(int fixedRows, int fixedColumns);
    void setEditable(bool editable) { editable_ = editable; }

    bool contains(int row, int column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }
    // The caller checks contains() first.
    const std::string& text(int row, int column) const { return texts_[at(row, column)]; }
    void setText(int row, int column, std::string text);
    // The same, copied into the cell's own storage (no allocation when the old text had room).
    void assignText(int row, int column, std::string_view text);

    HorizontalAlign align(int row, int column) const {
        return HorizontalAlign(attrs_[at(row, column)] & kAlignMask);
    }
    bool wraps(int row, int column) const { return attrs_[at(row, column)] & kWrapBit; }
    // Both take a block already clipped to the grid.
    void setAlign(int row1, int column1, int row2, int column2, HorizontalAlign align);
    void setWrap(int row1, int column1, int row2, int column2, bool wrap);

private:
    static constexpr std::uint8_t kAlignMask = 0x3;
    static constexpr std::uint8_t kWrapBit = 0x4;

    std::size_t at(int row, int column) const {
        return std::size_t(column) * std::size_t(rows_) + std::size_t(row);
    }
    void noteChanged(int row1, int column1, int row2, int column2);
    void flushChanges();

    int rows_ = 0;
    int columns_ = 0;
    int fixedRows_ = 0;
    int fixedColumns_ = 0;
    bool editable_ = true;
    std::vector<std::string> texts_;
    std::vector<std::uint8_t> attrs_;

    bool flushPending_ = false;
    int dirtyTop_ = 0, dirtyLeft_ = 0, dirtyBottom_ = -1, dirtyRight_ = -1;
};
