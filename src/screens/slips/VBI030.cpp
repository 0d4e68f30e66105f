/*
 * Runs the slip confirmation screen on top of TfrmZZI020. The constructor builds a search strip, a
 * confirmation strip in the button panel and two grids: the base's rgrGrid/cdsGrid holds the slip
 * list, and RealDBGrid1/cdsLines holds the lines of the current slip. Search turns the range, the
 * date kind, the slip-number filter and the approval choice into one SQL statement for cdsGrid,
 * and each open or scroll of cdsGrid reloads cdsLines. Clicks and Space flip tick fields in
 * cdsGrid only. F2 checks the user's authority, starts the shared transaction, passes every ticked
 * row to one procedure call, then cancels and searches again before committing.
 */
#include "screens/slips/VBI030.h"
#include "common/HandOver.h"
#include "common/Messages.h"
#include "common/ProcCall.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/TextUtil.h"
#include "common/Transaction.h"
#include "common/WaitWindow.h"
#include "framework/DateRange.h"
#include "framework/FormKit.h"
#include "grid/DataGrid.h"
#include "grid/DisplayFormat.h"
#include "grid/RecordSet.h"
#include "screens/slips/SlipLines.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The list SQL sets SLIP_YN to 'N' only for slips with no CONF_DATE and CANCEL_YN to 'N' only for
// slips that have one, leaving the other NULL, so each row has exactly one tick it can flip.
const QString kTickConfirm = QStringLiteral("SLIP_YN");
const QString kTickCancel = QStringLiteral("CANCEL_YN");

// Gates both the click toggle and the double-click drill-down, so the two never act on the same
// cell.
bool isTickField(const QString& field)
{
    return field == kTickConfirm || field == kTickCancel;
}

// A whole number of won, or nothing.
bool parseWholeAmount(const QString& text, qint64* amount)
{
    // Commas and surrounding spaces are removed first, so "1,234" gives 1234, while "12.5" or
    // "abc" fail; on failure toLongLong also leaves 0 in *amount.
    bool ok = false;
    *amount = StripCommas(text).trimmed().toLongLong(&ok);
    return ok;
}

}  // namespace

TfrmVBI030::TfrmVBI030(QWidget* parent) : TfrmZZI020(QStringLiteral("VBI030"), parent)
{
    setWindowTitle(QStringLiteral("전표 확정(VBI030)"));
    // The list is a list of slips, not of records to add or delete.
    bbtAdd->hide();
    bbtDelete->hide();
    for (QToolButton* b : {sbtFirst, sbtPrior, sbtNext, sbtLast})
        b->hide();
    bbtSave->setText(QStringLiteral("확정/확정취소/승인취소(F2)"));

    // The confirm strip inserts its widgets in front of bbtSave, and buildLists wires the base's
    // cdsGrid and rgrGrid, so both need the base's widgets already built.
    buildSearchStrip();
    buildConfirmStrip();
    buildLists();
}

void TfrmVBI030::buildSearchStrip()
{
    // The radio groups need a title row above their buttons.
    panSearch->setFixedHeight(56);
    dtpFSlipDate = Form::NewDateEdit(panSearch, QStringLiteral("dtpFSlipDate"));
    dtpESlipDate = Form::NewDateEdit(panSearch, QStringLiteral("dtpESlipDate"));
    LinkDateRange(dtpFSlipDate, dtpESlipDate);
    // The buttons are stored in the given order; openSlipList reads index 0 as the accounting-date
    // kind.
    QGroupBox* kind = Form::NewRadioGroup(panSearch, QStringLiteral("조회조건"),
                                          {{QStringLiteral("rdoAccDate"), QStringLiteral("승인일자")},
                                           {QStringLiteral("rdoConfDate"), QStringLiteral("확정일자")}},
                                          &RadioGroup1);
    kind->setObjectName(QStringLiteral("RadioGroup1"));
    // Index 0 is all, 1 confirmed, 2 unconfirmed; openSlipList adds no condition for index 0.
    QGroupBox* approval = Form::NewRadioGroup(panSearch, QString(),
                                              {{QStringLiteral("rdoApprovalA"), QStringLiteral("전체")},
                                               {QStringLiteral("rdoApprovalY"), QStringLiteral("확  정")},
                                               {QStringLiteral("rdoApprovalN"), QStringLiteral("미확정")}},
                                              &rgApproval);
    approval->setObjectName(QStringLiteral("rgApproval"));
    Edit1 = Form::NewEdit(panSearch, QStringLiteral("Edit1"), 12);
    Edit1->setMinimumWidth(100);

    Form::Row{dtpFSlipDate, Form::Label(QStringLiteral("~")), dtpESlipDate, Form::Space(8), kind, approval,
              Form::Space(8), Form::Field(QStringLiteral("전표번호"), Edit1), Form::Stretch()}
        .attachTo(panSearch);
}

// The confirmation's own values sit in the button strip beside the button
// that runs it: they are usable while a list is shown, as the button is.
void TfrmVBI030::buildConfirmStrip()
{
    DateTimePicker1 = Form::NewDateEdit(panButtons, QStringLiteral("DateTimePicker1"));
    // Defaults to the current month as yyyy-MM; runTickedSlips keeps only its digits, so a month
    // shown as YYYY-MM is sent as YYYYMM.
    medAccept_YM = Form::NewMaskEdit(panButtons, QStringLiteral("medAccept_YM"), QStringLiteral("9999-99;0;_"));
    medAccept_YM->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
    medAccept_YM->setFixedWidth(medAccept_YM->fontMetrics().horizontalAdvance(QStringLiteral("0000-000")) + 12);
    Edit2 = Form::NewEdit(panButtons, QStringLiteral("Edit2"), 100);
    Edit2->setFixedWidth(110);
    Edit3 = Form::NewEdit(panButtons, QStringLiteral("Edit3"), 20);
    Edit3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Starts at "0" and is reformatted by normaliseAmount each time editing finishes.
    Edit3->setText(QStringLiteral("0"));
    Edit3->setFixedWidth(Edit3->fontMetrics().horizontalAdvance(QStringLiteral("000,000,000,000")) + 12);
    connect(Edit3, &QLineEdit::editingFinished, this, &TfrmVBI030::normaliseAmount);
    CheckBox1 = new QCheckBox(QStringLiteral("지급여부"), panButtons);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    const auto caption = [this](const QString& text) {
        auto* label = new QLabel(text, panButtons);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    QHBoxLayout* row = buttonRow();
    // at grows with each insert, so the nine widgets keep their listed order, all to the left of
    // bbtSave.
    int at = row->indexOf(bbtSave);
    for (QWidget* w : QList<QWidget*>{caption(QStringLiteral("확정일자")), DateTimePicker1,
                                      caption(QStringLiteral("영업 수지\n적  용  월")), medAccept_YM,
                                      caption(QStringLiteral("영업 수지 \n 비      고")), Edit2,
                                      caption(QStringLiteral("영업 수지\n확인 금액")), Edit3, CheckBox1})
        row->insertWidget(at++, w);
    // Two-line captions need a taller strip.
    panButtons->setFixedHeight(46);
}

void TfrmVBI030::buildLists()
{
    // The slip list: the base's grid, here the main list of the screen.
    cdsLines = new RecordSet(this);
    cdsLines->setObjectName(QStringLiteral("cdsLines"));
    rgrGrid->setColumns({
        GridColumn(QStringLiteral("CONF_YN"), QStringLiteral("확정여부"), 62),
        GridColumn(kTickConfirm, QStringLiteral("확정"), 40),
        GridColumn(QStringLiteral("CONF_DATE"), QStringLiteral("확정일자"), 82),
        GridColumn(QStringLiteral("SLIP_NO"), QStringLiteral("전표번호"), 76),
        GridColumn(QStringLiteral("SLIP_DATE"), QStringLiteral("작성일자"), 82),
        GridColumn(QStringLiteral("DEPT_NAME"), QStringLiteral("작성부서"), 120),
        GridColumn(QStringLiteral("EMP_K_NAME"), QStringLiteral("작성자"), 62),
        GridColumn(QStringLiteral("TOTAL_D_AMT"), QStringLiteral("차변금액합계"), 106),
        GridColumn(QStringLiteral("TOTAL_C_AMT"), QStringLiteral("대변금액합계"), 106),
        GridColumn(kTickCancel, QStringLiteral("확정취소"), 62),
        GridColumn(QStringLiteral("U_DATE"), QStringLiteral("최종수정일"), 136),
    });
    for (const QString& field : {QStringLiteral("CONF_YN"), kTickConfirm, kTickCancel})
        rgrGrid->setColumnAlignment(field, Qt::AlignCenter);
    rgrGrid->setTitleSort(true);
    // Confirmed slips (CONF_YN 'Y', derived from CONF_DATE in the list SQL) get a pale yellow row.
    // The isOpen check covers painting while the list is closed.
    rgrGrid->setRowBackground([this](int row) -> QVariant {
        if (cdsGrid->isOpen() && cdsGrid->fieldAsString(row, QStringLiteral("CONF_YN")) == QLatin1String("Y"))
            return QColor(0xFF, 0xF2, 0xC6);
        return QVariant();
    });

    // The lines of the slip under the cursor.
    auto* details = new QWidget;
    details->setObjectName(QStringLiteral("panDetail"));
    auto* title = new QLabel(QStringLiteral("   세부내역"));
    title->setObjectName(QStringLiteral("lblDetail"));
    RealDBGrid1 = new DataGrid;
    RealDBGrid1->setObjectName(QStringLiteral("RealDBGrid1"));
    RealDBGrid1->setEditable(false);
    RealDBGrid1->setRowSelect(true);
    // Adds the extra account-name column to the shared line columns, so the line statement's
    // result must carry BU_ACCT_NAME to fill it.
    QList<GridColumn> lineColumns = SlipLines::columns();
    lineColumns << GridColumn(QStringLiteral("BU_ACCT_NAME"), QStringLiteral("영업수지계정명"), 130);
    RealDBGrid1->setColumns(lineColumns);
    SlipLines::setColumnGroups(RealDBGrid1);
    RealDBGrid1->setRecordSet(cdsLines);
    Form::Column{title, RealDBGrid1}.spacing(2).attachTo(details);
    // The slip list and the detail panel share the data area with initial sizes of 300 and 200.
    gridTakesDataArea({details})->setSizes({300, 200});

    // Opening the list and moving its cursor both reload the lines. Closing it closes them, so the
    // line grid never shows lines of a slip that is no longer listed.
    connect(cdsGrid, &RecordSet::afterOpen, this, &TfrmVBI030::loadLines);
    connect(cdsGrid, &RecordSet::afterScroll, this, &TfrmVBI030::loadLines);
    connect(cdsGrid, &RecordSet::afterClose, cdsLines, &RecordSet::close);
    // Every single click goes to toggleTick, which ignores columns other than the two ticks.
    connect(rgrGrid, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        toggleTick(index.row(), rgrGrid->fieldOf(index.column()));
    });
    rgrGrid->installEventFilter(this);
    connect(rgrGrid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double click on a tick only ticks.
        if (!isTickField(rgrGrid->fieldOf(index.column())))
            openSlipOfRow(index.row(), QStringLiteral("VBI020"));
    });
    // Opens the slip under the list cursor, not the line itself, in VCI120, and does nothing while
    // the list is closed or empty.
    connect(RealDBGrid1, &DataGrid::recordDoubleClicked, this, [this] {
        if (cdsGrid->isOpen() && !cdsGrid->isEmpty())
            openSlipOfRow(cdsGrid->currentRow(), QStringLiteral("VCI120"));
    });
}

// --- search and cancel ---------------------------------------------------------------------

void TfrmVBI030::bbtSearchClick()
{
    requireActive(bbtSearch);
    // Closing first also closes cdsLines through afterClose, so no stale lines survive a failed or
    // empty search.
    cdsGrid->close();
    TfrmZZI020::bbtSearchClick();
    openSlipList();
}

void TfrmVBI030::openSlipList()
{
    // CONF_YN comes from CONF_DATE rather than SLIP_CONF_YN. DEPT_CODE and ACC_DATE are kept for
    // the drill-down and the line query. `A.SLIP_DEL_YN <> 'Y'` also leaves out rows whose
    // SLIP_DEL_YN is NULL.
    QString sql = QStringLiteral(
        "SELECT A.SLIP_NO, A.DEPT_CODE, B.AFF_DEPT_NAME DEPT_NAME, C.EMP_K_NAME, A.SLIP_DATE, A.ACC_DATE,\n"
        "       A.TOTAL_D_AMT, A.TOTAL_C_AMT, A.SLIP_CONF_YN, A.SLIP_DEL_YN,\n"
        "       CASE WHEN A.CONF_DATE IS NULL THEN 'N' ELSE 'Y' END CONF_YN, A.U_IP, A.U_DATE, A.U_EMP_NO, A.CONF_DATE,\n"
        "       CASE WHEN A.CONF_DATE IS NULL THEN 'N' END SLIP_YN,\n"
        "       CASE WHEN A.CONF_DATE IS NOT NULL THEN 'N' END CANCEL_YN, A.SESSION_ID,\n"
        "       CASE WHEN A.CONF_DATE IS NULL THEN 'N' END CANCEL_YN2\n"
        "  FROM VB010MS A\n"
        "  JOIN QA160MS B ON A.DEPT_CODE = B.AFF_DEPT_CODE\n"
        "  LEFT JOIN QA010MS C ON A.CR_EMP_NO = C.EMP_NO\n"
        " WHERE A.SLIP_DEL_YN <> 'Y'\n");
    // The range is bound as ISO text and cast to DATE in the SQL, whichever date kind is chosen.
    QVariantList params{dtpFSlipDate->date().toString(Qt::ISODate), dtpESlipDate->date().toString(Qt::ISODate)};
    // With the confirmation-date kind, slips without CONF_DATE can never match, so choosing 미확정
    // then returns no rows.
    sql += RadioGroup1.at(0)->isChecked()
        ? QStringLiteral("   AND A.ACC_DATE BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE)\n")
        : QStringLiteral("   AND A.CONF_DATE BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE)\n");
    if (const QString slipNo = Edit1->text().trimmed(); !slipNo.isEmpty()) {
        // The filter text is bound as :P2, not spliced into the SQL, and matches anywhere in the
        // number: "12" finds every slip number containing 12.
        sql += QStringLiteral("   AND A.SLIP_NO LIKE '%' || :P2 || '%'\n");
        params << slipNo;
    }
    if (rgApproval.at(1)->isChecked())
        sql += QStringLiteral("   AND A.CONF_DATE IS NOT NULL\n");
    else if (rgApproval.at(2)->isChecked())
        sql += QStringLiteral("   AND A.CONF_DATE IS NULL\n");
    // Slips of one confirmation day keep one order from search to search.
    sql += QStringLiteral(" ORDER BY A.CONF_DATE, A.SLIP_NO");
    cdsGrid->open(sql, params);
    SetNumberFormats(*cdsGrid);
    // the slips found are what is worked on next
    if (!cdsGrid->isEmpty() && isVisible())
        rgrGrid->setFocus();
}

void TfrmVBI030::loadLines()
{
    // An empty or closed list leaves no current slip, so the lines are closed rather than queried.
    if (!cdsGrid->isOpen() || cdsGrid->isEmpty()) {
        cdsLines->close();
        return;
    }
    // Both binds come from the current slip row: P0 is its number and P1 its accounting date as
    // ISO text.
    cdsLines->open(SlipLines::statement(QStringLiteral("SLIP_NO = :P0"),
                                        QStringLiteral("Z.SLIP_NO = :P0 AND Z.ACC_DATE = CAST(:P1 AS DATE)"),
                                        QStringLiteral("A.SLIP_SEQ_NO")),
                   {cdsGrid->fieldAsString(QStringLiteral("SLIP_NO")),
                    cdsGrid->fieldAsDate(QStringLiteral("ACC_DATE")).toString(Qt::ISODate)});
    SetNumberFormats(*cdsLines);
}

void TfrmVBI030::bbtCancelClick()
{
    TfrmZZI020::bbtCancelClick();
    // Closing the list drops the ticks not yet run.
    Edit1->clear();
    cdsGrid->close();
}

// --- ticks and drill-down -----------------------------------------------------------------

void TfrmVBI030::toggleTick(int row, const QString& field)
{
    // Out-of-range rows and non-tick columns are ignored, so stray clicks or a closed list change
    // nothing.
    if (!isTickField(field) || !cdsGrid->isOpen() || row < 0 || row >= cdsGrid->recordCount())
        return;
    const QString tick = cdsGrid->fieldAsString(row, field);
    // An empty tick is the one that does not apply to this slip's state, so it can never be set.
    if (tick.isEmpty())
        return;
    // Moving the cursor also fires afterScroll, which reloads the lines of the ticked slip.
    cdsGrid->moveTo(row);
    cdsGrid->edit();
    // The flip is posted to cdsGrid only; nothing reaches the database until F2 sends the ticked
    // rows.
    cdsGrid->setValue(field, tick == QLatin1String("N") ? QStringLiteral("Y") : QStringLiteral("N"));
    cdsGrid->post();
}

// The list is worked with the keyboard as well: Space ticks the current row.
bool TfrmVBI030::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == rgrGrid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && cdsGrid->isOpen() && !cdsGrid->isEmpty()) {
        // Picks the row's one non-empty tick: SLIP_YN for an unconfirmed slip, otherwise
        // CANCEL_YN.
        const int row = cdsGrid->currentRow();
        const QString field = cdsGrid->fieldAsString(row, kTickConfirm).isEmpty() ? kTickCancel : kTickConfirm;
        toggleTick(row, field);
        // Consuming the key stops the grid from handling the same Space press itself.
        return true;
    }
    return TfrmZZI020::eventFilter(watched, event);
}

void TfrmVBI030::openSlipOfRow(int row, const QString& programId)
{
    if (!cdsGrid->isOpen() || row < 0 || row >= cdsGrid->recordCount())
        return;
    // The drill-down program receives the slip number, its writing date, and the department name
    // and code of that row.
    OpenSlipInProgram(programId, cdsGrid->fieldAsString(row, QStringLiteral("SLIP_NO")),
                      cdsGrid->value(row, QStringLiteral("SLIP_DATE")).toDate(),
                      cdsGrid->fieldAsString(row, QStringLiteral("DEPT_NAME")),
                      cdsGrid->fieldAsString(row, QStringLiteral("DEPT_CODE")));
}

// --- confirmation ------------------------------------------------------------------------

void TfrmVBI030::normaliseAmount()
{
    qint64 amount = 0;
    // Any text that is not a whole number becomes 0, so "1,234,567" stays 1,234,567 and "12.5"
    // shows as 0.
    if (!parseWholeAmount(Edit3->text(), &amount))
        amount = 0;
    Edit3->setText(FormatNumber(double(amount), QStringLiteral("#,##0")));
}

bool TfrmVBI030::mayConfirmOn(const QString& day)
{
    // Only the first row is read. With ST_DATE DESC, that is the latest authority period covering
    // the day.
    QSqlQuery authority = RunQuery(QStringLiteral("SELECT CHARGE_YN FROM VA010MS\n"
                                                  " WHERE EMP_NO = :P0 AND CAST(:P1 AS DATE) BETWEEN ST_DATE AND ED_DATE\n"
                                                  " ORDER BY ST_DATE DESC"),
                                   {Session::empNo.trimmed(), day});
    // No covering period at all gets a different message from a period whose CHARGE_YN is not 'Y'.
    if (!authority.next()) {
        ShowInfo(QStringLiteral("승인권한에 등록되지 않은 사용자입니다.!"));
        return false;
    }
    if (authority.value(0).toString() != QLatin1String("Y")) {
        ShowInfo(QStringLiteral("재무승인 권한이 없는 사용자 입니다.!"));
        return false;
    }
    return true;
}

void TfrmVBI030::bbtSaveClick()
{
    TfrmZZI020::bbtSaveClick();
    // Nothing is checked or asked while no list is open.
    if (!cdsGrid->isOpen())
        return;
    // The same day is used for the authority check, the question, and as the confirmation date of
    // ticked confirmations.
    const QString day = DateTimePicker1->date().toString(Qt::ISODate);
    if (!mayConfirmOn(day))
        return;
    if (!AskYesNo(QStringLiteral("해당전표를 [") + day
                  + QStringLiteral("] 일자로 확정 또는 확정취소/ 승인취소 하시겠습니까.?")))
        return;

    SharedTransaction& tx = SharedTransaction::instance();
    // The transaction is started before the wait window so that every exit below either commits or
    // rolls it back.
    tx.start();
    ShowWait(QStringLiteral("해당프로시저를 처리중입니다!"));
    try {
        // On false, refused has already hidden the wait window and rolled back, so only the return
        // is needed here.
        if (!runTickedSlips(day))
            return;
        HideWait();
        // The search choices (range, kind, filter) stay as they are through
        // Cancel; the list is read again inside the run, so that what it
        // shows is what the commit keeps.
        bbtCancelClick();
        bbtSearchClick();
        tx.commit();
    } catch (...) {
        HideWait();
        tx.rollback();
        throw;
    }
    ShowInfo(QStringLiteral("처리완료 되었습니다.!"));
    // Only the remark and the amount are reset; the confirmation day, the month and the paid box
    // keep their values for the next run.
    Edit2->clear();
    Edit3->setText(QStringLiteral("0"));
}

bool TfrmVBI030::runTickedSlips(const QString& day)
{
    // The amount is sent as the strip shows it after formatting, commas included, e.g.
    // "1,500,000".
    normaliseAmount();
    const QString empNo = Session::empNo.trimmed();
    const QString acceptYm = DigitsOnly(medAccept_YM->text());
    const QString remark = Edit2->text().trimmed();
    const QString amount = Edit3->text();
    const QString paid = CheckBox1->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    // Hides the wait window and rolls back before showing the error, so bbtSaveClick only has to
    // return.
    const auto refused = [](const QString& answer) {
        HideWait();
        SharedTransaction::instance().rollback();
        ShowError(QStringLiteral("자료를 저장하지 못했습니다.\n\n에러내용:\n") + answer);
        return false;
    };

    QStringList flags, slipNos, dates;
    // Each kept row appends once to each of the three lists, so they stay aligned. For example, a
    // confirm tick on row 0, nothing on row 1 and a cancel tick on row 2 give flags "1,2", the two
    // slip numbers, and dates "day,CONF_DATE of row 2".
    for (int row = 0; row < cdsGrid->recordCount(); ++row) {
        if (cdsGrid->fieldAsString(row, kTickConfirm) == QLatin1String("Y")) {
            flags << QStringLiteral("1");
            dates << day;
        } else if (cdsGrid->fieldAsString(row, kTickCancel) == QLatin1String("Y")) {
            // A confirmation is cancelled on the day it was made.
            flags << QStringLiteral("2");
            dates << cdsGrid->value(row, QStringLiteral("CONF_DATE")).toDate().toString(Qt::ISODate);
        } else {
            continue;
        }
        slipNos << cdsGrid->fieldAsString(row, QStringLiteral("SLIP_NO")).trimmed();
    }
    // With nothing ticked no call is made, and bbtSaveClick still re-searches, commits and reports
    // completion.
    if (slipNos.isEmpty())
        return true;
    // One call runs them all, in list order, and posts them together with
    // their operating income/expense records; its refusal names the slip and
    // has changed nothing.
    const QString comma = QStringLiteral(",");
    const QString answer = CallProcText(QStringLiteral("pk_v_journalize.pr_journalbatch"),
                                        {flags.join(comma), slipNos.join(comma), dates.join(comma), empNo, acceptYm,
                                         remark, amount, paid});
    // ProcResult::isFailure alone decides whether the procedure's text answer counts as a refusal.
    if (ProcResult::isFailure(answer))
        return refused(answer);
    return true;
}
