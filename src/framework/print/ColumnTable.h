#pragma once
#include <QList>

class Band;

// A printed list whose columns stand side by side from the left margin.
struct ListColumn {
    const char* field;
    const char* caption;
    double width;  // mm
    bool amount;   // a right-aligned figure, else left-aligned text
};

// mm from the left margin to the left edge of a column; the column count
// gives the table's width.
template <typename Column>
double ColumnLeft(const QList<Column>& columns, int column)
{
    double left = 0;
    for (int c = 0; c < column; ++c)
        left += columns.at(c).width;
    return left;
}

// Captions in a grey box in the column header and one ruled detail row of
// fields: amounts "#,###", text shrunk to its cell.
void AddListColumns(Band* header, Band* detail, const QList<ListColumn>& columns, double rowHeight);
