// The notes against the database: received notes kept and listed (VFI010,
// VFI015) and collected by slips (VFI020); books of forms with their forms
// (VFI050) and the blank forms processed (VFI060); forms issued and given
// back by the confirmation of their slip; the payable inquiry (VFI055),
// payment dates (VFI063) and settlement slips (VFI065); the due-date
// statement (VFI030) and the status reports (VFI100, VFI110, VFI120).
#include "common/AppErrors.h"
#include "common/Db.h"
#include "common/HandOver.h"
#include "common/ProcCall.h"
#include "common/Query.h"
#include "common/Session.h"
#include "common/Transaction.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include "screens/notes/VFI010.h"
#include "screens/notes/VFI015.h"
#include "screens/notes/VFI020.h"
#include "screens/notes/VFI030.h"
#include "screens/notes/VFI050.h"
#include "screens/notes/VFI055.h"
#include "screens/notes/VFI060.h"
#include "screens/notes/VFI063.h"
#include "screens/notes/VFI065.h"
#include "screens/notes/VFI100.h"
#include "screens/notes/VFI110.h"
#include "screens/notes/VFI120.h"
#include "support/Books.h"
#include "support/PdfTools.h"
#include "support/ScreenUnderTest.h"
#include "support/DemoDay.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QTemporaryDir>

namespace {

// Employee number the tests sign in as in init and pass to pr_vf050sp and pr_vfi065sp as the
// acting user. Rows a screen saves are expected to carry it in U_EMP_NO, as blankFormProcessed and
// discountBanksOnlyForDiscountedNotes check.
const QString kWriter = QStringLiteral("2003");  // 박재무: keeps the notes and confirms
// Prefix of the dialog a screen shows when the database refuses a save. The tests append the
// refusal text, which starts with "E", and compare the whole string, so the "\r" breaks must match
// exactly.
const QString kNotSaved = QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r");
// Bank code of most books and forms made here. issuingSlip names this code in the credit line's
// bank item whatever the form's bank, which usedFormsAreNotIssuedAgain uses to bring about a bank
// mismatch.
const QString kKookmin = QStringLiteral("0300000001");  // has a checking account
// Used by settlementRefusedRollsBack, whose run is expected to stop on this bank with a refusal
// naming its code, and by bookSavedWithItsForms for a cheque book.
const QString kWoori = QStringLiteral("0300000003");    // has none

// Answers the first column of the first row as text, with params bound in order to :P0, :P1 and so
// on. Tests treat an empty answer as a NULL column, e.g. the CONF_DATE of an unconfirmed slip.
QString text(const QString& sql, const QVariantList& params = {})
{
    return Db::scalar(sql, params).toString();
}

// Like text, but as an int. QVariant::toInt gives 0 for a value that is not a number, so a query
// that answers text shows up as a count of 0 rather than as an error.
int count(const QString& sql, const QVariantList& params = {})
{
    return Db::scalar(sql, params).toInt();
}

// The database's day: slips are dated by it, whatever the workstation's
// clock and time zone say.
QString dbToday()
{
    // The YYYY-MM-DD text is the form the settlement tests compare SLIP_DATE and STL_DT against,
    // and the date string Books::journalize is given for the settlement slip.
    return text(QStringLiteral("SELECT TO_CHAR(CURRENT_DATE, 'YYYY-MM-DD')"));
}

// A form's state, payee, dates, amount and issuing slip, "|"-joined.
QString formRow(const QString& billNo, const QString& clf = QStringLiteral("1"))
{
    // CONCAT_WS leaves NULL arguments out entirely, so each column is COALESCEd to '-' to keep six
    // fields at fixed positions. A blank form reads "0|-|-|-|-|-", and callers cut the result with
    // left() or section(). BILL_CLF defaults to "1", the note kind; cheque books are saved under
    // "2".
    return text(QStringLiteral("SELECT CONCAT_WS('|', BILL_PROC_CD, COALESCE(CUST_CD, '-'), COALESCE(ISU_DT, '-'),\n"
                               "       COALESCE(EXP_DT, '-'), COALESCE(BILL_AMT::TEXT, '-'), COALESCE(ISU_ACC_SH_NO, '-'))\n"
                               "  FROM VF060MS WHERE BILL_CLF = :P0 AND BILL_NO = :P1"),
                {clf, billNo});
}

// Adds two helpers to ScreenUnderTest. set writes a widget's text directly, with no key events.
// clickFlag toggles a grid row's flag the way a mouse click would.
template <typename Base>
class Screen : public ScreenUnderTest<Base> {
public:
    using ScreenUnderTest<Base>::get;
    using ScreenUnderTest<Base>::click;
    void set(const char* name, const QString& value) { get(name)->setText(value); }
    // Clicks the flag cell of a row, as the user does.
    void clickFlag(DataGrid* grid, int row)
    {
        // The FLAG column is looked up by name, so the column can move in the grid without this
        // helper changing.
        const QModelIndex index = grid->model()->index(row, grid->columnOf(QStringLiteral("FLAG")));
        // The current cell is moved to the row before the signal, so a handler that reads the
        // grid's current row sees the clicked one. Clicking the same row twice takes the flag off
        // again, as settlementAmountFollowsTheFlags shows going from 3,500 to 2,500.
        grid->setCurrentCell(row, QStringLiteral("FLAG"));
        emit grid->clicked(index);
    }
};

}  // namespace

// Qt Test runs these slots in the order declared, against one database kept for the whole run, and
// later tests read rows that earlier ones committed. inquiryRanges lists SA00000002 and ST00000002
// from the settlement tests, listRanges lists DISC0001 and NEW00001 from
// discountBanksOnlyForDiscountedNotes, and statusReports lists SM00000001 from
// paymentDateByKindAndNumber. Reordering or dropping a test therefore changes the expected lists
// of others.
class TestNotes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // The database object lives from initTestCase until here, so every test shares it.
    void cleanupTestCase() { m_db.reset(); }
    void init();
    void cleanup();

    // forms and their slips (database)
    void formsNumberedFromTheStartNumber_data();
    void formsNumberedFromTheStartNumber();
    void confirmingIssuesAndCancellingGivesBack();
    void usedFormsAreNotIssuedAgain();
    void clientCannotIssueOrDeleteUsedForms();

    // VFI050
    void bookSavedWithItsForms();
    void bookRefusalKeepsTheRowInEditing();
    void bookEditRecreatesUnusedForms();
    void bookWithAnIssuedFormIsKept();
    void bookWithoutForms();
    void bookDeletedWithItsForms();

    // VFI060
    void blankFormProcessed();
    void formIssuedMeanwhileIsNotOverwritten();

    // VFI065
    void settlementAmountFollowsTheFlags();
    void settlementSlipOfTwoNotes();
    void settlementSlipPerNote();
    void settlementWithoutFlagsStillRunsTheProcedure();
    void settlementRefusedRollsBack();
    void workTableIsPerConnection();
    void deletedSettlementSlipGivesTheNotesBack();

    // VFI063
    void paymentDateByKindAndNumber();

    // VFI055
    void inquiryRanges_data();
    void inquiryRanges();
    void inquiryRefusals_data();
    void inquiryRefusals();

    // VFI010
    void registerChecks_data();
    void registerChecks();
    void discountBanksOnlyForDiscountedNotes();
    void renamedByItsOldNumberKeepingWhatIsNotOnTheForm();
    void registerDelete();

    // VFI015
    void listRanges_data();
    void listRanges();

    // VFI020
    void collectionSlipsOfReceivedNotes();

    // VFI030
    void dueStatementReadsConfirmedCredits();
    void dueStatementPrints();

    // VFI100, VFI110, VFI120
    void statusReports_data();
    void statusReports();
    void statusReportPrintsThePeriod();

private:
    // A confirmed slip of clerk 2001 that pays a supplier with the note
    // billNo: a debit on trade payables, a credit on notes payable naming
    // the note with its bank, payee and dates. Answers the slip number.
    QString issuingSlip(const QString& billNo, const QString& cust, const QString& isu, const QString& exp, qint64 amount,
                        bool confirm = true);
    // A book received through the book procedure, as the register saves it.
    void makeBook(const QString& bank, const QString& clf, const QString& strtNo, int count,
                  const QString& day = Demo::iso(Demo::day().addDays(-5)));
    void ownerRun(const QString& sql);
    QString ownerText(const QString& sql);

    // Created once in initTestCase; its owner() connection is the second connection that ownerRun
    // and ownerText use.
    std::unique_ptr<TestDatabase> m_db;
    // Made afresh in init and dropped in cleanup, so the scripted yes/no answers, the print file
    // and the recorded dialog texts of one test do not carry into the next.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Holds the directory given as Session::exeDir and the PDF files the print tests write.
    // QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestNotes::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    // Session globals are set once for all tests: the workstation address the screens and
    // procedures report, and a temporary directory standing as the executable's folder, given with
    // a trailing separator.
    Session::workstationIp = QStringLiteral("10.10.1.77");
    Session::exeDir = m_dir.path() + QLatin1Char('/');
}

void TestNotes::init()
{
    // Every test starts signed in as kWriter with the HandOver slip cleared, whatever the test
    // before it did.
    TestDb::signInAs(kWriter);
    HandOver::clearSlip();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void TestNotes::cleanup()
{
    // The dialogs go first, then the check. A test that started a SharedTransaction and never
    // committed or rolled it back fails here instead of leaving the next test inside it.
    m_dialogs.reset();
    QVERIFY(!SharedTransaction::instance().inTransaction());
}

void TestNotes::ownerRun(const QString& sql)
{
    // Runs on the owner connection, outside SharedTransaction, so it only sees what the screens'
    // connection has committed. settlementSlipOfTwoNotes uses ownerText this way to show that a
    // run was committed. A failing statement ends the whole run through qFatal, not just the
    // current test.
    QSqlQuery q(m_db->owner());
    if (!q.exec(sql))
        qFatal("owner statement failed: %s", qPrintable(q.lastError().text()));
}

QString TestNotes::ownerText(const QString& sql)
{
    QSqlQuery q(m_db->owner());
    // A query that fails or answers no row aborts the run, so callers only ask for single-value
    // results such as COUNT(*) or STRING_AGG.
    if (!q.exec(sql) || !q.next())
        qFatal("owner query failed: %s", qPrintable(q.lastError().text()));
    return q.value(0).toString();
}

QString TestNotes::issuingSlip(const QString& billNo, const QString& cust, const QString& isu, const QString& exp,
                               qint64 amount, bool confirm)
{
    // The amount goes into the SQL as text. The same figure is the debit of the first staged line
    // and the credit of the second, so the slip balances, e.g. 2750000 on both sides.
    const QString amt = QString::number(amount);
    // The three pk_v_autoslip staging calls share the key 'NTEST', which store then takes to make
    // the slip.
    ownerRun(QStringLiteral("SELECT pk_v_autoslip.stage_begin('NTEST')"));
    ownerRun(QStringLiteral("SELECT pk_v_autoslip.stage_line('NTEST', 0, '2110110', '외상대금 어음지급', %1, 0,\n"
                            "                                pk_v_autoslip.customer_items('101', '%2'))")
                 .arg(amt, cust));
    // The multi-argument arg fills the placeholders as follows: %1 takes billNo, %2 the amount, %3
    // the customer, %4 the issue day and %5 the maturity. %3 is used three times: for the code
    // joined with its c_num, and for c_name from va050ms. Once the slip is confirmed, the form
    // shows the same number, issue day and maturity.
    ownerRun(QStringLiteral("SELECT pk_v_autoslip.stage_line('NTEST', 1, '2110120', '지급어음 발행 %1', 0, %2,\n"
                            "  jsonb_build_object('103', '0300000001:국민은행', '154', '%3:' || (SELECT c_num FROM va050ms WHERE c_code = '%3'),\n"
                            "                     '155', (SELECT c_name FROM va050ms WHERE c_code = '%3'),\n"
                            "                     '116', '%1', '126', '%4', '127', '%5'))")
                 .arg(billNo, amt, cust, isu, exp));
    // The slip is dated on the issue day and stored under employee 2001, not kWriter. The answer
    // is the new slip number.
    const QString slipNo = ownerText(
        QStringLiteral("SELECT pk_v_autoslip.store('NTEST', '1111', DATE '%1', '10.10.1.77', '2001')").arg(isu));
    // Confirming with kind "1" is what issues the form, as confirmingIssuesAndCancellingGivesBack
    // shows. With confirm false the slip stays unconfirmed, which usedFormsAreNotIssuedAgain and
    // dueStatementReadsConfirmedCredits need. An answer other than "T" ends the run.
    if (confirm) {
        const QString answer = Books::journalize(QStringLiteral("1"), slipNo, isu);
        if (answer != QLatin1String("T"))
            qFatal("issuing slip %s not confirmed: %s", qPrintable(slipNo), qPrintable(answer));
    }
    return slipNo;
}

void TestNotes::makeBook(const QString& bank, const QString& clf, const QString& strtNo, int sheets, const QString& day)
{
    // The forms and the book row are written in one shared transaction and committed together, so
    // the screens and the owner connection see both.
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // The empty sixth argument makes a new book. Passing the start number there, as
    // bookWithAnIssuedFormIsKept does, asks for a change to an existing book instead. The
    // procedure answers "T" with the sheet count, e.g. "T3", or an "E" refusal, which ends the
    // run.
    const QString answer = CallProcText(QStringLiteral("pr_vf050sp"), {QStringLiteral("10.10.1.77"), kWriter, bank, clf, strtNo,
                                                                       QString(), day, QString::number(sheets)});
    if (!answer.startsWith(QLatin1Char('T')))
        qFatal("book %s not made: %s", qPrintable(strtNo), qPrintable(answer));
    // The book row goes into VF050MS through this separate insert, with its receipt day and sheet
    // count, so the book screen lists it next to its forms.
    ExecSql(QStringLiteral("INSERT INTO VF050MS (FIN_INST_CD, BILL_CLF, STRT_NO, RCP_DT, RCP_SHT, U_DATE, U_IP, U_EMP_NO)\n"
                           "VALUES (:P0, :P1, :P2, :P3, :P4, LOCALTIMESTAMP(0), '10.10.1.77', '2001')"),
            {bank, clf, strtNo, day, sheets});
    tx.commit();
}

// --- forms and their slips -------------------------------------------------------------

void TestNotes::formsNumberedFromTheStartNumber_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QString>("numbers");  // ordered, or the refusal's beginning
    // NB00000098 with 3 sheets: the eight trailing digits run 98, 99, 100 with the leading zeros
    // kept, so the width stays the same.
    QTest::newRow("digits carry at a fixed width") << "NB00000098" << 3 << "NB00000098,NB00000099,NB00000100";
    // Only the trailing digits count. In "가A1-0009" the part before "0009" is kept as it is, and
    // 0009 + 1 gives 0010.
    QTest::newRow("a prefix of letters and digits") << "가A1-0009" << 2 << "가A1-0009,가A1-0010";
    // NB98 has two trailing digits. Three sheets would need 98, 99 and 100, which do not fit, so
    // the whole book is refused and no form is made.
    QTest::newRow("past the width") << "NB98" << 3 << "E시작번호(NB98)의 자리수로는 3매의 번호를 만들 수 없습니다.";
    QTest::newRow("no digits at the end") << "NBX" << 1 << "E시작번호는 숫자로 끝나야 합니다.(NBX)";
    // AA12340010 and AA12340011 already exist as forms in the test database, and the refusal lists
    // each clash.
    QTest::newRow("numbers of another book") << "AA12340010" << 2 << "E이미 등록된 어음번호입니다.(AA12340010, AA12340011)";
    // Zero sheets is refused outright.
    QTest::newRow("no sheets") << "NB00000500" << 0 << "E수령매수를 입력하세요.!";
}

void TestNotes::formsNumberedFromTheStartNumber()
{
    QFETCH(QString, start);
    QFETCH(int, sheets);
    QFETCH(QString, numbers);
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // Everything runs inside one transaction that is rolled back at the end. No row of this test
    // outlives it, so the data rows can reuse start numbers.
    const QString answer = CallProcText(QStringLiteral("pr_vf050sp"), {QStringLiteral("10.10.1.77"), kWriter, kKookmin,
                                                                       QStringLiteral("1"), start, QString(),
                                                                       Demo::iso(Demo::day().addDays(-5)), QString::number(sheets)});
    // made is read before the rollback, on the same connection, because the forms were never
    // committed. The state '0' and RCP_DT conditions narrow it to the forms this call just made.
    const QString made = text(Demo::expand(QStringLiteral("SELECT STRING_AGG(BILL_NO, ',' ORDER BY BILL_NO) FROM VF060MS\n"
                                             " WHERE STRT_NO = :P0 AND BILL_PROC_CD = '0' AND RCP_DT = '{day-5}'")),
                              {start});
    tx.rollback();
    if (numbers.startsWith(QLatin1Char('E'))) {
        QCOMPARE(answer, numbers);
        QVERIFY(made.isEmpty());
    } else {
        // Success answers "T" with the sheet count, e.g. "T3" for the NB00000098 row, and the
        // forms, listed in number order, must match exactly.
        QCOMPARE(answer, QStringLiteral("T") + QString::number(sheets));
        QCOMPARE(made, numbers);
    }
}

void TestNotes::confirmingIssuesAndCancellingGivesBack()
{
    // Three blank forms, CF00000001 to CF00000003; only the second is named by the slip.
    makeBook(kKookmin, QStringLiteral("1"), QStringLiteral("CF00000001"), 3);
    const QString slipNo = issuingSlip(QStringLiteral("CF00000002"), QStringLiteral("0100000009"), Demo::iso(Demo::day().addDays(-7)),
                                       Demo::iso(Demo::day().addDays(83)), 2750000);
    // After confirmation the form reads state 1, payee, issue day, maturity and amount, and ends
    // with the issuing slip's number.
    QCOMPARE(formRow(QStringLiteral("CF00000002")),
             Demo::expand(QStringLiteral("1|0100000009|{day-7}|{day+83}|2750000|")) + slipNo);
    // Both the issuing slip date and the processing date are set to the slip's day, day-7 here.
    QCOMPARE(text(QStringLiteral("SELECT ISU_ACC_SH_DT || BILL_PROC_DT FROM VF060MS WHERE BILL_NO = 'CF00000002'")),
             Demo::expand(QStringLiteral("{day-7}{day-7}")));
    // The other forms of the book stay blank.
    QCOMPARE(formRow(QStringLiteral("CF00000001")), QStringLiteral("0|-|-|-|-|-"));

    // Kind "2" undoes the confirmation, and the form returns to blank with payee, dates, amount
    // and slip cleared.
    QCOMPARE(Books::journalize(QStringLiteral("2"), slipNo, Demo::iso(Demo::day().addDays(-7))), QStringLiteral("T"));
    QCOMPARE(formRow(QStringLiteral("CF00000002")), QStringLiteral("0|-|-|-|-|-"));
    // Confirmed again, it is issued again.
    QCOMPARE(Books::journalize(QStringLiteral("1"), slipNo, Demo::iso(Demo::day().addDays(-6))), QStringLiteral("T"));
    QCOMPARE(formRow(QStringLiteral("CF00000002")).left(2), QStringLiteral("1|"));
}

void TestNotes::usedFormsAreNotIssuedAgain()
{
    makeBook(kKookmin, QStringLiteral("1"), QStringLiteral("UF00000001"), 2);
    // A one-form book under a different bank code, so the third slip below names a bank that is
    // not the form's.
    makeBook(QStringLiteral("0300000002"), QStringLiteral("1"), QStringLiteral("UB00000001"), 1);
    issuingSlip(QStringLiteral("UF00000001"), QStringLiteral("0100000009"), Demo::iso(Demo::day().addDays(-8)),
                Demo::iso(Demo::day().addDays(23)), 1000000);
    // A second slip naming the issued note, one naming no received form, and
    // one naming 국민은행 for a form of 신한은행.
    for (const QString& bill : {QStringLiteral("UF00000001"), QStringLiteral("ZZ99999999"), QStringLiteral("UB00000001")}) {
        // Each slip is stored unconfirmed; confirming it is then expected to throw ServerError.
        const QString slipNo = issuingSlip(bill, QStringLiteral("0100000023"), Demo::iso(Demo::day().addDays(-6)),
                                           Demo::iso(Demo::day().addDays(25)), 500000, false);
        // After the refusal no shared transaction is left open and the slip's CONF_DATE is still
        // empty, so a failed confirmation leaves nothing behind.
        QVERIFY_THROWS_EXCEPTION(ServerError, Books::journalize(QStringLiteral("1"), slipNo, Demo::iso(Demo::day().addDays(-6))));
        QVERIFY(!SharedTransaction::instance().inTransaction());
        QVERIFY(text(QStringLiteral("SELECT CONF_DATE FROM VB010MS WHERE SLIP_NO = :P0"), {slipNo}).isEmpty());
    }
    // The first issue is kept: payee 0100000009, its dates and 1000000, not the later slips'
    // 0100000023 and 500000. section(0, 4) leaves out the slip number, which this test did not
    // keep.
    QCOMPARE(formRow(QStringLiteral("UF00000001")).section(QLatin1Char('|'), 0, 4),
             Demo::expand(QStringLiteral("1|0100000009|{day-8}|{day+23}|1000000")));
    QCOMPARE(formRow(QStringLiteral("UF00000002")), QStringLiteral("0|-|-|-|-|-"));
    QCOMPARE(formRow(QStringLiteral("UB00000001")), QStringLiteral("0|-|-|-|-|-"));
}

void TestNotes::clientCannotIssueOrDeleteUsedForms()
{
    // Each statement runs in its own transaction that is rolled back either way, so a statement
    // that is not refused still leaves nothing behind. The lambda answers true only if ServerError
    // was thrown.
    const auto refused = [](const QString& sql) {
        SharedTransaction& tx = SharedTransaction::instance();
        tx.start();
        bool raised = false;
        try {
            ExecSql(sql);
        } catch (const ServerError&) {
            raised = true;
        }
        tx.rollback();
        return raised;
    };
    // AA12340004 is a blank form of the test database and AA12340001 an issued one, as the final
    // checks show. Each statement tries a change on one of them from the client connection.
    QVERIFY(refused(QStringLiteral("UPDATE VF060MS SET BILL_PROC_CD = '1' WHERE BILL_CLF = '1' AND BILL_NO = 'AA12340004'")));
    QVERIFY(refused(QStringLiteral("UPDATE VF060MS SET BILL_PROC_CD = '0' WHERE BILL_CLF = '1' AND BILL_NO = 'AA12340001'")));
    QVERIFY(refused(QStringLiteral("UPDATE VF060MS SET BILL_AMT = 1 WHERE BILL_CLF = '1' AND BILL_NO = 'AA12340001'")));
    QVERIFY(refused(QStringLiteral("DELETE FROM VF060MS WHERE BILL_CLF = '1' AND BILL_NO = 'AA12340005'")));
    QVERIFY(refused(QStringLiteral("INSERT INTO VF060MS (BILL_CLF, BILL_NO, FIN_INST_CD, STRT_NO, BILL_PROC_CD)\n"
                                   "VALUES ('1', 'XX1', '0300000001', 'AA12340001', '5')")));
    // Only the engine gives forms back or issues them.
    QVERIFY(refused(QStringLiteral("SELECT pk_v_note.post_forms(ISU_ACC_SH_NO, '2') FROM VF060MS WHERE BILL_NO = 'AA12340001'")));
    // Both forms keep their states: 0 for AA12340004 and 1 for AA12340001.
    QCOMPARE(formRow(QStringLiteral("AA12340004")).left(1), QStringLiteral("0"));
    QCOMPARE(formRow(QStringLiteral("AA12340001")).left(1), QStringLiteral("1"));
}

// --- VFI050 ------------------------------------------------------------------------------

using BookScreen = Screen<TfrmVFI050>;

namespace {

void chooseBank(BookScreen& s, const QString& code, const QString& name, bool cheques = false)
{
    // Code and name are both set directly. The cheques flag picks rdoCheque, whose books are saved
    // with BILL_CLF '2', as bookSavedWithItsForms checks.
    s.set("edtFinInstCd", code);
    s.set("edtFinInstNm", name);
    s.template get<QRadioButton>(cheques ? "rdoCheque" : "rdoNote")->setChecked(true);
    s.template get<QDateEdit>("dtpFrom")->setDate(Demo::date(-1, 1, 1));
    s.template get<QDateEdit>("dtpTo")->setDate(Demo::date(1, 12, 31));
}

QString usage(RecordSet* set, const QString& strtNo)
{
    // Answers "used/remaining" for the book with that start number, e.g. "1/3" for a four-form
    // book with one form issued, or "none" when the set has no such book.
    const int row = set->findRow(QStringLiteral("STRT_NO"), {strtNo});
    if (row < 0)
        return QStringLiteral("none");
    return set->fieldAsString(row, QStringLiteral("USE_SHT")) + QLatin1Char('/') + set->fieldAsString(row, QStringLiteral("REMN_SHT"));
}

}  // namespace

void TestNotes::bookSavedWithItsForms()
{
    BookScreen s;
    // With no bank chosen the search is refused and the screen stays in stNone.
    s.click("bbtSearch");
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("금융기관을 선택하세요.!"));
    QCOMPARE(s.State, int(MaintenanceCore::stNone));

    chooseBank(s, kWoori, QStringLiteral("우리은행"), true);
    s.click("bbtSearch");
    s.click("bbtAdd");
    // The receipt date is cleared on purpose, so the first save is refused with a single dialog
    // and the screen stays in stInsert.
    s.set("edtRcpDt", QString());
    s.set("edtStrtNo", QStringLiteral("WQ0000001"));
    s.set("edtRcpSht", QStringLiteral("5"));
    m_dialogs->clear();
    s.click("bbtSave");
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("수령일자가 입력되지 않았습니다.")});
    QCOMPARE(s.State, int(MaintenanceCore::stInsert));

    // The date is typed in the ymd form that Demo::expand gives, and the query below expects it
    // stored as YYYY-MM-DD.
    s.set("edtRcpDt", Demo::expand(QStringLiteral("{day-3:ymd}")));
    s.click("bbtSave");
    QCOMPARE(s.State, int(MaintenanceCore::stBrowse));
    QCOMPARE(text(QStringLiteral("SELECT RCP_DT || '/' || RCP_SHT FROM VF050MS WHERE FIN_INST_CD = :P0 AND BILL_CLF = '2'\n"
                                 "   AND STRT_NO = 'WQ0000001'"),
                  {kWoori}),
             Demo::expand(QStringLiteral("{day-3}/5")));
    // Five blank forms, WQ0000001 to WQ0000005, stored under BILL_CLF '2' for the cheque book and
    // dated on the receipt day.
    QCOMPARE(count(Demo::expand(QStringLiteral("SELECT COUNT(*) FROM VF060MS WHERE BILL_CLF = '2' AND STRT_NO = 'WQ0000001'\n"
                                  "   AND BILL_PROC_CD = '0' AND RCP_DT = '{day-3}' AND BILL_NO BETWEEN 'WQ0000001' AND 'WQ0000005'"))),
             5);
    QCOMPARE(usage(s.records(), QStringLiteral("WQ0000001")), QStringLiteral("0/5"));
    // Cancel and a new search read the book again from the database, and the counts still read
    // "0/5".
    s.click("bbtCancel");
    s.click("bbtSearch");
    QCOMPARE(usage(s.records(), QStringLiteral("WQ0000001")), QStringLiteral("0/5"));
}

void TestNotes::bookRefusalKeepsTheRowInEditing()
{
    BookScreen s;
    chooseBank(s, kKookmin, QStringLiteral("국민은행"));
    s.click("bbtSearch");
    const int books = s.records()->recordCount();
    s.click("bbtAdd");
    s.set("edtRcpDt", Demo::iso(Demo::day().addDays(-2)));
    s.set("edtStrtNo", QStringLiteral("AA12340015"));
    s.set("edtRcpSht", QStringLiteral("10"));
    s.click("bbtSave");
    // The new book's numbers clash with forms already in the test database. The dialog shows
    // kNotSaved followed by the procedure's refusal, whose list of clashes starts with AA12340015.
    QVERIFY(m_dialogs->lastText().startsWith(kNotSaved + QStringLiteral("E이미 등록된 어음번호입니다.(AA12340015")));
    // The refused row stays in stInsert so the user can change it, and no book row is written.
    QCOMPARE(s.State, int(MaintenanceCore::stInsert));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VF050MS WHERE STRT_NO = 'AA12340015'")), 0);
    s.click("bbtCancel");
    // Cancelling drops the unsaved row, so the grid is back to the books it had before Add.
    QCOMPARE(s.records()->recordCount(), books);
}

void TestNotes::bookEditRecreatesUnusedForms()
{
    makeBook(kKookmin, QStringLiteral("2"), QStringLiteral("ED0001"), 3);
    BookScreen s;
    chooseBank(s, kKookmin, QStringLiteral("국민은행"), true);
    s.click("bbtSearch");
    // locate makes the book the current record, so Edit acts on it.
    QVERIFY(s.records()->locate(QStringLiteral("STRT_NO"), QStringLiteral("ED0001")));
    s.click("bbtEdit");
    QCOMPARE(s.State, int(MaintenanceCore::stEdit));
    // Changing the start number and sheet count of a book with no used form replaces its blank
    // forms. ED0001 to ED0003 go, ED0101 and ED0102 are made, and one VF050MS row is left for the
    // two start numbers.
    s.set("edtStrtNo", QStringLiteral("ED0101"));
    s.set("edtRcpSht", QStringLiteral("2"));
    s.click("bbtSave");
    QCOMPARE(s.State, int(MaintenanceCore::stBrowse));
    QCOMPARE(text(QStringLiteral("SELECT STRING_AGG(BILL_NO, ',' ORDER BY BILL_NO) FROM VF060MS WHERE BILL_CLF = '2'\n"
                                 "   AND BILL_NO LIKE 'ED0%'")),
             QStringLiteral("ED0101,ED0102"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VF050MS WHERE STRT_NO IN ('ED0001', 'ED0101')")), 1);
    QCOMPARE(usage(s.records(), QStringLiteral("ED0101")), QStringLiteral("0/2"));
}

void TestNotes::bookWithAnIssuedFormIsKept()
{
    makeBook(kKookmin, QStringLiteral("1"), QStringLiteral("BK00000001"), 4);
    issuingSlip(QStringLiteral("BK00000003"), QStringLiteral("0100000010"), Demo::iso(Demo::day().addDays(-3)),
                Demo::iso(Demo::day().addDays(59)), 880000);
    BookScreen s;
    chooseBank(s, kKookmin, QStringLiteral("국민은행"));
    s.click("bbtSearch");
    // Four forms with BK00000003 issued gives "1/3".
    QCOMPARE(usage(s.records(), QStringLiteral("BK00000001")), QStringLiteral("1/3"));
    QVERIFY(s.records()->locate(QStringLiteral("STRT_NO"), QStringLiteral("BK00000001")));
    m_dialogs->clear();
    s.click("bbtEdit");
    // Edit and Delete are each refused by the screen with one dialog. The state stays stBrowse and
    // all four forms remain.
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("이미 사용된 어음이나 수표가 있으므로 수정하실 수 없습니다.")});
    QCOMPARE(s.State, int(MaintenanceCore::stBrowse));
    m_dialogs->clear();
    s.click("bbtDelete");
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("이미 사용된 어음이나 수표가 있으므로 삭제할 수 없습니다.")});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VF060MS WHERE STRT_NO = 'BK00000001'")), 4);
    // The procedure refuses the change as well, whatever a screen lets through.
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // The sixth argument equals the start number, so this asks to rewrite the same book with four
    // sheets. The refusal names the issued form, and the transaction is rolled back whatever the
    // answer.
    const QString answer = CallProcText(QStringLiteral("pr_vf050sp"), {QStringLiteral("10.10.1.77"), kWriter, kKookmin,
                                                                       QStringLiteral("1"), QStringLiteral("BK00000001"),
                                                                       QStringLiteral("BK00000001"), Demo::iso(Demo::day().addDays(-5)),
                                                                       QStringLiteral("4")});
    tx.rollback();
    QCOMPARE(answer, QStringLiteral("E이미 사용된 어음이나 수표가 있으므로 수정하실 수 없습니다.(BK00000003)"));
}

void TestNotes::bookWithoutForms()
{
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // A book row with RCP_SHT 25 and no forms in VF060MS, written straight into the table.
    ExecSql(Demo::expand(QStringLiteral("INSERT INTO VF050MS (FIN_INST_CD, BILL_CLF, STRT_NO, RCP_DT, RCP_SHT) VALUES\n"
                           "  ('0300000004', '1', 'HN0001', '{day-9}', 25)")));
    tx.commit();
    BookScreen s;
    chooseBank(s, QStringLiteral("0300000004"), QStringLiteral("하나은행"));
    s.click("bbtSearch");
    QCOMPARE(s.records()->recordCount(), 1);
    // Used and remaining are both 0 while RCP_SHT still reads 25: the screen counts them from the
    // forms, not from the sheet count.
    QCOMPARE(usage(s.records(), QStringLiteral("HN0001")), QStringLiteral("0/0"));
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("RCP_SHT")), QStringLiteral("25"));
}

void TestNotes::bookDeletedWithItsForms()
{
    makeBook(kKookmin, QStringLiteral("2"), QStringLiteral("DL0001"), 3);
    BookScreen s;
    chooseBank(s, kKookmin, QStringLiteral("국민은행"), true);
    s.click("bbtSearch");
    QVERIFY(s.records()->locate(QStringLiteral("STRT_NO"), QStringLiteral("DL0001")));
    // The first confirmation is answered no, and the book stays. The second Delete is expected to
    // remove the book, its three forms and its row in the record set.
    m_dialogs->yesNoAnswers = {false};
    s.click("bbtDelete");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VF050MS WHERE STRT_NO = 'DL0001'")), 1);
    s.click("bbtDelete");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VF050MS WHERE STRT_NO = 'DL0001'")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VF060MS WHERE STRT_NO = 'DL0001'")), 0);
    QCOMPARE(s.records()->findRow(QStringLiteral("STRT_NO"), {QStringLiteral("DL0001")}), -1);
}

// --- VFI060 ------------------------------------------------------------------------------

using FormScreen = Screen<TfrmVFI060>;

void TestNotes::blankFormProcessed()
{
    // PR00000001 is issued below, so only PR00000002 and PR00000003 remain blank.
    makeBook(kKookmin, QStringLiteral("1"), QStringLiteral("PR00000001"), 3);
    issuingSlip(QStringLiteral("PR00000001"), QStringLiteral("0100000009"), Demo::iso(Demo::day().addDays(-3)),
                Demo::iso(Demo::day().addDays(59)), 700000);
    FormScreen s;
    s.set("edtFinInstCd", kKookmin);
    s.set("edtFinInstNm", QStringLiteral("국민은행"));
    s.set("edtSBillNo", QStringLiteral("PR00000001"));
    s.set("edtEBillNo", QStringLiteral("PR00000003"));
    s.click("bbtSearch");
    // The issued form is not offered.
    QCOMPARE(s.records()->recordCount(), 2);
    // PR00000002 is the current record after the search, so Edit below acts on it.
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("BILL_NO")), QStringLiteral("PR00000002"));
    // edtBankNm shows the bank name for the current form.
    QCOMPARE(s.get("edtBankNm")->text(), QStringLiteral("국민은행"));
    s.click("bbtEdit");
    auto* state = s.get<QComboBox>("cboProcCd");
    state->setCurrentIndex(state->findData(QStringLiteral("2")));
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the signal is emitted by hand for the screen to take up the new state.
    emit state->activated(state->currentIndex());
    s.set("edtProcDt", Demo::iso(Demo::day().addDays(-1)));
    s.set("edtRmks", QStringLiteral("당좌차월 견질"));
    s.click("bbtSave");
    QCOMPARE(s.State, int(MaintenanceCore::stBrowse));
    // The save writes state 2, the processing day, the remarks and kWriter as U_EMP_NO, and the
    // grid's state name is updated to match.
    QCOMPARE(text(QStringLiteral("SELECT BILL_PROC_CD || '|' || BILL_PROC_DT || '|' || RMKS || '|' || U_EMP_NO FROM VF060MS\n"
                                 " WHERE BILL_CLF = '1' AND BILL_NO = 'PR00000002'")),
             Demo::expand(QStringLiteral("2|{day-1}|당좌차월 견질|2003")));
    QCOMPARE(s.records()->fieldAsString(QStringLiteral("BILL_PROC_NM")), QStringLiteral("견질"));
}

void TestNotes::formIssuedMeanwhileIsNotOverwritten()
{
    makeBook(kKookmin, QStringLiteral("1"), QStringLiteral("RC00000001"), 2);
    FormScreen s;
    s.set("edtFinInstCd", kKookmin);
    s.set("edtFinInstNm", QStringLiteral("국민은행"));
    s.set("edtSBillNo", QStringLiteral("RC00000001"));
    s.set("edtEBillNo", QStringLiteral("RC00000001"));
    s.click("bbtSearch");
    QCOMPARE(s.records()->recordCount(), 1);
    s.click("bbtEdit");
    auto* state = s.get<QComboBox>("cboProcCd");
    // The new state is picked, but the form is not saved before the issuing slip below is stored
    // and confirmed.
    state->setCurrentIndex(state->findData(QStringLiteral("3")));
    // Another user issues the form meanwhile.
    issuingSlip(QStringLiteral("RC00000001"), QStringLiteral("0100000015"), Demo::iso(Demo::day().addDays(-2)),
                Demo::iso(Demo::day().addDays(29)), 330000);
    m_dialogs->clear();
    s.click("bbtSave");
    // The dialog names the form and the screen stays in stEdit. The form still carries the payee
    // from the issue; left(12) covers "1|0100000015".
    QVERIFY(m_dialogs->lastText().startsWith(QStringLiteral("다른 사용자가 이미 발행하였거나 결제한 어음/수표입니다.(RC00000001)")));
    QCOMPARE(s.State, int(MaintenanceCore::stEdit));
    QCOMPARE(formRow(QStringLiteral("RC00000001")).left(12), QStringLiteral("1|0100000015"));
    s.click("bbtCancel");
}

// --- VFI065 ------------------------------------------------------------------------------

using SettlementScreen = Screen<TfrmVFI065>;

namespace {

// Lists kKookmin's issued forms due between from and to. The tests pick a one-day range on the
// maturity they gave, so only their own forms appear.
void searchDue(SettlementScreen& s, const QDate& from, const QDate& to)
{
    s.set("edtFinInstCd", kKookmin);
    s.set("edtFinInstNm", QStringLiteral("국민은행"));
    s.get<QDateEdit>("dtpTo")->setDate(to);
    s.get<QDateEdit>("dtpFrom")->setDate(from);
    s.click("bbtSearch");
}

}  // namespace

void TestNotes::settlementAmountFollowsTheFlags()
{
    makeBook(kKookmin, QStringLiteral("1"), QStringLiteral("SA00000001"), 2);
    issuingSlip(QStringLiteral("SA00000001"), QStringLiteral("0100000009"), Demo::iso(Demo::day().addDays(-9)),
                Demo::iso(Demo::day().addDays(4)), 1000);
    issuingSlip(QStringLiteral("SA00000002"), QStringLiteral("0100000023"), Demo::iso(Demo::day().addDays(-9)),
                Demo::iso(Demo::day().addDays(4)), 2500);
    SettlementScreen s;
    // Before a search there is nothing to run, so bbtBatch is disabled.
    QVERIFY(!s.get<QPushButton>("bbtBatch")->isEnabled());
    searchDue(s, Demo::day().addDays(4), Demo::day().addDays(4));
    QCOMPARE(s.records()->recordCount(), 2);
    QVERIFY(s.get<QPushButton>("bbtBatch")->isEnabled());
    QVERIFY(s.get<QPushButton>("bbtEach")->isEnabled());
    QCOMPARE(s.amountText(), QStringLiteral("0"));
    s.clickFlag(s.grid(), 0);
    s.clickFlag(s.grid(), 1);
    // Flags on rows 0 and 1 add 1,000 and 2,500 to give "3,500". Clicking row 0 again takes its
    // 1,000 off.
    QCOMPARE(s.amountText(), QStringLiteral("3,500"));
    s.clickFlag(s.grid(), 0);
    QCOMPARE(s.amountText(), QStringLiteral("2,500"));
    auto* all = s.get<QCheckBox>("chkAll");
    // chkAll sets every flag rather than toggling each one. With one row flagged it gives 3,500,
    // and a second click clears all flags to "0".
    all->click();
    QCOMPARE(s.amountText(), QStringLiteral("3,500"));
    all->click();
    QCOMPARE(s.amountText(), QStringLiteral("0"));
    // Nothing found: the runs are not offered.
    searchDue(s, QDate(2030, 1, 1), QDate(2030, 1, 2));
    QVERIFY(!s.get<QPushButton>("bbtBatch")->isEnabled());
}

void TestNotes::settlementSlipOfTwoNotes()
{
    makeBook(kKookmin, QStringLiteral("1"), QStringLiteral("ST00000001"), 2);
    const QString issue1 = issuingSlip(QStringLiteral("ST00000001"), QStringLiteral("0100000009"), Demo::iso(Demo::day().addDays(-8)),
                                       Demo::iso(Demo::day().addDays(5)), 1200000);
    issuingSlip(QStringLiteral("ST00000002"), QStringLiteral("0100000023"), Demo::iso(Demo::day().addDays(-7)),
                Demo::iso(Demo::day().addDays(5)), 2300000);
    SettlementScreen s;
    searchDue(s, Demo::day().addDays(5), Demo::day().addDays(5));
    QCOMPARE(s.records()->recordCount(), 2);
    s.get<QCheckBox>("chkAll")->click();
    // Yes to making the slip, no to loading it afterwards; the second question names the slip
    // number.
    m_dialogs->yesNoAnswers = {true, false};
    s.click("bbtBatch");
    // The slip number is read back from a settled form, since the run does not hand it to the
    // test.
    const QString slipNo = text(QStringLiteral("SELECT STL_ACC_SH_NO FROM VF060MS WHERE BILL_NO = 'ST00000001'"));
    QCOMPARE(m_dialogs->texts(), (QStringList{QStringLiteral("선택하신 지급어음을 전표생성시키시겠습니까.?"),
                                              QStringLiteral("[") + slipNo + QStringLiteral("] 전표를 불러오시겠습니까.?")}));
    // Committed: another connection sees the slip and the settled forms.
    QCOMPARE(ownerText(QStringLiteral("SELECT COUNT(*) FROM VF060MS WHERE BILL_PROC_CD = '5' AND STL_ACC_SH_NO = '%1'\n"
                                      "   AND STL_DT = TO_CHAR(CURRENT_DATE, 'YYYY-MM-DD')").arg(slipNo)),
             QStringLiteral("2"));
    // Debit and credit totals are 1,200,000 + 2,300,000 = 3,500,000. The slip is dated on the
    // database's today, under department 1110, and is still unconfirmed.
    QCOMPARE(ownerText(QStringLiteral("SELECT TOTAL_D_AMT || '/' || TOTAL_C_AMT || '/' || SLIP_DATE || '/' || DEPT_CODE || '/' || (CONF_DATE IS NULL)\n"
                                      "  FROM VB010MS WHERE SLIP_NO = '%1'").arg(slipNo)),
             QStringLiteral("3500000/3500000/") + dbToday() + QStringLiteral("/1110/true"));
    // Per note a debit on notes payable with its items, a credit on the
    // bank's checking account.
    QCOMPARE(text(QStringLiteral(
                 "SELECT STRING_AGG(L.ACCT_CODE || ':' || L.D_AMOUNT || ':' || L.C_AMOUNT || '[' ||\n"
                 "         (SELECT STRING_AGG(D.MG_CODE || '=' || D.MG_DETAIL || COALESCE('/' || D.MG_DETAIL_NAME, ''), ' ' ORDER BY D.LINEUP_NO)\n"
                 "            FROM VB011DT D WHERE D.SLIP_NO = L.SLIP_NO AND D.SLIP_SEQ_NO = L.SLIP_SEQ_NO) || ']', ' ; '\n"
                 "         ORDER BY L.SLIP_SEQ_NO)\n"
                 "  FROM VB011MS L WHERE L.SLIP_NO = :P0"),
                  {slipNo}),
             Demo::expand(QStringLiteral("2110120:1200000:0[103=0300000001/국민은행 154=0100000009/718-81-14701 155=(주)대관령청정식품 "
                            "116=ST00000001 126={day-8} 127={day+5}] ; "
                            "1110130:0:1200000[103=0300000001/국민은행 104=054-01-0123-456/당좌예금] ; "
                            "2110120:2300000:0[103=0300000001/국민은행 154=0100000023/369-81-59544 155=제주감귤유통(주) "
                            "116=ST00000002 126={day-7} 127={day+5}] ; "
                            "1110130:0:2300000[103=0300000001/국민은행 104=054-01-0123-456/당좌예금]")));
    // The work table VF065TM is empty again after a successful run.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VF065TM")), 0);
    // Settled notes drop out of the list; their issue stays confirmed.
    QCOMPARE(s.records()->recordCount(), 0);
    m_dialogs->clear();
    QVERIFY_THROWS_EXCEPTION(ServerError, Books::journalize(QStringLiteral("2"), issue1, Demo::iso(Demo::day().addDays(-8))));
    QVERIFY(!text(QStringLiteral("SELECT CONF_DATE FROM VB010MS WHERE SLIP_NO = :P0"), {issue1}).isEmpty());
    // The settlement slip is confirmed like any other.
    QCOMPARE(Books::journalize(QStringLiteral("1"), slipNo, dbToday()), QStringLiteral("T"));
}

void TestNotes::settlementSlipPerNote()
{
    makeBook(kKookmin, QStringLiteral("1"), QStringLiteral("SP00000001"), 3);
    for (const QString& bill : {QStringLiteral("SP00000001"), QStringLiteral("SP00000002"), QStringLiteral("SP00000003")})
        issuingSlip(bill, QStringLiteral("0100000010"), Demo::iso(Demo::day().addDays(-8)), Demo::iso(Demo::day().addDays(6)), 400000);
    SettlementScreen s;
    searchDue(s, Demo::day().addDays(6), Demo::day().addDays(6));
    // Rows 0 and 2 are flagged, so the middle form stays issued.
    s.clickFlag(s.grid(), 0);
    s.clickFlag(s.grid(), 2);
    m_dialogs->yesNoAnswers = {true, true};
    s.click("bbtEach");
    // The Each run makes one slip per flagged note: two distinct settlement slip numbers with two
    // lines each, four lines in all, and one form left in the list.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT STL_ACC_SH_NO) FROM VF060MS WHERE BILL_NO IN ('SP00000001', 'SP00000003')")), 2);
    QCOMPARE(formRow(QStringLiteral("SP00000002")).left(1), QStringLiteral("1"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VB011MS L JOIN VF060MS F ON F.STL_ACC_SH_NO = L.SLIP_NO\n"
                                  " WHERE F.BILL_NO IN ('SP00000001', 'SP00000003')")),
             4);
    QCOMPARE(s.records()->recordCount(), 1);
}

void TestNotes::settlementWithoutFlagsStillRunsTheProcedure()
{
    SettlementScreen s;
    // A wide maturity range, so the list is not empty and the run buttons are enabled.
    searchDue(s, Demo::day().addDays(-9), Demo::day().addDays(111));
    QVERIFY(s.records()->recordCount() > 0);
    // Rows a run of this connection left behind.
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    ExecSql(QStringLiteral("INSERT INTO VF065TM (BILL_CLF, BILL_NO) VALUES ('1', 'AA12340001')"));
    tx.commit();
    const int slips = count(QStringLiteral("SELECT COUNT(*) FROM VB010MS"));
    s.click("bbtBatch");
    QCOMPARE(m_dialogs->lastText(), kNotSaved + QStringLiteral("E결제할 지급어음을 선택하세요.!"));
    // The slip count is unchanged, and AA12340001, named by the leftover row, is still issued.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VB010MS")), slips);
    QCOMPARE(formRow(QStringLiteral("AA12340001")).left(1), QStringLiteral("1"));
    // The run emptied the table first (the row left behind was not settled);
    // the refusal took that back with the rest.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VF065TM")), 1);
    tx.start();
    // The leftover row is removed in a committed transaction, so later tests start with an empty
    // work table. bbtBatch stays enabled after the refusal.
    ExecSql(QStringLiteral("DELETE FROM VF065TM"));
    tx.commit();
    QVERIFY(s.get<QPushButton>("bbtBatch")->isEnabled());
}

void TestNotes::settlementRefusedRollsBack()
{
    // 우리은행 keeps no checking account of the company.
    makeBook(kWoori, QStringLiteral("1"), QStringLiteral("WR00000001"), 2);
    // Direct updates of VF060MS are refused from the client, as clientCannotIssueOrDeleteUsedForms
    // shows; pk_v_note.writing turned on for the owner connection lets this one through.
    // set_config with false keeps the setting for the whole session, so it is cleared again right
    // after.
    ownerRun(QStringLiteral("SELECT set_config('pk_v_note.writing', 'on', false)"));
    // Both forms become issued, with payee, dates and 90000 each, without any slip, so the screen
    // finds them due on day+8.
    ownerRun(Demo::expand(QStringLiteral("UPDATE VF060MS SET BILL_PROC_CD = '1', CUST_CD = '0100000009', ISU_DT = '{day-9}',\n"
                            "       EXP_DT = '{day+8}', BILL_AMT = 90000 WHERE BILL_NO IN ('WR00000001', 'WR00000002')")));
    ownerRun(QStringLiteral("SELECT set_config('pk_v_note.writing', '', false)"));
    SettlementScreen s;
    s.set("edtFinInstCd", kWoori);
    s.set("edtFinInstNm", QStringLiteral("우리은행"));
    s.get<QDateEdit>("dtpTo")->setDate(Demo::day().addDays(8));
    s.get<QDateEdit>("dtpFrom")->setDate(Demo::day().addDays(8));
    s.click("bbtSearch");
    QCOMPARE(s.records()->recordCount(), 2);
    s.get<QCheckBox>("chkAll")->click();
    // The slip count is taken before the run, to show afterwards that no slip was kept.
    const int slips = count(QStringLiteral("SELECT COUNT(*) FROM VB010MS"));
    s.click("bbtEach");
    // The Each run is refused for the bank with kNotSaved and the bank's code in the message. No
    // slip is left, both forms stay issued and the list still shows two rows.
    QCOMPARE(m_dialogs->lastText(), kNotSaved + QStringLiteral("E결제할 당좌계좌가 등록되지 않은 은행입니다.(0300000003 우리은행)"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VB010MS")), slips);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VF060MS WHERE BILL_NO LIKE 'WR%' AND BILL_PROC_CD = '1'")), 2);
    QCOMPARE(s.records()->recordCount(), 2);
}

void TestNotes::workTableIsPerConnection()
{
    // Another workstation's run in progress.
    ownerRun(QStringLiteral("INSERT INTO VF065TM (SESS_KEY, BILL_CLF, BILL_NO) VALUES (1, '1', 'AA12340002')"));
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // This connection counts 0 rows, so the other session's row is not visible here. The DELETE
    // below leaves that row alone, as the owner count after the rollback shows.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VF065TM")), 0);
    ExecSql(QStringLiteral("DELETE FROM VF065TM"));
    ExecSql(QStringLiteral("INSERT INTO VF065TM (BILL_CLF, BILL_NO) VALUES ('1', 'AA12340003')"));
    // pr_vfi065sp is called directly, with the work table holding only AA12340003 for this
    // connection. Its answer's first value starts with "R", and mid(1, 8) takes the eight
    // characters after that as the slip number.
    const QVariantList answer = CallProcRow(QStringLiteral("pr_vfi065sp"),
                                            {QStringLiteral("1"), QStringLiteral("1111"), kWriter, QStringLiteral("10.10.1.77")});
    const QString settled = text(QStringLiteral("SELECT STRING_AGG(BILL_NO, ',' ORDER BY BILL_NO) FROM VF060MS\n"
                                                " WHERE BILL_PROC_CD = '5' AND STL_ACC_SH_NO = :P0"),
                                 {answer.value(0).toString().mid(1, 8)});
    // The rollback undoes the settlement, so AA12340003 stays issued for later tests. AA12340002,
    // from the other session's row, was not settled; the owner then removes that row.
    tx.rollback();
    QVERIFY(answer.value(0).toString().startsWith(QLatin1Char('R')));
    QCOMPARE(settled, QStringLiteral("AA12340003"));
    QCOMPARE(ownerText(QStringLiteral("SELECT COUNT(*) FROM VF065TM WHERE SESS_KEY = 1")), QStringLiteral("1"));
    ownerRun(QStringLiteral("DELETE FROM VF065TM"));
}

void TestNotes::deletedSettlementSlipGivesTheNotesBack()
{
    makeBook(kKookmin, QStringLiteral("1"), QStringLiteral("DS00000001"), 1);
    issuingSlip(QStringLiteral("DS00000001"), QStringLiteral("0100000009"), Demo::iso(Demo::day().addDays(-8)),
                Demo::iso(Demo::day().addDays(7)), 150000);
    SettlementScreen s;
    searchDue(s, Demo::day().addDays(7), Demo::day().addDays(7));
    s.clickFlag(s.grid(), 0);
    m_dialogs->yesNoAnswers = {true, false};
    s.click("bbtBatch");
    // Reading STL_ACC_SH_NO with state '5' checks that the batch settled the form before the slip
    // is removed.
    const QString slipNo = text(QStringLiteral("SELECT STL_ACC_SH_NO FROM VF060MS WHERE BILL_NO = 'DS00000001' AND BILL_PROC_CD = '5'"));
    QVERIFY(!slipNo.isEmpty());
    // slip_apply is called with these arguments to remove the settlement slip, as the test's name
    // has it. Books::committed answers its result, which is expected to start with "R".
    QCOMPARE(Books::committed(QStringLiteral("pk_v_slip_01.slip_apply"),
                              {QStringLiteral("V"), QStringLiteral("1"), QStringLiteral("3"), slipNo, QStringLiteral("1111"),
                               dbToday(), QStringLiteral("10.10.1.77"), kWriter,
                               QStringLiteral("K")})
                 .left(1),
             QStringLiteral("R"));
    // The form is back at state 1 with neither settlement slip nor settlement day: "1--".
    QCOMPARE(text(QStringLiteral("SELECT BILL_PROC_CD || COALESCE(STL_ACC_SH_NO, '-') || COALESCE(STL_DT, '-') FROM VF060MS\n"
                                 " WHERE BILL_NO = 'DS00000001'")),
             QStringLiteral("1--"));
    // A new search lists the form as due again.
    s.click("bbtSearch");
    QCOMPARE(s.records()->recordCount(), 1);
}

// --- VFI063 ------------------------------------------------------------------------------

void TestNotes::paymentDateByKindAndNumber()
{
    // A note and a cheque of the same number, both issued.
    makeBook(kKookmin, QStringLiteral("1"), QStringLiteral("SM00000001"), 1);
    // The same start number under BILL_CLF '2' gives a cheque form numbered like the note.
    makeBook(kKookmin, QStringLiteral("2"), QStringLiteral("SM00000001"), 1);
    ownerRun(QStringLiteral("SELECT set_config('pk_v_note.writing', 'on', false)"));
    // The UPDATE filters on BILL_NO alone, so both the note and the cheque become issued with the
    // same payee, dates and amount.
    ownerRun(Demo::expand(QStringLiteral("UPDATE VF060MS SET BILL_PROC_CD = '1', CUST_CD = '0100000009', ISU_DT = '{day-9}',\n"
                            "       EXP_DT = '{day+19}', BILL_AMT = 10000 WHERE BILL_NO = 'SM00000001'")));
    ownerRun(QStringLiteral("SELECT set_config('pk_v_note.writing', '', false)"));
    Screen<TfrmVFI063> s;
    s.click("bbtSearch");
    RecordSet* set = s.records();
    // Rows are found by the two-column key "BILL_NO;BILL_CLF", since BILL_NO alone matches both.
    const int note = set->findRow(QStringLiteral("BILL_NO;BILL_CLF"), {QStringLiteral("SM00000001"), QStringLiteral("1")});
    QVERIFY(note >= 0);
    QVERIFY(set->findRow(QStringLiteral("BILL_NO;BILL_CLF"), {QStringLiteral("SM00000001"), QStringLiteral("2")}) >= 0);
    QCOMPARE(set->fieldAsString(note, QStringLiteral("BILL_CLF_NM")), QStringLiteral("어음"));
    const int before = set->recordCount();
    // Only the note's row is flagged, and its FLAG turns "Y".
    s.clickFlag(s.grid(), note);
    QCOMPARE(set->fieldAsString(note, QStringLiteral("FLAG")), QStringLiteral("Y"));
    s.get<QDateEdit>("dtpPayDate")->setDate(Demo::day().addDays(20));
    // Processing writes the pay day into JIKEUB_DT of flagged rows only, giving "1={day+20},2=-":
    // the cheque keeps NULL, shown as '-'. The processed row leaves the list.
    s.click("bbtProcess");
    QCOMPARE(text(QStringLiteral("SELECT STRING_AGG(BILL_CLF || '=' || COALESCE(JIKEUB_DT, '-'), ',' ORDER BY BILL_CLF)\n"
                                 "  FROM VF060MS WHERE BILL_NO = 'SM00000001'")),
             Demo::expand(QStringLiteral("1={day+20},2=-")));
    QCOMPARE(set->recordCount(), before - 1);
}

// --- VFI055 ------------------------------------------------------------------------------

using InquiryScreen = Screen<TfrmVFI055>;

void TestNotes::inquiryRanges_data()
{
    QTest::addColumn<QStringList>("fields");  // name=value
    QTest::addColumn<QString>("numbers");    // the notes listed, in order
    // With only the first bank set, the second is taken as the same, so the list keeps to that
    // bank. The number range takes the six forms AA12340001 to AA12340006 in number order.
    QTest::newRow("only the first bank: that bank")
        << QStringList{"edtFinInstCd1=0300000001", "edtFinInstNm1=국민은행", "edtBillNoF=AA12340001", "edtBillNoE=AA12340006"}
        << "AA12340001,AA12340002,AA12340003,AA12340004,AA12340005,AA12340006";
    // A lone From maturity lists just that day; AA12340003 is the kKookmin form due on day+21.
    QTest::newRow("one maturity date: that day")
        << QStringList{"edtFinInstCd1=0300000001", "edtFinInstNm1=국민은행", Demo::expand(QStringLiteral("medtExpDtF={day+21:ymd}"))} << "AA12340003";
    // The customer range narrows to 0100000023. SA00000002 and ST00000002 are listed too, because
    // the settlement tests that run earlier issued them to that customer.
    QTest::newRow("a customer alone: that customer")
        << QStringList{"edtFinInstCd1=0300000001", "edtFinInstNm1=국민은행", "edtCustCd1=0100000023"}
        << "AA12340002,SA00000002,ST00000002";
    // States 2 and 3 inclusive; PR00000002 comes from blankFormProcessed.
    QTest::newRow("states 2 to 3")
        << QStringList{"edtFinInstCd1=0300000001", "edtFinInstNm1=국민은행", "edtProcCdF=2", "edtProcCdE=3"}
        << "AA12340005,AA12340019,AA12340020,PR00000002";
    // The bank bounds are compared as text, where "0300000002A" sorts after "0300000002", so the
    // range from one to the other covers that bank's forms.
    QTest::newRow("banks compared as text")
        << QStringList{"edtFinInstCd1=0300000002", "edtFinInstNm1=신한은행", "edtFinInstCd2=0300000002A", "edtFinInstNm2=x",
                       "edtBillNoF=SH55000001", "edtBillNoE=SH55000002"}
        << "SH55000001,SH55000002";
}

void TestNotes::inquiryRanges()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, numbers);
    InquiryScreen s;
    for (const QString& f : fields)
        s.set(f.section(QLatin1Char('='), 0, 0).toLatin1().constData(), f.section(QLatin1Char('='), 1));
    s.click("bbtSearch");
    // Any dialog means a refusal, and its text is printed as the failure message.
    QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->lastText()));
    QStringList listed;
    qint64 total = 0;
    for (int row = 0; row < s.records()->recordCount(); ++row) {
        listed << s.records()->fieldAsString(row, QStringLiteral("BILL_NO"));
        // BILL_AMT is rounded to whole units before summing. The total label is compared in
        // English grouping, e.g. 3500000 as "3,500,000".
        total += qRound64(s.records()->value(row, QStringLiteral("BILL_AMT")).toDouble());
    }
    QCOMPARE(listed.join(QLatin1Char(',')), numbers);
    QCOMPARE(s.totalText(), QLocale(QLocale::English).toString(total));
}

void TestNotes::inquiryRefusals_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("message");
    const QStringList bank{"edtFinInstCd1=0300000002", "edtFinInstNm1=신한은행"};
    // The code is set without its name, and the screen refuses it as an unknown bank.
    QTest::newRow("no bank") << QStringList{"edtFinInstCd1=0300000001"} << "은행코드가 존재하지 않습니다.";
    QTest::newRow("banks reversed") << (bank + QStringList{"edtFinInstCd2=0300000001", "edtFinInstNm2=국민은행"})
                                    << "조회시작은행코드는 조회마지막은행코드보다 작아야 합니다.";
    QTest::newRow("customers reversed") << (bank + QStringList{"edtCustCd1=0100000023", "edtCustCd2=0100000009"})
                                        << "조회시작거래처코드는 조회마지막거래처코드보다 작아야 합니다.";
    // A compact date with no such day is refused.
    QTest::newRow("no such day") << (bank + QStringList{"medtIsuDtF=20260231"}) << "유효한 일자가 아닙니다.";
    QTest::newRow("days reversed") << (bank + QStringList{Demo::expand(QStringLiteral("medtRcpDtF={day-8:ymd}")), Demo::expand(QStringLiteral("medtRcpDtE={day-9:ymd}"))})
                                   << "조회시작일자는 조회마지막일자보다 작아야 합니다.";
    // State 7 is refused both as the first state and as the last one.
    QTest::newRow("state 7") << (bank + QStringList{"edtProcCdF=7"}) << "처리구분 입력 오류입니다.";
    QTest::newRow("last state 7") << (bank + QStringList{"edtProcCdF=0", "edtProcCdE=7"}) << "처리구분 입력 오류입니다.";
}

void TestNotes::inquiryRefusals()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    InquiryScreen s;
    for (const QString& f : fields)
        s.set(f.section(QLatin1Char('='), 0, 0).toLatin1().constData(), f.section(QLatin1Char('='), 1));
    s.click("bbtSearch");
    // Exactly one dialog with that text is shown, and the record set is never opened.
    QCOMPARE(m_dialogs->texts(), QStringList{message});
    QVERIFY(!s.records()->isOpen());
}

// --- VFI010 ------------------------------------------------------------------------------

using RegisterScreen = Screen<TfrmVFI010>;

namespace {

// A complete new note, as a user fills the register: issued on the demo day.
QStringList newNote()
{
    // A note that passes every check: a customer code with its name, issue on the demo day,
    // maturity 90 days on, and a paying bank with its name. The amount is typed with thousands
    // separators and saved as 3300000.
    return {"edtBillNo=NEW00001", "edtBillKd=1", "edtBillType=1", "edtCustCd=0100000016",
            "edtCustNm=(주)하나투어리스트", Demo::expand(QStringLiteral("edtIsuDt={day}")), Demo::expand(QStringLiteral("edtExpDt={day+90}")),
            "edtBillAmt=3,300,000", "edtIsur=(주)하나투어리스트", "edtPayBankCd=0300000004",
            "edtPayBankNm=하나은행"};
}

void fill(RegisterScreen& s, const QStringList& fields)
{
    // Entries apply in order, so a later entry for the same field overrides newNote's value.
    for (const QString& f : fields)
        s.set(f.section(QLatin1Char('='), 0, 0).toLatin1().constData(), f.section(QLatin1Char('='), 1));
}

}  // namespace

void TestNotes::registerChecks_data()
{
    // One field=value, applied after newNote, that makes a single check fail.
    QTest::addColumn<QString>("emptied");  // field=value that breaks the note
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("1 number") << "edtBillNo=" << "어음번호를 입력하세요!" << "edtBillNo";
    QTest::newRow("2 kind") << "edtBillKd=" << "어음종류를 입력하세요!" << "edtBillKd";
    QTest::newRow("3 form") << "edtBillType=" << "어음형태를 입력하세요!" << "edtBillType";
    QTest::newRow("4 customer") << "edtCustCd=" << "거래처를 입력하세요!" << "edtCustCd";
    // The code stays but the name is emptied, so the customer counts as unregistered and focus
    // goes to the code box.
    QTest::newRow("5 unknown customer") << "edtCustNm=" << "등록되지 않은 거래처입니다!" << "edtCustCd";
    QTest::newRow("6 issue date") << "edtIsuDt=" << "발행일자를 입력하세요!" << "edtIsuDt";
    QTest::newRow("7 maturity") << "edtExpDt=" << "만기일자를 입력하세요!" << "edtExpDt";
    QTest::newRow("8 zero amount") << "edtBillAmt=0" << "어음금액을 입력하세요!" << "edtBillAmt";
    QTest::newRow("9 issuer") << "edtIsur=" << "발행인을 입력하세요!" << "edtIsur";
    // Likewise for the paying bank: its name is emptied and focus goes to its code.
    QTest::newRow("10 paying bank") << "edtPayBankNm=" << "등록되지 않은 지급은행입니다!" << "edtPayBankCd";
    // A typed discount bank code is checked even on a note in state 0.
    QTest::newRow("11 typed discount bank") << "edtDiscBankCd=0399" << "등록되지 않은 할인은행입니다!" << "edtDiscBankCd";
    QTest::newRow("no such day") << "edtExpDt=2027-02-30" << "유효한 일자가 아닙니다." << "edtExpDt";
}

void TestNotes::registerChecks()
{
    QFETCH(QString, emptied);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    RegisterScreen s;
    s.click("bbtSearch");
    s.click("bbtAdd");
    // A new note starts in state "0".
    QCOMPARE(s.get("edtProcCd")->text(), QStringLiteral("0"));
    fill(s, newNote());
    fill(s, {emptied});
    m_dialogs->clear();
    s.click("bbtSave");
    QCOMPARE(m_dialogs->texts(), QStringList{message});
    // The refusal carries its own caption, and focus lands on the field named in the data row. The
    // note is not written, and Cancel leaves stInsert before cleanup runs.
    QCOMPARE(m_dialogs->shown.last().caption, QStringLiteral("입력오류"));
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    QCOMPARE(s.State, int(MaintenanceCore::stInsert));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VF010MS WHERE BILL_NO = 'NEW00001'")), 0);
    s.click("bbtCancel");
}

void TestNotes::discountBanksOnlyForDiscountedNotes()
{
    RegisterScreen s;
    s.click("bbtSearch");
    s.click("bbtAdd");
    fill(s, newNote());
    // State 2 asks for the discount details. Each save refuses the first one still missing: the
    // discount bank first, then the discount deposit bank.
    fill(s, {"edtBillNo=DISC0001", "edtProcCd=2"});
    s.click("bbtSave");
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("등록되지 않은 할인은행입니다!")});
    fill(s, {"edtDiscBankCd=0300000001", "edtDiscBankNm=국민은행", "edtDiscRate=6.25", "edtDiscTerm=90"});
    m_dialogs->clear();
    s.click("bbtSave");
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("등록되지 않은 할인입금은행입니다!")});
    fill(s, {"edtDiscInBankCd=0300000001", "edtDiscInBankNm=국민은행", "edtDiscDispAmt=3,250,000"});
    s.click("bbtSave");
    QCOMPARE(s.State, int(MaintenanceCore::stBrowse));
    // DISC_RATE comes back with three decimals as 6.250, and amounts are stored without
    // separators.
    QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|', BILL_PROC_CD, BILL_AMT, DISC_BANK_CD, DISC_RATE, DISC_TERM, DISC_DISP_AMT,\n"
                                 "                 EXP_DT, U_EMP_NO) FROM VF010MS WHERE BILL_NO = 'DISC0001'")),
             Demo::expand(QStringLiteral("2|3300000|0300000001|6.250|90|3250000|{day+90}|2003")));
    // An unprocessed note needs no discount bank at all.
    s.click("bbtAdd");
    fill(s, newNote());
    m_dialogs->clear();
    s.click("bbtSave");
    QVERIFY(m_dialogs->shown.isEmpty());
    // The note is saved in state 0 with DISC_BANK_CD NULL. DISC0001 and NEW00001 stay in the
    // database for listRanges.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VF010MS WHERE BILL_NO = 'NEW00001' AND BILL_PROC_CD = '0'\n"
                                  "   AND DISC_BANK_CD IS NULL")),
             1);
}

void TestNotes::renamedByItsOldNumberKeepingWhatIsNotOnTheForm()
{
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // HOLD_DT, HOLD_BANK_CD, ISU_ACC_SH_NO, ISU_ACC_SH_SQ and BAD_ACC_SH_ACCD are filled, so the
    // edit below can show that columns the form does not carry survive a change of number.
    ExecSql(Demo::expand(QStringLiteral("INSERT INTO VF010MS (BILL_NO, BILL_KD, BILL_TYPE, CUST_CD, ISU_DT, EXP_DT, ISUR, PAY_BANK_CD, PAY_BANK_NM,\n"
                           "  BILL_AMT, BILL_PROC_CD, HOLD_DT, HOLD_BANK_CD, ISU_ACC_SH_NO, ISU_ACC_SH_SQ, BAD_ACC_SH_ACCD)\n"
                           "VALUES ('OLD00001', '1', '2', '0100000021', DATE '{day-9}', DATE '{day+52}', '장스키', '0300000002',\n"
                           "  '신한은행', 1500000, '0', DATE '{day-8}', '0300000002', 'K2699999', 3, '1110595')")));
    tx.commit();
    RegisterScreen s;
    s.click("bbtSearch");
    QVERIFY(s.records()->locate(QStringLiteral("BILL_NO"), QStringLiteral("OLD00001")));
    // The customer name is shown for the stored customer code, and the amount is shown with
    // separators.
    QCOMPARE(s.get("edtCustNm")->text(), QStringLiteral("(주)알파인스포츠"));
    QCOMPARE(s.get("edtBillAmt")->text(), QStringLiteral("1,500,000"));
    s.click("bbtEdit");
    // The note number itself is changed. OLD00001 is gone after the save, and NEW99999 keeps every
    // stored column along with the new issuer.
    fill(s, {"edtBillNo=NEW99999", "edtIsur=장스키 (배서)"});
    s.click("bbtSave");
    QCOMPARE(s.State, int(MaintenanceCore::stBrowse));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VF010MS WHERE BILL_NO = 'OLD00001'")), 0);
    QCOMPARE(text(QStringLiteral("SELECT CONCAT_WS('|', ISUR, HOLD_DT, HOLD_BANK_CD, ISU_ACC_SH_NO, ISU_ACC_SH_SQ, BAD_ACC_SH_ACCD,\n"
                                 "                 BILL_AMT) FROM VF010MS WHERE BILL_NO = 'NEW99999'")),
             Demo::expand(QStringLiteral("장스키 (배서)|{day-8}|0300000002|K2699999|3|1110595|1500000")));
}

void TestNotes::registerDelete()
{
    RegisterScreen s;
    s.click("bbtSearch");
    QVERIFY(s.records()->locate(QStringLiteral("BILL_NO"), QStringLiteral("표지10020")));
    const int before = s.records()->recordCount();
    // The first confirmation is answered no, and the note stays. The second click is expected to
    // delete it and lower the record count by one.
    m_dialogs->yesNoAnswers = {false};
    s.click("bbtDelete");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VF010MS WHERE BILL_NO = '표지10020'")), 1);
    s.click("bbtDelete");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VF010MS WHERE BILL_NO = '표지10020'")), 0);
    QCOMPARE(s.records()->recordCount(), before - 1);
}

// --- VFI015 ------------------------------------------------------------------------------

void TestNotes::listRanges_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("numbers");
    // Only the From kind is set. The search copies it into To, so just kind 2 is listed, as the
    // end of listRanges checks.
    QTest::newRow("from alone: exactly that kind")
        << QStringList{"edt_BILL_KD_F=2"} << "가계00451";
    // Both customer bounds are full ten-character codes. Two of the four notes of 0100000016 come
    // from discountBanksOnlyForDiscountedNotes.
    QTest::newRow("customer bounds of ten characters")
        << QStringList{"Edit_Cust_Cd1=0100000016", "Edit_Cust_Cd2=0100000016"}
        << "DISC0001,NEW00001,자가20261005,자가20261101";
    QTest::newRow("maturity range")
        << QStringList{Demo::expand(QStringLiteral("medt_EXP_DT_F={day+2:ymd}")), Demo::expand(QStringLiteral("medt_EXP_DT_E={day+5:ymd}"))} << "자가20261101,타수66030117";
    QTest::newRow("states 2 to 3")
        << QStringList{"edt_BILL_PROC_CD_F=2", "edt_BILL_PROC_CD_E=3"} << "DISC0001,자가20261005,타수66030117";
    // The row listRanges inserts has kind 9 and state 9, and both show as the same text for an
    // unknown code.
    QTest::newRow("unknown state") << QStringList{"edt_BILL_NO_F=ODD00001"} << "ODD00001=알수없음";
}

void TestNotes::listRanges()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, numbers);
    // Only the unknown-state row expects '=' in its list, and only it adds ODD00001; ON CONFLICT
    // DO NOTHING lets the test run again on the same database.
    if (numbers.contains(QLatin1Char('='))) {
        ownerRun(QStringLiteral("INSERT INTO VF010MS (BILL_NO, BILL_KD, BILL_TYPE, CUST_CD, BILL_PROC_CD, BILL_AMT)\n"
                                "VALUES ('ODD00001', '9', '1', '0100000009', '9', 1000) ON CONFLICT DO NOTHING"));
    }
    Screen<TfrmVFI015> s;
    for (const QString& f : fields)
        s.set(f.section(QLatin1Char('='), 0, 0).toLatin1().constData(), f.section(QLatin1Char('='), 1));
    s.click("bbtSearch");
    QStringList listed;
    for (int row = 0; row < s.records()->recordCount(); ++row) {
        listed << s.records()->fieldAsString(row, QStringLiteral("BILL_NO"));
        // For that row each number carries its shown state after '='.
        if (numbers.contains(QLatin1Char('=')))
            listed.last() += QLatin1Char('=') + s.records()->fieldAsString(row, QStringLiteral("BILL_PROC_CD"));
    }
    QCOMPARE(listed.join(QLatin1Char(',')), numbers);
    if (numbers.contains(QLatin1Char('=')))
        QCOMPARE(s.records()->fieldAsString(0, QStringLiteral("BILL_KD")), QStringLiteral("알수없음"));
    // A lone "from" was copied into "to".
    const QString first = fields.first().section(QLatin1Char('='), 0, 0);
    // For example, "edt_BILL_KD_F" with one character chopped and "E" added names "edt_BILL_KD_E",
    // whose text must equal the From text after the search.
    if (fields.size() == 1 && first.endsWith(QLatin1String("_F")))
        QCOMPARE(s.get((first.chopped(1) + QLatin1Char('E')).toLatin1().constData())->text(),
                 s.get(first.toLatin1().constData())->text());
}

// --- VFI020 ------------------------------------------------------------------------------

void TestNotes::collectionSlipsOfReceivedNotes()
{
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    // Two received notes due on day+11, of kinds 1 and 3, at 700000 and 1100000, committed so that
    // the screen's search sees them.
    ExecSql(Demo::expand(QStringLiteral("INSERT INTO VF010MS (BILL_NO, BILL_KD, BILL_TYPE, CUST_CD, ISU_DT, EXP_DT, ISUR, PAY_BANK_CD, PAY_BANK_NM,\n"
                           "  BILL_AMT, BILL_PROC_CD) VALUES\n"
                           "  ('COL00001', '1', '1', '0100000016', DATE '{day-39}', DATE '{day+11}', '(주)하나투어리스트', '0300000004', '하나은행', 700000, '0'),\n"
                           "  ('COL00002', '3', '1', '0100000017', DATE '{day-38}', DATE '{day+11}', '(주)스마트스테이', '0300000001', '국민은행', 1100000, '0')")));
    tx.commit();
    Screen<TfrmVFI020> s;
    s.get<QDateEdit>("dtpTo")->setDate(Demo::day().addDays(11));
    s.get<QDateEdit>("dtpFrom")->setDate(Demo::day().addDays(11));
    s.click("bbtSearch");
    QCOMPARE(s.records()->recordCount(), 2);
    s.get<QCheckBox>("chkAll")->click();
    // With both flagged, 700,000 + 1,100,000 gives "1,800,000".
    QCOMPARE(s.amountText(), QStringLiteral("1,800,000"));
    // No account chosen: refused by the database, nothing written.
    s.click("bbtBatch");
    // Without a deposit account the run reaches the database and is refused there, so nothing is
    // written.
    QCOMPARE(m_dialogs->lastText(), kNotSaved + QStringLiteral("E입금할 보통예금 또는 당좌예금 계좌를 선택하세요.!"));
    s.set("edtAccount", QStringLiteral("054-21-0456-789"));
    s.set("edtBankCd", kKookmin);
    m_dialogs->clear();
    // Yes to making the slip, no to loading it.
    m_dialogs->yesNoAnswers = {true, false};
    s.click("bbtBatch");
    const QString slipNo = text(QStringLiteral("SELECT STL_ACC_SH_NO FROM VF010MS WHERE BILL_NO = 'COL00001'"));
    QCOMPARE(m_dialogs->texts().last(), QStringLiteral("[") + slipNo + QStringLiteral("] 전표를 불러오시겠습니까.?"));
    // Both notes are in state 1 with today's settlement day. Each keeps the sequence of the first
    // line of its own pair, 1 and 3, since the slip has a debit and a credit per note.
    QCOMPARE(ownerText(QStringLiteral("SELECT STRING_AGG(BILL_NO || ':' || BILL_PROC_CD || ':' || STL_ACC_SH_SQ || ':' || (STL_ACC_SH_DT = CURRENT_DATE), ',' ORDER BY BILL_NO)\n"
                                      "  FROM VF010MS WHERE STL_ACC_SH_NO = '%1'").arg(slipNo)),
             QStringLiteral("COL00001:1:1:true,COL00002:1:3:true"));
    // Each note gets a debit on the chosen account, with the bank code and account number. It then
    // gets a credit naming the note's paying bank, maturity, note number and customer. The pairs
    // follow the notes' order.
    QCOMPARE(text(QStringLiteral(
                 "SELECT STRING_AGG(L.ACCT_CODE || ':' || L.D_AMOUNT || ':' || L.C_AMOUNT || '[' ||\n"
                 "         (SELECT STRING_AGG(D.MG_CODE || '=' || D.MG_DETAIL, ' ' ORDER BY D.LINEUP_NO)\n"
                 "            FROM VB011DT D WHERE D.SLIP_NO = L.SLIP_NO AND D.SLIP_SEQ_NO = L.SLIP_SEQ_NO) || ']', ' ; '\n"
                 "         ORDER BY L.SLIP_SEQ_NO)\n"
                 "  FROM VB011MS L WHERE L.SLIP_NO = :P0"),
                  {slipNo}),
             Demo::expand(QStringLiteral("1110120:700000:0[103=0300000001 104=054-21-0456-789] ; "
                            "1110510:0:700000[117=0300000004 125={day+11} 119=COL00001 101=0100000016] ; "
                            "1110120:1100000:0[103=0300000001 104=054-21-0456-789] ; "
                            "1110510:0:1100000[117=0300000001 125={day+11} 119=COL00002 101=0100000017]")));
    // Collected notes leave the list.
    QCOMPARE(s.records()->recordCount(), 0);
}

// --- VFI030 ------------------------------------------------------------------------------

void TestNotes::dueStatementReadsConfirmedCredits()
{
    makeBook(kKookmin, QStringLiteral("1"), QStringLiteral("DU00000001"), 2);
    // Issued in December, due in January 2031.
    const QString confirmed = issuingSlip(QStringLiteral("DU00000001"), QStringLiteral("0100000009"), Demo::iso(Demo::day().addDays(-9)),
                                          QStringLiteral("2031-01-15"), 640000);
    const QString unconfirmed = issuingSlip(QStringLiteral("DU00000002"), QStringLiteral("0100000023"), Demo::iso(Demo::day().addDays(-8)),
                                            QStringLiteral("2031-01-16"), 510000, false);
    Screen<TfrmVFI030> s;
    // rdoPayable is checked when the screen opens, and setting rdoReceivable does not change that,
    // so this statement stays on payable forms.
    QVERIFY(s.get<QRadioButton>("rdoPayable")->isChecked());
    s.get<QRadioButton>("rdoReceivable")->setChecked(true);
    QVERIFY(s.get<QRadioButton>("rdoPayable")->isChecked());
    s.get<QDateEdit>("dtpTo")->setDate(QDate(2031, 1, 31));
    s.get<QDateEdit>("dtpFrom")->setDate(QDate(2031, 1, 1));
    s.get<QRadioButton>("rdoDueDate")->setChecked(true);
    s.click("bbtSearch");
    RecordSet* set = s.records();
    QCOMPARE(set->recordCount(), 1);
    QCOMPARE(set->fieldAsString(QStringLiteral("SLIP_NO")), confirmed);
    // Searching by due date lists only the confirmed slip. The row is its second line, the credit
    // that issuingSlip stages second.
    QCOMPARE(set->fieldAsString(QStringLiteral("SLIP_SEQ_NO")), QStringLiteral("2"));
    // The MG fields carry the bank name, the customer's number and name, the form number, the
    // issue day and the maturity of the confirmed slip.
    QCOMPARE(set->fieldAsString(QStringLiteral("MG1")) + QLatin1Char('|') + set->fieldAsString(QStringLiteral("MG2")) + QLatin1Char('|')
                 + set->fieldAsString(QStringLiteral("MG3")) + QLatin1Char('|') + set->fieldAsString(QStringLiteral("MG4")) + QLatin1Char('|')
                 + set->fieldAsString(QStringLiteral("MG6")) + QLatin1Char('|') + set->fieldAsString(QStringLiteral("MG7")),
             Demo::expand(QStringLiteral("국민은행|718-81-14701|(주)대관령청정식품|DU00000001|{day-9}|2031-01-15")));
    // By issue date the January period holds neither.
    s.click("bbtCancel");
    s.get<QRadioButton>("rdoIssueDate")->setChecked(true);
    s.click("bbtSearch");
    QCOMPARE(set->recordCount(), 0);
    s.click("bbtCancel");
    // From moves back to the confirmed slip's issue day while To stays put. The confirmed slip is
    // then found by issue date, and the unconfirmed one is still left out.
    s.get<QDateEdit>("dtpFrom")->setDate(Demo::day().addDays(-9));
    s.click("bbtSearch");
    QVERIFY(set->findRow(QStringLiteral("SLIP_NO"), {confirmed}) >= 0);
    QCOMPARE(set->findRow(QStringLiteral("SLIP_NO"), {unconfirmed}), -1);
    // Only credit lines on notes payable: the settlement's debits are not listed.
    for (int row = 0; row < set->recordCount(); ++row)
        QVERIFY(set->fieldAsString(row, QStringLiteral("ACCT_CODE")) == QLatin1String("2110120"));
}

void TestNotes::dueStatementPrints()
{
    Screen<TfrmVFI030> s;
    s.get<QDateEdit>("dtpTo")->setDate(Demo::day().addDays(21));
    s.get<QDateEdit>("dtpFrom")->setDate(Demo::day().addDays(-9));
    s.click("bbtSearch");
    // The period holds at least three statement rows, including AA12340002.
    QVERIFY(s.records()->recordCount() >= 3);
    // The scripted print dialog writes to this PDF. Its page texts are searched for the title, the
    // period as printed, a form number and the footer program id frmVFI031.
    m_dialogs->printFile = m_dir.filePath(QStringLiteral("vfi031.pdf"));
    s.click("bbtPrint");
    const QString printed = PdfTools::pdfPageTexts(m_dialogs->printFile).join(QLatin1Char('\n'));
    QVERIFY(printed.contains(QStringLiteral("기일도래명세서(지급어음)")));
    QVERIFY(printed.contains(Demo::expand(QStringLiteral("기간 : {day-9} ~ {day+21}"))));
    QVERIFY(printed.contains(QStringLiteral("AA12340002")));
    QVERIFY(printed.contains(QStringLiteral("ProgramID:frmVFI031")));
}

// --- VFI100, VFI110, VFI120 ---------------------------------------------------------------

void TestNotes::statusReports_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<bool>("payable");
    QTest::addColumn<bool>("cheques");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("listed");  // BILL_NO:CUST_NM:BANK_NM, in order
    QTest::newRow("VFI100 received notes by maturity")
        << "VFI100" << "" << false << false << Demo::iso(Demo::day().addDays(-9)) << Demo::iso(Demo::day().addDays(6))
        << "타수66030117:(주)그린필드골프:우리은행,자가20261101:(주)하나투어리스트:하나은행";
    QTest::newRow("VFI100 received cheques")
        << "VFI100" << "" << false << true << Demo::iso(Demo::day().addDays(-9)) << Demo::iso(Demo::day().addDays(10))
        << "당좌30098812:(주)스마트스테이:국민은행,가계00451:(주)알파인스포츠:신한은행";
    // NOBANK01's paying bank code is not registered, and VFI100 shows the bank name stored with
    // the note.
    QTest::newRow("VFI100 bank as the note names it")
        << "VFI100" << "" << false << false << "2030-06-01" << "2030-06-01" << "NOBANK01:(주)대관령청정식품:폐쇄은행";
    // NN00000001 has a payee and a bank that are not registered, so VFI100 lists it after
    // AA12340003 with both names empty, "NN00000001::".
    QTest::newRow("VFI100 issued forms, names or not")
        << "VFI100" << "" << true << false << Demo::iso(Demo::day().addDays(20)) << Demo::iso(Demo::day().addDays(21))
        << "AA12340003:대한주류(주):국민은행,NN00000001::";
    QTest::newRow("VFI110 one customer")
        << "VFI110" << "0100000016" << false << false << Demo::iso(Demo::day().addDays(22)) << Demo::iso(Demo::day().addDays(52))
        << "자가20261005:(주)하나투어리스트:하나은행";
    // VFI110 leaves out NOBANK01, so the range holding its maturity lists nothing for the
    // customer.
    QTest::newRow("VFI110 unregistered bank left out")
        << "VFI110" << "0100000009" << false << false << "2030-01-01" << "2030-12-31" << "";
    // VFI110 leaves out NN00000001, which has no registered payee, and keeps only AA12340003.
    QTest::newRow("VFI110 payable without payee left out")
        << "VFI110" << "" << true << false << Demo::iso(Demo::day().addDays(20)) << Demo::iso(Demo::day().addDays(21)) << "AA12340003:대한주류(주):국민은행";
    QTest::newRow("VFI120 payable by issue date")
        << "VFI120" << "0100000023" << true << false << Demo::iso(Demo::day().addDays(-6)) << Demo::iso(Demo::day().addDays(-6))
        << "AA12340002:제주감귤유통(주):국민은행";
    QTest::newRow("VFI120 received by issue date")
        << "VFI120" << "0100000028" << false << false << Demo::iso(Demo::day().addDays(-39)) << Demo::iso(Demo::day().addDays(-10))
        << "자가20261115:(주)부산마이스:우리은행";
    // SM00000001 is the cheque that paymentDateByKindAndNumber marked as issued.
    QTest::newRow("VFI120 payable cheques")
        << "VFI120" << "" << true << true << Demo::iso(Demo::day().addDays(-9)) << Demo::iso(Demo::day().addDays(21)) << "SM00000001:(주)대관령청정식품:국민은행";
}

void TestNotes::statusReports()
{
    QFETCH(QString, program);
    QFETCH(QString, customer);
    QFETCH(bool, payable);
    QFETCH(bool, cheques);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, listed);
    // A received note whose paying bank is not registered, and an issued
    // form whose payee and bank are not.
    ownerRun(QStringLiteral("INSERT INTO VF010MS (BILL_NO, BILL_KD, BILL_TYPE, CUST_CD, ISU_DT, EXP_DT, BILL_AMT, BILL_PROC_CD,\n"
                            "  PAY_BANK_CD, PAY_BANK_NM) VALUES ('NOBANK01', '1', '1', '0100000009', DATE '2030-03-01',\n"
                            "  DATE '2030-06-01', 5000, '0', '0399999999', '폐쇄은행') ON CONFLICT DO NOTHING"));
    ownerRun(Demo::expand(QStringLiteral("INSERT INTO VF050MS (FIN_INST_CD, BILL_CLF, STRT_NO, RCP_DT, RCP_SHT) VALUES\n"
                            "  ('0399999999', '1', 'NN00000001', '{day-9}', 1) ON CONFLICT DO NOTHING")));
    // Inserting into VF060MS needs pk_v_note.writing on for this session; it is cleared right
    // after the insert.
    ownerRun(QStringLiteral("SELECT set_config('pk_v_note.writing', 'on', false)"));
    ownerRun(Demo::expand(QStringLiteral("INSERT INTO VF060MS (BILL_CLF, BILL_NO, FIN_INST_CD, STRT_NO, RCP_DT, BILL_PROC_CD, CUST_CD, ISU_DT,\n"
                            "  EXP_DT, BILL_AMT) VALUES ('1', 'NN00000001', '0399999999', 'NN00000001', '{day-9}', '1',\n"
                            "  '0199999999', '{day-10}', '{day+21}', 7000) ON CONFLICT DO NOTHING")));
    ownerRun(QStringLiteral("SELECT set_config('pk_v_note.writing', '', false)"));

    // The three report screens share TfrmNoteStatus, so one path sets them up. The form is shown
    // first, and its widgets are found by object name.
    std::unique_ptr<TfrmNoteStatus> s;
    if (program == QLatin1String("VFI100"))
        s = std::make_unique<TfrmVFI100>();
    else if (program == QLatin1String("VFI110"))
        s = std::make_unique<TfrmVFI110>();
    else
        s = std::make_unique<TfrmVFI120>();
    s->show();
    if (!customer.isEmpty()) {
        // The customer box is left as it is for rows with no customer.
        s->findChild<QLineEdit*>(QStringLiteral("edtSCustCd"))->setText(customer);
    }
    // Both ends are parsed from the data row's ISO text, To before From as elsewhere in this file.
    s->findChild<QDateEdit*>(QStringLiteral("dtpTo"))->setDate(QDate::fromString(to, Qt::ISODate));
    s->findChild<QDateEdit*>(QStringLiteral("dtpFrom"))->setDate(QDate::fromString(from, Qt::ISODate));
    s->findChild<QRadioButton*>(payable ? QStringLiteral("rdoPayable") : QStringLiteral("rdoReceivable"))->setChecked(true);
    s->findChild<QRadioButton*>(cheques ? QStringLiteral("rdoCheque") : QStringLiteral("rdoNote"))->setChecked(true);
    // bbtSearchClick is called directly rather than through a button click.
    s->bbtSearchClick();
    QStringList rows;
    RecordSet* set = s->records();
    for (int row = 0; row < set->recordCount(); ++row)
        rows << set->fieldAsString(row, QStringLiteral("BILL_NO")) + QLatin1Char(':') + set->fieldAsString(row, QStringLiteral("CUST_NM"))
                    + QLatin1Char(':') + set->fieldAsString(row, QStringLiteral("BANK_NM"));
    // Each row reads BILL_NO:CUST_NM:BANK_NM in the screen's order, joined by commas; an empty
    // list compares as "".
    QCOMPARE(rows.join(QLatin1Char(',')), listed);
}

void TestNotes::statusReportPrintsThePeriod()
{
    Screen<TfrmVFI110> s;
    s.get<QDateEdit>("dtpTo")->setDate(Demo::day().addDays(21));
    s.get<QDateEdit>("dtpFrom")->setDate(Demo::day().addDays(-9));
    s.click("bbtSearch");
    m_dialogs->printFile = m_dir.filePath(QStringLiteral("vfi111.pdf"));
    s.click("bbtPrint");
    const QString printed = PdfTools::pdfPageTexts(m_dialogs->printFile).join(QLatin1Char('\n'));
    // The period is printed as its two days, each followed by a word, and the footer names
    // frmVFI111.
    QVERIFY(printed.contains(QStringLiteral("거래처별 어음현황")));
    QVERIFY(printed.contains(Demo::expand(QStringLiteral("{day-9} 부터"))));
    QVERIFY(printed.contains(Demo::expand(QStringLiteral("{day+21} 까지"))));
    QVERIFY(printed.contains(QStringLiteral("자가20261115")));
    QVERIFY(printed.contains(QStringLiteral("ProgramID:frmVFI111")));
    // Printing before a search prints nothing.
    Screen<TfrmVFI120> other;
    // A file name different from the earlier one, so an earlier PDF cannot make the check below
    // pass.
    m_dialogs->printFile = m_dir.filePath(QStringLiteral("vfi121.pdf"));
    other.click("bbtPreview");
    QVERIFY(!QFile::exists(m_dialogs->printFile));
}

TV_TEST_MAIN(TestNotes)
#include "tst_notes.moc"
