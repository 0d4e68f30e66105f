#pragma once
#include <QList>
#include <QString>

class Band;
class ReportElement;

// A sheet of accounts between two sides: amount columns of one width, the
// debit side's to the left of the account's name and the credit side's to
// its right.
struct TwoSidedSheet {
    struct Column {
        const char* field;
        const char* caption;
    };
    QList<Column> columns;  // left to right, the name among them
    int nameColumn;
    double amountWidth;  // mm
    double nameWidth;    // mm

    double left(int column) const;
    double width(int column) const;
};

// The column header: a grey box two rows high with the sides' captions over
// their columns, each column's caption below (the name's across both rows)
// and lines between the columns.
void AddSheetTitles(Band* header, const TwoSidedSheet& sheet, double rowHeight, const QString& debitCaption,
                    const QString& creditCaption);

// The detail row: the name left-aligned, the amounts right-aligned with the
// mask, 1 mm inside their cells, lines between the columns. Answers the
// name's cell.
ReportElement* AddSheetCells(Band* detail, const TwoSidedSheet& sheet, double rowHeight, const QString& amountMask);
