// The form kit: a tree of rows, columns, grids and groups becomes the
// panel's layout with controls where the tree puts them, a search strip keeps
// its Search button at the right, the tab order follows the tree, and the
// masked edits read the screens' mask notation; a search period starts on
// this month and its two dates follow each other.
#include "framework/DateRange.h"
#include "framework/FormKit.h"
#include "support/TestMain.h"
#include <QBoxLayout>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Each test builds a panel on the stack, describes its controls with a Form tree of Column, Row,
// Grid, Group, Field, Span and Stretch values, calls attachTo, and then reads the result back only
// through Qt's own layout, parent and focus-chain calls. The helper edit makes parentless named
// line edits, so a test can see that attachTo adopts them. The helper nextStop walks the focus
// chain the way Tab does, to check tab order. Two tests give the panel a layout of its own first,
// to see where attachTo nests its tree inside that layout. The masked-edit and month-range tests
// call NewMaskEdit, NewMonthRange and NewMonthDates, and maskEdit runs once for each row of
// maskEdit_data.
QLineEdit* edit(const char* name)
{
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    return e;
}

// The next control Tab reaches (labels and boxes sit in the chain too).
QWidget* nextStop(QWidget* from)
{
    // The focus chain is circular, so when no other widget takes Tab focus the loop comes back to
    // from and returns it.
    QWidget* w = from->nextInFocusChain();
    while (w != from && !(w->focusPolicy() & Qt::TabFocus))
        w = w->nextInFocusChain();
    return w;
}

}  // namespace

class TestFormKit : public QObject {
    Q_OBJECT
private slots:
    void treeBecomesNestedLayouts();
    void gridCellsSpansAndFields();
    void searchStripKeepsItsButtonAtTheRight();
    void displayPanelGetsTheGridBelowItsStrip();
    void tabOrderFollowsTheTree();
    void radioGroupsAreExclusiveEach();
    void maskEdit_data();
    void maskEdit();
    void monthRangeStartsOnThisMonthAndLinks();
};

void TestFormKit::treeBecomesNestedLayouts()
{
    QWidget panel;
    QLineEdit* code = edit("code");
    auto* y = new QRadioButton(QStringLiteral("Y"));
    auto* n = new QRadioButton(QStringLiteral("N"));
    // The Label and the Stretch sit inline in the row, while the Group becomes a QGroupBox that
    // holds its own row of radio buttons.
    Form::Column{
        Form::Row{Form::Label(QStringLiteral("계정코드")), code, Form::Stretch()},
        Form::Group{QStringLiteral("조회조건"), Form::Row{y, n}},
    }.attachTo(&panel);

    // attachTo makes the outer Column the panel's layout, so that layout must be a QVBoxLayout
    // with one item per child of the Column.
    auto* column = qobject_cast<QVBoxLayout*>(panel.layout());
    QVERIFY(column);
    QCOMPARE(column->count(), 2);
    auto* row = qobject_cast<QHBoxLayout*>(column->itemAt(0)->layout());
    QVERIFY(row);
    QCOMPARE(row->count(), 3);
    // The caption was given as a Form::Label, so the kit created this QLabel itself and placed it
    // first in the row.
    QCOMPARE(qobject_cast<QLabel*>(row->itemAt(0)->widget())->text(), QStringLiteral("계정코드"));
    QCOMPARE(row->itemAt(1)->widget(), code);
    // Stretch turns into a spacer item, not a widget, so widget() would be null here.
    QVERIFY(row->itemAt(2)->spacerItem());
    auto* group = qobject_cast<QGroupBox*>(column->itemAt(1)->widget());
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral("조회조건"));
    // Every control is adopted: the caption and the edit by the panel, the
    // buttons by their box.
    QCOMPARE(code->parentWidget(), &panel);
    QCOMPARE(row->itemAt(0)->widget()->parentWidget(), &panel);
    QCOMPARE(y->parentWidget(), group);
    QCOMPARE(n->parentWidget(), group);
    // An edit with no parent would be a top-level window, so this proves attachTo reparented it.
    QVERIFY(!code->isWindow());
}

void TestFormKit::gridCellsSpansAndFields()
{
    QWidget panel;
    QLineEdit* a = edit("a");
    QLineEdit* b = edit("b");
    QLineEdit* c = edit("c");
    QLineEdit* d = edit("d");
    auto* tall = new QLabel(QStringLiteral("tall"));
    // Traced placement: in row 0, Field puts caption A at column 0 and a at column 1, Span(2, b)
    // covers columns 2 and 3, and Span(1, 2, tall) puts tall at column 4 down two rows. In row 1,
    // Span(2, Empty) uses up columns 0 and 1 with nothing, c and d take columns 2 and 3, and
    // column 4 is still held by tall. In row 2, caption D is at column 0 and the spanned Row is at
    // columns 1 to 3.
    Form::Grid{
        {Form::Field(QStringLiteral("A"), a), Form::Span(2, b), Form::Span(1, 2, tall)},
        {Form::Span(2, Form::Empty()), c, d},
        {Form::Field(QStringLiteral("D"), Form::Span(3, Form::Row{edit("e"), edit("f")}))},
    }.stretchColumn(4).attachTo(&panel);

    auto* grid = qobject_cast<QGridLayout*>(panel.layout());
    QVERIFY(grid);
    // cellOf returns the row, column, row span and column span of the widget's grid item.
    const auto cellOf = [grid](QWidget* w) {
        int row, column, rows, columns;
        grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
        return QList<int>{row, column, rows, columns};
    };
    QCOMPARE(qobject_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->text(), QStringLiteral("A"));
    QCOMPARE(cellOf(a), (QList<int>{0, 1, 1, 1}));
    QCOMPARE(cellOf(b), (QList<int>{0, 2, 1, 2}));
    QCOMPARE(cellOf(tall), (QList<int>{0, 4, 2, 1}));
    // The empty cells are skipped; the row-spanning label keeps its cell.
    QCOMPARE(cellOf(c), (QList<int>{1, 2, 1, 1}));
    QCOMPARE(cellOf(d), (QList<int>{1, 3, 1, 1}));
    // An Empty span leaves no layout item at all in the cells it covers.
    QVERIFY(!grid->itemAtPosition(1, 0));
    // The Row inside the Span becomes a nested layout in the grid cell, not a widget.
    QVERIFY(grid->itemAtPosition(2, 1)->layout());
    int row, column, rows, columns;
    grid->getItemPosition(grid->indexOf(grid->itemAtPosition(2, 1)), &row, &column, &rows, &columns);
    QCOMPARE(columns, 3);
    // stretchColumn(4) gives that column a stretch factor of 1, so it takes up any extra width.
    QCOMPARE(grid->columnStretch(4), 1);
}

void TestFormKit::searchStripKeepsItsButtonAtTheRight()
{
    // The shape of the screen bases' search strip: free room, then Search.
    QWidget strip;
    // The strip's layout is built by hand before attachTo, as the screen bases do.
    auto* row = new QHBoxLayout(&strip);
    row->addStretch(1);
    auto* search = new QPushButton(QStringLiteral("조회(F3)"), &strip);
    row->addWidget(search);

    QLineEdit* code = edit("code");
    Form::Row{Form::Field(QStringLiteral("계정코드"), code), Form::Stretch()}.attachTo(&strip);

    // Before attachTo the row holds the spacer and the button (count 2). Afterwards the count is
    // still 2, and item 0 is the form's row with the spacer's stretch of 1. So the form takes the
    // free room and the button stays last.
    QCOMPARE(row->count(), 2);
    QVERIFY(row->itemAt(0)->layout());
    QCOMPARE(row->stretch(0), 1);
    QCOMPARE(row->itemAt(1)->widget(), search);
    QCOMPARE(code->parentWidget(), &strip);
}

void TestFormKit::displayPanelGetsTheGridBelowItsStrip()
{
    QWidget display;
    auto* column = new QVBoxLayout(&display);
    auto* count = new QLabel(QStringLiteral("RecordCount : 0"), &display);
    column->addWidget(count);

    auto* list = new QLineEdit;
    // The display already has a column holding the count label, and attachTo adds its own column
    // as a nested layout after that label.
    Form::Column{list}.attachTo(&display);
    QCOMPARE(column->itemAt(0)->widget(), count);
    QCOMPARE(column->itemAt(1)->layout()->itemAt(0)->widget(), list);
}

void TestFormKit::tabOrderFollowsTheTree()
{
    QWidget panel;
    // Made in the opposite order to the one they are laid out in.
    QLineEdit* last = edit("last");
    QList<QRadioButton*> radios;
    // NewRadioGroup makes a box on the panel with one radio button per (object name, caption) pair
    // and fills radios in the order of the list.
    QGroupBox* kinds = Form::NewRadioGroup(&panel, QStringLiteral("항목종류"),
                                           {{QStringLiteral("r1"), QStringLiteral("금액형")},
                                            {QStringLiteral("r2"), QStringLiteral("문자형")}},
                                           &radios);
    QLineEdit* second = edit("second");
    QLineEdit* first = edit("first");
    auto* caption = new QLabel(QStringLiteral("x"));
    // caption sits between first and second but does not appear among the Tab stops. The controls
    // were created from last to first, so the order checked below has to come from the tree.
    Form::Column{Form::Row{first, caption, second}, kinds, last}.attachTo(&panel);

    QCOMPARE(nextStop(first), second);
    QCOMPARE(nextStop(second), radios[0]);
    QCOMPARE(nextStop(radios[0]), radios[1]);
    QCOMPARE(nextStop(radios[1]), last);
}

void TestFormKit::radioGroupsAreExclusiveEach()
{
    QWidget panel;
    QList<QRadioButton*> a, b;
    QGroupBox* ga = Form::NewRadioGroup(&panel, QStringLiteral("A"),
                                        {{QStringLiteral("a1"), QStringLiteral("1")}, {QStringLiteral("a2"), QStringLiteral("2")}}, &a);
    QGroupBox* gb = Form::NewRadioGroup(&panel, QStringLiteral("B"),
                                        {{QStringLiteral("b1"), QStringLiteral("1")}, {QStringLiteral("b2"), QStringLiteral("2")}}, &b);
    Form::Row{ga, gb}.attachTo(&panel);
    // The first button of each group starts checked.
    QVERIFY(a[0]->isChecked());
    QVERIFY(b[0]->isChecked());
    // Checking a[1] unchecks a[0] but leaves b[0] checked, so the buttons are exclusive within
    // each box only.
    a[1]->setChecked(true);
    QVERIFY(!a[0]->isChecked());
    QVERIFY(b[0]->isChecked());
    QCOMPARE(a[1]->objectName(), QStringLiteral("a2"));
}

void TestFormKit::maskEdit_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Dates and months read YYYY-MM-DD whatever separator the mask names.
    QTest::newRow("date") << "!9999/99/00;0;_" << "20260315" << "2026-03-15" << "2026-03-15";
    QTest::newRow("date, nothing typed") << "!9999/99/00;0;_" << "" << "--" << "____-__-__";
    QTest::newRow("month") << "!9999/99;0;_" << "202603" << "2026-03" << "2026-03";
    QTest::newRow("letters refused") << "!9999/99;0;_" << "20x6ab03" << "2060-3" << "2060-3_";
    QTest::newRow("other literals stay") << "999-99-99999;0;_" << "1234567890" << "123-45-67890" << "123-45-67890";
}

void TestFormKit::maskEdit()
{
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QWidget panel;
    // NewMaskEdit parents the edit to the panel and sets the given object name.
    QLineEdit* e = Form::NewMaskEdit(&panel, QStringLiteral("MaskEdit2"), mask);
    QCOMPARE(e->objectName(), QStringLiteral("MaskEdit2"));
    // The edit needs focus so that the typed key events reach it.
    e->setFocus();
    QTest::keyClicks(e, typed);
    QCOMPARE(e->text(), text);
    QCOMPARE(e->displayText(), shown);
}

void TestFormKit::monthRangeStartsOnThisMonthAndLinks()
{
    QWidget panel;
    // NewMonthRange returns the two date edits as a pair, which start on the first and last day of
    // the current month.
    const auto [from, to] = NewMonthRange(&panel, QStringLiteral("dtpFrom"), QStringLiteral("dtpTo"));
    const QDate today = QDate::currentDate();
    QCOMPARE(from->objectName(), QStringLiteral("dtpFrom"));
    QCOMPARE(from->date(), QDate(today.year(), today.month(), 1));
    QCOMPARE(to->date(), QDate(today.year(), today.month(), today.daysInMonth()));

    // The two dates are linked. Moving from past to pushes to forward to the same date, and moving
    // to before from pulls from back.
    const QDate later = to->date().addDays(10);
    from->setDate(later);
    QCOMPARE(to->date(), later);
    const QDate earlier = later.addMonths(-2);
    to->setDate(earlier);
    QCOMPARE(from->date(), earlier);
    // Moving within the range leaves the other date where it is.
    to->setDate(later);
    QCOMPARE(from->date(), earlier);

    // NewMonthDates starts on the same two dates but does not link them, so moving from past to
    // leaves to on the last day of the month.
    const auto [loneFrom, loneTo] = NewMonthDates(&panel, QStringLiteral("a"), QStringLiteral("b"));
    loneFrom->setDate(loneTo->date().addDays(1));
    QCOMPARE(loneTo->date(), QDate(today.year(), today.month(), today.daysInMonth()));
}

TV_TEST_MAIN(TestFormKit)
#include "tst_formkit.moc"
