/*
 * Builds a read-only cross table of amounts by account and department over a month range. DoSearch
 * gets rows from sourceRows, and buildCrossTable turns them into one line per account code and one
 * amount column per department, plus a total column and a closing total row. buildCrossTable then
 * rebuilds cdsMain's fields and records and hands the columns and the set to rdgMain, which
 * DoExcel exports. The Kind decides the title and whether an order column and silver group lines
 * appear. It also decides whether department columns are sorted by code and whether their titles
 * carry the code.
 */
#include "screens/costs/CostStatement.h"
#include "framework/DateRange.h"
#include "framework/FormKit.h"
#include "grid/DataGrid.h"
#include "grid/RecordSet.h"
#include <QDateEdit>
#include <QHash>
#include <QPushButton>
#include <algorithm>
#include <numeric>
#include <tuple>

TfrmCostStatement::TfrmCostStatement(const QString& programId, const Kind& kind, QWidget* parent)
    : TfrmZQI030(programId, parent), m_kind(kind)
{
    setWindowTitle(kind.title + QStringLiteral("(") + programId + QStringLiteral(")"));
    for (QPushButton* b : {bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview})
        b->hide();
    panInput->hide();

    std::tie(dtpFSlipDate, dtpESlipDate) =
        NewMonthRange(panSearch, QStringLiteral("dtpFSlipDate"), QStringLiteral("dtpESlipDate"));

    cdsMain = new RecordSet(this);
    cdsMain->setObjectName(QStringLiteral("cdsMain"));
    rdgMain = Form::NewResultGrid(panDisp, cdsMain, {}, QStringLiteral("rdgMain"));
    if (kind.costOfSales) {
        // Account groups on silver.
        rdgMain->setRowBackground([this](int row) -> QVariant {
            // Characters four to seven of the code decide. "5110000" gives "0000" and turns
            // silver; "5110100" gives "0100" and does not. The isOpen check keeps painting off
            // before the first search.
            if (cdsMain->isOpen() && cdsMain->fieldAsString(row, QStringLiteral("ACCT_CODE")).mid(3, 4) == QLatin1String("0000"))
                return QColor(0xC0, 0xC0, 0xC0);
            return QVariant();
        });
    }
}

QString TfrmCostStatement::deptField(const QString& deptCode)
{
    // Field names come from the trimmed, upper-cased code, so " ab " and "AB" both give "D_AB".
    return QStringLiteral("D_") + deptCode.trimmed().toUpper();
}

void TfrmCostStatement::DoSearch()
{
    QList<SourceRow> rows;
    // When the rows cannot be had, an earlier result stays on screen. Only with nothing open does
    // the screen go back to stNone, so the conditions can be chosen again.
    if (!sourceRows(dtpFSlipDate->date(), dtpESlipDate->date(), &rows)) {
        if (!cdsMain->isOpen())
            State = stNone;
        RefreshButtons();
        return;
    }
    buildCrossTable(rows);
    // The count includes the closing total row, so it is one more than the number of accounts.
    RecordCount = cdsMain->recordCount();
    RefreshButtons();
}

// Departments are told apart by their code, so two of the same name keep
// their own columns; an amount adds to its cell.
void TfrmCostStatement::buildCrossTable(const QList<SourceRow>& rows)
{
    struct Column {
        QString code;
        QString name;
    };
    QList<Column> columns;
    QHash<QString, int> columnOf;
    struct Line {
        QString ord, code, name;
        QHash<int, double> cells;
    };
    QList<Line> lines;
    QHash<QString, int> lineOf;
    for (const SourceRow& r : rows) {
        const QString deptCode = r.deptCode.trimmed();
        auto column = columnOf.constFind(deptCode);
        if (column == columnOf.constEnd()) {
            column = columnOf.insert(deptCode, int(columns.size()));
            columns.append({deptCode, r.deptName.trimmed()});
        }
        auto line = lineOf.constFind(r.acctCode);
        if (line == lineOf.constEnd()) {
            line = lineOf.insert(r.acctCode, int(lines.size()));
            // A line keeps the order value and name of the first row of its account.
            lines.append({r.ord, r.acctCode, r.acctName.trimmed(), {}});
        }
        lines[*line].cells[*column] += r.amount;
    }

    QList<int> order(columns.size());
    std::iota(order.begin(), order.end(), 0);
    if (m_kind.columnsByCode) {
        // the lines that fall under no department ("0000") last
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const bool aNone = columns[a].code == QLatin1String("0000");
            const bool bNone = columns[b].code == QLatin1String("0000");
            return aNone != bNone ? bNone : columns[a].code < columns[b].code;
        });
    }
    // Lines are listed by account code; equal codes keep their arrival order.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.code < b.code; });

    QHash<QString, int> nameCount;
    for (const Column& c : columns)
        ++nameCount[c.name];

    QList<FieldDef> fields;
    QList<GridColumn> gridColumns;
    if (m_kind.costOfSales) {
        fields << FieldDef(QStringLiteral("ORD"), FieldType::String);
        GridColumn ord(QStringLiteral("ORD"), QStringLiteral("정렬순서"));
        ord.hidden = true;
        gridColumns << ord;
    }
    fields << FieldDef(QStringLiteral("ACCT_CODE"), FieldType::String) << FieldDef(QStringLiteral("ACCT_NAME"), FieldType::String);
    GridColumn code(QStringLiteral("ACCT_CODE"), QStringLiteral("계정코드"));
    code.hidden = true;
    gridColumns << code << GridColumn(QStringLiteral("ACCT_NAME"), m_kind.nameCaption, 200);
    // This counts the hidden ORD and ACCT_CODE columns too, so the frozen part runs through the
    // account name.
    const int fixedColumns = int(gridColumns.size());
    const auto amountColumn = [&](const QString& field, const QString& caption) {
        FieldDef def(field, FieldType::Float);
        def.displayFormat = QStringLiteral("#,###");
        fields << def;
        // as wide as the title needs, 100 pixels at least
        GridColumn column(field, caption, qMax(100, rdgMain->fontMetrics().horizontalAdvance(caption) + 16));
        column.alignment = Qt::AlignRight | Qt::AlignVCenter;
        gridColumns << column;
    };
    for (int index : order) {
        const Column& c = columns[index];
        // A name shared by two departments gets its code: two "영업" columns with codes 10 and 20
        // become "영업:10" and "영업:20".
        const bool withCode = m_kind.titleWithCode || nameCount.value(c.name) > 1;
        amountColumn(deptField(c.code), withCode ? c.name + QLatin1Char(':') + c.code : c.name);
    }
    amountColumn(kTotalField, QStringLiteral("계 정 합 계"));

    cdsMain->create(fields);
    QList<double> deptTotals(columns.size(), 0);
    double grandTotal = 0;
    for (const Line& line : lines) {
        QVariantList values;
        if (m_kind.costOfSales)
            values << line.ord;
        values << line.code << line.name;
        double total = 0;
        for (int index : order) {
            const auto cell = line.cells.constFind(index);
            // A department with no amount for the account gets a null cell, not 0, so it shows
            // blank. The line total adds only the cells present.
            values << (cell == line.cells.constEnd() ? QVariant() : QVariant(*cell));
            if (cell != line.cells.constEnd())
                total += *cell;
        }
        values << total;
        cdsMain->appendRecord(values);
        // Under costOfSales, lines whose ORD is "0" are listed but left out of the department
        // totals and the grand total.
        if (m_kind.costOfSales && line.ord == QLatin1String("0"))
            continue;
        for (auto it = line.cells.constBegin(); it != line.cells.constEnd(); ++it)
            deptTotals[it.key()] += it.value();
        grandTotal += total;
    }
    QVariantList totalRow;
    if (m_kind.costOfSales)
        totalRow << QString();
    // The closing row has a blank order and code, and the kind's caption in the name column. It
    // then holds the department totals in the same column order, followed by the grand total.
    totalRow << QString() << m_kind.totalCaption;
    for (int index : order)
        totalRow << deptTotals[index];
    totalRow << grandTotal;
    cdsMain->appendRecord(totalRow);
    cdsMain->first();

    rdgMain->setColumns(gridColumns);
    rdgMain->setRecordSet(cdsMain);
    // The account's name and its total stay in view.
    rdgMain->setFrozenColumns(fixedColumns, 1);
}

void TfrmCostStatement::DoExcel()
{
    ExportDBGrid(rdgMain, m_kind.title);
}
