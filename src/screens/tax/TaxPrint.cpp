/*
 * Holds helpers shared by the tax printouts. sumText totals one field over the report's data for a
 * summary row, while boxedLabel and boxedExpression draw a framed cell whose text is inset one
 * millimetre on each side and shrunk to fit. countText and wonText format amounts and leave zero
 * or null blank. hideFrame blanks the print frame's title and footer bands for forms that draw
 * their own.
 */
#include "screens/tax/TaxPrint.h"
#include "framework/print/NumberMask.h"

namespace TaxPrint {

QString sumText(const ReportContext& context, const QString& field)
{
    qint64 sum = 0;
    // With no data set the loop never runs and the result is "0"; a value that does not convert to
    // an integer adds zero. For example, 1200000 + 34000 gives "1,234,000".
    for (int row = 0; context.data && row < context.data->rowCount(); ++row)
        sum += context.data->value(row, field).toLongLong();
    return FormatNumberMask(double(sum), QStringLiteral("#,##0"));
}

}  // namespace TaxPrint

namespace TaxPrint {

ReportElement* boxedLabel(Band* band, const QString& name, const QRectF& rect, const QString& text,
                          Qt::Alignment alignment)
{
    // The frame takes the full rectangle and is named after the cell with "Box" appended; the text
    // sits 1 mm inside it on the left and right.
    band->addRect(name + QStringLiteral("Box"), rect);
    ReportElement* e = band->addLabel(name, rect.adjusted(1, 0, -1, 0), text, alignment);
    e->shrinkToFit = true;
    return e;
}

ReportElement* boxedExpression(Band* band, const QString& name, const QRectF& rect,
                               std::function<QString(const ReportContext&)> expression, Qt::Alignment alignment)
{
    band->addRect(name + QStringLiteral("Box"), rect);
    ReportElement* e = band->addExpression(name, rect.adjusted(1, 0, -1, 0), std::move(expression), alignment);
    e->shrinkToFit = true;
    return e;
}

QString countText(const QVariant& value)
{
    // Null and zero both give an empty string, so a blank cell shows instead of "0"; for example,
    // 1234567 gives "1,234,567".
    return value.isNull() || value.toLongLong() == 0 ? QString() : FormatNumberMask(value.toDouble(), QStringLiteral("#,###"));
}

QString wonText(const QVariant& value)
{
    const QString text = countText(value);
    // The unit suffix is added only to non-empty text, so a blank amount stays blank.
    return text.isEmpty() ? text : text + QStringLiteral("원");
}

void hideFrame(Band* title, Band* footer)
{
    // Only the elements are hidden; the two bands themselves are left as they are.
    for (Band* b : {title, footer}) {
        for (const auto& e : b->elements())
            e->visible = false;
    }
}

}  // namespace TaxPrint
