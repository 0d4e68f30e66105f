/*
 * Balance statement screen. The user picks an account, a date range and which of the account's
 * three management items to break balances down by. Search calls pr_v_vci085sp to fill VC085PR for
 * this workstation's IP, then groups those rows into one balance per item combination. Choosing an
 * account renames the item checkboxes and grid columns from VA040MS/VA030MS. A double-click hands
 * the account, the period and the visible items of the row to VCI080 through HandOver. The
 * account, name and dates are captured at each search, so later edits to the search fields do not
 * change the hand-over or the Excel title.
 */
#include "screens/ledgers/VCI085.h"
#include "common/HandOver.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Session.h"
#include "framework/DateRange.h"
#include "framework/FormKit.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "lookups/PopupBtn.h"
#include "screens/ledgers/LedgerCommon.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <tuple>

TfrmVCI085::TfrmVCI085(QWidget* parent) : TfrmZZS010(QStringLiteral("VCI085"), parent)
{
    setWindowTitle(QStringLiteral("잔액명세서(VCI085)"));
    bbtPrint->hide();
    bbtPreview->hide();
    bbtExcel = addStripButton(QStringLiteral("bbtExcel"), QStringLiteral("엑셀"));
    connect(bbtExcel, &QPushButton::clicked, this, [this] { bbtExcelClick(); });
    // Ctrl+F11 runs the same export as the strip button.
    addHotkey(QKeySequence(Qt::CTRL | Qt::Key_F11), [this] { bbtExcelClick(); });
    // Stays disabled until a search returns at least one row.
    bbtExcel->setEnabled(false);

    Ledger::newAccountField(panSearch, "edtFAcctCd", "pbtFAccCode", "edtFAcctName", 140, &edtFAcctCd, &pbtFAccCode,
                            &edtFAcctName);
    connect(pbtFAccCode, &TPopupBtn::clicked, this, &TfrmVCI085::chooseAccount);

    std::tie(dtpFSlipDate, dtpESlipDate) =
        NewMonthRange(panSearch, QStringLiteral("dtpFSlipDate"), QStringLiteral("dtpESlipDate"));
    CheckBox4 = new QCheckBox(QStringLiteral("상위계정과목"), panSearch);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    // The three item boxes start checked but disabled. chooseAccount enables only the positions
    // the chosen account defines.
    for (int i = 0; i < 3; ++i) {
        CheckBox[i] = new QCheckBox(QStringLiteral("관리항목 %1").arg(i + 1), panSearch);
        CheckBox[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        CheckBox[i]->setChecked(true);
        CheckBox[i]->setEnabled(false);
        // Each box toggles only the grid column at its own position.
        connect(CheckBox[i], &QCheckBox::clicked, this, [this, i] { showItemColumn(i); });
    }
    Form::Row{Form::Field(QStringLiteral("계정과목"), edtFAcctCd), pbtFAccCode, edtFAcctName, Form::Space(8),
              Form::Field(QStringLiteral("조회기간"), dtpFSlipDate), Form::Label(QStringLiteral("~")), dtpESlipDate,
              Form::Space(8), CheckBox4, CheckBox[0], CheckBox[1], CheckBox[2], Form::Stretch()}
        .attachTo(panSearch);

    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    QList<GridColumn> columns;
    for (int i = 1; i <= 3; ++i)
        columns << GridColumn(QStringLiteral("ITEM_DESC%1NM").arg(i), QStringLiteral("관리항목 %1").arg(i), 170);
    columns << GridColumn(QStringLiteral("BF_AMT"), QStringLiteral("전일이월"), 125)
            << GridColumn(QStringLiteral("DB_AMT"), QStringLiteral("차변금액"), 125)
            << GridColumn(QStringLiteral("CR_AMT"), QStringLiteral("대변금액"), 125)
            << GridColumn(QStringLiteral("TBAL"), QStringLiteral("잔   액"), 130);
    // These hidden columns carry each item's raw code and name for openLedger. The visible
    // ITEM_DESCnNM column can hold either a code or a name.
    for (const char* hidden : {"SR_CD1", "SR_CD2", "SR_CD3", "SR_NM1", "SR_NM2", "SR_NM3"}) {
        GridColumn c{QLatin1String(hidden)};
        c.hidden = true;
        columns << c;
    }
    rgrGrid = Form::NewListGrid(panMain, cdsMain, columns, QStringLiteral("rgrGrid"));
    Form::Column{rgrGrid}.attachTo(panMain);
    connect(rgrGrid, &DataGrid::recordDoubleClicked, this, &TfrmVCI085::openLedger);
}

// The items at balance positions 1-3 name the boxes and columns; positions
// without an item are switched off.
void TfrmVCI085::chooseAccount()
{
    // There are three empty slots, indexed BAL_NO minus one. A row with BAL_NO 2 fills names[1],
    // and a position with no row stays empty.
    QStringList names(3);
    const QString account = edtFAcctCd->text().trimmed();
    // Items are looked up only when both the code and the name field are filled. Otherwise all
    // three positions fall back to the numbered default captions.
    if (!account.isEmpty() && !edtFAcctName->text().isEmpty()) {
        QSqlQuery q = RunQuery(QStringLiteral("SELECT A.BAL_NO, B.MG_NAME FROM VA040MS A JOIN VA030MS B ON B.MG_CODE = A.MG_CODE\n"
                                              " WHERE A.ACCT_CODE = :P0 AND A.USE_YN = 'Y' AND A.BAL_NO BETWEEN 1 AND 3"),
                               {account});
        while (q.next())
            names[q.value(0).toInt() - 1] = q.value(1).toString().trimmed();
    }
    for (int i = 0; i < 3; ++i) {
        const QString caption = names.at(i).isEmpty() ? QStringLiteral("관리항목 %1").arg(i + 1) : names.at(i);
        CheckBox[i]->setText(caption);
        rgrGrid->setColumnCaption(QStringLiteral("ITEM_DESC%1NM").arg(i + 1), caption);
        // A position without an item is both disabled and unchecked, so the showItemColumn call
        // below hides its column.
        CheckBox[i]->setEnabled(!names.at(i).isEmpty());
        CheckBox[i]->setChecked(!names.at(i).isEmpty());
        showItemColumn(i);
    }
}

void TfrmVCI085::showItemColumn(int position)
{
    // The column at position (0-2) is visible exactly when its checkbox is checked.
    rgrGrid->setColumnHidden(QStringLiteral("ITEM_DESC%1NM").arg(position + 1), !CheckBox[position]->isChecked());
}

void TfrmVCI085::bbtSearchClick()
{
    // The base search handling runs first, even when no account is chosen and the method returns
    // early.
    TfrmZZS010::bbtSearchClick();
    const QString account = edtFAcctCd->text().trimmed();
    // Stops here when Ledger::accountChosen returns false; the previous results stay as they are.
    if (!Ledger::accountChosen(edtFAcctCd, edtFAcctName))
        return;
    const QDate from = dtpFSlipDate->date();
    const QDate to = dtpESlipDate->date();
    // The procedure takes each checkbox as the text "1" when checked and "0" otherwise.
    const auto flag = [](const QCheckBox* box) { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    // The old rows are closed and export disabled before the work table is refilled. If the
    // procedure or query fails, no earlier result remains exportable.
    cdsMain->close();
    bbtExcel->setEnabled(false);
    // The arguments are the workstation IP, the account, the upper-account flag, the three item
    // flags and both days. The query below reads back only rows with this IP. In that query, TBAL
    // with STAN_DC 'C', BF 100, DB 10 and CR 30 is 100+30-10 = 120; any other side gives 100+10-30
    // = 80.
    Ledger::runLedgerProcedure(QStringLiteral("pr_v_vci085sp"),
                               {Session::workstationIp, account, flag(CheckBox4), flag(CheckBox[0]), flag(CheckBox[1]),
                                flag(CheckBox[2]), Ledger::dayText(from), Ledger::dayText(to)});
    // Bank, account number and loan number show their codes, the other
    // items their names; the balance follows the account's side.
    cdsMain->open(QStringLiteral(
                      "SELECT CASE WHEN ITEM_CD1 IN ('103', '104', '156') THEN ITEM_DESC1 ELSE MAX(ITEM_DESC1NM) END ITEM_DESC1NM,\n"
                      "       CASE WHEN ITEM_CD2 IN ('103', '104', '156') THEN ITEM_DESC2 ELSE MAX(ITEM_DESC2NM) END ITEM_DESC2NM,\n"
                      "       CASE WHEN ITEM_CD3 IN ('103', '104', '156') THEN ITEM_DESC3 ELSE MAX(ITEM_DESC3NM) END ITEM_DESC3NM,\n"
                      "       SUM(BF_AMT) BF_AMT, SUM(DB_AMT) DB_AMT, SUM(CR_AMT) CR_AMT,\n"
                      "       CASE WHEN STAN_DC = 'C' THEN SUM(BF_AMT) + SUM(CR_AMT) - SUM(DB_AMT)\n"
                      "            ELSE SUM(BF_AMT) + SUM(DB_AMT) - SUM(CR_AMT) END TBAL,\n"
                      "       ITEM_DESC1 SR_CD1, MAX(ITEM_DESC1NM) SR_NM1, ITEM_DESC2 SR_CD2, MAX(ITEM_DESC2NM) SR_NM2,\n"
                      "       ITEM_DESC3 SR_CD3, MAX(ITEM_DESC3NM) SR_NM3\n"
                      "  FROM VC085PR\n"
                      " WHERE IP_ADDR = :P0\n"
                      " GROUP BY ACCT_CD, ITEM_DESC1, ITEM_DESC2, ITEM_DESC3, STAN_DC, ITEM_CD1, ITEM_CD2, ITEM_CD3\n"
                      " ORDER BY ACCT_CD, ITEM_DESC1, ITEM_DESC2, ITEM_DESC3"),
                  {Session::workstationIp});
    for (const char* field : {"BF_AMT", "DB_AMT", "CR_AMT", "TBAL"})
        cdsMain->setDisplayFormat(QLatin1String(field), QStringLiteral("#,##0"));
    // Stores what the grid now shows, so openLedger and the export title use the searched account
    // and period rather than whatever is in the fields later.
    m_shownAcct = account;
    m_shownName = edtFAcctName->text();
    m_shownFrom = from;
    m_shownTo = to;
    bbtExcel->setEnabled(cdsMain->recordCount() > 0);
}

void TfrmVCI085::openLedger(int row)
{
    // Ignores double-clicks when nothing is loaded or the row index is outside the record set.
    if (!cdsMain->isOpen() || row < 0 || row >= cdsMain->recordCount())
        return;
    // Cleared first. The loop below then sets flags, codes and names only for positions whose item
    // column is visible.
    HandOver::clearLedger();
    HandOver::HandAcctCode = m_shownAcct;
    HandOver::HandFromDate = Ledger::dayText(m_shownFrom);
    HandOver::HandToDate = Ledger::dayText(m_shownTo);
    for (int i = 0; i < 3; ++i) {
        // A hidden column skips its position. With column 2 hidden, only indexes 0 and 2 are set
        // from the row.
        if (rgrGrid->isColumnHidden(QStringLiteral("ITEM_DESC%1NM").arg(i + 1)))
            continue;
        HandOver::HandMgFlag[i] = QStringLiteral("1");
        // Reads the hidden SR_CDn/SR_NMn fields, so the ledger always receives both the code and
        // the name. This holds even for items 103, 104 and 156, whose visible column shows the
        // code.
        HandOver::HandMgCode[i] = cdsMain->fieldAsString(row, QStringLiteral("SR_CD%1").arg(i + 1));
        HandOver::HandMgName[i] = cdsMain->fieldAsString(row, QStringLiteral("SR_NM%1").arg(i + 1));
    }
    OpenProgramById(QStringLiteral("VCI080"));
}

void TfrmVCI085::bbtExcelClick()
{
    ShowStatus(QString());
    requireActive(bbtExcel);
    // The export title is the account name captured at the last search, followed by " 잔액명세서".
    Ledger::exportGrid(rgrGrid, programId(), m_shownName + QStringLiteral(" 잔액명세서"), this,
                       [this](const QString& text) { ShowStatus(text); });
}
