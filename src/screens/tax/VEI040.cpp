/*
 * A read-only summary of invoice totals per registration number, with one tab for sales and one
 * for purchases; each tab has its own record set, grid and boxes of totals. DoSearch refuses to
 * run until a year and a writing date are given, then runTab fills the current tab's list and its
 * totals. Switching tabs reruns runTab only while State is stBrowse. formData gathers the search
 * fields, m_totals and the current tab's rows for buildForm, which picks the sales or purchase
 * print form by tab. AfterCancel closes both lists and blanks every total.
 */
#include "screens/tax/VEI040.h"
#include "common/DialogService.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/TextUtil.h"
#include "framework/DateRange.h"
#include "framework/FormKit.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "screens/tax/VEI041.h"
#include "screens/tax/VEI043.h"
#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <tuple>

namespace {

// Bill-type codes, sent to the query as one comma-joined string. Sales and resident codes are kept
// apart so the sales tab can total them both separately and together.
const QStringList kSalesKinds = {QStringLiteral("5"), QStringLiteral("55")};
const QStringList kResidentKinds = {QStringLiteral("7")};
const QStringList kPurchaseKinds = {QStringLiteral("1"), QStringLiteral("11")};

// string_to_array turns P2 into an array, so "5,55" matches either code. P3 limits rows to the
// checked company.
const QString kConditions = QStringLiteral(
    " WHERE T1.CONF_DATE BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE)\n"
    "   AND T1.BILL_TYPE = ANY (string_to_array(:P2, ','))\n"
    "   AND T1.COMPANY = :P3\n");

// One row per registration number, in number order: the forms split the
// list after its tenth row.
const QString kListSql = QStringLiteral("SELECT T1.C_NUM, MAX(T2.C_NAME) C_NAME, SUM(T1.VOLUME) VOLUME,"
                                        " SUM(T1.SUP_PRICE) SUP_PRICE\n"
                                        "  FROM VB040MS T1 LEFT JOIN VA050MS_BY_NUM T2 ON T2.C_NUM = T1.C_NUM\n")
                         + kConditions + QStringLiteral(" GROUP BY T1.C_NUM ORDER BY T1.C_NUM");

// Groups digits with the English locale, e.g. 1234567 becomes "1,234,567".
QString amountText(qint64 v)
{
    return QLocale(QLocale::English).toString(v);
}

}  // namespace

TfrmVEI040::TfrmVEI040(QWidget* parent) : TfrmZQI030(QStringLiteral("VEI040"), parent)
{
    setWindowTitle(QStringLiteral("계산서 합계표(VEI040)"));
    // Records are never added, edited, saved or deleted here, so those buttons and the input panel
    // are hidden.
    for (QPushButton* b : {bbtAdd, bbtEdit, bbtSave, bbtDelete})
        b->hide();
    panInput->hide();

    std::tie(dtpFsDate, dtpEsDate) = NewMonthDates(panSearch, QStringLiteral("dtpFsDate"), QStringLiteral("dtpEsDate"));
    // m_places is handed to the group; CheckedCompany later reads it for :P3, and formData reads
    // it through PlaceOf.
    QWidget* rgPlace = Tax::NewPlaceGroup(panSearch, QStringLiteral("rgPlace"), QString(),
                                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}, &m_places);
    Edit_Year = Form::NewEdit(panSearch, QStringLiteral("Edit_Year"), 4);
    Edit_Year->setMaximumWidth(44);
    Edit_Gi = Form::NewEdit(panSearch, QStringLiteral("Edit_Gi"), 2);
    Edit_Gi->setMaximumWidth(28);
    medt_FSlipDate_Jasung =
        Form::NewMaskEdit(panSearch, QStringLiteral("medt_FSlipDate_Jasung"), QStringLiteral("!9999/99/00;0;_"));
    medt_FSlipDate_Jasung->setMaximumWidth(86);
    Form::Row{Form::Field(QStringLiteral("거래일자"), dtpFsDate), Form::Label(QStringLiteral("~")), dtpEsDate,
              Form::Field(QStringLiteral("계산서구분"), rgPlace), Edit_Year, Form::Label(QStringLiteral("년")), Edit_Gi,
              Form::Label(QStringLiteral("기")), Form::Field(QStringLiteral("작성일자"), medt_FSlipDate_Jasung),
              Form::Stretch()}
        .spacing(4)
        .attachTo(panSearch);

    pgcMain = new QTabWidget;
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    // Tab 0 must be sales and tab 1 purchases, because salesTab and setSalesTab rely on this
    // order.
    pgcMain->addTab(buildTab(true), QStringLiteral("5:매출계산서 합계표"));
    pgcMain->addTab(buildTab(false), QStringLiteral("1:매입계산서 합계표"));
    Form::Column{pgcMain}.attachTo(panDisp);
    // The rerun is skipped outside browse state, e.g. before the first search or after DoSearch
    // refused.
    connect(pgcMain, &QTabWidget::currentChanged, this, [this] {
        if (State == stBrowse)
            runTab();
    });
}

// Builds one tab: a record set owned by the screen, a read-only grid bound to it, and a grid of
// read-only right-aligned total boxes. Sales gets three total rows (all, registration-number
// issues, resident-number issues), purchases one. Box names end in S1..S3 or P1, and the boxes are
// stored in m_salesTotals[r] or m_purchaseTotal for runTab to fill.
QWidget* TfrmVEI040::buildTab(bool sales)
{
    auto* page = new QWidget;
    RecordSet* set = new RecordSet(this);
    set->setObjectName(sales ? QStringLiteral("cdsSales") : QStringLiteral("cdsPurchases"));
    auto* grid = new DataGrid;
    grid->setObjectName(sales ? QStringLiteral("rdgSales") : QStringLiteral("rdgPurchases"));
    grid->setEditable(false);
    grid->setRowSelect(true);
    grid->setColumns({GridColumn(QStringLiteral("C_NUM"), QStringLiteral("사업자번호"), 110),
                      GridColumn(QStringLiteral("C_NAME"), QStringLiteral("거래처명"), 220),
                      GridColumn(QStringLiteral("VOLUME"), QStringLiteral("매 수"), 60),
                      GridColumn(QStringLiteral("SUP_PRICE"), QStringLiteral("공급가액"), 140)});
    grid->setRecordSet(set);
    const auto box = [page](const QString& name) {
        QLineEdit* e = Form::NewEdit(page, name);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(130);
        return e;
    };
    Form::Grid totals;
    const QString side = sales ? QStringLiteral("매출") : QStringLiteral("매입");
    totals.addRow({Form::Empty(), Form::Label(side + QStringLiteral("처수")), Form::Label(QStringLiteral("매   수")),
                   Form::Label(side + QStringLiteral("금액"))});
    const QStringList captions = sales ? QStringList{QStringLiteral("합     계"), QStringLiteral("사업자등록번호발행분"),
                                                     QStringLiteral("주민등록번호발행분")}
                                       : QStringList{QStringLiteral("합     계")};
    for (int r = 0; r < captions.size(); ++r) {
        const QString k = (sales ? QStringLiteral("S") : QStringLiteral("P")) + QString::number(r + 1);
        TotalBoxes b{box(QStringLiteral("edtCount") + k), box(QStringLiteral("edtVolume") + k),
                     box(QStringLiteral("edtAmount") + k)};
        (sales ? m_salesTotals[r] : m_purchaseTotal) = b;
        totals.addRow({Form::Label(captions.at(r)), b.count, b.volume, b.amount});
    }
    Form::Column{grid, totals}.attachTo(page);
    // The member pointers let AfterCancel and DoExcel reach both tabs whichever one is showing.
    if (sales) {
        cdsSales = set;
        rdgSales = grid;
    } else {
        cdsPurchases = set;
        rdgPurchases = grid;
    }
    return page;
}

bool TfrmVEI040::salesTab() const
{
    return pgcMain->currentIndex() == 0;
}

void TfrmVEI040::setSalesTab(bool sales)
{
    pgcMain->setCurrentIndex(sales ? 0 : 1);
}

// Order matches P0..P3 in kConditions; kSalesKinds joins to "5,55".
QVariantList TfrmVEI040::params(const QStringList& kinds) const
{
    return {dtpFsDate->date().toString(Qt::ISODate), dtpEsDate->date().toString(Qt::ISODate),
            kinds.join(QLatin1Char(',')), Tax::CheckedCompany(m_places)};
}

// Only registration numbers known as customers are counted.
SummaryFormData::Total TfrmVEI040::readTotal(const QString& caption, const QStringList& kinds) const
{
    // COALESCE makes the sums 0 rather than NULL when nothing matches, so an empty period reads as
    // 0 everywhere.
    const QVariantList row = RunQueryRow(QStringLiteral("SELECT COUNT(DISTINCT T1.C_NUM), COALESCE(SUM(T1.VOLUME), 0),"
                                                        " COALESCE(SUM(T1.SUP_PRICE), 0)\n"
                                                        "  FROM VB040MS T1 JOIN VA050MS_BY_NUM T2 ON T2.C_NUM = T1.C_NUM\n")
                                             + kConditions,
                                         params(kinds));
    // A missing column gives an invalid QVariant, and toLongLong turns that into 0.
    return {caption, row.value(0).toLongLong(), row.value(1).toLongLong(), row.value(2).toLongLong()};
}

void TfrmVEI040::DoSearch()
{
    // Shows the message and drops State to stNone so tab switches do not requery. It then
    // refreshes the buttons and moves focus to the field that needs input.
    const auto refuse = [this](const QString& text, QWidget* field) {
        MsgBox(text, kAppTitle, DialogService::Plain);
        State = stNone;
        RefreshButtons();
        field->setFocus();
    };
    if (Edit_Year->text().trimmed().isEmpty())
        return refuse(QStringLiteral("해당년을 입력하세요"), Edit_Year);
    // DigitsOnly strips the mask's separators and blanks, so an untouched mask counts as empty.
    if (DigitsOnly(medt_FSlipDate_Jasung->text()).isEmpty())
        return refuse(QStringLiteral("작성일자를 입력하세요"), medt_FSlipDate_Jasung);
    runTab();
}

void TfrmVEI040::runTab()
{
    const bool sales = salesTab();
    RecordSet* set = list(sales);
    // Opens only the current tab's list; the other tab keeps whatever it last loaded.
    set->open(kListSql, params(sales ? kSalesKinds : kPurchaseKinds));
    set->setDisplayFormat(QStringLiteral("VOLUME"), QStringLiteral("#,###"));
    set->setDisplayFormat(QStringLiteral("SUP_PRICE"), QStringLiteral("#,##0"));
    // m_totals is rebuilt in box order: three entries for sales, one for purchases. The loop below
    // indexes m_salesTotals by the same position.
    m_totals.clear();
    if (sales) {
        // the total takes the sales to holders of resident numbers too
        m_totals << readTotal(QStringLiteral("합     계"), kSalesKinds + kResidentKinds)
                 << readTotal(QStringLiteral("사업자등록번호발행분"), kSalesKinds)
                 << readTotal(QStringLiteral("주민등록번호발행분"), kResidentKinds);
    } else {
        m_totals << readTotal(QStringLiteral("합     계"), kPurchaseKinds);
    }
    for (int r = 0; r < m_totals.size(); ++r) {
        const TotalBoxes& b = sales ? m_salesTotals[r] : m_purchaseTotal;
        b.count->setText(amountText(m_totals[r].count));
        b.volume->setText(amountText(m_totals[r].volume));
        b.amount->setText(amountText(m_totals[r].amount));
    }
    // RecordCount follows the list's row count, not any of the totals.
    RecordCount = set->recordCount();
    RefreshButtons();
}

// Clears the writing date, closes both lists and blanks all four rows of total boxes, whichever
// tab was active.
void TfrmVEI040::AfterCancel()
{
    medt_FSlipDate_Jasung->clear();
    for (RecordSet* set : {cdsSales, cdsPurchases})
        set->close();
    for (const TotalBoxes& b : {m_salesTotals[0], m_salesTotals[1], m_salesTotals[2], m_purchaseTotal}) {
        b.count->clear();
        b.volume->clear();
        b.amount->clear();
    }
}

SummaryFormData TfrmVEI040::formData() const
{
    SummaryFormData d;
    d.place = Tax::PlaceOf(Tax::CheckedCompany(m_places));
    d.year = Edit_Year->text().trimmed();
    d.period = Edit_Gi->text().trimmed();
    d.from = dtpFsDate->date();
    d.to = dtpEsDate->date();
    // The digits must form yyyyMMdd; an incomplete entry yields an invalid QDate.
    d.writing = QDate::fromString(DigitsOnly(medt_FSlipDate_Jasung->text()), QStringLiteral("yyyyMMdd"));
    d.totals = m_totals;
    RecordSet* set = list(salesTab());
    // Counterparts come only from the current tab's list, and only when it is open.
    for (int r = 0; set->isOpen() && r < set->recordCount(); ++r)
        d.counterparts << SummaryFormData::Counterpart{set->fieldAsString(r, QStringLiteral("C_NUM")),
                                                       set->fieldAsString(r, QStringLiteral("C_NAME")),
                                                       set->value(r, QStringLiteral("VOLUME")).toLongLong(),
                                                       set->value(r, QStringLiteral("SUP_PRICE")).toLongLong()};
    return d;
}

// The sales tab gets a VEI041 form and the purchase tab a VEI043 form. Prepare runs before the
// caller sees the form.
std::unique_ptr<TfrmSummaryForm> TfrmVEI040::buildForm()
{
    std::unique_ptr<TfrmSummaryForm> form;
    if (salesTab())
        form = std::make_unique<TfrmVEI041>(formData());
    else
        form = std::make_unique<TfrmVEI043>(formData());
    form->Prepare();
    return form;
}

// Printing goes through the same prepared form and preview call as DoPreview.
void TfrmVEI040::DoPrint()
{
    buildForm()->Preview(this);
}

void TfrmVEI040::DoPreview()
{
    buildForm()->Preview(this);
}

void TfrmVEI040::DoExcel()
{
    // Exports only the grid of the tab that is showing, titled for sales or purchases.
    if (salesTab())
        ExportDBGrid(rdgSales, QStringLiteral("매출처별 계산서합계표"));
    else
        ExportDBGrid(rdgPurchases, QStringLiteral("매입처별 계산서합계표"));
}
