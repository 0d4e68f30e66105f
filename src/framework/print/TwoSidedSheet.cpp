/*
 * Lays out the column header and the detail row of a two-sided account sheet on report bands.
 * TwoSidedSheet's left and width place every column in millimetres: amount columns share one
 * width, and the name column has its own, so every column to its right is shifted by the name's
 * width. AddSheetTitles draws the grey two-row header with the side captions and column titles.
 * AddSheetCells adds one field per column to the detail band, with rules between the columns. Both
 * walk the columns from left to right and name each element after its column's field.
 */
#include "framework/print/TwoSidedSheet.h"
#include "framework/print/BandedReport.h"

double TwoSidedSheet::left(int column) const
{
    // Example with amountWidth 25, nameWidth 60 and nameColumn 2: column 1 starts at 25, the name
    // at 50, column 3 at 2*25 + 60 + 0 = 110 and column 4 at 135.
    return column <= nameColumn ? column * amountWidth
                                : nameColumn * amountWidth + nameWidth + (column - nameColumn - 1) * amountWidth;
}

double TwoSidedSheet::width(int column) const
{
    return column == nameColumn ? nameWidth : amountWidth;
}

void AddSheetTitles(Band* header, const TwoSidedSheet& sheet, double rowHeight, const QString& debitCaption,
                    const QString& creditCaption)
{
    // left() of one past the last column is the sheet's right edge, which is its total width.
    const double width = sheet.left(int(sheet.columns.size()));
    header->addRect(QStringLiteral("qrsColumnBox"), QRectF(0, 0, width, 2 * rowHeight), QColor(0xE8, 0xE8, 0xE8), 0.3);
    // The debit side spans every amount column before the name; the credit side starts right after
    // the name column.
    const double debitWidth = sheet.nameColumn * sheet.amountWidth;
    const double creditLeft = sheet.left(sheet.nameColumn + 1);
    header->addLabel(QStringLiteral("qrlDebitSide"), QRectF(0, 0, debitWidth, rowHeight), debitCaption, Qt::AlignCenter);
    header->addLabel(QStringLiteral("qrlCreditSide"), QRectF(creditLeft, 0, width - creditLeft, rowHeight), creditCaption,
                     Qt::AlignCenter);
    header->addLine(QStringLiteral("qrsDebitRule"), QLineF(0, rowHeight, debitWidth, rowHeight));
    header->addLine(QStringLiteral("qrsCreditRule"), QLineF(creditLeft, rowHeight, width, rowHeight));
    for (int c = 0; c < sheet.columns.size(); ++c) {
        const bool name = c == sheet.nameColumn;
        const QString field = QLatin1String(sheet.columns.at(c).field);
        // Amount titles sit in the lower row, under their side's caption, while the name's title
        // fills both rows.
        header->addLabel(QStringLiteral("qrl%1Title").arg(field),
                         QRectF(sheet.left(c), name ? 0 : rowHeight, sheet.width(c), name ? 2 * rowHeight : rowHeight),
                         QString::fromUtf8(sheet.columns.at(c).caption), Qt::AlignCenter);
        if (c > 0) {
            // the sides' captions span their columns
            const bool sideEdge = c == sheet.nameColumn || c == sheet.nameColumn + 1;
            // The lines at the name column's left and right edges run the full height, since
            // neither side caption crosses them; the other lines start at the lower row.
            header->addLine(QStringLiteral("qrs%1TitleRule").arg(field),
                            QLineF(sheet.left(c), sideEdge ? 0 : rowHeight, sheet.left(c), 2 * rowHeight));
        }
    }
}

ReportElement* AddSheetCells(Band* detail, const TwoSidedSheet& sheet, double rowHeight, const QString& amountMask)
{
    ReportElement* nameCell = nullptr;
    for (int c = 0; c < sheet.columns.size(); ++c) {
        const QString field = QLatin1String(sheet.columns.at(c).field);
        // Cells are inset 1 mm on each side so their text clears the rules at the column edges.
        const QRectF cell(sheet.left(c) + 1, 0, sheet.width(c) - 2, rowHeight);
        if (c == sheet.nameColumn)
            nameCell = detail->addField(QStringLiteral("qrl") + field, cell, field, Qt::AlignLeft | Qt::AlignVCenter);
        else
            detail->addField(QStringLiteral("qrl") + field, cell, field, Qt::AlignRight | Qt::AlignVCenter, amountMask);
        // Each column except the first gets a rule at its left edge.
        if (c > 0)
            detail->addLine(QStringLiteral("qrs%1Rule").arg(field), QLineF(sheet.left(c), 0, sheet.left(c), rowHeight), 0.1);
    }
    // The result is null when nameColumn lies outside the columns.
    return nameCell;
}
