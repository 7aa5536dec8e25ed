#pragma once
// The data-source layout: a table of rows and columns with cell texts and formats, merges and
// print settings, and its file form. Sizes (row heights, column widths, font heights, margins)
// are in tenths of a millimetre; rows and columns are 1-based in every operation.
//
// File form (UTF-8 JSON):
//   {
//     "format": "taxcalc-layout", "version": 1,
//     "columns": [162, 261, ...],                   column widths
//     "repeatRows": 2,                               leading rows printed again on every page
//     "rows": [ { "height": 194,
//                 "cells": [ { "text": "...",
//                              "font": { "face": "宋体", "height": 56, "bold": true },
//                              "lines": { "left": false, "top": false, "right": false,
//                                         "bottom": true },
//                              "placement": 5 }, ... ] }, ... ],
//     "merges": [ { "row": 1, "column": 1, "rows": 1, "columns": 7 } ],
//     "print": { "PaperKind": 2, "Orientation": 0, ... every field of PrintInf ... }
//   }
// A row lists one cell per column. Texts are black on no fill. A missing member of a cell takes
// the default cell's value; a missing print field keeps PrintInf's default.
//
// Placement codes, the text's place in its cell:
//   1 top left      2 top centre      3 top right
//   4 middle left   5 middle centre   6 middle right
//   7 bottom left   8 bottom centre   9 bottom right
// Any other code is top left.

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

struct PrintInf {
    int PaperKind = 2;    // 2 A4; other values print on A4 too
    int Orientation = 0;  // 0 portrait, 1 landscape
    int LeftMargin = 120;
    int TopMargin = 160;
    int RightMargin = 120;
    int BottomMargin = 120;
    int PageNumberPosition = 6;  // 6 bottom right, 0 none; other values bottom right too
    int Copies = 1;
    int FirstPageNumber = 1;
    bool PrintToFile = false;
    std::string PrintFileName;  // a PDF file, when PrintToFile
    bool FillLastPage = false;
    bool AddTableLines = false;
    int OddEvenPages = 0;  // 0 all, 1 odd, 2 even
    int PrintRange = 0;    // 0 all pages, 1 RangeStart to RangeEnd
    int RangeStart = 1;
    int RangeEnd = 0;     // 0 to the end
    int RowsPerPage = 0;  // 0 as many as fit
    int Zoom = -1;        // -1 scaled to the paper width, otherwise a percentage

    bool operator==(const PrintInf&) const = default;
};

struct CellFont {
    std::string face = "宋体";
    int height = 40;
    bool bold = false;
    bool operator==(const CellFont&) const = default;
};

struct CellLines {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    bool operator==(const CellLines&) const = default;
};

inline constexpr int kPlacementTopLeft = 1;

struct LayoutCell {
    std::string text;
    CellFont font;
    CellLines lines;
    int placement = kPlacementTopLeft;
    bool operator==(const LayoutCell&) const = default;
};

struct LayoutRow {
    int height = 0;
    std::vector<LayoutCell> cells;
    bool operator==(const LayoutRow&) const = default;
};

struct LayoutMerge {
    int row = 1;
    int column = 1;
    int rows = 1;
    int columns = 1;
    bool operator==(const LayoutMerge&) const = default;
};

struct DataSourceLayout {
    std::vector<int> columnWidths;
    std::vector<LayoutRow> rows;
    std::vector<LayoutMerge> merges;
    int repeatRows = 0;
    PrintInf print;
    bool operator==(const DataSourceLayout&) const = default;
};

// The height of a row inserted by the data source: a line of the default font plus 18.
inline constexpr int kInsertedRowHeight = 58;

// The most copies a print makes: as many as the print-settings dialog offers.
inline constexpr int kMaxCopies = 999;

// True when pages numbered from firstPageNumber on can be counted up to pageCount pages.
inline bool PageNumbersFit(int firstPageNumber, int pageCount) {
    return pageCount < 1 ||
           std::int64_t(firstPageNumber) + (pageCount - 1) <= std::numeric_limits<int>::max();
}

// Reads the file form; false (layout untouched) for bytes that are not a well-formed layout,
// such as one whose table is too wide, whose page numbers are too large to count or that asks
// for more than kMaxCopies copies.
bool ParseLayout(std::span<const std::uint8_t> bytes, DataSourceLayout& layout);
std::vector<std::uint8_t> SerializeLayout(const DataSourceLayout& layout);

bool ReadLayoutFile(const std::string& fileName, DataSourceLayout& layout);
bool WriteLayoutFile(const std::string& fileName, const DataSourceLayout& layout);
