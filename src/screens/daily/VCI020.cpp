/*
 * Lists the confirmed movements of the deposit accounts over a period in two tabbed views, by bank
 * and by account. Each view is a single query that builds its own subtotal and total rows together
 * with the sort keys that place them. The grids color those rows by the captions the queries write
 * into the name columns. The current tab decides which query runs, which grid is exported and
 * which print layout is built; switching tabs searches again at once. A period handed over from
 * another screen fills the dates and starts a search when the screen is shown.
 */
#include "screens/daily/VCI020.h"
#include "common/HandOver.h"
#include "common/Query.h"
#include "framework/DateRange.h"
#include "framework/FormKit.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "screens/daily/DailyBooks.h"
#include "screens/daily/VCI021.h"
#include "screens/daily/VCI022.h"
#include <QDateEdit>
#include <QPushButton>
#include <QColor>
#include <QTabWidget>
#include <tuple>

using DailyBooks::column;

namespace {

// This is the background of every subtotal and total row in both views.
const QColor kSilver(0xC0, 0xC0, 0xC0);

// The confirmed lines of the deposit accounts in the period with the item
// values of their positions 1 (the bank's name) to 7. A line without item
// values still counts, under an empty bank, so that the totals are the
// accounts' movements.
const QString kSource = QStringLiteral(
    "WITH SRC AS (\n"
    "  SELECT A.ACCT_CODE, C.ACCT_NAME, coalesce(B.MG1, '') MG1, B.MG2, B.MG3, B.MG4, B.MG5, B.MG6, B.MG7,\n"
    "         A.D_AMOUNT, A.C_AMOUNT\n"
    "    FROM VB011MS A\n"
    "    JOIN VA020MS C ON C.ACCT_CODE = A.ACCT_CODE\n"
    "    LEFT JOIN (SELECT SLIP_NO, SLIP_SEQ_NO,\n"
    "                      MAX(CASE WHEN LINEUP_NO = 1 THEN MG_DETAIL_NAME END) MG1,\n"
    "                      MAX(CASE WHEN LINEUP_NO = 2 THEN MG_DETAIL END) MG2,\n"
    "                      MAX(CASE WHEN LINEUP_NO = 3 THEN MG_DETAIL END) MG3,\n"
    "                      MAX(CASE WHEN LINEUP_NO = 4 THEN MG_DETAIL END) MG4,\n"
    "                      MAX(CASE WHEN LINEUP_NO = 5 THEN MG_DETAIL END) MG5,\n"
    "                      MAX(CASE WHEN LINEUP_NO = 6 THEN MG_DETAIL END) MG6,\n"
    "                      MAX(CASE WHEN LINEUP_NO = 7 THEN MG_DETAIL END) MG7\n"
    "                 FROM VB011DT\n"
    "                WHERE CONF_DATE BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE)\n"
    "                GROUP BY SLIP_NO, SLIP_SEQ_NO) B ON B.SLIP_NO = A.SLIP_NO AND B.SLIP_SEQ_NO = A.SLIP_SEQ_NO\n"
    "   WHERE A.ACCT_CODE = ANY (pk_v_ledger.daily_deposit_accounts())\n"
    "     AND A.CONF_DATE BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE))\n");

// By bank: each bank's rows, its subtotal, banks by name, the total last.
const QString kBankSql = kSource + QStringLiteral(
    "SELECT X.*, CASE WHEN X.MG1 IS NOT DISTINCT FROM LAG(X.MG1) OVER (ORDER BY X.ORD, X.ORD2, X.MG1, X.SEQ)\n"
    "                 THEN NULL ELSE X.MG1 END SHOW_MG1\n"
    "  FROM (SELECT MG1, ACCT_NAME, MG2, SUM(D_AMOUNT) DAMT, SUM(C_AMOUNT) CAMT, MG3, MG4,\n"
    "               '1' ORD, MG1 || '1' ORD2, ACCT_NAME || '/' || coalesce(MG2, '') SEQ\n"
    "          FROM SRC GROUP BY MG1, ACCT_NAME, MG2, MG3, MG4, MG5, MG6, MG7\n"
    "        UNION ALL\n"
    "        SELECT MG1, '소 계', NULL, SUM(D_AMOUNT), SUM(C_AMOUNT), NULL, NULL, '1', MG1 || '9', NULL\n"
    "          FROM SRC GROUP BY MG1\n"
    "        UNION ALL\n"
    "        SELECT NULL, '합 계', NULL, SUM(D_AMOUNT), SUM(C_AMOUNT), NULL, NULL, '2', NULL, NULL FROM SRC) X\n"
    " ORDER BY X.ORD, X.ORD2, X.MG1, X.SEQ");

// By account: per account each bank's rows and its subtotal, then the
// account's subtotal; the total last.
const QString kAccountSql = kSource + QStringLiteral(
    "SELECT X.*,\n"
    "       CASE WHEN X.ACCT_NAME IS NOT DISTINCT FROM LAG(X.ACCT_NAME) OVER (ORDER BY X.ORD, X.MG2) THEN NULL\n"
    "            ELSE X.ACCT_NAME END SHOW_ACCT_NAME,\n"
    "       CASE WHEN X.MG1 IS NOT DISTINCT FROM LAG(X.MG1) OVER (ORDER BY X.ORD, X.MG2) THEN NULL\n"
    "            ELSE X.MG1 END SHOW_MG1\n"
    "  FROM (SELECT ACCT_NAME, MG1, MG2, SUM(D_AMOUNT) DAMT, SUM(C_AMOUNT) CAMT, MG3, MG4,\n"
    "               ACCT_CODE || '1' || MG1 || '1' ORD\n"
    "          FROM SRC GROUP BY ACCT_NAME, ACCT_CODE, MG1, MG2, MG3, MG4, MG5, MG6, MG7\n"
    "        UNION ALL\n"
    "        SELECT NULL, '은 행 소 계', NULL, SUM(D_AMOUNT), SUM(C_AMOUNT), NULL, NULL, ACCT_CODE || '1' || MG1 || '2'\n"
    "          FROM SRC GROUP BY ACCT_CODE, MG1\n"
    "        UNION ALL\n"
    "        SELECT '계 정 소 계', NULL, NULL, SUM(D_AMOUNT), SUM(C_AMOUNT), NULL, NULL, ACCT_CODE || '9'\n"
    "          FROM SRC GROUP BY ACCT_CODE\n"
    "        UNION ALL\n"
    "        SELECT '합 계', NULL, NULL, SUM(D_AMOUNT), SUM(C_AMOUNT), NULL, NULL, '99999999' FROM SRC) X\n"
    " ORDER BY X.ORD, X.MG2");

// These columns follow the first two in both views: account number, deposits, withdrawals and the
// item values of positions 3 and 4.
QList<GridColumn> amountColumns()
{
    return {column("MG2", "계좌번호", 150), column("DAMT", "입금", 130), column("CAMT", "출금", 130),
            column("MG3", "관리항목 1", 110), column("MG4", "관리항목 2", 110)};
}

}  // namespace

TfrmVCI020::TfrmVCI020(QWidget* parent) : TfrmDailyBook(QStringLiteral("VCI020"), parent)
{
    setWindowTitle(QStringLiteral("예.적금 현황(VCI020)"));
    for (QPushButton* b : {bbtAdd, bbtEdit, bbtSave, bbtDelete}) {
        b->hide();
        b->setEnabled(false);
    }
    panInput->hide();

    std::tie(dtpFSlipDate, dtpESlipDate) =
        NewMonthRange(panSearch, QStringLiteral("dtpFSlipDate"), QStringLiteral("dtpESlipDate"));
    Form::Row{Form::Field(QStringLiteral("조회기간"), dtpFSlipDate), Form::Label(QStringLiteral("~")), dtpESlipDate,
              Form::Stretch()}
        .attachTo(panSearch);

    cdsGrid = new RecordSet(this);
    cdsGrid->setObjectName(QStringLiteral("cdsGrid"));
    cdsGrid1 = new RecordSet(this);
    cdsGrid1->setObjectName(QStringLiteral("cdsGrid1"));
    pgcMain = new QTabWidget(panDisp);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    // The bank view shows SHOW_MG1, which the query leaves null when the bank repeats the row
    // above, so each bank's name appears once at the top of its group.
    RealDBGrid1 = Form::NewListGrid(pgcMain, cdsGrid,
                                          QList<GridColumn>{column("SHOW_MG1", "은 행 명", 150), column("ACCT_NAME", "계정과목", 130)}
                                              + amountColumns(),
                                          QStringLiteral("RealDBGrid1"));
    // The account view blanks repeated account names and banks the same way. A bank subtotal has a
    // null account name, so the next bank's first row shows the account name again.
    RealDBGrid2 = Form::NewListGrid(pgcMain, cdsGrid1,
                                          QList<GridColumn>{column("SHOW_ACCT_NAME", "계정과목", 130), column("SHOW_MG1", "은 행 명", 150)}
                                              + amountColumns(),
                                          QStringLiteral("RealDBGrid2"));
    pgcMain->addTab(RealDBGrid1, QStringLiteral("은   행   별"));
    pgcMain->addTab(RealDBGrid2, QStringLiteral("계정과목별"));
    Form::Column{pgcMain}.attachTo(panDisp);

    // Rows are told apart by the captions the by-bank query writes into ACCT_NAME: "소 계" for a
    // bank's subtotal and "합 계" for the total.
    RealDBGrid1->setRowBackground([this](int row) -> QVariant {
        const QString name = cdsGrid->fieldAsString(row, QStringLiteral("ACCT_NAME"));
        return name == QStringLiteral("소 계") || name == QStringLiteral("합 계") ? QVariant(kSilver) : QVariant();
    });
    // In the by-account query, the bank subtotal's caption lands in MG1, while the account
    // subtotal's and the total's land in ACCT_NAME, so both fields are checked.
    RealDBGrid2->setRowBackground([this](int row) -> QVariant {
        const QString name = cdsGrid1->fieldAsString(row, QStringLiteral("ACCT_NAME"));
        const bool summary = name == QStringLiteral("계 정 소 계") || name == QStringLiteral("합 계")
            || cdsGrid1->fieldAsString(row, QStringLiteral("MG1")) == QStringLiteral("은 행 소 계");
        return summary ? QVariant(kSilver) : QVariant();
    });
    // the total in blue on both views, the account subtotal in red
    RealDBGrid1->setRowForeground([this](int row) -> QVariant {
        return cdsGrid->fieldAsString(row, QStringLiteral("ACCT_NAME")) == QStringLiteral("합 계") ? QVariant(QColor(Qt::blue))
                                                                                                : QVariant();
    });
    RealDBGrid2->setRowForeground([this](int row) -> QVariant {
        const QString name = cdsGrid1->fieldAsString(row, QStringLiteral("ACCT_NAME"));
        if (name == QStringLiteral("합 계"))
            return QColor(Qt::blue);
        return name == QStringLiteral("계 정 소 계") ? QVariant(QColor(Qt::red)) : QVariant();
    });
    connect(pgcMain, &QTabWidget::currentChanged, this, &TfrmVCI020::tabChanged);
}

void TfrmVCI020::FormShow()
{
    QDate from, to;
    // Nothing happens without a handed-over period, and a search starts only when the Search
    // button is enabled.
    if (!HandOver::takePeriod(from, to))
        return;
    dtpESlipDate->setDate(to);
    dtpFSlipDate->setDate(from);
    dtpESlipDate->setDate(to);
    if (bbtSearch->isEnabled())
        bbtSearch->click();
}

void TfrmVCI020::tabChanged(int index)
{
    // the other view of the same period, at once; the Search button is off
    // while a result is shown, so this does not go through it
    m_tab = index;
    State = stBrowse;
    DoSearch();
}

void TfrmVCI020::DoSearch()
{
    if (!booksReadable())
        return;
    // Both queries start from the deposit accounts' confirmed lines in the period, with up to
    // seven item rows of a line folded into one row. A line without a bank item counts under an
    // empty bank name, which also keeps the sort keys built from the bank from turning null.
    RecordSet* set = currentRows();
    set->close();
    // By bank, a bank's rows sort under its name plus "1" and its subtotal under its name plus
    // "9", and the total's ORD "2" puts it last. By account, account 1110 at bank 국민 gives
    // "11101국민1" for its rows, "11101국민2" for the bank subtotal and "11109" for the account
    // subtotal; the total uses "99999999". :P0 and :P1 are the period's first and last days.
    set->open(m_tab == 0 ? kBankSql : kAccountSql,
              {dtpFSlipDate->date().toString(Qt::ISODate), dtpESlipDate->date().toString(Qt::ISODate)});
    // Only the deposit and withdrawal sums get the "#,###" format.
    for (const char* f : {"DAMT", "CAMT"})
        set->setDisplayFormat(QLatin1String(f), QStringLiteral("#,###"));
    RecordCount = set->recordCount();
    RefreshButtons();
}

std::unique_ptr<TfrmZZP010> TfrmVCI020::buildReport()
{
    std::unique_ptr<TfrmZZP010> layout;
    const QString condition = QStringLiteral("기간 :") + dtpFSlipDate->date().toString(Qt::ISODate) + QStringLiteral(" ~ ")
        + dtpESlipDate->date().toString(Qt::ISODate);
    // Tab 0 gets a TfrmVCI021 and any other tab a TfrmVCI022. Both get the period as "기간 :from ~
    // to" in ISO dates.
    if (m_tab == 0)
        layout = std::make_unique<TfrmVCI021>();
    else
        layout = std::make_unique<TfrmVCI022>();
    layout->qrlCondition->setText(condition);
    // The rows are copied so the print keeps this result even if a tab switch searches again.
    DailyBooks::copyRows(currentRows(), layout->table());
    layout->Prepare();
    return layout;
}

void TfrmVCI020::printReport()
{
    buildReport()->PrintOrPreview(PreviewFlag, this);
}

void TfrmVCI020::DoExcel()
{
    // Nothing is exported before a search has opened the view's rows.
    if (!currentRows()->isOpen())
        return;
    if (m_tab == 0)
        ExportDBGrid(RealDBGrid1, QStringLiteral("예적금 현황(은행별)"));
    else
        ExportDBGrid(RealDBGrid2, QStringLiteral("예적금 현황(계정과목별)"));
}
