/*
 * Shared helpers for the daily book screens. They ask the ledger kernel's functions for
 * configuration and cash balances and copy record sets into report tables. The base screen's
 * search guard and its print and preview hooks also live here; both hooks end in printReport.
 */
#include "screens/daily/DailyBooks.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "framework/print/ReportData.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "grid/DisplayFormat.h"
#include "grid/RecordSetModel.h"

namespace DailyBooks {

QString configurationRefusal()
{
    QSqlQuery q = RunQuery(QStringLiteral("SELECT pk_v_ledger.daily_refusal()"));
    // The result is the first column of the first row. With no row it is an empty string, which
    // counts as readable.
    return q.next() ? q.value(0).toString() : QString();
}

bool requireConfiguration()
{
    const QString refusal = configurationRefusal();
    if (refusal.isEmpty())
        return true;
    ShowInfo(refusal);
    return false;
}

CashBalances cashBalances(const QDate& day)
{
    // Both balances take the same day through :P0. A null from either function reads as 0, and
    // with no row at all both stay 0.
    QSqlQuery q = RunQuery(QStringLiteral("SELECT coalesce(pk_v_ledger.balance_before(pk_v_ledger.daily_cash_account(), "
                                          "CAST(:P0 AS DATE)), 0),\n"
                                          "       coalesce(pk_v_ledger.balance_at(pk_v_ledger.daily_cash_account(), "
                                          "CAST(:P0 AS DATE)), 0)"),
                           {day.toString(Qt::ISODate)});
    CashBalances balances;
    if (q.next()) {
        balances.before = q.value(0).toLongLong();
        balances.after = q.value(1).toLongLong();
    }
    return balances;
}

QString amountText(qint64 amount)
{
    return FormatNumber(double(amount), QStringLiteral("#,##0"));
}

void copyRows(RecordSet* set, ReportTable& table)
{
    table.clear();
    // A closed set leaves the table empty and without fields.
    table.setFields(set->isOpen() ? set->fieldNames() : QStringList());
    if (!set->isOpen())
        return;
    for (int row = 0; row < set->recordCount(); ++row) {
        QVariantList values;
        for (int field = 0; field < set->fieldCount(); ++field)
            values.append(set->rowValue(row, field));
        table.appendRow(values);
    }
}

GridColumn column(const char* field, const char* caption, int width)
{
    return GridColumn(QLatin1String(field), QString::fromUtf8(caption), width);
}

}  // namespace DailyBooks

bool TfrmDailyBook::booksReadable()
{
    if (DailyBooks::requireConfiguration())
        return true;
    // The state is reset only when nothing is listed, so a shown result keeps its buttons.
    if (RecordCount == 0)
        State = stNone;
    RefreshButtons();
    return false;
}

void TfrmDailyBook::DoPrint()
{
    printReport();
}

void TfrmDailyBook::DoPreview()
{
    printReport();
}
