// The management dashboard (VDI040) on the demo books: its figures are the
// income statement's, the trial balance's and the daily books' of the same
// month and a plain sum of the confirmed lines; its bars and lines open the
// statement, the ledger and the deposit status (or cash book) they stand
// for; it prints on one A4 landscape page and saves its charts. The income
// statement's trend tab and the forecast's chart tab draw the same figures.
#include "common/Db.h"
#include "common/HandOver.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "framework/Charts.h"
#include "framework/print/PreviewWindow.h"
#include "grid/RecordSet.h"
#include "screens/daily/VCI020.h"
#include "screens/daily/VCI050.h"
#include "screens/funds/FundForecast.h"
#include "screens/funds/VGI095.h"
#include "screens/ledgers/VCI070.h"
#include "screens/statements/VDI020.h"
#include "screens/statements/VDI040.h"
#include "shell/V0Main.h"
#include "support/Books.h"
#include "support/DemoDay.h"
#include "support/PdfTools.h"
#include "support/ScreenUnderTest.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QTemporaryDir>

using namespace StatementCharts;

namespace {

const QString kIp = QStringLiteral("10.40.40.40");

qint64 number(const QString& sql, const QVariantList& params = {})
{
    return Db::scalar(sql, params).toLongLong();
}

class Dashboard : public ScreenUnderTest<TfrmVDI040> {
public:
    void searchMonth(const QDate& month)
    {
        while (get<QPushButton>("bbtCancel")->isEnabled())
            click("bbtCancel");
        get<QDateEdit>("dtpMonth")->setDate(month);
        click("bbtSearch");
    }
};

// A whole month of the demo, six or more months into its term, with a
// term before it: the month before the demo day's when that is July or later,
// else December of last year.
QDate wholeMonth()
{
    return Demo::day().month() >= 8 ? Demo::monthStart(-1) : Demo::date(-1, 12, 1);
}

QDate firstOf(const QString& month)
{
    return QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
}

// A row's amount of the income statement run for this workstation.
qint64 statementAmount(const QString& code, const char* field)
{
    return number(QStringLiteral("SELECT coalesce(sum(%1), 0) FROM vd020_rpt WHERE ip_addr = :P0 AND acct_code = ANY (string_to_array(:P1, ','))")
                      .arg(QLatin1String(field)),
                  {kIp, code});
}

// credit - debit of the confirmed lines of accounts whose code starts with
// one of the classes, in a month.
qint64 linesOfMonth(const QString& month, const QString& classes)
{
    const QDate first = firstOf(month);
    return number(QStringLiteral("SELECT coalesce(sum(c_amount - d_amount), 0) FROM vb011ms\n"
                                 " WHERE conf_date BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE)\n"
                                 "   AND left(acct_code, 1) = ANY (string_to_array(:P2, ','))"),
                  {first.toString(Qt::ISODate), first.addMonths(1).addDays(-1).toString(Qt::ISODate), classes});
}

template <typename SeriesType>
SeriesType* seriesOf(Charts::ChartPanel* panel, int index = 0)
{
    QList<SeriesType*> found;
    for (QAbstractSeries* s : panel->chart()->series())
        if (auto* typed = qobject_cast<SeriesType*>(s))
            found << typed;
    return found.value(index);
}

}  // namespace

class TestDashboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_db.reset(); }
    void init() { m_dialogs = std::make_unique<ScriptedDialogs>(); }
    void cleanup()
    {
        m_dialogs.reset();
        QVERIFY(!SharedTransaction::instance().inTransaction());
    }

    void trendEqualsTheIncomeStatement_data();
    void trendEqualsTheIncomeStatement();
    void largestExpensesEqualTheTrialBalance_data();
    void largestExpensesEqualTheTrialBalance();
    void balancesEqualTheDailyBooks();
    void monthOutsideTheTermsShowsNoFigures();
    void clicksOpenTheBooksBehindTheFigures();
    void printsOnOneLandscapePageAndSavesCharts();
    void statementAndForecastDrawTheSameFigures();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    QTemporaryDir m_dir;
};

void TestDashboard::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    Session::workstationIp = kIp;
    Session::exeDir = m_dir.path() + QLatin1Char('/');
}

void TestDashboard::trendEqualsTheIncomeStatement_data()
{
    QTest::addColumn<QString>("month");
    QTest::newRow("current month") << Demo::ym(Demo::monthStart());
    QTest::newRow("half a year back") << Demo::ym(Demo::monthStart(-6));
    QTest::newRow("first term, none before") << Demo::ym(Demo::date(-2, 3, 1));
}

// Every month of the trend, both terms, is the income statement of that
// month (its month column, the comparison column a year earlier) and the
// confirmed lines of the month.
void TestDashboard::trendEqualsTheIncomeStatement()
{
    QFETCH(QString, month);
    Dashboard screen;
    screen.searchMonth(firstOf(month));
    const Trend& trend = screen.trend();
    QCOMPARE(trend.current.size(), firstOf(month).month());
    QCOMPARE(trend.current.last().month, month);
    QCOMPARE(trend.previous.size(), month.startsWith(QString::number(Demo::year() - 2)) ? 0 : trend.current.size());
    for (int i = 0; i < trend.current.size(); ++i) {
        const TrendMonth& m = trend.current[i];
        const QString before = QString::number(m.month.left(4).toInt() - 1) + m.month.mid(4);
        QVERIFY(Books::committed(QStringLiteral("pr_v_vdi020sp"), {kIp, QStringLiteral("1"), m.month, before}).startsWith(QLatin1Char('T')));
        QCOMPARE(m.sales, statementAmount(QStringLiteral("0000010"), "D_AMOUNT"));
        QCOMPARE(m.expenses, statementAmount(QStringLiteral("0000020,0000040,0000070,0000090"), "D_AMOUNT"));
        QCOMPARE(m.netIncome, statementAmount(QStringLiteral("9999999"), "D_AMOUNT"));
        QCOMPARE(m.sales, linesOfMonth(m.month, QStringLiteral("5")));
        QCOMPARE(m.netIncome, linesOfMonth(m.month, QStringLiteral("4,5,6,7,8,9")));
        if (i < trend.previous.size()) {
            QCOMPARE(trend.previous[i].month, before);
            QCOMPARE(trend.previous[i].sales, statementAmount(QStringLiteral("0000010"), "BD_AMOUNT"));
            QCOMPARE(trend.previous[i].netIncome, statementAmount(QStringLiteral("9999999"), "BD_AMOUNT"));
        }
    }
    QVERIFY(trend.current.last().sales > 0);
    // the chart draws them: the current term's sales bars, in the axis' unit
    auto* sales = seriesOf<QBarSeries>(screen.chartPanel(TfrmVDI040::TrendChart))->barSets().first();
    const Charts::AmountUnit unit = Charts::UnitFor(1'000'000'000);
    QCOMPARE(sales->count(), trend.current.size());
    QCOMPARE(qRound64(sales->at(sales->count() - 1) * unit.divisor), trend.current.last().sales);
}

void TestDashboard::largestExpensesEqualTheTrialBalance_data()
{
    QTest::addColumn<QString>("month");
    QTest::newRow("month before") << Demo::ym(Demo::monthStart(-1));
    QTest::newRow("half a year back") << Demo::ym(Demo::monthStart(-6));
}

// The ten accounts are the ten largest expense lines of the income
// statement, month and term to date, with the trial balance's figures and
// the confirmed lines' sums.
void TestDashboard::largestExpensesEqualTheTrialBalance()
{
    QFETCH(QString, month);
    Dashboard screen;
    screen.searchMonth(firstOf(month));
    const TopExpenses& top = screen.topExpenses();
    // at most ten, as many as the month has (checked against the statement below)
    QVERIFY(!top.month.isEmpty() && top.month.size() <= 10);
    QVERIFY(top.term.size() >= top.month.size() && top.term.size() <= 10);

    QVERIFY(Books::committed(QStringLiteral("pr_v_vdi020sp"), {kIp, QStringLiteral("1"), month, month}).startsWith(QLatin1Char('T')));
    QVERIFY(Books::committed(QStringLiteral("pr_v_vdi010sp"), {kIp, month}).startsWith(QLatin1Char('T')));
    for (const bool term : {false, true}) {
        const QList<RankedAccount>& accounts = term ? top.term : top.month;
        const char* column = term ? "C_AMOUNT" : "D_AMOUNT";
        QStringList expected;
        QSqlQuery q = Db::run(QStringLiteral("SELECT acct_code FROM vd020_rpt WHERE ip_addr = :P0 AND acct_upcd IS NOT NULL\n"
                                               "   AND sprt_ord IN (21, 41, 71, 91) AND %1 > 0 ORDER BY %1 DESC, acct_code LIMIT 10")
                                    .arg(QLatin1String(column)),
                                {kIp});
        while (q.next())
            expected << q.value(0).toString();
        QStringList codes;
        const QDate from = term ? firstOf(month.left(4) + QStringLiteral("01")) : firstOf(month);
        for (const RankedAccount& a : accounts) {
            codes << a.code;
            QCOMPARE(a.amount, statementAmount(a.code, column));
            const QString trial = term ? QStringLiteral("bd_amount - bc_amount") : QStringLiteral("d_amount - c_amount");
            QCOMPARE(a.amount, number(QStringLiteral("SELECT %1 FROM vd010pr WHERE ip_addr = :P0 AND acct_code = :P1").arg(trial),
                                      {kIp, a.code}));
            QCOMPARE(a.amount, number(QStringLiteral("SELECT sum(d_amount - c_amount) FROM vb011ms WHERE acct_code = :P0\n"
                                                     "   AND conf_date BETWEEN CAST(:P1 AS DATE) AND CAST(:P2 AS DATE)"),
                                      {a.code, from.toString(Qt::ISODate), firstOf(month).addMonths(1).addDays(-1).toString(Qt::ISODate)}));
        }
        QCOMPARE(codes, expected);
    }
}

// Cash and each deposit account, day by day: the cash book's closing
// balance, the daily report's bank accounts, and the confirmed lines
// through the day.
void TestDashboard::balancesEqualTheDailyBooks()
{
    Dashboard screen;
    const QDate month = Demo::monthStart();
    screen.searchMonth(month);
    const QList<BalanceLine>& lines = screen.balances();
    QVERIFY(lines.size() >= 3);
    QVERIFY(lines.first().cash);
    // through today in the month of today, else through the month's end
    const QDate today = QDate::currentDate();
    QCOMPARE(lines.first().balances.size(),
             today.year() == month.year() && today.month() == month.month() ? today.day() : month.daysInMonth());
    for (int d = 0; d < lines.first().balances.size(); ++d) {
        const QString day = month.addDays(d).toString(Qt::ISODate);
        QCOMPARE(lines.first().balances[d],
                 number(QStringLiteral("SELECT balance FROM pk_v_ledger.cash_book(CAST(:P0 AS DATE)) WHERE row_kind = 'D'"), {day}));
        QCOMPARE(lines.first().balances[d],
                 number(QStringLiteral("SELECT sum(d_amount - c_amount) FROM vb011ms WHERE acct_code = '1110110'\n"
                                       "   AND conf_date <= CAST(:P0 AS DATE)"),
                        {day}));
        qint64 deposits = 0;
        for (const BalanceLine& line : lines.mid(1)) {
            if (month.addDays(d) < line.firstDay)
                continue;
            deposits += line.balances[d];
            QCOMPARE(line.balances[d],
                     number(QStringLiteral("SELECT af_amt FROM pk_v_ledger.deposit_day(CAST(:P0 AS DATE))\n"
                                           " WHERE acct_code = :P1 AND item_desc2 IS NOT DISTINCT FROM :P2"),
                            {day, line.acctCode, line.accountNo}));
        }
        QCOMPARE(deposits, number(QStringLiteral("SELECT sum(d_amount - c_amount) FROM vb011ms\n"
                                                 " WHERE acct_code = ANY (pk_v_ledger.daily_deposit_accounts())\n"
                                                 "   AND conf_date <= CAST(:P0 AS DATE)"),
                                  {day}));
    }
    // the chart has a line per bank account and one for cash
    QCOMPARE(screen.chartPanel(TfrmVDI040::BalanceChart)->chart()->series().size(), lines.size());
    QVERIFY(screen.keyFiguresText().contains(QStringLiteral("현금·예금 ")));
}

// A month of no term: nothing to draw but the (empty) plan, no error.
void TestDashboard::monthOutsideTheTermsShowsNoFigures()
{
    Dashboard screen;
    screen.searchMonth(Demo::date(3, 5, 1));
    QVERIFY(m_dialogs->shown.isEmpty());
    QVERIFY(screen.chartPanel(TfrmVDI040::TrendChart)->isEmpty());
    QVERIFY(screen.chartPanel(TfrmVDI040::BalanceChart)->isEmpty());
    QVERIFY(screen.chartPanel(TfrmVDI040::TopMonthChart)->isEmpty());
    QVERIFY(screen.statusText().contains(QStringLiteral("기수")));
}

// The largest expense's bar opens its general ledger for the month, the
// term's for the term; a month's bar opens that month's income statement;
// a bank's line the deposit status of the day, the cash line the cash book.
void TestDashboard::clicksOpenTheBooksBehindTheFigures()
{
    TfrmV0Main main;
    main.resize(1024, 768);
    main.show();
    main.OpenProgram(QStringLiteral("경영 현황"), QStringLiteral("VDI040"));
    auto* dashboard = qobject_cast<TfrmVDI040*>(main.screenOf(QStringLiteral("VDI040")));
    QVERIFY(dashboard);
    const QDate today = QDate::currentDate();
    QCOMPARE(dashboard->month(), QDate(today.year(), today.month(), 1));  // searched on opening
    dashboard->findChild<QPushButton*>(QStringLiteral("bbtCancel"))->click();
    const QDate month = wholeMonth();
    dashboard->findChild<QDateEdit*>(QStringLiteral("dtpMonth"))->setDate(month);
    dashboard->findChild<QPushButton*>(QStringLiteral("bbtSearch"))->click();

    auto* bars = seriesOf<QHorizontalBarSeries>(dashboard->chartPanel(TfrmVDI040::TopMonthChart));
    const RankedAccount largest = dashboard->topExpenses().month.first();
    emit bars->barSets().first()->clicked(bars->barSets().first()->count() - 1);  // the top bar
    auto* ledger = qobject_cast<TfrmVCI070*>(main.screenOf(QStringLiteral("VCI070")));
    QVERIFY(ledger);
    QCOMPARE(ledger->findChild<QLineEdit*>(QStringLiteral("edtFAcctCd"))->text(), largest.code);
    QCOMPARE(ledger->findChild<QDateEdit*>(QStringLiteral("dtpFSlipDate"))->date(), month);
    QCOMPARE(ledger->findChild<QDateEdit*>(QStringLiteral("dtpESlipDate"))->date(), month.addMonths(1).addDays(-1));
    QCOMPARE(ledger->accounts()->recordCount(), 1);
    // the ledger's month total is the bar's amount
    const int total = ledger->lines()->findRow(QStringLiteral("RMK"), {QStringLiteral("[월               계]")});
    QVERIFY(total >= 0);
    QCOMPARE(ledger->lines()->value(total, QStringLiteral("DB_AMT")).toLongLong()
                 - ledger->lines()->value(total, QStringLiteral("CR_AMT")).toLongLong(),
             largest.amount);
    QVERIFY(HandOver::HandAcctCode.isEmpty() && HandOver::HandFromDate.isEmpty());

    // the term's ranking: the ledger again, over the term
    main.OpenProgram(QStringLiteral("경영 현황"), QStringLiteral("VDI040"));
    dashboard->openAccount(true, 0);
    QCOMPARE(ledger->findChild<QLineEdit*>(QStringLiteral("edtFAcctCd"))->text(), dashboard->topExpenses().term.first().code);
    QCOMPARE(ledger->findChild<QDateEdit*>(QStringLiteral("dtpFSlipDate"))->date(), QDate(month.year(), 1, 1));

    // June of the term before
    auto* trend = seriesOf<QBarSeries>(dashboard->chartPanel(TfrmVDI040::TrendChart));
    emit trend->barSets().at(1)->clicked(5);
    auto* statement = qobject_cast<TfrmVDI020*>(main.screenOf(QStringLiteral("VDI020")));
    QVERIFY(statement);
    const RecordSet* rows = statement->result();
    const int net = rows->findRow(QStringLiteral("ACCT_CODE"), {QStringLiteral("9999999")});
    QVERIFY(net >= 0);
    QCOMPARE(rows->value(net, QStringLiteral("D_AMOUNT")).toLongLong(), dashboard->trend().previous.at(5).netIncome);
    QCOMPARE(statement->reportArguments().contains(QStringLiteral("%1년 06월 30일까지").arg(month.year() - 1)), true);

    // a bank's line on a day 국민은행 moved; the cash line on the 3rd
    const QDate bankDay = Db::scalar(QStringLiteral("SELECT min(conf_date) FROM vb011dt WHERE mg_code = '103'\n"
                                                    "   AND mg_detail = '0300000001' AND conf_date BETWEEN CAST(:P0 AS DATE) AND CAST(:P1 AS DATE)"),
                                     {Demo::iso(month), Demo::iso(month.addMonths(1).addDays(-1))})
                              .toDate();
    QVERIFY(bankDay.isValid());
    int bankLine = -1;
    for (int i = 1; i < dashboard->balances().size() && bankLine < 0; ++i)
        if (dashboard->balances()[i].bankName == QStringLiteral("국민은행"))
            bankLine = i;
    QVERIFY(bankLine > 0);
    const QList<QAbstractSeries*> lines = dashboard->chartPanel(TfrmVDI040::BalanceChart)->chart()->series();
    QAbstractSeries* bank = nullptr;
    for (QAbstractSeries* line : lines)
        if (line->name() == dashboard->balances()[bankLine].caption())
            bank = line;
    QVERIFY(bank);
    emit qobject_cast<QLineSeries*>(bank)->clicked(QPointF(bankDay.day() - 0.2, 0));
    auto* deposits = qobject_cast<TfrmVCI020*>(main.screenOf(QStringLiteral("VCI020")));
    QVERIFY(deposits);
    QCOMPARE(deposits->findChild<QDateEdit*>(QStringLiteral("dtpFSlipDate"))->date(), bankDay);
    QCOMPARE(deposits->findChild<QDateEdit*>(QStringLiteral("dtpESlipDate"))->date(), bankDay);
    QVERIFY(deposits->byBank()->findRow(QStringLiteral("MG1"), {QStringLiteral("국민은행")}) >= 0);
    emit qobject_cast<QLineSeries*>(lines.at(0))->clicked(QPointF(3, 0));
    auto* cash = qobject_cast<TfrmVCI050*>(main.screenOf(QStringLiteral("VCI050")));
    QVERIFY(cash);
    QCOMPARE(cash->findChild<QDateEdit*>(QStringLiteral("dtpDate"))->date(), month.addDays(2));
    QCOMPARE(cash->dayTotals().balance, dashboard->balances().first().balances.at(2));
    QVERIFY(HandOver::HandFromDate.isEmpty());
}

// Preview: one A4 landscape page with the title, the month, the key
// figures and every chart; "PDF 저장" writes that page; each chart saves as
// a PNG under the name the dialog is given, and a cancelled dialog writes
// nothing.
void TestDashboard::printsOnOneLandscapePageAndSavesCharts()
{
    Dashboard screen;
    screen.searchMonth(Demo::monthStart());
    PageModel printed;
    m_dialogs->onDialog = [&](QDialog* dialog) {
        if (auto* window = qobject_cast<PreviewWindow*>(dialog))
            printed = window->pane()->pageModel();
        return int(QDialog::Accepted);
    };
    screen.click("bbtPreview");
    QCOMPARE(printed.pageCount(), 1);
    QCOMPARE(printed.orientation, QPageLayout::Landscape);
    const PrintPage& page = printed.pages.first();
    QVERIFY(page.texts().contains(QStringLiteral("경  영  현  황")));
    QVERIFY(page.texts().contains(Demo::monthStart().toString(QStringLiteral("조회월 : yyyy년 MM월"))));
    QCOMPARE(page.texts(QStringLiteral("qrlKeyFigures")).value(0), screen.keyFiguresText());
    for (int i = 1; i <= TfrmVDI040::ChartCount; ++i) {
        const PrintItem* chart = page.find(QStringLiteral("qriChart%1").arg(i));
        QVERIFY(chart && !chart->image.isNull());
    }

    const QString pdf = m_dir.filePath(QStringLiteral("dashboard.pdf"));
    m_dialogs->fileNames = {pdf};
    screen.click("bbtPdf");
    QCOMPARE(m_dialogs->askedFileNames.last(), QStringLiteral("VDI040_%1.pdf").arg(Demo::ym(Demo::day())));
    QCOMPARE(PdfTools::pdfPageCount(pdf), 1);
    const QString info = PdfTools::runTool(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    QCOMPARE(qRound(size.captured(1).toDouble()), 842);  // A4 landscape
    QCOMPARE(qRound(size.captured(2).toDouble()), 595);

    Charts::ChartPanel* trend = screen.chartPanel(TfrmVDI040::TrendChart);
    const QString png = m_dir.filePath(QStringLiteral("trend"));
    m_dialogs->fileNames = {png};
    QVERIFY(trend->savePng());
    QCOMPARE(m_dialogs->askedFileNames.last(), QStringLiteral("VDI040_%1_trend.png").arg(Demo::ym(Demo::day())));
    QImage image(png + QStringLiteral(".png"));
    QVERIFY(!image.isNull());
    QVERIFY(image.width() >= trend->view()->width());
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    bool drawn = false;
    for (int x = 0; x < image.width() && !drawn; x += 3)
        drawn = image.pixelColor(x, image.height() / 2) != QColor(Qt::white);
    QVERIFY(drawn);
    m_dialogs->fileNames.clear();
    QVERIFY(!screen.chartPanel(TfrmVDI040::ForecastChart)->savePng());
    QVERIFY(m_dialogs->shown.isEmpty());
}

// The income statement's trend tab and the forecast's chart tab draw what
// their own tables show.
void TestDashboard::statementAndForecastDrawTheSameFigures()
{
    ScreenUnderTest<TfrmVDI020> statement;
    const QDate month = wholeMonth();
    statement.get<QDateEdit>("DateTimePicker1")->setDate(month);
    statement.click("bbtSearch");
    const Trend& trend = statement.trend();
    QCOMPARE(trend.current.size(), month.month());
    const int net = statement.result()->findRow(QStringLiteral("ACCT_CODE"), {QStringLiteral("9999999")});
    QCOMPARE(trend.current.last().netIncome, statement.result()->value(net, QStringLiteral("D_AMOUNT")).toLongLong());
    QCOMPARE(seriesOf<QLineSeries>(statement.trendPanel())->count(), month.month());

    ScreenUnderTest<TfrmVGI095> forecast;
    const QDate planDay = Demo::monthDay(0, 5);
    const int days = planDay.daysInMonth();
    forecast.planDate()->setDate(planDay);
    forecast.click("bbtSearch");
    const Funds::ForecastInput input = Funds::LoadForecastInput(planDay);
    const Funds::Forecast expected = Funds::BuildForecast(input);
    auto* balance = seriesOf<QLineSeries>(forecast.chartPanel());
    QVERIFY(balance);
    QCOMPARE(balance->count(), days);
    for (int d = 0; d < days; ++d)
        QCOMPARE(qRound64(balance->at(d).y()), expected.carriedForward[d]);
    // the collections' bars are the "Total Collection" line
    const int totalRow = forecast.records()->findRow(QStringLiteral("LABEL"), {QStringLiteral("Total Collection")});
    auto* receipts = seriesOf<QBarSeries>(forecast.chartPanel())->barSets().first();
    for (int d = 0; d < days; ++d)
        QCOMPARE(qRound64(receipts->at(d)),
                 forecast.records()->value(totalRow, QStringLiteral("D%1").arg(d + 1, 2, 10, QLatin1Char('0'))).toLongLong());
}

TV_TEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
