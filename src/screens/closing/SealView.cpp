/*
 * Shows the audit seals kept in AUDIT.SEAL, each joined to the employee who made it. SealStrip
 * reads only the newest seal into a label and a read-only hash field. SealList fills a grid with
 * every seal, newest first, and can add a check column computed by AUDIT.VERIFY_SEALS(). SealList
 * owns a strip and refreshes it after each load, so the strip and the grid show the same latest
 * seal. Sealing runs AUDIT.SEAL_HISTORY inside the shared transaction and then lists the seals
 * again without checking them.
 */
#include "screens/closing/SealView.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Transaction.h"
#include "common/WaitWindow.h"
#include "framework/FormKit.h"
#include "grid/DataGrid.h"
#include "grid/DisplayFormat.h"
#include "grid/RecordSet.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shared by the strip query and the list query. refresh reads its result by position: 0 number, 1
// time, 2 reason, 5 row count and 6 hash. Reordering these columns changes what the strip shows.
const QString kSealColumns = QStringLiteral(
    "S.SEAL_NO, TO_CHAR(S.SEALED_AT, 'YYYY-MM-DD HH24:MI:SS') AS SEALED_AT, S.REASON, S.EMP_NO,\n"
    "       E.EMP_K_NAME AS EMP_NAME, S.ROW_COUNT, S.SEAL_HASH");

}  // namespace

SealStrip::SealStrip(QWidget* parent) : QWidget(parent)
{
    lblSeal = Form::Label(QString());
    lblSeal->setObjectName(QStringLiteral("lblSeal"));
    edtHash = Form::NewEdit(nullptr, QStringLiteral("edtSealHash"));
    edtHash->setReadOnly(true);
    Form::Row{Form::Label(QStringLiteral("최근 봉인")), lblSeal, Form::Field(QStringLiteral("봉인값"), edtHash)}
        .attachTo(this);
}

void SealStrip::refresh()
{
    // Descending seal number with LIMIT 1 yields only the highest-numbered seal. The LEFT JOIN
    // keeps a seal whose EMP_NO has no employee row.
    QSqlQuery last = RunQuery(QStringLiteral("SELECT ") + kSealColumns +
                              QStringLiteral("\n  FROM AUDIT.SEAL S LEFT JOIN QA010MS E ON E.EMP_NO = S.EMP_NO\n"
                                             " ORDER BY S.SEAL_NO DESC LIMIT 1"));
    // With no seal yet, the hash is cleared, so shownHash returns an empty string.
    if (!last.next()) {
        lblSeal->setText(QStringLiteral("없음"));
        edtHash->clear();
        return;
    }
    // For seal 12 covering 3400 history rows, the label reads "12호  <time>  <reason>  (이력
    // 3,400건)". The employee columns are read but not shown here.
    lblSeal->setText(QStringLiteral("%1호  %2  %3  (이력 %4건)")
                         .arg(last.value(0).toString(), last.value(1).toString(), last.value(2).toString(),
                              FormatNumber(last.value(5).toDouble(), QStringLiteral("#,##0"))));
    edtHash->setText(last.value(6).toString());
    // Puts the start of a long hash in view instead of its end.
    edtHash->setCursorPosition(0);
}

// Returns the hash as displayed; it does not query the database again.
QString SealStrip::shownHash() const
{
    return edtHash->text();
}

SealList::SealList(QWidget* parent) : QWidget(parent)
{
    strip = new SealStrip;
    bbtSeal = new QPushButton(QStringLiteral("지금 봉인"));
    bbtSeal->setObjectName(QStringLiteral("bbtSeal"));
    bbtVerify = new QPushButton(QStringLiteral("봉인 검증"));
    bbtVerify->setObjectName(QStringLiteral("bbtVerify"));
    cdsSeals = new RecordSet(this);
    cdsSeals->setObjectName(QStringLiteral("cdsSeals"));
    rdgSeals = new DataGrid;
    rdgSeals->setObjectName(QStringLiteral("rdgSeals"));
    rdgSeals->setEditable(false);
    rdgSeals->setRowSelect(true);
    rdgSeals->setColumns({
        GridColumn(QStringLiteral("SEAL_NO"), QStringLiteral("봉인"), 45),
        GridColumn(QStringLiteral("SEALED_AT"), QStringLiteral("봉인일시"), 140),
        GridColumn(QStringLiteral("REASON"), QStringLiteral("사유"), 130),
        GridColumn(QStringLiteral("EMP_NAME"), QStringLiteral("사원"), 60),
        GridColumn(QStringLiteral("ROW_COUNT"), QStringLiteral("이력건수"), 70),
        GridColumn(QStringLiteral("CHECKED"), QStringLiteral("검증"), 60),
        GridColumn(QStringLiteral("SEAL_HASH"), QStringLiteral("봉인값"), 470),
    });
    rdgSeals->setRecordSet(cdsSeals);
    Form::Column{Form::Row{strip, bbtSeal, bbtVerify}, rdgSeals}.attachTo(this);
    connect(bbtSeal, &QPushButton::clicked, this, [this] { sealNow(); });
    // Verify reloads the whole list with the check column filled in.
    connect(bbtVerify, &QPushButton::clicked, this, [this] { open(true); });
}

void SealList::open(bool verify)
{
    // A check recomputes every seal from the rows it covers; a plain list
    // shows them unchecked.
    const QString checked = verify ? QStringLiteral("CASE WHEN V.OK THEN '정상' ELSE '불일치' END")
                                   : QStringLiteral("CAST(NULL AS TEXT)");
    // Without verify, no join is made and CHECKED stays NULL, so the plain list does not pay for
    // recomputing seals.
    const QString verified = verify ? QStringLiteral("  LEFT JOIN AUDIT.VERIFY_SEALS() V ON V.SEAL_NO = S.SEAL_NO\n")
                                    : QString();
    if (verify)
        ShowWait(QStringLiteral("봉인을 검증하는 중입니다..."));
    // If the load throws, the wait window is hidden before rethrowing so it does not stay on
    // screen. HideWait also runs after a plain list, where no wait window was shown.
    try {
        cdsSeals->open(QStringLiteral("SELECT ") + kSealColumns + QStringLiteral(", ") + checked +
                       QStringLiteral(" AS CHECKED\n  FROM AUDIT.SEAL S\n  LEFT JOIN QA010MS E ON E.EMP_NO = S.EMP_NO\n") +
                       verified + QStringLiteral(" ORDER BY S.SEAL_NO DESC"));
    } catch (...) {
        HideWait();
        throw;
    }
    HideWait();
    // The strip is refreshed after the list, so both reflect the same newest seal.
    strip->refresh();
    if (!verify)
        return;
    // Runs the verification a second time to find the earliest failing seal. With seals 1 to 5
    // where 3 and 5 fail, MIN gives 3. It is NULL when every seal passes or none exist.
    const QVariant broken = RunQueryRow(QStringLiteral("SELECT MIN(SEAL_NO) FROM AUDIT.VERIFY_SEALS() WHERE NOT OK"))
                                .value(0);
    if (broken.isNull())
        ShowInfo(QStringLiteral("모든 봉인이 이력과 일치합니다."));
    else
        ShowError(QStringLiteral("%1호 봉인부터 이력과 일치하지 않습니다.\r봉인 후 이력이 변경되었습니다.")
                      .arg(broken.toString()));
}

void SealList::sealNow()
{
    SharedTransaction& tx = SharedTransaction::instance();
    // The seal is written inside the transaction shared with other screens; a failure rolls it
    // back and the exception propagates.
    tx.start();
    try {
        RunQuery(QStringLiteral("SELECT AUDIT.SEAL_HISTORY('수시 봉인')"));
    } catch (...) {
        tx.rollback();
        throw;
    }
    // Committed before relisting so the new seal is read back.
    tx.commit();
    open(false);
}
