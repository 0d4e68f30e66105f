/*
 * Creates the daily sales slip through the database procedure pr_v_vbi070sp. The constructor hides
 * the search and print buttons, reads the user's own department once, and defaults the sales day
 * to yesterday. Button1 asks for confirmation, checks the day, runs the procedure with the day,
 * the workstation IP, the department code and the employee number, then shows the new slip number
 * in Panel1 and offers to open it.
 */
#include "screens/slips/VBI070.h"
#include "common/Messages.h"
#include "common/Session.h"
#include "common/TextUtil.h"
#include "framework/FormKit.h"
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmVBI070::TfrmVBI070(QWidget* parent) : TfrmZZS010(QStringLiteral("VBI070"), parent)
{
    setWindowTitle(QStringLiteral("일일매출 자동전표 생성(VBI070)"));
    // The screen has nothing to search or print, so these buttons are both hidden and disabled.
    for (QPushButton* b : {bbtSearch, bbtPrint, bbtPreview}) {
        b->hide();
        b->setEnabled(false);
    }
    // Read once here and reused for the procedure call and for opening the created slip.
    m_dept = SlipGenerator::ownDepartment();

    medSearchSALE_YMD = Form::NewMaskEdit(panSearch, QStringLiteral("medSearchSALE_YMD"), QStringLiteral("9999/99/99;1;_"));
    medSearchSALE_YMD->setFixedWidth(medSearchSALE_YMD->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-000")) + 12);
    // Yesterday is written as plain digits into the mask, which shows it with its separators.
    medSearchSALE_YMD->setText(QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyyMMdd")));
    Form::Row{Form::Field(QStringLiteral("매출 발생일자 :"), medSearchSALE_YMD), Form::Stretch()}.attachTo(panSearch);

    Button1 = new QPushButton(QStringLiteral("전 표  생 성"), panMain);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFixedSize(140, 48);
    Panel1 = SlipGenerator::newInfoPanel(panMain, QStringLiteral("일일 매출 자동전표 생성 프로그램 입니다."));
    Form::Column{Form::Row{Panel1, Button1}, Form::Stretch()}.attachTo(panMain);
    connect(Button1, &QPushButton::clicked, this, &TfrmVBI070::Button1Click);
}

QString TfrmVBI070::infoText() const
{
    return Panel1->text();
}

void TfrmVBI070::Button1Click()
{
    if (!AskYesNo(QStringLiteral("매출자동전표를 생성하시겠습니까?"))) {
        ShowInfo(QStringLiteral("자동전표 생성이 취소되었습니다."));
        return;
    }
    // The mask keeps its separators; the procedure takes the day as YYYY-MM-DD.
    const QDate day = QDate::fromString(DigitsOnly(medSearchSALE_YMD->text()), QStringLiteral("yyyyMMdd"));
    // A day the digits cannot form, such as month 13, stops the run and returns focus to the
    // field.
    if (!day.isValid()) {
        ShowInfo(QStringLiteral("매출 발생일자를 바르게 입력하세요.!"));
        medSearchSALE_YMD->setFocus();
        return;
    }
    const QVariantList answer = SlipGenerator::run(
        QStringLiteral("pr_v_vbi070sp"),
        {day.toString(Qt::ISODate), Session::workstationIp, m_dept.code, Session::empNo.trimmed()},
        QStringLiteral("자동전표 처리중입니다!"));
    // An empty answer ends the run without touching the info panel.
    if (answer.isEmpty())
        return;
    // The slip number is taken as the eight characters after the first character of the first
    // answer value, trimmed.
    const QString slipNo = answer.value(0).toString().mid(1, 8).trimmed();
    const QString date = answer.value(1).toString();
    Panel1->setText(SlipGenerator::createdText(date, {slipNo}));
    // The completion message is shown only when offerToOpen returns true.
    if (!SlipGenerator::offerToOpen(slipNo, date, m_dept))
        return;
    ShowInfo(QStringLiteral("자동전표 생성이 완료되었습니다."));
}
