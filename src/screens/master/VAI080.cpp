/*
 * Maintains the VX011MS table of layered codes, where each level adds two digits to its parent's
 * code, and the level picked in the search combo maps to a code length. DoSearch loads the list
 * into cdsMain, whose afterScroll runs rowChange to copy the current row into the two edit fields
 * while browsing. AfterNew and AfterEdit put cdsMain into append or edit mode and set m_key.
 * DoSave checks the input, writes inside the shared transaction, then posts the same values to
 * cdsMain so the grid matches the table without a new search. AfterCancel and DoDelete undo or
 * remove the current row.
 */
#include "screens/master/VAI080.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "framework/FormKit.h"
#include "framework/ListRows.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "lookups/MasterUi.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace MasterUi;

TfrmVAI080::TfrmVAI080(QWidget* parent) : TfrmZQI020(QStringLiteral("VAI080"), parent)
{
    setWindowTitle(QStringLiteral("영업수지기초코드(VAI080)"));
    cboKind = new QComboBox;
    cboKind->setObjectName(QStringLiteral("cboKind"));
    // Index 0 is the blank entry meaning every level; indexes 1 to 6 are the six code levels that
    // DoSearch turns into code lengths.
    cboKind->addItems({QString(), QStringLiteral("지출구분"), QStringLiteral("대분류"), QStringLiteral("중분류"),
                       QStringLiteral("소분류"), QStringLiteral("세부항목1"), QStringLiteral("세부항목2")});
    Form::Row{Form::Field(QStringLiteral("코드구분"), cboKind), Form::Stretch()}.attachTo(panSearch);

    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    rdgMain = Form::NewResultGrid(panDisp, cdsMain, {GridColumn(QStringLiteral("GUBUN_CODE"), QStringLiteral("계정코드"), 110),
                                                     GridColumn(QStringLiteral("GUBUN_NAME"), QStringLiteral("코드명"), 220)});
    edtGUBUNCode = Form::NewEdit(panInput, QStringLiteral("edtGUBUNCode"), 12);
    edtGUBUNNAME = Form::NewEdit(panInput, QStringLiteral("edtGUBUNNAME"), 60);
    Form::Grid{
        {Form::Field(QStringLiteral("코   드"), edtGUBUNCode)},
        {Form::Field(QStringLiteral("코 드 명"), edtGUBUNNAME)},
    }.stretchRow(2).margins(6).attachTo(panInput);

    bbtPrint->hide();
    bbtPreview->hide();
    bbtExcel->hide();
    // Each move of the current row refreshes the edit fields through rowChange.
    connect(cdsMain, &RecordSet::afterScroll, this, &TfrmVAI080::rowChange);
}

void TfrmVAI080::DoSearch()
{
    QString sql = QStringLiteral("SELECT GUBUN_CODE, GUBUN_NAME FROM VX011MS WHERE 1 = 1\n");
    QVariantList params;
    // A level maps to two digits per level: index 1 filters on length 2 and index 6 on length 12,
    // while the blank index 0 adds no filter.
    if (const int kind = cboKind->currentIndex(); kind > 0) {
        params << 2 * kind;
        sql += QStringLiteral("   AND LENGTH(GUBUN_CODE) = :P0\n");
    }
    sql += QStringLiteral(" ORDER BY GUBUN_CODE");
    cdsMain->open(sql, params);
    RecordCount = cdsMain->recordCount();
    RefreshButtons();
    rdgMain->setFocus();
}

void TfrmVAI080::rowChange()
{
    // Skipped while inserting or editing, so scrolling does not overwrite typed values, and before
    // the first search, when there is no data; an empty result clears both fields.
    if (State != stBrowse || !cdsMain->isOpen())
        return;
    edtGUBUNCode->setText(cdsMain->isEmpty() ? QString() : cdsMain->fieldAsString(QStringLiteral("GUBUN_CODE")));
    edtGUBUNNAME->setText(cdsMain->isEmpty() ? QString() : cdsMain->fieldAsString(QStringLiteral("GUBUN_NAME")));
}

void TfrmVAI080::AfterNew()
{
    // The new row is appended to cdsMain, so the list is loaded first if no search has run yet.
    if (!cdsMain->isOpen())
        DoSearch();
    cdsMain->append();
    edtGUBUNCode->clear();
    edtGUBUNNAME->clear();
    SetKeyLocked(edtGUBUNCode, false);
    // An empty m_key marks a new row; DoSave sets it to the saved code after the insert.
    m_key.clear();
    edtGUBUNCode->setFocus();
}

void TfrmVAI080::AfterEdit()
{
    cdsMain->edit();
    // m_key keeps the row's original code, which DoSave uses both as the UPDATE key and for the
    // length written to CODE_LENGTH.
    m_key = cdsMain->fieldAsString(QStringLiteral("GUBUN_CODE"));
    // The update keeps the code: only the name changes.
    SetKeyLocked(edtGUBUNCode, true);
    edtGUBUNNAME->setFocus();
}

void TfrmVAI080::DoSave()
{
    const QString caption = QStringLiteral("입력오류");
    const QString code = edtGUBUNCode->text().trimmed();
    const QString name = edtGUBUNNAME->text().trimmed();
    if (code.isEmpty()) {
        MsgBox(QStringLiteral("코드를 반드시 입력하세요"), caption, 1);
        edtGUBUNCode->setFocus();
        return;
    }
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("코드명을 입력하세요"), caption, 1);
        edtGUBUNNAME->setFocus();
        return;
    }
    SharedTransaction& tx = SharedTransaction::instance();
    if (State == stInsert) {
        // Accepts two to twelve digits in whole pairs: "01" and "0102" pass, "012" fails for its
        // odd length and a fourteen-digit code fails for being too long.
        static const QRegularExpression pairs(QStringLiteral("^([0-9]{2}){1,6}$"));
        if (!pairs.match(code).hasMatch()) {
            MsgBox(QStringLiteral("코드는 2자리씩 2~12자리의 숫자로 입력하세요. [%1]").arg(code), caption, 1);
            edtGUBUNCode->setFocus();
            return;
        }
        // A code below the top level needs its parent, which is the code minus its last two
        // digits, to be stored already: inserting "010203" requires "0102". Two-digit codes are
        // top level and skip this check.
        if (code.size() > 2
            && RunQueryRow(QStringLiteral("SELECT COUNT(*) FROM VX011MS WHERE GUBUN_CODE = :P0"), {code.left(code.size() - 2)})
                       .value(0)
                       .toInt()
                == 0) {
            MsgBox(QStringLiteral("상위코드 [%1]이(가) 등록되어 있지 않습니다.").arg(code.left(code.size() - 2)), caption, 1);
            edtGUBUNCode->setFocus();
            return;
        }
        tx.start();
        // CODE_LENGTH stores the code's character count, for example 4 for "0102".
        ExecSql(QStringLiteral("INSERT INTO VX011MS (GUBUN_CODE, GUBUN_NAME, U_DATE, U_IP, U_EMP_NO, CODE_LENGTH)\n"
                               "VALUES (:P0, :P1, LOCALTIMESTAMP(0), :P2, :P3, :P4)"),
                {code, name, Session::workstationIp, Session::empNo, QString::number(code.size())});
        m_key = code;
    } else {
        tx.start();
        // Binds m_key rather than the edit field, so the row is found by its original code.
        ExecSql(QStringLiteral("UPDATE VX011MS SET GUBUN_NAME = :P1, CODE_LENGTH = :P4, U_DATE = LOCALTIMESTAMP(0),\n"
                               "       U_IP = :P2, U_EMP_NO = :P3\n"
                               " WHERE GUBUN_CODE = :P0"),
                {m_key, name, Session::workstationIp, Session::empNo, QString::number(m_key.size())});
    }
    tx.commit();
    // After the commit, the same values are posted into cdsMain so the grid shows the saved row.
    cdsMain->setValue(QStringLiteral("GUBUN_CODE"), m_key);
    cdsMain->setValue(QStringLiteral("GUBUN_NAME"), name);
    cdsMain->post();
    SetKeyLocked(edtGUBUNCode, false);
    RecordCount = cdsMain->recordCount();
    // Done is set only after every check has passed; each early return leaves it unset.
    Done = true;
}

void TfrmVAI080::AfterCancel()
{
    // Only an open record set that is in an edit or append state is cancelled; rowChange then
    // refills the fields from whichever row is current.
    if (cdsMain->isOpen() && cdsMain->isEditing())
        cdsMain->cancel();
    SetKeyLocked(edtGUBUNCode, false);
    rowChange();
}

void TfrmVAI080::DoDelete()
{
    if (ConfirmRowDelete(cdsMain)) {
        // The chosen row's code, whatever the field shows.
        DeleteCurrentRow(cdsMain, {QStringLiteral("DELETE FROM VX011MS WHERE GUBUN_CODE = :P0")},
                         {cdsMain->fieldAsString(QStringLiteral("GUBUN_CODE"))});
        RecordCount = cdsMain->recordCount();
    }
    // Done is set whether or not the deletion was confirmed.
    Done = true;
}
