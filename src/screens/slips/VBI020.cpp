/*
 * Runs slip entry: a header strip that names one slip by department, date and number, a grid of
 * debit and credit lines backed by the cdsLines record set, and a strip under the grid that
 * repeats the current line in full. Choosing an account through chooseAccount fills its upper
 * accounts and loads the item rules of that account into m_rules, keyed by grid row and item
 * position; captions, lookups, required checks and saving all read these rules. Grid signals reach
 * the on* handlers, which compare a cell's text with m_enteredText to decide whether to act, and
 * m_loading, m_placing and m_appending silence them during moves the code makes itself. Search
 * goes through loadSlip; save validates the lines and then calls SlipStore inside the shared
 * transaction, recovering a lost connection where the server answer allows. In past-data mode the
 * slip tables are read from the BKUSER schema.
 */
#include "screens/slips/VBI020.h"
#include "common/AppErrors.h"
#include "common/DateUtil.h"
#include "common/Db.h"
#include "common/DeptEntry.h"
#include "common/HandOver.h"
#include "common/Messages.h"
#include "common/ProcCall.h"
#include "common/Query.h"
#include "common/Reconnect.h"
#include "common/Session.h"
#include "common/TextUtil.h"
#include "common/Transaction.h"
#include "common/WaitWindow.h"
#include "framework/ErrorDlg.h"
#include "framework/FormKit.h"
#include "grid/DataGrid.h"
#include "grid/DisplayFormat.h"
#include "grid/RecordSet.h"
#include "lookups/LookupCaptions.h"
#include "lookups/LookupSql.h"
#include "lookups/PopupBtn.h"
#include "screens/slips/VBI021.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Largest magnitude DoSave accepts for a line's debit, a line's credit or the debit total; a
// 16-digit amount such as 1,000,000,000,000,000 is refused with the cursor placed on that line.
constexpr qint64 kMaxAmount = 999999999999999LL;  // NUMERIC(15) of the slip tables

// Window lookup of every account open for slips. The column order matches pbtAcct's titles and
// widths, and the chooser's clicked handler reads index 0 as the code and index 3 as the name.
const QStringList kAccountSql = {
    QStringLiteral("SELECT ACCT_CODE, ACCT_SNAME, P_ACCT_CODE, ACCT_NAME"),
    QStringLiteral("  FROM VA020MS"),
    QStringLiteral(" WHERE USE_YN = 'Y' AND SLIP_YN = 'Y'"),
    QStringLiteral(" ORDER BY ACCT_CODE"),
};
// Keyed lookup for text typed into the account cell: runAccountLookup puts the upper-cased text
// into edtAcctLink, which is bound to :acc_cd. With no trailing wildcard, the code or short name
// must end with the text; "110" matches both "110" and "1110".
const QStringList kAccountLinkSql = {
    QStringLiteral("SELECT ACCT_CODE, ACCT_SNAME, P_ACCT_CODE, ACCT_NAME"),
    QStringLiteral("  FROM VA020MS"),
    QStringLiteral(" WHERE USE_YN = 'Y' AND SLIP_YN = 'Y'"),
    QStringLiteral("   AND (ACCT_CODE LIKE '%' || :acc_cd OR UPPER(ACCT_SNAME) LIKE '%' || UPPER(:acc_cd))"),
    QStringLiteral(" ORDER BY ACCT_CODE"),
};

// Relies on the seven item columns being contiguous, as fieldOf lists MG1 to MG7 one after
// another.
bool isItemColumn(int c)
{
    return c >= TfrmVBI020::colMg1 && c <= TfrmVBI020::colMg7;
}

// Widths that leave room at 1024 pixels for the remark and the items a line
// uses between the frozen account and amount columns. The upper accounts
// (columns 0-3) are shown in the line strip under the grid instead.
int columnWidth(int c)
{
    using C = TfrmVBI020;
    // The seven hidden code columns fall to the default of 80; item columns get 124.
    switch (c) {
    case C::colV1Code:
    case C::colV2Code: return 66;
    case C::colV1Name:
    case C::colV2Name: return 74;
    case C::colAcctCode: return 72;
    case C::colAcctName: return 110;
    case C::colRemark: return 200;
    case C::colDebit:
    case C::colCredit: return 108;
    case C::colBuName: return 90;
    default: return isItemColumn(c) ? 124 : 80;
    }
}

}  // namespace

// Maps a grid column index to its record field. The list is built once, on the first call, and its
// order is the column numbering: index 4 is ACCT_CODE, 6 to 12 are MG1 to MG7, 14 is D_AMOUNT and
// 23 is BU_ACCT_NAME. An index outside the list yields an empty string.
QString TfrmVBI020::fieldOf(int column)
{
    static const QStringList fields = [] {
        QStringList f{QStringLiteral("V1_ACCT_CODE"), QStringLiteral("V1_ACCT_SNAME"), QStringLiteral("V2_ACCT_CODE"),
                      QStringLiteral("V2_ACCT_SNAME"), QStringLiteral("ACCT_CODE"), QStringLiteral("ACCT_NAME")};
        for (int i = 1; i <= 7; ++i)
            f << QStringLiteral("MG%1").arg(i);
        f << QStringLiteral("REF_DATA") << QStringLiteral("D_AMOUNT") << QStringLiteral("C_AMOUNT");
        for (int i = 1; i <= 7; ++i)
            f << QStringLiteral("CD%1").arg(i);
        f << QStringLiteral("BU_ACCT_NAME");
        return f;
    }();
    return fields.value(column);
}

// Linear reverse of fieldOf, so every grid signal that carries a field name costs one scan of the
// columns; an unknown name gives -1.
int TfrmVBI020::columnOfField(const QString& field)
{
    for (int c = 0; c < columnCount; ++c)
        if (fieldOf(c) == field)
            return c;
    return -1;
}

// Regular entry works on the current slip tables.
TfrmVBI020::TfrmVBI020(QWidget* parent) : TfrmVBI020(QStringLiteral("VBI020"), false, parent)
{
}

// The same screen in past-data mode: lookups and loads read the BKUSER schema, and the history
// button stays hidden.
TfrmVCS040::TfrmVCS040(QWidget* parent) : TfrmVBI020(QStringLiteral("VCS040"), true, parent)
{
}

// build must come first because buildDepartmentList fills cbxDept, sets dtpAcctDate and
// lblApproval and binds the slip chooser's parameters. RefreshButtons comes last so it sees
// m_creationFailed when the department list turned out empty.
TfrmVBI020::TfrmVBI020(const QString& programId, bool pastData, QWidget* parent)
    : TfrmZQI020(programId, parent), m_pastData(pastData)
{
    build();
    buildDepartmentList();
    RefreshButtons();
}

void TfrmVBI020::build()
{
    // Header strip.
    cboCocd = new QComboBox(panSearch);
    cboCocd->setObjectName(QStringLiteral("cboCocd"));
    // The first company entry takes its name from a setup row; when that row is missing or its
    // name is empty, a fixed caption is used. DoSave and DoDelete send the first letter of the
    // chosen text ("K" or "A") as the company code.
    QSqlQuery companyRow = RunQuery(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'V9999' AND DETAIL = '01'"));
    const QString company = companyRow.next() ? companyRow.value(0).toString() : QString();
    cboCocd->addItems({QStringLiteral("K:") + (company.isEmpty() ? QStringLiteral("리조트") : company), QStringLiteral("A:본사")});
    cboCocd->setCurrentIndex(0);
    cboCocd->setProperty("readOnly", true);
    // Disabled, so its text is all the clerk sees of it: show it whole.
    cboCocd->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    dtpAcctDate = Form::NewDateEdit(panSearch, QStringLiteral("dtpAcctDate"));
    cbxDept = new QComboBox(panSearch);
    cbxDept->setObjectName(QStringLiteral("cbxDept"));
    cbxDept->setMinimumWidth(220);
    edtSlipNo = new QLineEdit(panSearch);
    edtSlipNo->setObjectName(QStringLiteral("edtSlipNo"));
    // Twelve characters hold the longest temporary number newTemporaryNumber makes: "NI" plus up
    // to ten digits, as in "NI9999999999".
    edtSlipNo->setMaxLength(12);
    edtSlipNo->setMinimumWidth(120);
    pbtSlipNo = new TPopupBtn(panSearch);
    pbtSlipNo->setObjectName(QStringLiteral("pbtSlipNo"));
    // Shows the signed-in employee, not the slip's creator; loadSlip never rewrites this field.
    edtCreatName = new QLineEdit(Session::empName, panSearch);
    edtCreatName->setObjectName(QStringLiteral("edtCreatName"));
    edtCreatName->setReadOnly(true);
    // Holds the approval state text; onCellExited compares it with the confirmed text before
    // adding a line.
    lblApproval = new QLabel(panSearch);
    lblApproval->setObjectName(QStringLiteral("lblApproval"));
    QFont bold = lblApproval->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    lblApproval->setFont(bold);
    lblApproval->setStyleSheet(QStringLiteral("color: #b00000;"));

    const auto caption = [](const QString& text) { return Form::Label(text, Qt::AlignRight | Qt::AlignVCenter); };
    Form::Grid{
        {Form::Span(2, cboCocd), Form::Field(caption(QStringLiteral("작성일자")), dtpAcctDate),
         Form::Field(caption(QStringLiteral("부    서")), cbxDept), Form::Span(1, 2, lblApproval)},
        {Form::Span(2, Form::Empty()), Form::Field(caption(QStringLiteral("전표번호")), Form::Row{edtSlipNo, pbtSlipNo}),
         Form::Field(caption(QStringLiteral("작 성 자")), edtCreatName)},
    }.stretchColumn(7).attachTo(panSearch);

    // Line grid.
    panDisp->hide();
    // The base form's record panels are not used: this screen edits through its own grid.
    panInput->hide();
    auto* title = new QLabel(QStringLiteral("  전표세부내역"), panMain);
    cdsLines = new RecordSet(this);
    QList<FieldDef> defs;
    for (int c = 0; c < columnCount; ++c) {
        // Only the two amounts are numeric, with 15 digits, matching kMaxAmount. The remark holds
        // up to 100 characters; every other field is a string of size 0.
        FieldType type = (c == colDebit || c == colCredit) ? FieldType::Bcd : FieldType::String;
        int size = c == colRemark ? 100 : 0;
        if (type == FieldType::Bcd)
            size = 15;
        defs << FieldDef(fieldOf(c), type, size);
    }
    cdsLines->create(defs);
    rgrGrid = new DataGrid(panMain);
    rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
    rgrGrid->setRecordSet(cdsLines);
    QList<GridColumn> columns;
    const QStringList captions = {QStringLiteral("과목코드"), QStringLiteral("과 목 명"), QStringLiteral("항목코드"),
                                  QStringLiteral("항 목 명"), QStringLiteral("비목코드"), QStringLiteral("비 목 명")};
    for (int c = 0; c < columnCount; ++c) {
        GridColumn col(fieldOf(c));
        // The first six captions are taken by column index from the list above, so this holds only
        // while colAcctName is index 5.
        if (c <= colAcctName)
            col.caption = captions[c];
        else if (isItemColumn(c))
            col.caption = QStringLiteral("관리항목 %1").arg(c - colMg1 + 1);
        else if (c == colRemark)
            col.caption = QStringLiteral("적                요");
        else if (c == colDebit)
            col.caption = QStringLiteral("차변금액");
        else if (c == colCredit)
            col.caption = QStringLiteral("대변금액");
        else if (c >= colCd1 && c <= colCd7)
            col.caption = QStringLiteral("코드%1").arg(c - colCd1 + 1);
        else
            col.caption = QStringLiteral("영업수지계정");
        // The user types only into the account code, the items, the remark and the amounts. The
        // upper accounts, the account name, the hidden codes and the operating name are filled by
        // code.
        col.readOnly = c <= colV2Name || c == colAcctName || c >= colCd1;
        // Visible columns are the account code and name, the items, the remark, the amounts and
        // the operating name; the four upper-account fields appear only in the line strip.
        col.hidden = (c >= colCd1 && c <= colCd7) || c <= colV2Name;
        // These buttons, like F1, reach onCellButton and open the account or item chooser for the
        // cell.
        col.button = c == colAcctCode || isItemColumn(c);
        col.width = columnWidth(c);
        if (c == colDebit || c == colCredit) {
            col.displayFormat = QStringLiteral("#,##0");
            col.editor = CellEditor::Number;
            // The debit and credit footers show column sums; recomputeTotals asks the grid to
            // refresh them after amounts change.
            col.footer = FooterKind::Sum;
            col.footerText = QStringLiteral("#,##0");
        }
        if (c == colRemark) {
            col.footer = FooterKind::Text;
            col.footerText = QStringLiteral("계정합계");
            col.maxLength = 100;
        }
        columns << col;
    }
    rgrGrid->setColumns(columns);
    QStringList accountFields, itemFields;
    for (int c = colV1Code; c <= colAcctName; ++c)
        accountFields << fieldOf(c);
    for (int c = colMg1; c <= colRemark; ++c)
        itemFields << fieldOf(c);
    rgrGrid->setColumnGroup(QStringLiteral("계정과목"), accountFields);
    rgrGrid->setColumnGroup(QStringLiteral("관리항목"), itemFields);
    rgrGrid->setColumnGroup(QStringLiteral("금 액"), {fieldOf(colDebit), fieldOf(colCredit)});
    rgrGrid->setColumnGroup(QStringLiteral("영업수지"), {fieldOf(colBuName)});
    rgrGrid->setAlternateRowColor(QColor(235, 235, 235));
    // The grid starts read-only; setGridEditable opens it when a new slip is started or an
    // unconfirmed slip is loaded.
    rgrGrid->setEditable(false);
    // The account columns at the left and the amounts (with the hidden codes
    // and the operating code after them) at the right stay in view while the
    // items and the remark scroll between them.
    rgrGrid->setFrozenColumns(colAcctName + 1, columnCount - colDebit);

    buildLineStrip();

    btnLineDel = new QPushButton(QStringLiteral("라인삭제"), panMain);
    btnLineDel->setObjectName(QStringLiteral("btnLineDel"));
    btnHistory = new QPushButton(QStringLiteral("변경이력"), panMain);
    btnHistory->setObjectName(QStringLiteral("btnHistory"));
    // Past data has no history of its own: it was copied, not changed.
    btnHistory->setVisible(!m_pastData);
    auto* mainLayout = static_cast<QVBoxLayout*>(panMain->layout());
    for (int i = 0; i < mainLayout->count(); ++i)
        mainLayout->setStretch(i, 0);  // the record panels of the base stay out of the way
    Form::Column{Form::Row{title, Form::Stretch(), btnHistory, btnLineDel}, rgrGrid, panLine}.attachTo(panMain);
    static_cast<QVBoxLayout*>(panMain->layout())->setStretchFactor(rgrGrid, 1);

    // Lookups without visible buttons of their own. They belong to the data
    // area, which is usable whenever the grid is: a lookup button outside it
    // is switched off with the search strip and would ignore F1 and the cell
    // buttons.
    pbtAcct = new TPopupBtn(panMain);
    pbtAcct->setObjectName(QStringLiteral("pbtAcct"));
    pbtAcct->hide();
    // Both statements return columns in the same order, so the clicked handler reads the same
    // indexes whether the chooser window or the keyed search produced the result.
    pbtAcct->setSql(kAccountSql);
    pbtAcct->setLinkSql(kAccountLinkSql);
    pbtAcct->setColumnTitles({QStringLiteral("계정코드"), QStringLiteral("계정조회명"), QStringLiteral("상위계정"),
                              QStringLiteral("계정명")});
    pbtAcct->setColumnWidths({QStringLiteral("8"), QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("30")});
    edtAcctLink = new QLineEdit(panMain);
    edtAcctLink->hide();
    // The keyed search reads its text from this hidden edit, which runAccountLookup fills just
    // before calling LinkSearch.
    pbtAcct->setLinkControl(edtAcctLink);
    pbtItem = new TPopupBtn(panMain);
    pbtItem->setObjectName(QStringLiteral("pbtItem"));
    pbtItem->hide();
    edtItemLink = new QLineEdit(panMain);
    edtItemLink->hide();
    pbtItem->setLinkControl(edtItemLink);
    // The value lists are statements users keep as data.
    pbtItem->setStoredStatement(true);

    // Lists the undeleted slips of one department and date, from the BKUSER tables in past-data
    // mode. setSlipLookupConditions binds :dept_code and :slip_date whenever the department or the
    // date changes; the chooser's column 0 is the slip number.
    pbtSlipNo->setSql({QStringLiteral("SELECT A.SLIP_NO, B.AFF_DEPT_NAME DEPT_NAME, C.EMP_K_NAME, A.SLIP_DATE, A.ACC_DATE,"),
                       QStringLiteral("       A.TOTAL_D_AMT, A.TOTAL_C_AMT, A.SLIP_CONF_YN, A.SLIP_DEL_YN,"),
                       QStringLiteral("       CASE WHEN A.CONF_DATE IS NULL THEN 'N' ELSE 'Y' END CONF_YN, A.DEPT_CODE"),
                       QStringLiteral("  FROM %1VB010MS A JOIN QA160MS B ON A.DEPT_CODE = B.AFF_DEPT_CODE")
                           .arg(m_pastData ? QStringLiteral("BKUSER.") : QString()),
                       QStringLiteral("       LEFT JOIN QA010MS C ON A.U_EMP_NO = C.EMP_NO"),
                       QStringLiteral(" WHERE A.SLIP_DEL_YN = 'N'"),
                       QStringLiteral("   AND A.DEPT_CODE = :dept_code"),
                       QStringLiteral("   AND A.SLIP_DATE = CAST(:slip_date AS DATE)"),
                       QStringLiteral(" ORDER BY A.SLIP_NO")});
    pbtSlipNo->setColumnTitles({QStringLiteral("전표번호"), QStringLiteral("부서명"), QStringLiteral("작성자"),
                                QStringLiteral("발생일자"), QStringLiteral("회계일자"), QStringLiteral("차변금액"),
                                QStringLiteral("대변금액"), QStringLiteral("실전표여부"), QStringLiteral("삭제여부"),
                                QStringLiteral("승인여부"), QStringLiteral("부서코드")});
    pbtSlipNo->setColumnWidths({QStringLiteral("10"), QStringLiteral("16"), QStringLiteral("10"), QStringLiteral("10"),
                                QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("6"),
                                QStringLiteral("6"), QStringLiteral("6"), QStringLiteral("0")});

    // Choosing a slip loads it at once through a search; a cancelled chooser leaves the screen as
    // it was.
    connect(pbtSlipNo, &TPopupBtn::clicked, this, [this] {
        if (pbtSlipNo->modalResult() != Lookup::mrOk)
            return;
        edtSlipNo->setText(pbtSlipNo->returnValue().value(0).trimmed());
        bbtSearchClick();
    });
    // An OK with a non-empty code takes the account and moves right. Any other outcome, a cancel
    // or an empty code, clears the account, its hidden codes and its rules from the current line.
    connect(pbtAcct, &TPopupBtn::clicked, this, [this] {
        const int row = cdsLines->currentRow();
        const QStringList values = pbtAcct->returnValue();
        if (pbtAcct->modalResult() == Lookup::mrOk && !values.value(0).trimmed().isEmpty())
            chooseAccount(row, values.value(0).trimmed(), values.value(3).trimmed(), true);
        else
            clearAccount(row);
    });
    // Results are applied to m_lookupColumn, the cell the lookup was opened for; a cancel or an
    // empty first value empties that cell.
    connect(pbtItem, &TPopupBtn::clicked, this, [this] {
        const QStringList values = pbtItem->returnValue();
        if (pbtItem->modalResult() == Lookup::mrOk && !values.value(0).trimmed().isEmpty())
            applyItemLookupResult(values);
        else
            setLineValue(fieldOf(m_lookupColumn), QString());
        // What the lookup wrote is settled: leaving the cell afterwards is no
        // change that would look the "code:name" text up again.
        if (rgrGrid->currentGridColumn() == m_lookupColumn)
            m_enteredText = rgrGrid->cellText(cdsLines->currentRow(), m_lookupColumn);
    });
    connect(btnLineDel, &QPushButton::clicked, this, &TfrmVBI020::btnLineDelClick);
    connect(btnHistory, &QPushButton::clicked, this, &TfrmVBI020::btnHistoryClick);
    // Keeps the slip chooser's parameters in step with the header, so it lists slips for what the
    // header currently shows.
    connect(cbxDept, &QComboBox::currentIndexChanged, this, &TfrmVBI020::setSlipLookupConditions);
    connect(dtpAcctDate, &QDateEdit::dateChanged, this, &TfrmVBI020::setSlipLookupConditions);

    connect(rgrGrid, &DataGrid::cellEntered, this, &TfrmVBI020::onCellEntered);
    connect(rgrGrid, &DataGrid::cellExited, this, &TfrmVBI020::onCellExited);
    connect(rgrGrid, &DataGrid::rowEntered, this, &TfrmVBI020::onRowEntered);
    connect(rgrGrid, &DataGrid::rowExited, this, &TfrmVBI020::onRowExited);
    connect(rgrGrid, &DataGrid::cellButtonClicked, this, &TfrmVBI020::onCellButton);
    connect(rgrGrid, &DataGrid::cellKeyPressed, this, &TfrmVBI020::onCellKey);

    // Edit and Excel are not part of slip entry.
    bbtEdit->hide();
    bbtExcel->hide();
    SetSearchMode(false);
}

// Fills the department list by the user's charge flag, preselects the user's own department and
// sets today as the date; an empty list marks the screen as unusable.
void TfrmVBI020::buildDepartmentList()
{
    QSqlQuery charge = RunQuery(QStringLiteral("SELECT CHARGE2_YN FROM VA010MS\n"
                                               "WHERE CURRENT_DATE BETWEEN ST_DATE AND ED_DATE AND EMP_NO = :P0"),
                                {Session::empNo});
    // Reads the flag from the user's entry valid today; with no such entry the user is treated as
    // not in charge, "N".
    m_chargeYn = charge.next() ? charge.value(0).toString() : QStringLiteral("N");

    QSqlQuery list;
    // Users in charge see every department of type 2 or 3 valid on the handed-over slip date, or
    // on today when none was handed over. Others see only departments of the same group as their
    // own department, valid today.
    if (m_chargeYn == QLatin1String("Y")) {
        const QString day = HandOver::HandSlipDate.isEmpty() ? QDate::currentDate().toString(Qt::ISODate)
                                                             : HandOver::HandSlipDate;
        list = RunQuery(QStringLiteral("SELECT DEPT_NAME, DEPT_CODE, 'N' CHARGE_YN\n"
                                       "  FROM QA160MS_DATE\n"
                                       " WHERE :P0 BETWEEN BGN_DATE AND END_DATE\n"
                                       "   AND DEPT_TYPE IN ('3', '2')\n"
                                       " ORDER BY SORT_ORD, DEPT_CODE"),
                        {day});
    } else {
        list = RunQuery(QStringLiteral(
            "SELECT T1.DEPT_NAME, T1.DEPT_CODE, 'N' CHARGE_YN, T2.EMP_AFF_DEPT_CODE\n"
            "  FROM QA160MS_DATE T1,\n"
            "       (SELECT pk_v_dept.group_code(D.R_CODE) DEPT_CD, E.EMP_AFF_DEPT_CODE\n"
            "          FROM QA160MS_DATE D JOIN QA010MS E ON D.DEPT_CODE = E.EMP_AFF_DEPT_CODE\n"
            "         WHERE E.EMP_NO = :P0\n"
            "           AND :P1 BETWEEN D.BGN_DATE AND D.END_DATE) T2\n"
            " WHERE :P1 BETWEEN T1.BGN_DATE AND T1.END_DATE\n"
            "   AND T1.DEPT_TYPE IN ('3', '2')\n"
            "   AND pk_v_dept.group_code(T1.R_CODE) = T2.DEPT_CD\n"
            " ORDER BY T1.SORT_ORD, T1.DEPT_CODE"),
            {Session::empNo, QDate::currentDate().toString(Qt::ISODate)});
    }
    // Blocked so that each added item does not rebind the slip chooser; the blocker lasts to the
    // end of the method, and the parameters are bound once below.
    const QSignalBlocker blocker(cbxDept);
    cbxDept->clear();
    while (list.next())
        cbxDept->addItem(DeptEntry::text(list.value(0).toString(), list.value(1).toString()), list.value(1).toString().trimmed());
    if (cbxDept->count() == 0) {
        // Keeps Search and Add disabled through RefreshButtons and bbtCancelClick. The date and
        // the chooser parameters stay unset because the method returns here.
        m_creationFailed = true;
        ShowError(QStringLiteral("인사에 등록되지 않은 사용자는 사용하실 수 없습니다.!"));
        return;
    }
    QSqlQuery own = RunQuery(QStringLiteral("SELECT B.AFF_DEPT_NAME DEPT_NAME, A.EMP_AFF_DEPT_CODE DEPT_CODE, 'N' CHARGE_YN\n"
                                            "  FROM QA010MS A JOIN QA160MS B ON A.EMP_AFF_DEPT_CODE = B.AFF_DEPT_CODE\n"
                                            " WHERE A.EMP_NO = :P0"),
                             {Session::empNo});
    if (own.next()) {
        // Selects the user's own department when it is in the list; otherwise the first item stays
        // current.
        const int index = cbxDept->findData(own.value(1).toString().trimmed());
        if (index >= 0)
            cbxDept->setCurrentIndex(index);
    }
    // When the date already equals today, no dateChanged fires, so the parameters are bound
    // explicitly on the next line either way.
    dtpAcctDate->setDate(QDate::currentDate());
    setSlipLookupConditions();
    lblApproval->clear();
    bbtAdd->setEnabled(true);
}

QString TfrmVBI020::deptCode() const
{
    // An empty string when the list has no current item.
    return cbxDept->currentData().toString();
}

QString TfrmVBI020::approvalText() const
{
    return lblApproval->text();
}

// Dates go out as ISO text, which the chooser's statement casts to DATE.
void TfrmVBI020::setSlipLookupConditions()
{
    pbtSlipNo->setParam(QStringLiteral("dept_code"), deptCode());
    pbtSlipNo->setParam(QStringLiteral("slip_date"), dtpAcctDate->date().toString(Qt::ISODate));
}

// The current line whole, under the grid: its upper accounts and every
// management item it carries with the item's name, so that what was chosen
// stays in view while the grid shows the items a few at a time.
void TfrmVBI020::buildLineStrip()
{
    panLine = new QFrame(panMain);
    panLine->setObjectName(QStringLiteral("panLine"));
    panLine->setFrameShape(QFrame::StyledPanel);
    // Plain text makes item values show literally; the ignored horizontal size policy lets long
    // account paths be cut off instead of widening the panel.
    const auto value = [this](const QString& name) {
        auto* label = new QLabel(panLine);
        label->setObjectName(name);
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(60);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return label;
    };
    lblLineAccount = value(QStringLiteral("lblLineAccount"));
    lblLineRemark = value(QStringLiteral("lblLineRemark"));
    auto* grid = new QGridLayout(panLine);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    auto* accountCaption = Form::Label(QStringLiteral("계정과목"), Qt::AlignRight | Qt::AlignVCenter);
    auto* remarkCaption = Form::Label(QStringLiteral("적    요"), Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(accountCaption, 0, 0);
    grid->addWidget(lblLineAccount, 0, 1, 1, 3);
    grid->addWidget(remarkCaption, 0, 4);
    grid->addWidget(lblLineRemark, 0, 5, 1, 3);
    for (int p = 0; p < 7; ++p) {
        lblItemCaption[p] = new QLabel(panLine);
        lblItemCaption[p]->setObjectName(QStringLiteral("lblItemCaption%1").arg(p + 1));
        lblItemCaption[p]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblItemValue[p] = value(QStringLiteral("lblItemValue%1").arg(p + 1));
        // Four items per row after the account row: positions 0 to 3 fill row 1 and positions 4 to
        // 6 fill row 2. Position 5, for example, gets its caption in grid column 2 and its value
        // in column 3.
        const int row = 1 + p / 4;
        const int column = (p % 4) * 2;
        grid->addWidget(lblItemCaption[p], row, column);
        grid->addWidget(lblItemValue[p], row, column + 1);
    }
    // Only the value columns 1, 3, 5 and 7 take extra width; captions keep their natural size.
    for (int c = 1; c < 8; c += 2)
        grid->setColumnStretch(c, 1);
    // A change on another line does not touch the strip; a negative row is treated as a change of
    // the whole set.
    connect(cdsLines, &RecordSet::dataChanged, this, [this](int row, const QString&) {
        if (row < 0 || row == cdsLines->currentRow())
            refreshLineStrip();
    });
    connect(cdsLines, &RecordSet::currentChanged, this, [this] { refreshLineStrip(); });
    connect(cdsLines, &RecordSet::reset, this, [this] { refreshLineStrip(); });
    refreshLineStrip();
}

void TfrmVBI020::refreshLineStrip()
{
    // A closed or empty record set gives row -1, which blanks every label and hides every item.
    const int row = cdsLines->isOpen() && !cdsLines->isEmpty() ? cdsLines->currentRow() : -1;
    QStringList path;
    if (row >= 0) {
        // The path joins the upper names with the account name, and the code goes in parentheses
        // after the last of them. With names A, B and C and code 1110, the strip reads "A › B › C
        // (1110)"; with no names at all it shows the code alone.
        for (int c : {int(colV1Name), int(colV2Name), int(colAcctName)})
            if (const QString name = lineText(row, c).trimmed(); !name.isEmpty())
                path << name;
        if (const QString code = lineText(row, colAcctCode).trimmed(); !code.isEmpty()) {
            if (path.isEmpty())
                path << code;
            else
                path.last() += QStringLiteral(" (") + code + QLatin1Char(')');
        }
        if (const QString bu = lineText(row, colBuName).trimmed(); !bu.isEmpty())
            path << QStringLiteral("영업수지: ") + bu;
    }
    lblLineAccount->setText(path.join(QStringLiteral(" › ")));
    lblLineRemark->setText(row >= 0 ? lineText(row, colRemark) : QString());
    for (int p = 0; p < 7; ++p) {
        // An item is shown only when m_rules has a rule for this line at that position, so the
        // strip matches the grid's visible item columns.
        const LineRule* rule = row >= 0 ? ruleAt(row, colMg1 + p) : nullptr;
        lblItemCaption[p]->setText(rule ? rule->mgName : QString());
        lblItemValue[p]->setText(rule ? lineText(row, colMg1 + p) : QString());
        lblItemCaption[p]->setVisible(rule != nullptr);
        lblItemValue[p]->setVisible(rule != nullptr);
    }
}

QString TfrmVBI020::lineStripText() const
{
    // Condenses the strip into one string: the path, the remark, then "caption=value" for each
    // item shown, all joined by "|". isVisibleTo checks the label within panLine, so the result
    // holds even while the panel itself is hidden.
    QStringList parts{lblLineAccount->text(), lblLineRemark->text()};
    for (int p = 0; p < 7; ++p)
        if (lblItemValue[p]->isVisibleTo(panLine))
            parts << lblItemCaption[p]->text() + QLatin1Char('=') + lblItemValue[p]->text();
    return parts.join(QLatin1Char('|'));
}

void TfrmVBI020::RefreshButtons()
{
    // The base sets its own button states first; the rules below override them for this screen.
    TfrmZQI020::RefreshButtons();
    // The header strip is the slip's own header: it stays usable.
    panSearch->setEnabled(true);
    // The company combo is the only header control left disabled.
    for (QWidget* w : panSearch->findChildren<QWidget*>())
        w->setEnabled(w != cboCocd);
    // A search is offered only with no slip open, and neither Search nor Add once the department
    // list came up empty.
    bbtSearch->setEnabled(State == stNone && !m_creationFailed);
    bbtAdd->setEnabled(State != stInsert && !m_creationFailed);
    // The slip number names the slip on the screen; another one is looked up
    // only when a search can load it.
    edtSlipNo->setReadOnly(!bbtSearch->isEnabled());
    pbtSlipNo->setEnabled(bbtSearch->isEnabled());
    // Save and Delete are offered only for a loaded slip in browse that is not confirmed; in other
    // states the base's choice stands.
    if (State == stBrowse && m_hasSlip) {
        bbtSave->setEnabled(!m_confirmed);
        bbtDelete->setEnabled(!m_confirmed);
    }
    panDisp->setEnabled(true);
    // History exists only for a slip that was loaded or saved.
    btnHistory->setEnabled(State == stBrowse && m_hasSlip);
}

// Leaving the slip number empty by the keyboard means a new slip is next. A
// click elsewhere (the date, the department) is not taken from the user.
void TfrmVBI020::FieldExit(QWidget* control)
{
    TfrmZQI020::FieldExit(control);
    // Acts only when the slip number was left empty by the keyboard, with no mouse button held and
    // this window active.
    if (control != edtSlipNo || !edtSlipNo->text().trimmed().isEmpty() || QApplication::mouseButtons() != Qt::NoButton
        || QApplication::activeWindow() != window())
        return;
    // Deferred until the focus change in progress has finished. The QPointer covers a button
    // destroyed in between, and Add gets focus only if it is still enabled and visible by then.
    QTimer::singleShot(0, bbtAdd, [add = QPointer<QPushButton>(bbtAdd)] {
        if (add && add->isEnabled() && add->isVisible())
            add->setFocus(Qt::TabFocusReason);
    });
}

void TfrmVBI020::setGridEditable(bool editable)
{
    // Editing and cell buttons switch together, so a read-only grid cannot open a chooser from a
    // cell button.
    rgrGrid->setEditable(editable);
    rgrGrid->setCellButtonsEnabled(editable);
}

void TfrmVBI020::FormShow()
{
    // Acts only when another screen handed over a slip. The hand-over is cleared even when no
    // search was allowed, so a later show does not load it again.
    if (HandOver::HandSlipNo.isEmpty() && HandOver::HandDeptText.isEmpty())
        return;
    if (bbtSearch->isEnabled())
        bbtSearchClick();
    HandOver::clearSlip();
}

// --- search, new, cancel --------------------------------------------------------------------------

void TfrmVBI020::bbtSearchClick()
{
    beginOperation(bbtSearch);
    // Handed-over values replace the header. The department is matched by its display text,
    // falling back to the first item; the date is used only when it parses as ISO.
    if (!HandOver::HandSlipNo.isEmpty() || !HandOver::HandDeptText.isEmpty()) {
        const QSignalBlocker blocker(cbxDept);
        const int index = cbxDept->findText(HandOver::HandDeptText);
        cbxDept->setCurrentIndex(index >= 0 ? index : 0);
        edtSlipNo->setText(HandOver::HandSlipNo);
        const QDate date = QDate::fromString(HandOver::HandSlipDate, Qt::ISODate);
        if (date.isValid())
            dtpAcctDate->setDate(date);
        setSlipLookupConditions();
    }
    // When nothing is found, the state and buttons stay as they were before the search.
    if (!loadSlip())
        return;
    State = stBrowse;
    RecordCount = cdsLines->recordCount();
    RefreshButtons();
}

bool TfrmVBI020::loadSlip()
{
    // The header values as of this search; they are bound into the load query below.
    m_searchDept = deptCode();
    m_searchDate = dtpAcctDate->date().toString(Qt::ISODate);
    const QString slipNo = edtSlipNo->text().trimmed();
    const QString schema = m_pastData ? QStringLiteral("BKUSER.") : QString();
    QStringList pivot;
    // Flattens up to seven item rows per line into MG1 to MG7, each as "code:name", or as the code
    // alone when the name is null; for example, detail 001 with name X becomes "001:X".
    for (int p = 1; p <= 7; ++p)
        pivot << QStringLiteral("MAX(CASE WHEN LINEUP_NO = %1 THEN MG_DETAIL || CASE WHEN MG_DETAIL_NAME IS NULL THEN '' "
                                "ELSE ':' || MG_DETAIL_NAME END END) MG%1")
                     .arg(p);
    // Past data has no VAT_AMOUNT column, so it is left out of %1. %2 is the schema prefix, and %3
    // is the pivot. The item at position 6 is joined to VX010MS for the operating account name.
    const QString sql = QStringLiteral(
        "SELECT Z.TOTAL_D_AMT, Z.TOTAL_C_AMT, Z.SLIP_CONF_YN, Z.CR_EMP_NO, A.SLIP_SEQ_NO, A.ACCT_CODE,\n"
        "       C.ACCT_SNAME, C.ACCT_NAME, UP_V2.ACCT_CODE V2_ACCT_CODE, UP_V2.ACCT_SNAME V2_ACCT_SNAME,\n"
        "       UP_V1.ACCT_CODE V1_ACCT_CODE, UP_V1.ACCT_SNAME V1_ACCT_SNAME,\n"
        "       MG.MG1, MG.MG2, MG.MG3, MG.MG4, MG.MG5, MG.MG6, MG.MG7, BU.BU_ACCT_NAME,\n"
        "       A.REF_DATA, A.D_AMOUNT, A.C_AMOUNT,%1\n"
        "       CASE WHEN Z.CONF_DATE IS NULL THEN 'N' ELSE 'Y' END CONF_YN\n"
        "  FROM %2VB010MS Z JOIN %2VB011MS A ON A.SLIP_NO = Z.SLIP_NO\n"
        "       LEFT JOIN (SELECT SLIP_NO, SLIP_SEQ_NO, %3,\n"
        "                         MAX(CASE WHEN LINEUP_NO = 6 THEN MG_DETAIL END) MG6_CODE\n"
        "                    FROM %2VB011DT WHERE SLIP_NO = :P0 GROUP BY SLIP_NO, SLIP_SEQ_NO) MG\n"
        "              ON MG.SLIP_NO = A.SLIP_NO AND MG.SLIP_SEQ_NO = A.SLIP_SEQ_NO\n"
        "       LEFT JOIN VA020MS C ON C.ACCT_CODE = A.ACCT_CODE\n"
        "       LEFT JOIN VA020MS UP_V2 ON UP_V2.ACCT_CODE = C.P_ACCT_CODE\n"
        "       LEFT JOIN VA020MS UP_V1 ON UP_V1.ACCT_CODE = UP_V2.P_ACCT_CODE\n"
        "       LEFT JOIN VX010MS BU ON BU.BU_ACCT_CODE = MG.MG6_CODE\n"
        " WHERE Z.SLIP_NO = :P0\n"
        "   AND Z.SLIP_DATE = CAST(:P1 AS DATE)\n"
        "   AND Z.DEPT_CODE = :P2\n"
        "   AND Z.SLIP_DEL_YN = 'N'\n"
        " ORDER BY A.SLIP_SEQ_NO")
                            .arg(m_pastData ? QString() : QStringLiteral(" A.VAT_AMOUNT,"), schema, pivot.join(QStringLiteral(",\n                         ")));
    m_rules.clear();
    m_loading = true;
    // Clears m_loading on every way out, the early "nothing found" return included, so the grid
    // handlers do not stay silenced.
    struct LoadingOff {
        bool& flag;
        ~LoadingOff() { flag = false; }
    } loadingOff{m_loading};

    QSqlQuery q = RunQuery(sql, {slipNo, m_searchDate, m_searchDept});
    if (!q.next()) {
        ShowInfo(QStringLiteral("조회할 내용이 없습니다."));
        return false;
    }
    // Confirmation follows whether CONF_DATE is set, not SLIP_CONF_YN.
    m_confirmed = q.value(QStringLiteral("CONF_YN")).toString() == QLatin1String("Y");
    lblApproval->setText(m_confirmed ? QStringLiteral("확정") : QStringLiteral("미확정"));
    btnLineDel->setVisible(!m_confirmed);
    m_slipNo = slipNo;
    m_hasSlip = true;

    // Controls are detached while lines are filled. rowOfSeq maps each stored sequence number to
    // its grid row, so that item rows can be matched to lines later.
    cdsLines->disableControls();
    cdsLines->emptyDataSet();
    QHash<int, int> rowOfSeq;
    do {
        const int row = cdsLines->recordCount();
        rowOfSeq.insert(q.value(QStringLiteral("SLIP_SEQ_NO")).toInt(), row);
        cdsLines->append();
        const QString acct = q.value(QStringLiteral("ACCT_CODE")).toString().trimmed();
        // An unconfirmed line re-reads its upper accounts and the account's current item rules
        // through chooseAccount, which also empties the item columns. That is why the stored item
        // values are written after it. A confirmed line shows its stored upper accounts as loaded.
        if (!m_confirmed) {
            // The account of a saved line is known exactly: no fuzzy lookup.
            chooseAccount(row, acct, q.value(QStringLiteral("ACCT_NAME")).toString(), false);
        } else {
            setLineValue(fieldOf(colV1Code), q.value(QStringLiteral("V1_ACCT_CODE")));
            setLineValue(fieldOf(colV1Name), q.value(QStringLiteral("V1_ACCT_SNAME")));
            setLineValue(fieldOf(colV2Code), q.value(QStringLiteral("V2_ACCT_CODE")));
            setLineValue(fieldOf(colV2Name), q.value(QStringLiteral("V2_ACCT_SNAME")));
            setLineValue(fieldOf(colAcctCode), acct);
            setLineValue(fieldOf(colAcctName), q.value(QStringLiteral("ACCT_SNAME")));
        }
        for (int p = 0; p < 7; ++p)
            setLineValue(fieldOf(colMg1 + p), q.value(QStringLiteral("MG%1").arg(p + 1)));
        setLineValue(fieldOf(colRemark), q.value(QStringLiteral("REF_DATA")));
        setLineValue(fieldOf(colDebit), q.value(QStringLiteral("D_AMOUNT")));
        setLineValue(fieldOf(colCredit), q.value(QStringLiteral("C_AMOUNT")));
        setLineValue(fieldOf(colBuName), q.value(QStringLiteral("BU_ACCT_NAME")));
        cdsLines->post();
    } while (q.next());
    if (m_confirmed) {
        // A confirmed line is shown, not edited: its item columns are named
        // after the items it was stored with.
        QSqlQuery items = RunQuery(QStringLiteral("SELECT D.SLIP_SEQ_NO, D.LINEUP_NO, D.MG_CODE, B.MG_NAME\n"
                                                  "  FROM %1VB011DT D LEFT JOIN VA030MS B ON B.MG_CODE = D.MG_CODE\n"
                                                  " WHERE D.SLIP_NO = :P0\n"
                                                  " ORDER BY D.SLIP_SEQ_NO, D.LINEUP_NO")
                                       .arg(schema),
                                   {slipNo});
        while (items.next()) {
            const auto found = rowOfSeq.constFind(items.value(0).toInt());
            LineRule r;
            r.lineupNo = items.value(1).toInt();
            if (found == rowOfSeq.constEnd() || r.lineupNo < 1 || r.lineupNo > 7)
                continue;
            r.line = *found;
            r.acctCode = lineText(r.line, colAcctCode);
            r.mgCode = items.value(2).toString().trimmed();
            r.mgName = items.value(3).toString();
            m_rules << r;
            cdsLines->moveTo(r.line);
            // The stored item code goes into the hidden code column of its position, where
            // collectLines would read it.
            setLineValue(fieldOf(colCd1 + r.lineupNo - 1), r.mgCode);
            cdsLines->post();
        }
    }
    cdsLines->first();
    cdsLines->enableControls();

    // A confirmed slip can be looked at but not edited.
    setGridEditable(!m_confirmed);
    refreshCaptions(cdsLines->currentRow());
    // The grid followed the load silently: what its current cell holds now is
    // the text a later exit compares with.
    m_enteredText = rgrGrid->cellText(cdsLines->currentRow(), rgrGrid->currentGridColumn());
    // Sets the baseline for the next cell entry: onCellEntered compares with it to tell which way
    // the cursor moved.
    m_lastColumn = rgrGrid->currentGridColumn();
    return true;
}

void TfrmVBI020::newTemporaryNumber()
{
    // Draws 0 to 9,999,999,999 with no zero padding, so 42 gives "NI42". The leading "N" is what
    // DoSave and DoDelete test to tell an unsaved slip from a stored one.
    const quint64 n = QRandomGenerator::global()->bounded(Q_UINT64_C(10000000000));
    m_slipNo = QStringLiteral("NI") + QString::number(n);
    edtSlipNo->setText(m_slipNo);
}

void TfrmVBI020::bbtAddClick()
{
    // The base's add expects browse, so a screen with no slip is put into browse first.
    if (State == stBrowse || State == stNone) {
        // New is offered before any search: the base expects a browse state.
        if (State == stNone)
            State = stBrowse;
        bbtAdd->setEnabled(true);
    }
    TfrmZQI020::bbtAddClick();
    newTemporaryNumber();
    m_hasSlip = false;
    m_confirmed = false;
    btnLineDel->show();
    m_rules.clear();
    setGridEditable(true);
    cdsLines->emptyDataSet();
    // A new slip starts with one empty line and no rules, so refreshCaptions(0) hides every item
    // column.
    appendLine();
    refreshCaptions(0);
    lblApproval->setText(QStringLiteral("미승인"));
    rgrGrid->setFocus();
    rgrGrid->setCurrentCell(0, colAcctCode);
}

void TfrmVBI020::bbtCancelClick()
{
    TfrmZQI020::bbtCancelClick();
    // Everything that describes the slip is reset, so nothing from it survives into the next
    // search or new slip.
    m_enteredText.clear();
    m_rules.clear();
    cdsLines->emptyDataSet();
    edtSlipNo->clear();
    m_slipNo.clear();
    m_hasSlip = false;
    m_confirmed = false;
    // No slip is on the screen: no state to show, nothing to print or delete.
    lblApproval->clear();
    RecordCount = 0;
    setGridEditable(false);
    refreshCaptions(-1);
    RefreshButtons();
    // Set after RefreshButtons so that New is offered again unless the department list failed.
    bbtAdd->setEnabled(!m_creationFailed);
}

// --- grid lines -------------------------------------------------------------------------------

void TfrmVBI020::setLineValue(const QString& field, const QVariant& value)
{
    // Writes into whatever record is current, so callers must have the intended line current. The
    // record stays in edit until someone posts it.
    if (!cdsLines->isEditing())
        cdsLines->edit();
    cdsLines->setValue(field, value);
}

QString TfrmVBI020::lineText(int row, int column) const
{
    // Reads any row without moving the current record; a null value reads as an empty string.
    return cdsLines->value(row, fieldOf(column)).toString();
}

qint64 TfrmVBI020::lineAmount(int row, int column) const
{
    // A null or non-numeric value reads as 0, which the debit and credit tests treat as "no
    // amount".
    return cdsLines->value(row, fieldOf(column)).toLongLong();
}

void TfrmVBI020::appendLine(const QString& remark)
{
    cdsLines->append();
    // onCellExited passes the remark of the line just finished, so a new line starts with the same
    // remark.
    if (!remark.isEmpty())
        cdsLines->setValue(fieldOf(colRemark), remark);
    cdsLines->post();
}

const TfrmVBI020::LineRule* TfrmVBI020::ruleAt(int row, int column) const
{
    for (const LineRule& r : m_rules)
        if (r.line == row && r.lineupNo + colMg1 - 1 == column)
            return &r;
    return nullptr;
}

void TfrmVBI020::removeRules(int row)
{
    // Later rows keep their numbers; btnLineDelClick shifts them itself after a deletion.
    m_rules.erase(std::remove_if(m_rules.begin(), m_rules.end(), [row](const LineRule& r) { return r.line == row; }),
                  m_rules.end());
}

// An item column without a rule in its position shows no caption at all (a
// blank, since an empty caption falls back to the field name) and is folded
// away, so that the grid shows the items the current line uses side by side.
void TfrmVBI020::refreshCaptions(int row)
{
    // Each item column is first blanked and then captioned from the row's rules; a column is
    // hidden or shown only when its state differs. A column with a rule that is hidden is shown
    // again, and one without a rule that is visible is hidden.
    bool used[7] = {};
    for (int c = colMg1; c <= colMg7; ++c)
        rgrGrid->setColumnCaption(c, QStringLiteral(" "));
    for (const LineRule& r : m_rules) {
        if (r.line == row) {
            rgrGrid->setColumnCaption(colMg1 + r.lineupNo - 1, r.mgName);
            used[r.lineupNo - 1] = true;
        }
    }
    for (int p = 0; p < 7; ++p)
        if (rgrGrid->isColumnHidden(colMg1 + p) == used[p])
            rgrGrid->setColumnHidden(colMg1 + p, !used[p]);
    refreshLineStrip();
}

void TfrmVBI020::clearAccount(int row)
{
    // Works only on the current line, since setLineValue writes the current record. The item
    // values themselves are left as they are; only the accounts, the codes and the rules go.
    if (cdsLines->currentRow() != row)
        return;
    for (int c = colV1Code; c <= colAcctName; ++c)
        setLineValue(fieldOf(c), QVariant());
    for (int c = colCd1; c <= colCd7; ++c)
        setLineValue(fieldOf(c), QVariant());
    removeRules(row);
    refreshCaptions(row);
}

void TfrmVBI020::chooseAccount(int row, const QString& code, const QString& name, bool moveRight)
{
    // Writes into the current record, so row must be the current line; row serves only to match
    // rules and to place the cursor.
    setLineValue(fieldOf(colAcctCode), code);
    setLineValue(fieldOf(colAcctName), name);
    for (int c = colV1Code; c <= colV2Name; ++c)
        setLineValue(fieldOf(c), QVariant());

    // Upper accounts must be in use, and their full names are shown under the short-name alias;
    // the account itself is looked up for its parent without that filter.
    static const QString upperSql = QStringLiteral(
        "SELECT ACCT_CODE, ACCT_NAME ACCT_SNAME, P_ACCT_CODE FROM VA020MS WHERE USE_YN = 'Y' AND ACCT_CODE = :P0");
    QSqlQuery self = RunQuery(QStringLiteral("SELECT P_ACCT_CODE FROM VA020MS WHERE ACCT_CODE = :P0"), {code});
    const QString upperCode = self.next() ? self.value(0).toString() : QString();
    // The second level is filled when the account has a usable parent, and the top level only when
    // that parent has one in turn; otherwise those fields stay cleared from above.
    if (!upperCode.isEmpty()) {
        QSqlQuery upper = RunQuery(upperSql, {upperCode});
        if (upper.next()) {
            setLineValue(fieldOf(colV2Code), upper.value(0));
            setLineValue(fieldOf(colV2Name), upper.value(1));
            const QString topCode = upper.value(2).toString();
            QSqlQuery top = RunQuery(upperSql, {topCode});
            if (!topCode.isEmpty() && top.next()) {
                setLineValue(fieldOf(colV1Code), top.value(0));
                setLineValue(fieldOf(colV1Name), top.value(1));
            }
        }
    }

    // When the line already holds rules for this same account, its item values are kept and only
    // the cursor moves. Rules left from another account are dropped before the new ones are read.
    bool hadRules = false;
    for (const LineRule& r : m_rules) {
        if (r.line == row) {
            hadRules = true;
            if (r.acctCode == code) {
                if (moveRight)
                    rgrGrid->setCurrentCell(row, colAcctName + 1);
                return;
            }
        }
    }
    if (hadRules)
        removeRules(row);

    QSqlQuery rules = RunQuery(QStringLiteral(
        "SELECT A.MG_CODE, B.MG_NAME, A.LINEUP_NO, A.D_MUST, A.C_MUST, B.MG_TYPE, B.BAL_YN, B.CON_CODE\n"
        "  FROM VA040MS A JOIN VA030MS B ON A.MG_CODE = B.MG_CODE\n"
        " WHERE A.USE_YN = 'Y' AND A.ACCT_CODE = :P0\n"
        " ORDER BY A.LINEUP_NO"),
        {code});
    // Item values and codes of the old account are wiped before the new rules are read. Rules at
    // positions outside 1 to 7 are skipped, and each kept rule writes its item code into the
    // hidden code column that is saved with the line.
    for (int c = colMg1; c <= colMg7; ++c)
        setLineValue(fieldOf(c), QVariant());
    for (int c = colCd1; c <= colCd7; ++c)
        setLineValue(fieldOf(c), QVariant());
    QList<LineRule> added;
    while (rules.next()) {
        LineRule r;
        r.line = row;
        r.acctCode = code;
        r.mgCode = rules.value(0).toString();
        r.mgName = rules.value(1).toString();
        r.lineupNo = rules.value(2).toInt();
        r.dMust = rules.value(3).toString();
        r.cMust = rules.value(4).toString();
        r.mgType = rules.value(5).toString();
        r.balYn = rules.value(6).toString();
        r.conCode = rules.value(7).toString();
        if (r.lineupNo < 1 || r.lineupNo > 7)
            continue;
        m_rules << r;
        added << r;
        setLineValue(fieldOf(colCd1 + r.lineupNo - 1), r.mgCode);
    }
    refreshCaptions(row);

    // A line takes over the values of the line above for the same items.
    if (row > 0) {
        for (const LineRule& r : added) {
            for (const LineRule& above : m_rules) {
                if (above.line == row - 1 && above.mgCode == r.mgCode) {
                    setLineValue(fieldOf(colMg1 + r.lineupNo - 1), lineText(row - 1, colMg1 + above.lineupNo - 1));
                    break;
                }
            }
        }
    }
    if (moveRight)
        rgrGrid->setCurrentCell(row, colAcctName + 1);
}

// With window true, the chooser opens; otherwise the text goes to the hidden link edit for a keyed
// search. Both outcomes come back through pbtAcct's clicked handler.
void TfrmVBI020::runAccountLookup(int, const QString& text, bool window)
{
    if (window) {
        pbtAcct->click();
    } else {
        edtAcctLink->setText(text);
        pbtAcct->LinkSearch();
    }
}

void TfrmVBI020::runItemLookup(int row, int column, const QString& text, bool window)
{
    const LineRule* rule = ruleAt(row, column);
    // Only items of type "2" have a value list; any other item, or a column without a rule, opens
    // nothing.
    if (!rule || rule->mgType != QLatin1String("2"))
        return;
    // Recorded for applyItemLookupResult and the clicked handler, which need to know the item and
    // the cell the lookup was opened for.
    m_lookupMgCode = rule->mgCode;
    m_lookupColumn = column;
    pbtItem->setColumnTitles(LookupCaptions::forItem(rule->mgCode));
    pbtItem->setCaptionSubject(rule->mgName);
    pbtItem->setColumnWidths({});
    // The chooser is set up again on every call from the rule: the statement is the conCode text
    // stored with the item, and the titles depend on its code.
    pbtItem->setSql(rule->conCode);
    pbtItem->setLinkSql(rule->conCode);
    pbtItem->clearParams();
    QString search = text;
    // For items 101 and 154, dashes are dropped from typed text, so "123-45-67890" searches for
    // "1234567890". Item 104 searches by the code part, before ":", of the column to its left.
    if (m_lookupMgCode == QLatin1String("101") || m_lookupMgCode == QLatin1String("154"))
        search.remove(QLatin1Char('-'));
    if (m_lookupMgCode == QLatin1String("104"))
        search = lineText(row, column - 1).section(QLatin1Char(':'), 0, 0);
    if (window) {
        // The window lists everything by binding each placeholder of the statement to "%"; the
        // keyed search uses only the trimmed text.
        for (const QString& name : Db::placeholderNames(rule->conCode))
            pbtItem->setParam(name, QStringLiteral("%"));
        pbtItem->click();
    } else {
        edtItemLink->setText(search.trimmed());
        pbtItem->LinkSearch();
    }
}

void TfrmVBI020::applyItemLookupResult(const QStringList& values)
{
    // col(n) counts the chooser's columns from 1; a missing column gives an empty string.
    const auto col = [&](int n) { return values.value(n - 1).trimmed(); };
    // The lookup may run while the grid already moved on (leaving the cell):
    // the values belong to the cell it was opened for.
    const QString field = fieldOf(m_lookupColumn);
    // By default the cell becomes "first:second", so the values (1, 'X') give "1:X". The item
    // codes below then overwrite it or fill other cells.
    setLineValue(field, col(1) + QLatin1Char(':') + col(2));
    // Finds a companion item by its visible caption, which refreshCaptions set from the current
    // line's rules; -1 when the line has no such item.
    const auto columnCaptioned = [&](const QString& caption) {
        for (int c = colMg1; c <= colMg7; ++c)
            if (rgrGrid->columnCaption(c) == caption)
                return c;
        return -1;
    };
    if (m_lookupMgCode == QLatin1String("101")) {
        if (const int c = columnCaptioned(QStringLiteral("사업자번호(문자형)")); c >= 0)
            setLineValue(fieldOf(c), col(4));
    } else if (m_lookupMgCode == QLatin1String("154")) {
        setLineValue(field, col(1) + QLatin1Char(':') + col(4));
        if (const int c = columnCaptioned(QStringLiteral("거래처명(문자형)")); c >= 0)
            setLineValue(fieldOf(c), col(2));
    } else if (m_lookupMgCode == QLatin1String("116")) {
        // Item 116 puts "col1:col2" into MG1 and keeps only the third column in its own cell.
        setLineValue(fieldOf(colMg1), col(1) + QLatin1Char(':') + col(2));
        setLineValue(field, col(3));
    } else if (m_lookupMgCode == QLatin1String("998")) {
        setLineValue(fieldOf(colBuName), col(3));
    } else if (m_lookupMgCode == QLatin1String("117")) {
        // Item 117 fills MG1 to MG3 and takes the debit from the fifth column, with commas
        // removed: "1,200" becomes 1200. The footers are then refreshed.
        setLineValue(fieldOf(colMg1), col(1) + QLatin1Char(':') + col(2));
        setLineValue(fieldOf(colMg1 + 1), col(3));
        setLineValue(fieldOf(colMg1 + 2), col(4));
        setLineValue(fieldOf(colDebit), StripCommas(col(5)).toLongLong());
        recomputeTotals();
    }
}

void TfrmVBI020::recomputeTotals()
{
    // Only the footers are refreshed; DoSave sums the lines again itself.
    rgrGrid->refreshFooters();
}

bool TfrmVBI020::checkRequiredItems(int row, bool showMessage)
{
    // The side is debit when the debit is non-zero; a line with no amount is checked against the
    // credit rules.
    const bool debitSide = lineAmount(row, colDebit) != 0;
    for (const LineRule& r : m_rules) {
        if (r.line != row)
            continue;
        const int column = colMg1 + r.lineupNo - 1;
        const bool required = debitSide ? r.dMust == QLatin1String("Y") : r.cMust == QLatin1String("Y");
        if (required && lineText(row, column).trimmed().isEmpty()) {
            // The cursor stops on the first required empty item, in position order as the rules
            // were read.
            rgrGrid->setCurrentCell(row, column);
            if (showMessage)
                ShowInfo(debitSide ? QStringLiteral("차변일때 필수입력 입니다.!") : QStringLiteral("대변일때 필수입력 입니다.!"));
            return false;
        }
    }
    return true;
}

void TfrmVBI020::placeCursor(int row, int column)
{
    {
        // m_placing silences the grid handlers for this move and is restored even if the move
        // throws. The cell baseline is then taken explicitly, because the handlers did not record
        // it.
        const QScopedValueRollback<bool> placing(m_placing, true);
        rgrGrid->setCurrentCell(row, column);
    }
    syncEnteredCell();
}

void TfrmVBI020::syncEnteredCell()
{
    const int row = cdsLines->currentRow();
    m_lastColumn = rgrGrid->currentGridColumn();
    // Takes the current cell's text as the baseline that onCellExited compares with.
    m_enteredText = rgrGrid->cellText(row, m_lastColumn);
    refreshCaptions(row);
}

void TfrmVBI020::onRowEntered(int row)
{
    // Moves made by loadSlip or placeCursor are not the user changing lines.
    if (m_loading || m_placing)
        return;
    refreshCaptions(row);
}

void TfrmVBI020::onRowExited(int row)
{
    if (m_loading || m_placing)
        return;
    const int last = cdsLines->recordCount() - 1;
    // Leaving an empty last line drops it, unless it is the only line. With three lines and the
    // third without an account, leaving it leaves two lines. The current row and count are checked
    // again after cancel, before deleting.
    if (row == last && last > 0 && lineText(row, colAcctCode).trimmed().isEmpty()) {
        if (cdsLines->isEditing())
            cdsLines->cancel();
        if (cdsLines->currentRow() == row && cdsLines->recordCount() - 1 == row) {
            removeRules(row);
            cdsLines->deleteRecord();
        }
    }
    // Runs on every line exit, so the footers follow any amount changed on that line.
    recomputeTotals();
}

void TfrmVBI020::onCellEntered(int row, const QString& field)
{
    if (m_loading || m_placing || cdsLines->isEmpty())
        return;
    const int column = columnOfField(field);
    const int previous = m_lastColumn;
    m_lastColumn = column;
    // The baseline is recorded even on a read-only grid, so the exit compare stays accurate when
    // the grid becomes editable.
    m_enteredText = rgrGrid->cellText(row, column);
    if (!rgrGrid->isEditable())
        return;
    // A line without an account accepts no other cell: the cursor goes back to the account code.
    if (column != colAcctCode && lineText(row, colAcctCode).trimmed().isEmpty()) {
        rgrGrid->setCurrentCell(row, colAcctCode);
        return;
    }
    if (column <= colV2Name || column == colAcctName) {
        // Read-only account columns are skipped to the right. Arriving at the account name from
        // MG1, which means moving left, goes on to the account code instead, so the cursor is not
        // bounced back.
        rgrGrid->setCurrentCell(row, (column == colAcctName && previous == colMg1) ? colAcctCode : column + 1);
        return;
    }
    // A blank caption marks an item position the line does not use. The cursor skips it in the
    // direction of travel: coming from a higher column it goes left, otherwise right.
    if (isItemColumn(column) && rgrGrid->columnCaption(column).trimmed().isEmpty()) {
        const bool movingLeft = previous > column;
        rgrGrid->setCurrentCell(row, movingLeft ? column - 1 : column + 1);
        return;
    }
    if (column == colRemark)
        QTimer::singleShot(0, rgrGrid, [grid = rgrGrid] {
            if (grid->currentGridColumn() == colRemark && !grid->isEditingCell())
                grid->editCurrentCell();
        });
}

void TfrmVBI020::onCellExited(int row, const QString& field)
{
    // m_appending covers the cursor move that follows a new line, which is not the user leaving a
    // cell.
    if (m_loading || m_appending || m_placing || row < 0 || row >= cdsLines->recordCount() || !rgrGrid->isEditable())
        return;
    const int column = columnOfField(field);
    const QString text = rgrGrid->cellText(row, column);
    // Compared with the text at entry, so leaving a cell unchanged sets off no lookup or
    // formatting.
    const bool changed = text != m_enteredText;
    const bool sameRow = rgrGrid->currentIndex().row() == row;

    if (column == colAcctCode) {
        // An empty account holds the cursor while on the same line; leaving the line is allowed,
        // and onRowExited removes an empty last line.
        if (text.trimmed().isEmpty()) {
            if (sameRow)
                rgrGrid->setCurrentCell(row, colAcctCode);
            return;
        }
        if (!changed)
            return;
        runAccountLookup(row, text.trimmed().toUpper(), false);
        // Read after the keyed lookup applied its result. Accounts starting with 71 or 75 set MG7
        // to fixed values.
        const QString code = lineText(row, colAcctCode);
        if (code.startsWith(QLatin1String("71")))
            setLineValue(fieldOf(colMg7), QStringLiteral("02:원가"));
        else if (code.startsWith(QLatin1String("75")))
            setLineValue(fieldOf(colMg7), QStringLiteral("01:판관비"));
        return;
    }
    if (isItemColumn(column)) {
        if (!changed)
            return;
        const LineRule* rule = ruleAt(row, column);
        if (!rule)
            return;
        if (rule->mgType == QLatin1String("2")) {
            runItemLookup(row, column, text, false);
        } else if (rule->mgType == QLatin1String("0")) {
            setLineValue(field, FormatNumber(StripCommas(text).toDouble(), QStringLiteral("#,#0")));
        } else if (rule->mgType == QLatin1String("1") && rule->mgCode >= QLatin1String("124")
                   && rule->mgCode <= QLatin1String("128")) {
            setLineValue(field, FormatDateParts(text.trimmed(), QStringLiteral("-"), QString(), false));
        }
        return;
    }
    if (column == colDebit || column == colCredit) {
        // Posted first so that lineAmount reads the value just typed.
        if (cdsLines->isEditing())
            cdsLines->post();
        const qint64 debit = lineAmount(row, colDebit);
        const qint64 credit = lineAmount(row, colCredit);
        // The side just edited wins: typing a debit of 300 on a line holding a credit of 500 sets
        // the credit to 0.
        if (column == colDebit && debit != 0 && credit != 0)
            setLineValue(fieldOf(colCredit), 0);
        if (column == colCredit && credit != 0 && debit != 0)
            setLineValue(fieldOf(colDebit), 0);
        if (cdsLines->isEditing())
            cdsLines->post();
        recomputeTotals();
        // A missing required item stops here, before any new line is added.
        if (!checkRequiredItems(row, true))
            return;
        // A new line follows when the credit is left, or the debit is left with a non-zero amount,
        // on the last line of a slip not shown as confirmed.
        const bool addLine = column == colCredit || lineAmount(row, colDebit) != 0;
        if (lblApproval->text() != QLatin1String("확정") && addLine && row == cdsLines->recordCount() - 1) {
            // The grid follows the new record into the column just left; that
            // move is not the user leaving a cell of the new line.
            m_appending = true;
            appendLine(lineText(row, colRemark));
            rgrGrid->setCurrentCell(row + 1, colAcctCode);
            m_appending = false;
        }
    }
}

void TfrmVBI020::onCellButton(int row, const QString& field)
{
    // Read-only grids open no chooser, whether from a button or from F1.
    if (!rgrGrid->isEditable())
        return;
    const int column = columnOfField(field);
    if (column == colAcctCode)
        runAccountLookup(row, QString(), true);
    else if (isItemColumn(column))
        runItemLookup(row, column, QString(), true);
}

void TfrmVBI020::onCellKey(QKeyEvent* event)
{
    if (!rgrGrid->isEditable())
        return;
    if (event->key() == Qt::Key_F1) {
        // F1 opens the same chooser as the cell's button.
        event->accept();
        onCellButton(cdsLines->currentRow(), rgrGrid->currentField());
        return;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return;
    // Enter in the last cell of the last line has nowhere to go: the line is
    // left all the same (totals, required items, the next line).
    const int row = cdsLines->currentRow();
    const int column = rgrGrid->currentGridColumn();
    if (column != colCredit || row != cdsLines->recordCount() - 1)
        return;
    // Deferred until the grid has handled Enter. It runs the exit only if the cursor stayed on
    // that cell with no editor open, so an Enter that did move on is not handled twice.
    QTimer::singleShot(0, this, [this, row, column] {
        if (rgrGrid->currentGridColumn() == column && cdsLines->currentRow() == row && !rgrGrid->isEditingCell())
            onCellExited(row, fieldOf(column));
    });
}

void TfrmVBI020::btnHistoryClick()
{
    // Guarded in the slot itself, so a call while the button is off or hidden (as in past-data
    // mode) does nothing.
    if (!btnHistory->isEnabled() || !btnHistory->isVisible())
        return;
    // Opens the history screen on the slip as the header shows it: number, date, department text
    // and code.
    OpenSlipInProgram(QStringLiteral("VKI090"), edtSlipNo->text().trimmed(), dtpAcctDate->date(),
                      cbxDept->currentText(), deptCode());
}

void TfrmVBI020::btnLineDelClick()
{
    if (cdsLines->isEmpty())
        return;
    if (!AskYesNo(QStringLiteral("선택하신 라인을 삭제 하시겠습니까.?")))
        return;
    const int row = cdsLines->currentRow();
    // Rules on later rows move down one, to keep r.line equal to the grid row; deleting row 1 of 4
    // renumbers rules of rows 2 and 3 to 1 and 2.
    removeRules(row);
    for (LineRule& r : m_rules)
        if (r.line > row)
            --r.line;
    // An open edit is cancelled so the delete removes the stored record and not a half-edited one.
    if (cdsLines->isEditing())
        cdsLines->cancel();
    cdsLines->deleteRecord();
    recomputeTotals();
    if (cdsLines->isEmpty() && rgrGrid->isEditable()) {
        // An editable slip always offers a line to write on.
        appendLine();
        rgrGrid->setFocus();
        placeCursor(0, colAcctCode);
    }
    // Re-takes the baseline and captions for whatever line became current after the delete.
    syncEnteredCell();
}

// --- save and delete --------------------------------------------------------------------------

QList<SlipLine> TfrmVBI020::collectLines() const
{
    // Reads every row in grid order; item codes come from the hidden code columns and item values
    // from the visible ones, both trimmed.
    QList<SlipLine> lines;
    for (int row = 0; row < cdsLines->recordCount(); ++row) {
        SlipLine line;
        line.acctCode = lineText(row, colAcctCode);
        line.remark = lineText(row, colRemark);
        line.debit = lineAmount(row, colDebit);
        line.credit = lineAmount(row, colCredit);
        for (int p = 0; p < 7; ++p) {
            line.itemCodes[p] = lineText(row, colCd1 + p).trimmed();
            line.itemValues[p] = lineText(row, colMg1 + p).trimmed();
        }
        lines << line;
    }
    return lines;
}

void TfrmVBI020::DoSave()
{
    const QString date = dtpAcctDate->date().toString(Qt::ISODate);
    // The fiscal period containing the date supplies the session id for the header; with no period
    // the save stops before anything is touched.
    QSqlQuery period = RunQuery(QStringLiteral("SELECT SESSION_ID FROM VI010MS WHERE CAST(:P0 AS DATE) BETWEEN ST_DATE AND ED_DATE"),
                                {date});
    if (!period.next()) {
        ShowInfo(QStringLiteral("회계일자에 등록된 기수가 없습니다.관리자에게 문의하세요.!"));
        return;
    }
    const QString sessionId = period.value(0).toString();

    if (cdsLines->isEditing())
        cdsLines->post();
    // A trailing line without an account is dropped only when there are more than two lines. With
    // two lines an empty last line stays and fails the account check below.
    if (cdsLines->recordCount() > 2 && lineText(cdsLines->recordCount() - 1, colAcctCode).trimmed().isEmpty()) {
        const int last = cdsLines->recordCount() - 1;
        cdsLines->moveTo(last);
        removeRules(last);
        cdsLines->deleteRecord();
        syncEnteredCell();
    }
    // Only an empty company list can leave no current index.
    if (cboCocd->currentIndex() < 0) {
        ShowInfo(QStringLiteral("사업부문을 선택하세요.!"));
        cboCocd->setFocus();
        return;
    }
    recomputeTotals();
    const QList<SlipLine> lines = collectLines();
    qint64 debitTotal = 0, creditTotal = 0;
    // Totals come from the collected lines, not the footers: a debit total of 1,000 against a
    // credit total of 900 stops the save.
    for (const SlipLine& l : lines) {
        debitTotal += l.debit;
        creditTotal += l.credit;
    }
    if (debitTotal != creditTotal) {
        ShowInfo(QStringLiteral("차,대변의 합계금액이 다르면 저장 하실수 없습니다.!"));
        return;
    }
    for (int row = 0; row < lines.size(); ++row) {
        const SlipLine& l = lines[row];
        // A line passes when at least one of its account names is filled, which needs a resolved
        // account.
        if (lineText(row, colV1Name).isEmpty() && lineText(row, colV2Name).isEmpty()
            && lineText(row, colAcctName).isEmpty()) {
            placeCursor(row, colAcctCode);
            ShowInfo(QStringLiteral("계정과목을 바르게 입력하세요.!"));
            return;
        }
        if (l.debit != 0 && l.credit != 0) {
            placeCursor(row, colDebit);
            ShowInfo(QStringLiteral("차대변에 같이 금액이 들어갈수 없습니다.!"));
            return;
        }
        if (qAbs(l.debit) > kMaxAmount || qAbs(l.credit) > kMaxAmount || qAbs(debitTotal) > kMaxAmount) {
            placeCursor(row, l.debit != 0 ? colDebit : colCredit);
            ShowInfo(QStringLiteral("금액이 너무 큽니다. 15자리 이하로 입력하십시오.!"));
            return;
        }
        const bool debitSide = l.debit != 0;
        // The required flags of the line's own side apply, as in checkRequiredItems, with the
        // message naming the account and the item.
        for (const LineRule& r : m_rules) {
            if (r.line != row)
                continue;
            const bool required = debitSide ? r.dMust == QLatin1String("Y") : r.cMust == QLatin1String("Y");
            if (required && l.itemValues[r.lineupNo - 1].isEmpty()) {
                placeCursor(row, colMg1 + r.lineupNo - 1);
                ShowInfo(lineText(row, colAcctName) + QStringLiteral(" 의[") + r.mgName
                         + (debitSide ? QStringLiteral("]는(은) 차변일때 필수입력 입니다.!")
                                      : QStringLiteral("]는(은) 대변일때 필수입력 입니다.!")));
                return;
            }
        }
    }

    // The company code is the first letter of the combo text; the slip number may still be a
    // temporary "N" number.
    const SlipHeader header{m_slipNo, deptCode(), date, cboCocd->currentText().left(1), sessionId};
    ShowWait(QStringLiteral("해당프로시저를 처리중입니다!"));
    SharedTransaction& tx = SharedTransaction::instance();
    QString answer;
    try {
        tx.start();
        // The answer is the procedure's own text: isSlipSuccess decides it, and on failure it is
        // shown as the reason after the rollback.
        answer = SlipStore::save(header, lines);
        HideWait();
        if (!ProcResult::isSlipSuccess(answer)) {
            tx.rollback();
            ShowError(QStringLiteral("자료를 저장하지 못했습니다.\n\n에러내용:\n") + answer);
            return;
        }
        // Committed before the user is told: the message must never report a
        // slip that a later failure could still take back.
        tx.commit();
    } catch (const std::exception& e) {
        HideWait();
        tx.rollback();
        // The procedure's refusal, or, when it had not answered (or had
        // answered and the commit failed), the database's own reason.
        QString cause = ProcResult::isSlipSuccess(answer) ? QString() : answer;
        if (cause.isEmpty()) {
            const auto* server = dynamic_cast<const ServerError*>(&e);
            cause = server ? TranslateOracleError(server->nativeError(), server->entries().last().message)
                           : QString::fromUtf8(e.what());
        }
        // Any failure other than a lost connection ends the save with the reason shown.
        if (!Reconnect::isConnectionLost(e)) {
            ShowError(QStringLiteral("자료를 저장하지 못했습니다.\n\n에러내용:\n") + cause);
            return;
        }
        // The connection went with the commit's answer: the server may hold
        // the new slip under the number the procedure gave.
        const QString given = ProcResult::isSlipSuccess(answer) && m_slipNo.startsWith(QLatin1Char('N'))
            ? ProcResult::slipNumber(answer).trimmed()
            : QString();
        ShowError((given.isEmpty() ? QStringLiteral("자료를 저장하지 못했습니다.\n\n에러내용:\n")
                                   : QStringLiteral("자료가 저장되었는지 확인하지 못했습니다.\n\n에러내용:\n"))
                  + cause);
        // A declined reconnect leaves the lines on the screen unsaved.
        if (!Reconnect::offer(this))
            return;
        // Without a number, or without a matching stored slip, the user is told the entries are
        // kept for another save.
        if (given.isEmpty() || !slipReachedServer(given, header, debitTotal)) {
            ShowInfo(Reconnect::kUnsavedKept);
            return;
        }
        // Builds an answer with the leading "R" that DoDelete also treats as success, so the tail
        // below reads the number from it.
        answer = QLatin1Char('R') + given;
    }
    const QString number = ProcResult::slipNumber(answer).trimmed();
    // The stored number replaces the temporary one, so later saves and deletes address the stored
    // slip.
    m_slipNo = number;
    edtSlipNo->setText(number);
    m_hasSlip = true;
    m_confirmed = false;
    lblApproval->setText(QStringLiteral("미확정"));
    RecordCount = cdsLines->recordCount();
    Done = true;
    ShowInfo(QStringLiteral("[전표번호 : ") + number + QStringLiteral("  ") + QStringLiteral("자료를 정상적으로 저장했습니다."));
}

bool TfrmVBI020::slipReachedServer(const QString& slipNo, const SlipHeader& header, qint64 total) const
{
    // The number alone could be another workstation's by now: the counter
    // gives it again when the save that drew it did not reach the server.
    return RunQuery(QStringLiteral("SELECT 1 FROM VB010MS WHERE SLIP_NO = :P0 AND DEPT_CODE = :P1 "
                                   "AND SLIP_DATE = CAST(:P2 AS DATE) AND TOTAL_D_AMT = :P3 AND U_EMP_NO = :P4 "
                                   "AND U_IP IS NOT DISTINCT FROM :P5 AND SLIP_DEL_YN = 'N'"),
                    {slipNo, header.deptCode, header.accDate, total, Session::empNo, Session::workstationIp})
        .next();
}

void TfrmVBI020::HandleAppError(std::exception_ptr error)
{
    // Taken before the base handler runs, because it may change State.
    const bool unsaved = (State == stEdit || State == stInsert) && cdsLines->recordCount() > 0;
    TfrmZQI020::HandleAppError(error);
    // The unsaved-entries message is shown only after a lost connection has been reopened.
    if (unsaved && Reconnect::isConnectionLost(error) && Db::connection().isOpen())
        ShowInfo(Reconnect::kUnsavedKept);
}

void TfrmVBI020::DoDelete()
{
    // A temporary "N" number was never stored, so there is nothing to delete.
    if (m_slipNo.startsWith(QLatin1Char('N'))) {
        ShowInfo(QStringLiteral("저장되지 않은 전표는 삭제 하실수 없습니다.!"));
        return;
    }
    if (!AskYesNo(QStringLiteral("해당전표를 삭제 하시겠습니까.?")))
        return;
    const SlipHeader header{m_slipNo, deptCode(), dtpAcctDate->date().toString(Qt::ISODate),
                            cboCocd->currentText().left(1), QString()};
    SharedTransaction& tx = SharedTransaction::instance();
    try {
        tx.start();
        const QString answer = SlipStore::remove(header);
        // The procedure answers with a leading "R" on success; any other answer is shown after the
        // rollback.
        if (!answer.startsWith(QLatin1Char('R'))) {
            tx.rollback();
            ShowError(QStringLiteral("자료를 저장하지 못했습니다.\n\n에러내용:\n") + answer);
            return;
        }
        tx.commit();
    } catch (const std::exception& e) {
        tx.rollback();
        const auto* server = dynamic_cast<const ServerError*>(&e);
        const QString cause = server ? TranslateOracleError(server->nativeError(), server->entries().last().message)
                                     : QString::fromUtf8(e.what());
        ShowError(QStringLiteral("전표삭제 오류입니다.\n\n") + cause);
        return;
    }
    Done = true;
    ShowInfo(QStringLiteral("해당전표를 삭제 하였습니다."));
    // A deleted slip leaves the screen empty, the same way Cancel does.
    bbtCancelClick();
}

// --- print and preview ----------------------------------------------------------------------------

// The slip on the screen goes through the slip form, which is made for this
// one print and destroyed on every path out.
void TfrmVBI020::DoPrint()
{
    // The form lives on the stack, so it is destroyed when this method returns, whatever path
    // Print takes. PreviewFlag decides between printing and previewing.
    TfrmVBI021 form;
    form.Print(edtSlipNo->text(), dtpAcctDate->date(), cbxDept->currentText(), cboCocd->currentText(), PreviewFlag,
               this);
}

void TfrmVBI020::DoPreview()
{
    // Preview takes the print path; the only difference is PreviewFlag, which DoPrint passes on.
    DoPrint();
}
