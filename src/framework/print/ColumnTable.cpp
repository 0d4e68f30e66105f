/*
 * Builds a list's column header and detail row from a column table. Each column is placed at the
 * sum of the widths before it, and a grey box behind the captions spans the total width.
 */
#include "framework/print/ColumnTable.h"
#include "framework/print/BandedReport.h"

void AddListColumns(Band* header, Band* detail, const QList<ListColumn>& columns, double rowHeight)
{
    const double width = ColumnLeft(columns, int(columns.size()));
    header->addRect(QStringLiteral("qrsColumnBox"), QRectF(0, 0, width, rowHeight), QColor(0xE8, 0xE8, 0xE8));
    detail->addRule(QStringLiteral("qrsDetailRule"), rowHeight, 0.1);
    for (int c = 0; c < columns.size(); ++c) {
        const ListColumn& col = columns.at(c);
        const QString field = QLatin1String(col.field);
        const double left = ColumnLeft(columns, c);
        header->addLabel(QStringLiteral("qrl%1Title").arg(field), QRectF(left, 0, col.width, rowHeight),
                         QString::fromUtf8(col.caption), Qt::AlignCenter);
        // Each cell is inset 1 mm on both sides, so widths 20 and 30 put the second cell at 21–49
        // mm. Amounts get thousands separators and keep their size, while text may shrink to fit.
        ReportElement* cell = detail->addField(
            QStringLiteral("qrl") + field, QRectF(left + 1, 0, col.width - 2, rowHeight), field,
            col.amount ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter,
            col.amount ? QStringLiteral("#,###") : QString());
        cell->shrinkToFit = !col.amount;
    }
}
