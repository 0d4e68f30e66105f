// The department lookup: the tree built from the labels' indentation, the
// reference date and the DeptAcc choice, pictures, selection, keys, the
// search text and the returned values.
#include "common/Db.h"
#include "common/Query.h"
#include "lookups/DeptBtn.h"
#include "lookups/DeptQry.h"
#include "lookups/FieldMode.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

namespace {

// Casts the dialog the button ran to the department window; qFatal stops the whole run if another
// kind of dialog opens, so a case never goes on examining the wrong window.
TfrmDeptQry* deptWindow(QDialog* dialog)
{
    auto* window = qobject_cast<TfrmDeptQry*>(dialog);
    if (!window)
        qFatal("the dialog run is not the department tree window");
    return window;
}

// Walks every item in pre-order with QTreeWidgetItemIterator and returns the first whose column 0
// text matches, or nullptr when none does; with duplicate labels the first one in pre-order wins.
QTreeWidgetItem* findNode(QTreeWidget* tree, const QString& text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text)
            return *it;
    return nullptr;
}

// "parent>child" paths of the nodes under the node with the given text.
QStringList subtree(QTreeWidget* tree, const QString& rootText)
{
    // Each path joins the labels from the starting node down with '>', for example
    // "시험본부>시험팀>시험파트".
    QStringList paths;
    QTreeWidgetItem* root = findNode(tree, rootText);
    // A missing start node gives an empty list, so a comparison against the expected paths fails
    // instead of crashing.
    if (!root)
        return paths;
    // std::function is used because a lambda cannot call itself by name. The walk lists a parent
    // before its children, and the children in tree order, so the list follows the tree top to
    // bottom.
    std::function<void(QTreeWidgetItem*, const QString&)> walk = [&](QTreeWidgetItem* node, const QString& prefix) {
        const QString path = prefix.isEmpty() ? node->text(0) : prefix + QLatin1Char('>') + node->text(0);
        paths << path;
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), path);
    };
    walk(root, QString());
    return paths;
}

}  // namespace

// Each private slot is a QtTest case; a slot ending in _data supplies the rows that the slot of
// the same name fetches.
class TestDeptQry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void labelDepth_data();
    void labelDepth();
    void pictureIndex_data();
    void pictureIndex();

    void treeByDateAndDeptAcc_data();
    void treeByDateAndDeptAcc();
    void nodePicturesAndExpansion();
    void selectionFollowsTreePosition();
    void chooseAndCancel_data();
    void chooseAndCancel();
    void emptyTreeOkReturnsEmptyTexts();
    void keysAndButtons();
    void typingNarrowsAndEnterChooses();
    void clearingTheFieldResetsReferenceDate();

private:
    // Created in initTestCase and dropped in cleanupTestCase, so every case reads the same fixture
    // rows.
    std::unique_ptr<TestDatabase> m_db;
};

void TestDeptQry::initTestCase()
{
    // The fixture stresses edge cases. T190's label is indented with tabs. T210 is indented four
    // blanks under a depth-one parent. T120 ends on 2019-12-31, and T200/T210 start on 2025-01-01.
    // T110 has DEPT_AFF_YN 'N' and T050 has 'P'. DEPT_TYPEs 1, 2, 3, 4 and 9 cover every picture
    // case.
    m_db = std::make_unique<TestDatabase>();
    // A small organisation of its own beside the demo's, so the cases do not
    // depend on how the demo company is organised. 'T050' is written last
    // but sorts second: the tree follows SORT_ORD, not the order of writing.
    ExecSql(QStringLiteral(
        "INSERT INTO QA160MS_DATE (DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN,"
        "                          SORT_ORD, LVL, L_NAME, R_NAME, R_CODE, BGN_DATE, END_DATE) VALUES "
        "('T000', '시험본부', NULL, NULL, '1', 'Y', 90000, 1, '시험본부', '시험본부', 'T000', '2000-01-01', '9999-12-31'),"
        "('T100', '시험팀', 'T000', '시험본부', '2', 'Y', 90100, 2, ' 시험팀', '시험본부>시험팀', 'T000T100',"
        "  '2000-01-01', '9999-12-31'),"
        "('T110', '시험파트', 'T100', '시험팀', '3', 'N', 90110, 3, '  시험파트', '시험본부>시험팀>시험파트',"
        "  'T000T100T110', '2000-01-01', '9999-12-31'),"
        "('T120', '옛파트', 'T100', '시험팀', '3', 'Y', 90120, 3, '  옛파트', '시험본부>시험팀>옛파트',"
        "  'T000T100T120', '2000-01-01', '2019-12-31'),"
        "('T190', '시험공통', 'T100', '시험팀', '4', 'Y', 90190, 3, E'\\t\\t시험공통', '시험본부>시험팀>시험공통',"
        "  'T000T100T190', '2000-01-01', '9999-12-31'),"
        "('T200', '새팀', 'T000', '시험본부', '2', 'Y', 90200, 2, ' 새팀', '시험본부>새팀', 'T000T200',"
        "  '2025-01-01', '9999-12-31'),"
        "('T210', '깊은파트', 'T200', '새팀', '9', 'Y', 90210, 4, '    깊은파트', '시험본부>새팀>깊은파트',"
        "  'T000T200T210', '2025-01-01', '9999-12-31'),"
        "('T050', '앞팀', 'T000', '시험본부', '2', 'P', 90050, 2, ' 앞팀', '시험본부>앞팀', 'T000T050',"
        "  '2000-01-01', '9999-12-31')"));
}

void TestDeptQry::cleanupTestCase()
{
    // Drops the test database before QtTest finishes.
    m_db.reset();
}

void TestDeptQry::labelDepth_data()
{
    // Depth is the count of leading blanks and tabs, each counting one. In "  총무 파트 " only the two
    // leading blanks count, giving 2, and an empty label is depth 0.
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("depth");
    QTest::newRow("root") << "본사" << 0;
    QTest::newRow("one blank") << " 본사" << 1;
    QTest::newRow("tabs") << "\t\t재무팀" << 2;
    QTest::newRow("mixed") << " \t 파트" << 3;
    QTest::newRow("inner blanks do not count") << "  총무 파트 " << 2;
    QTest::newRow("empty") << "" << 0;
}

void TestDeptQry::labelDepth()
{
    QFETCH(QString, label);
    QFETCH(int, depth);
    // labelDepth is static, so it is checked without opening a window.
    QCOMPARE(TfrmDeptQry::labelDepth(label), depth);
}

void TestDeptQry::pictureIndex_data()
{
    // Types 0, 1 and 2 share picture 0, type 3 maps to 2 and type 4 to 3; any other text, the
    // empty one included, gives -1, meaning no picture.
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("picture");
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("1") << "1" << 0;
    QTest::newRow("2") << "2" << 0;
    QTest::newRow("3") << "3" << 2;
    QTest::newRow("4") << "4" << 3;
    QTest::newRow("5") << "5" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestDeptQry::pictureIndex()
{
    QFETCH(QString, type);
    QFETCH(int, picture);
    QCOMPARE(TfrmDeptQry::pictureIndex(type), picture);
}

void TestDeptQry::treeByDateAndDeptAcc_data()
{
    // The date keeps only departments whose BGN_DATE..END_DATE covers it, with both ends counted:
    // on 2019-12-31 옛파트 still shows and 새팀 does not yet. With deptAcc false, 앞팀 ('P') and 시험파트
    // ('N') drop out. 깊은파트 hangs under 새팀 although its label is two levels deeper.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("deptAcc");
    QTest::addColumn<QStringList>("paths");
    const QString team = QStringLiteral("시험본부>시험팀");
    QTest::newRow("2019-12-31: last day of 옛파트, before 새팀")
        << QDate(2019, 12, 31) << true
        << QStringList{"시험본부", "시험본부>앞팀", team, team + ">시험파트", team + ">옛파트", team + ">시험공통"};
    QTest::newRow("2024-12-31: 옛파트 ended")
        << QDate(2024, 12, 31) << true
        << QStringList{"시험본부", "시험본부>앞팀", team, team + ">시험파트", team + ">시험공통"};
    QTest::newRow("2025-01-01: first day of 새팀; a deeper label hangs under it")
        << QDate(2025, 1, 1) << true
        << QStringList{"시험본부", "시험본부>앞팀", team, team + ">시험파트", team + ">시험공통", "시험본부>새팀",
                       "시험본부>새팀>깊은파트"};
    QTest::newRow("DeptAcc false: only DEPT_AFF_YN Y")
        << QDate(2025, 1, 1) << false
        << QStringList{"시험본부", team, team + ">시험공통", "시험본부>새팀", "시험본부>새팀>깊은파트"};
}

void TestDeptQry::treeByDateAndDeptAcc()
{
    QFETCH(QDate, date);
    QFETCH(bool, deptAcc);
    QFETCH(QStringList, paths);
    // ScriptedDialogs answers the window in place of a user; the int that onDialog returns becomes
    // the window's result.
    ScriptedDialogs dialogs;
    TDeptBtn button;
    button.setRefeDate(date);
    button.setDeptAcc(deptAcc);
    QStringList shown;
    QString refeText;
    bool otherAffiliationsShown = false;
    // Everything is read inside the handler because the window is gone once click() returns.
    dialogs.onDialog = [&](QDialog* d) {
        TfrmDeptQry* w = deptWindow(d);
        refeText = w->referenceDate();
        shown = subtree(w->trvDept, QStringLiteral("시험본부"));
        // Scans every row, demo rows included, for an affiliation other than 'Y'.
        for (int r = 0; r < w->rowCount(); ++r)
            if (w->rowText(r, QStringLiteral("DEPT_AFF_YN")) != QLatin1String("Y"))
                otherAffiliationsShown = true;
        return int(QDialog::Rejected);
    };
    button.click();
    // The window shows the button's reference date as yyyy-MM-dd, for example "2025-01-01".
    QCOMPARE(refeText, date.toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(shown, paths);
    // With deptAcc true at least one non-'Y' row must be listed; with false, none may be.
    QCOMPARE(otherAffiliationsShown, deptAcc);
}

void TestDeptQry::nodePicturesAndExpansion()
{
    ScriptedDialogs dialogs;
    TDeptBtn button;
    // 2025-06-01 lies inside every fixture department's range except 옛파트's.
    button.setRefeDate(QDate(2025, 6, 1));
    QMap<QString, int> pictures;
    bool allExpanded = true;
    bool iconsMatch = true;
    dialogs.onDialog = [&](QDialog* d) {
        TfrmDeptQry* w = deptWindow(d);
        for (const QString& name : {"시험본부", "시험팀", "시험파트", "시험공통", "깊은파트"}) {
            QTreeWidgetItem* node = findNode(w->trvDept, name);
            // -9 marks a node that was not found, so it cannot be mistaken for -1 (no picture).
            const int picture = node ? node->data(0, TfrmDeptQry::PictureRole).toInt() : -9;
            pictures.insert(name, picture);
            const QIcon icon = node ? node->icon(0) : QIcon();
            // A node without a picture must have a null icon; otherwise its icon must carry the
            // same cacheKey as the shared picture at that index, meaning the same QIcon rather
            // than one that merely looks alike.
            if (picture < 0 ? !icon.isNull() : icon.cacheKey() != TfrmDeptQry::pictures().at(picture).cacheKey())
                iconsMatch = false;
        }
        // Every node that has children must be open when the window appears.
        for (QTreeWidgetItemIterator it(w->trvDept); *it; ++it)
            if ((*it)->childCount() > 0 && !(*it)->isExpanded())
                allExpanded = false;
        return int(QDialog::Rejected);
    };
    button.click();
    // By DEPT_TYPE: 1 and 2 give 0, 3 gives 2, 4 gives 3, and 9 gives -1.
    const QMap<QString, int> expected{{"시험본부", 0}, {"시험팀", 0}, {"시험파트", 2}, {"시험공통", 3}, {"깊은파트", -1}};
    QCOMPARE(pictures, expected);
    QVERIFY(iconsMatch);
    QVERIFY(allExpanded);
}

void TestDeptQry::selectionFollowsTreePosition()
{
    ScriptedDialogs dialogs;
    TDeptBtn button;
    button.setRefeDate(QDate(2025, 6, 1));
    QStringList mismatches;
    int nodes = 0, rows = 0;
    QString firstSelected;
    dialogs.onDialog = [&](QDialog* d) {
        TfrmDeptQry* w = deptWindow(d);
        rows = w->rowCount();
        firstSelected = w->trvDept->currentItem() ? w->trvDept->currentItem()->text(0) : QString();
        // Opening the window must select the first node and row 0 together.
        if (w->currentRow() != 0)
            mismatches << QStringLiteral("first node does not select the first row");
        // nodes is counted as the iterator advances, so afterwards it equals the number of tree
        // items and must equal the row count. Each node must select the row whose trimmed L_NAME
        // is its label, and nodeOfRow must lead back to the same node.
        for (QTreeWidgetItemIterator it(w->trvDept); *it; ++it, ++nodes) {
            w->trvDept->setCurrentItem(*it);
            const QString label = w->rowText(w->currentRow(), QStringLiteral("L_NAME")).trimmed();
            if (label != (*it)->text(0))
                mismatches << (*it)->text(0) + QStringLiteral(" -> ") + label;
            if (w->nodeOfRow(w->currentRow()) != *it)
                mismatches << (*it)->text(0) + QStringLiteral(": node of row");
        }
        return int(QDialog::Rejected);
    };
    button.click();
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
    QCOMPARE(nodes, rows);
    // Seven fixture departments are valid on 2025-06-01, so more than eight rows means the demo's
    // departments are in the tree as well.
    QVERIFY(rows > 8);
    // The first node is the first valid department by SORT_ORD and then DEPT_CODE, with its label
    // trimmed as BTRIM does.
    QCOMPARE(firstSelected, Db::scalar(QStringLiteral(
        "SELECT BTRIM(L_NAME) FROM QA160MS_DATE WHERE '2025-06-01' BETWEEN BGN_DATE AND END_DATE "
        "ORDER BY SORT_ORD, DEPT_CODE LIMIT 1")).toString());
}

void TestDeptQry::chooseAndCancel_data()
{
    // Accepted becomes modalResult 1 and Rejected becomes 2. A choice returns eight texts in this
    // order: code, name, managing code, managing name, type, affiliation flag, R_NAME and R_CODE.
    // A cancel returns a single empty text.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("modalResult");
    QTest::addColumn<QStringList>("returnValue");
    QTest::newRow("choose 시험공통") << int(QDialog::Accepted) << 1
                                 << QStringList{"T190", "시험공통", "T100", "시험팀", "4", "Y",
                                                "시험본부>시험팀>시험공통", "T000T100T190"};
    QTest::newRow("cancel") << int(QDialog::Rejected) << 2 << QStringList{""};
}

void TestDeptQry::chooseAndCancel()
{
    QFETCH(int, answer);
    QFETCH(int, modalResult);
    QFETCH(QStringList, returnValue);
    ScriptedDialogs dialogs;
    TDeptBtn button;
    button.setRefeDate(QDate(2025, 6, 1));
    int clicks = 0, resultSeen = 0;
    QStringList valueSeen;
    // clicked is read after the window closes; clicks shows it is emitted exactly once per click.
    connect(&button, &TDeptBtn::clicked, [&] {
        ++clicks;
        resultSeen = button.modalResult();
        valueSeen = button.returnValue();
    });
    dialogs.onDialog = [&](QDialog* d) {
        TfrmDeptQry* w = deptWindow(d);
        w->trvDept->setCurrentItem(findNode(w->trvDept, QStringLiteral("시험공통")));
        // clicks is still 0 while the window is open, which shows that clicked only comes after
        // the window closes; any further window is rejected.
        return clicks == 0 ? answer : int(QDialog::Rejected);
    };
    button.click();
    QCOMPARE(clicks, 1);
    QCOMPARE(resultSeen, modalResult);
    QCOMPARE(valueSeen, returnValue);

    // The root has no managing department: empty texts, not blanks.
    dialogs.onDialog = [&](QDialog* d) {
        TfrmDeptQry* w = deptWindow(d);
        w->trvDept->setCurrentItem(findNode(w->trvDept, QStringLiteral("시험본부")));
        return int(QDialog::Accepted);
    };
    // The same button is clicked again; the second choice replaces the first return value.
    button.click();
    QCOMPARE(button.returnValue().mid(0, 4), (QStringList{"T000", "시험본부", "", ""}));
}

void TestDeptQry::emptyTreeOkReturnsEmptyTexts()
{
    ScriptedDialogs dialogs;
    TDeptBtn button;
    // No department is valid on this date, as the node count of 0 confirms.
    button.setRefeDate(QDate(1990, 1, 1));
    int nodes = -1;
    dialogs.onDialog = [&](QDialog* d) {
        nodes = deptWindow(d)->trvDept->topLevelItemCount();
        return int(QDialog::Accepted);
    };
    button.click();
    QCOMPARE(nodes, 0);
    QCOMPARE(button.modalResult(), 1);
    // OK on an empty tree still gives modalResult 1, but with eight empty texts rather than the
    // single one a cancel gives.
    QCOMPARE(button.returnValue(), QStringList(8, QString()));
}

void TestDeptQry::keysAndButtons()
{
    ScriptedDialogs dialogs;
    TDeptBtn button;
    button.setRefeDate(QDate(2025, 6, 1));

    // act drives the open window; modalResult and code are the expected result and first returned
    // text, with "" for a cancel since the return value is then {""}.
    struct Case {
        const char* name;
        std::function<void(TfrmDeptQry*)> act;
        int modalResult;
        QString code;
    };
    // Selects 새팀, whose code T200 every choosing case expects.
    auto pick = [](TfrmDeptQry* w) { w->trvDept->setCurrentItem(findNode(w->trvDept, QStringLiteral("새팀"))); };
    const QList<Case> cases{
        {"enter in the tree", [&](TfrmDeptQry* w) { pick(w); QTest::keyClick(w->trvDept, Qt::Key_Return); }, 1,
         "T200"},
        {"esc in the tree", [&](TfrmDeptQry* w) { pick(w); QTest::keyClick(w->trvDept, Qt::Key_Escape); }, 2, ""},
        {"esc in the window", [&](TfrmDeptQry* w) { QTest::keyClick(w, Qt::Key_Escape); }, 2, ""},
        {"double-click a node",
         [&](TfrmDeptQry* w) {
             // The double-click needs a shown window so the viewport has geometry. scrollToItem
             // puts the node in view, the first click selects it, and the double-click chooses it.
             w->show();
             QTreeWidgetItem* node = findNode(w->trvDept, QStringLiteral("새팀"));
             w->trvDept->scrollToItem(node);
             const QPoint at = w->trvDept->visualItemRect(node).center();
             QTest::mouseClick(w->trvDept->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(w->trvDept->viewport(), Qt::LeftButton, {}, at);
         },
         1, "T200"},
        {"ok button", [&](TfrmDeptQry* w) { pick(w); w->SpeedButtonOk->click(); }, 1, "T200"},
        {"cancel button", [&](TfrmDeptQry* w) { pick(w); w->SpeedButtonCancel->click(); }, 2, ""},
        {"collapse, expand and reload keep the choice working",
         [&](TfrmDeptQry* w) {
             // Collapse, expand and reload must each take effect, the reload putting the selection
             // back on row 0. Only then does the case choose; otherwise the result it returns
             // fails the comparison.
             w->btnFullColl1->click();
             const bool collapsed = !findNode(w->trvDept, QStringLiteral("시험본부"))->isExpanded();
             w->btnFullExp->click();
             const bool expanded = findNode(w->trvDept, QStringLiteral("시험본부"))->isExpanded();
             w->btnReLoad->click();
             if (collapsed && expanded && w->currentRow() == 0) {
                 pick(w);
                 w->SpeedButtonOk->click();
             }
         },
         1, "T200"},
    };
    for (const Case& c : cases) {
        // Returns the result the window set for itself through its keys or buttons, so an action
        // that closes nothing fails the comparison.
        dialogs.onDialog = [&](QDialog* d) {
            TfrmDeptQry* w = deptWindow(d);
            c.act(w);
            w->hide();
            return w->result();
        };
        button.click();
        QVERIFY2(button.modalResult() == c.modalResult, c.name);
        // at(0) is safe for a cancel as well, because the return value is then {""}.
        QVERIFY2(button.returnValue().at(0) == c.code, c.name);
    }

    // Down in the window moves into the tree.
    bool treeFocused = false;
    dialogs.onDialog = [&](QDialog* d) {
        TfrmDeptQry* w = deptWindow(d);
        w->show();
        // Focus only moves within the active window; if activation fails, treeFocused stays false
        // and the case fails.
        QApplication::setActiveWindow(w);
        if (QTest::qWaitForWindowActive(w)) {
            // Focus is taken off the tree first, so focus found there afterwards can only have
            // come from the Down key.
            w->trvDept->clearFocus();
            const bool leftTree = !w->trvDept->hasFocus();
            QTest::keyClick(w, Qt::Key_Down);
            treeFocused = leftTree && w->trvDept->hasFocus();
        }
        w->hide();
        return int(QDialog::Rejected);
    };
    button.click();
    QVERIFY(treeFocused);
}

// As in the code search window: the search text narrows the tree to the
// departments named (by name or code) and Enter chooses the highlighted one,
// the first shown when none is; Down goes into the tree; typing in the tree
// goes on in the search text.
void TestDeptQry::typingNarrowsAndEnterChooses()
{
    ScriptedDialogs dialogs;
    TDeptBtn button;
    button.setRefeDate(QDate(2025, 6, 1));
    struct Case {
        const char* name;
        std::function<void(TfrmDeptQry*)> keys;
        int modalResult;
        QString code;
    };
    const QList<Case> cases{
        {"enter takes the first department named", [](TfrmDeptQry* w) {
             // "T2" matches T200 and T210 by code; with nothing highlighted, Enter takes the first
             // one shown, T200.
             QTest::keyClicks(w->edtFilter, QStringLiteral("T2"));
             QTest::keyClick(w->edtFilter, Qt::Key_Return);
         }, 1, "T200"},
        {"by name", [](TfrmDeptQry* w) {
             // insert() sets the text without key events, and the tree still narrows to 깊은파트.
             w->edtFilter->insert(QStringLiteral("깊은"));
             QTest::keyClick(w->edtFilter, Qt::Key_Return);
         }, 1, "T210"},
        {"enter takes the highlighted department", [](TfrmDeptQry* w) {
             // The first Down enters the tree at T200 and the second moves to T210, which Enter
             // then chooses.
             QTest::keyClicks(w->edtFilter, QStringLiteral("T2"));
             QTest::keyClick(w->edtFilter, Qt::Key_Down);
             QTest::keyClick(w->trvDept, Qt::Key_Down);
             QTest::keyClick(w->trvDept, Qt::Key_Return);
         }, 1, "T210"},
        {"typing in the tree goes to the search text", [](TfrmDeptQry* w) {
             // Keys typed while the tree has focus go into the search text; "T05" leaves only 앞팀,
             // T050.
             w->trvDept->setFocus();
             QTest::keyClicks(w->trvDept, QStringLiteral("T05"));
             QTest::keyClick(w->edtFilter, Qt::Key_Return);
         }, 1, "T050"},
        {"nothing named: enter keeps the window", [](TfrmDeptQry* w) {
             // "X9" names nothing, so Enter must leave the window open; Esc then cancels it,
             // giving 2.
             QTest::keyClicks(w->edtFilter, QStringLiteral("X9"));
             QTest::keyClick(w->edtFilter, Qt::Key_Return);
             if (w->isVisible())
                 QTest::keyClick(w->edtFilter, Qt::Key_Escape);
         }, 2, ""},
    };
    for (const Case& c : cases) {
        dialogs.onDialog = [&](QDialog* d) {
            TfrmDeptQry* w = deptWindow(d);
            w->show();
            QApplication::setActiveWindow(w);
            // A window that never becomes active is rejected, which fails the choosing cases.
            if (!QTest::qWaitForWindowActive(w))
                return int(QDialog::Rejected);
            c.keys(w);
            w->hide();
            return w->result();
        };
        button.click();
        QVERIFY2(button.modalResult() == c.modalResult, c.name);
        QVERIFY2(button.returnValue().at(0) == c.code, c.name);
    }
}

void TestDeptQry::clearingTheFieldResetsReferenceDate()
{
    TDeptBtn button;
    // A new button's reference date is today. Locking with true only disables the button and keeps
    // 2020-05-05; making it editable with false enables it and resets the date to today.
    QCOMPARE(button.refeDate(), QDate::currentDate());
    button.setRefeDate(QDate(2020, 5, 5));
    SetFieldMode(&button, fmLocked, true);
    QVERIFY(!button.isEnabled());
    QCOMPARE(button.refeDate(), QDate(2020, 5, 5));
    SetFieldMode(&button, fmEditable, false);
    QVERIFY(button.isEnabled());
    QCOMPARE(button.refeDate(), QDate::currentDate());
}

TV_TEST_MAIN(TestDeptQry)
#include "tst_deptqry.moc"
