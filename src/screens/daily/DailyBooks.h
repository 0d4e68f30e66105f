#pragma once
#include "framework/ZQI030.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

class DataGrid;
class QWidget;
class RecordSet;
class ReportTable;
struct GridColumn;

// What the daily books share: the accounts the configuration names, the cash
// balances of a day from the ledger kernel, and the read-only grids they show.
namespace DailyBooks {

// Why the books cannot be read (the cash or deposit accounts are not
// configured); empty when they can.
QString configurationRefusal();
// Shows the refusal and answers false when there is one.
bool requireConfiguration();

// The cash account's balance at the start and at the end of a day, in its
// normal direction (0 outside every fiscal term).
struct CashBalances {
    qint64 before = 0;
    qint64 after = 0;
};
CashBalances cashBalances(const QDate& day);

// "#,##0"
QString amountText(qint64 amount);

// The records of a screen's result copied into a layout's own table, so the
// layout prints them as shown whatever the screen does afterwards.
void copyRows(RecordSet* set, ReportTable& table);

// A column of a grid.
GridColumn column(const char* field, const char* caption, int width = -1);

}  // namespace DailyBooks

// The daily books' inquiry screens: a search first makes sure the books can
// be read, and Print and Preview both hand the choice (PreviewFlag) to the
// screen's layout.
class TfrmDailyBook : public TfrmZQI030 {
    Q_OBJECT
public:
    using TfrmZQI030::TfrmZQI030;

protected:
    // False after showing why the books cannot be read: what was shown stays,
    // and with nothing shown the conditions can be chosen again.
    bool booksReadable();
    void DoPrint() override;
    void DoPreview() override;
    // Lays out what was searched and prints or previews it.
    virtual void printReport() = 0;
};
