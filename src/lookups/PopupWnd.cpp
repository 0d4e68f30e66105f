/*
 * Implements the lookup dialog: a statement's rows are read fully into a PopupRows model, shown in
 * a QTableView, and the current row's values are handed back as texts. OpenStatement runs the
 * given statement. RunFilter rebuilds the lookup statement with a LIKE condition on the column
 * chosen in the combo box and reloads the model. It runs on demand or from a single-shot timer
 * that each edit of the search text restarts. Both paths bind parameters from m_values, record the
 * SQL and values they ran, reapply titles and widths and move to the first row. The event filter
 * on the edit, grid and combo gives the keyboard routes between the three and the Enter and Esc
 * choices.
 */
#include "lookups/PopupWnd.h"
#include "common/ReadOnlyQuery.h"
#include "common/Query.h"
#include "lookups/LookupBtn.h"
#include "lookups/LookupCaptions.h"
#include "lookups/LookupSql.h"
#include <QAbstractTableModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QSqlField>
#include <QSqlQuery>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Dates and times are written in fixed year-month-day forms rather than the locale's, a date-time
// at exactly midnight shows as its date alone, and a null becomes an empty string.
QString valueText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        return at.time() == QTime(0, 0) ? at.date().toString(QStringLiteral("yyyy-MM-dd"))
                                        : at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return value.toString();
    }
}

// Alignment follows the column's declared type, not the value, so a number that a high-precision
// read returns as text still aligns right.
bool isNumericField(const QSqlField& field)
{
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QToolButton* toolButton(QWidget* parent, const QString& name, QStyle::StandardPixmap pixmap, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(pixmap));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

// The rows of the open statement, held in memory like a client data set.
class PopupRows : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void reset(const QSqlRecord& record, QList<QVariantList> rows)
    {
        // Begin and end reset make the attached view drop every index and selection, so the
        // current row has to be set again afterwards, which moveTo does.
        beginResetModel();
        m_record = record;
        m_rows = std::move(rows);
        endResetModel();
    }
    void setTitles(const QStringList& titles, const QString& subject)
    {
        m_titles = titles;
        m_subject = subject;
        // With no columns there is no section range to report.
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    QString title(int column) const
    {
        // A missing or blank title falls back to a caption built from the field name, the column's
        // position and the subject.
        if (column < m_titles.size() && !m_titles.at(column).trimmed().isEmpty())
            return m_titles.at(column);
        return LookupCaptions::caption(m_record.fieldName(column), column, m_subject);
    }
    const QSqlRecord& record() const { return m_record; }
    QVariant value(int row, int column) const { return m_rows.at(row).at(column); }

    // A flat table: a valid parent has no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_record.count(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        // Tooltips repeat the cell text, so a value cut off by a narrow column can still be read.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return valueText(value(index.row(), index.column()));
        if (role == Qt::TextAlignmentRole)
            return isNumericField(m_record.field(index.column())) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                                   : int(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only horizontal display headers are replaced; row headers and other roles keep the base
        // behaviour.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columnCount())
            return title(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    // m_record gives the column count and the field types, and each row in m_rows holds one value
    // per field of it.
    QSqlRecord m_record;
    QList<QVariantList> m_rows;
    QStringList m_titles;
    QString m_subject;
};

TfrmPopupWnd::TfrmPopupWnd(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPopupWnd"));
    setWindowTitle(QStringLiteral("코드검색"));

    DBNavigator = new QWidget(this);
    DBNavigator->setObjectName(QStringLiteral("DBNavigator"));
    NavFirst = toolButton(DBNavigator, QStringLiteral("NavFirst"), QStyle::SP_MediaSkipBackward, QStringLiteral("처음"));
    NavPrior = toolButton(DBNavigator, QStringLiteral("NavPrior"), QStyle::SP_MediaSeekBackward, QStringLiteral("이전"));
    NavNext = toolButton(DBNavigator, QStringLiteral("NavNext"), QStyle::SP_MediaSeekForward, QStringLiteral("다음"));
    NavLast = toolButton(DBNavigator, QStringLiteral("NavLast"), QStyle::SP_MediaSkipForward, QStringLiteral("마지막"));
    auto* navLayout = new QHBoxLayout(DBNavigator);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->setSpacing(0);
    for (QToolButton* b : {NavFirst, NavPrior, NavNext, NavLast})
        navLayout->addWidget(b);

    SpeedButtonOk = toolButton(this, QStringLiteral("SpeedButtonOk"), QStyle::SP_DialogOkButton, QStringLiteral("확인 Enter"));
    SpeedButtonCancel = toolButton(this, QStringLiteral("SpeedButtonCancel"), QStyle::SP_DialogCancelButton, QStringLiteral("취소 Esc"));
    SpeedButtonRetrieve = toolButton(this, QStringLiteral("SpeedButtonRetrieve"), QStyle::SP_FileDialogContentsView,
                                     QStringLiteral("조회 Ctrl+A"));

    ComboBox = new QComboBox(this);
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    ComboBox->setEditable(false);
    ComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Edit = new QLineEdit(this);
    Edit->setObjectName(QStringLiteral("Edit"));

    cdsPopup = new PopupRows(this);
    DBGrid = new QTableView(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setModel(cdsPopup);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setTabKeyNavigation(false);
    DBGrid->verticalHeader()->hide();
    DBGrid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    DBGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid->horizontalHeader()->setHighlightSections(false);

    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(2);
    toolbar->addWidget(DBNavigator);
    toolbar->addSpacing(4);
    toolbar->addWidget(SpeedButtonOk);
    toolbar->addWidget(SpeedButtonCancel);
    toolbar->addStretch(1);
    toolbar->addWidget(SpeedButtonRetrieve);
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(2);
    searchRow->addWidget(ComboBox);
    searchRow->addWidget(Edit, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(toolbar);
    layout->addLayout(searchRow);
    layout->addWidget(DBGrid, 1);

    resize(239, 413);

    connect(NavFirst, &QToolButton::clicked, this, [this] { moveTo(0); });
    // Prior stops at row 0. Next past the last row is ignored by moveTo's range check, and Last on
    // an empty list clears the current index there.
    connect(NavPrior, &QToolButton::clicked, this, [this] { moveTo(qMax(0, currentRow() - 1)); });
    connect(NavNext, &QToolButton::clicked, this, [this] { moveTo(currentRow() + 1); });
    connect(NavLast, &QToolButton::clicked, this, [this] { moveTo(rowCount() - 1); });
    connect(SpeedButtonOk, &QToolButton::clicked, this, &TfrmPopupWnd::SpeedButtonOkClick);
    connect(SpeedButtonCancel, &QToolButton::clicked, this, &TfrmPopupWnd::SpeedButtonCancelClick);
    connect(SpeedButtonRetrieve, &QToolButton::clicked, this, &TfrmPopupWnd::SpeedButtonRetrieveClick);
    connect(DBGrid, &QTableView::doubleClicked, this, &TfrmPopupWnd::SpeedButtonOkClick);
    // The filter on these three widgets carries the keyboard routes handled in eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(Edit), static_cast<QWidget*>(DBGrid), static_cast<QWidget*>(ComboBox)})
        w->installEventFilter(this);

    // The list follows the search text as it is typed, a moment after the
    // last key, so that what Enter picks is what the user sees.
    m_filterTimer = new QTimer(this);
    m_filterTimer->setSingleShot(true);
    m_filterTimer->setInterval(250);
    connect(m_filterTimer, &QTimer::timeout, this, &TfrmPopupWnd::RunFilter);
    // Each typed change restarts the 250 ms countdown, so a burst of keys runs one search; setText
    // from code doesn't emit textEdited and so starts nothing.
    connect(Edit, &QLineEdit::textEdited, m_filterTimer, qOverload<>(&QTimer::start));
}

TfrmPopupWnd::~TfrmPopupWnd() = default;

void TfrmPopupWnd::setLookupSql(const QStringList& sql)
{
    m_lookupSql = sql;
}

void TfrmPopupWnd::setColumnTitles(const QStringList& titles)
{
    m_titles = titles;
    cdsPopup->setTitles(titles, m_subject);
}

void TfrmPopupWnd::setCaptionSubject(const QString& subject)
{
    m_subject = subject;
    cdsPopup->setTitles(m_titles, m_subject);
}

void TfrmPopupWnd::setColumnWidths(const QStringList& widths)
{
    m_widths = widths;
}

void TfrmPopupWnd::setStoredStatement(bool stored)
{
    m_storedStatement = stored;
}

void TfrmPopupWnd::setSqlConnection(const QString& connectionName)
{
    m_connectionName = connectionName;
}

void TfrmPopupWnd::setParamValues(const QVariantMap& values)
{
    m_values.clear();
    // Keys pass through Lookup::paramKey, the same form RunFilter uses for the search value it
    // adds, so both end up in one map.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_values.insert(Lookup::paramKey(it.key()), it.value());
}

namespace {

// Runs a statement and reads every row; the values travel bound, never as
// SQL text. A statement kept as data runs under the stored-statement guard.
void readRows(const QString& connectionName, bool stored, const QString& sql, const QVariantList& params,
              QSqlRecord& record, QList<QVariantList>& rows)
{
    if (stored) {
        StoredRows read = RunStoredStatement(sql, params);
        record = read.record;
        rows = std::move(read.rows);
        return;
    }
    QSqlQuery query(Lookup::connectionFor(connectionName));
    // Forward-only reading is enough for the single pass that copies every row into memory.
    query.setForwardOnly(true);
    // Amounts come back as their exact text rather than as doubles.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    RunQuery(query, sql, params, QStringLiteral("Open"));
    record = query.record();
    // Each row is copied value by value into a list as wide as the record, the layout
    // PopupRows::value indexes.
    const int columns = record.count();
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << query.value(c);
        rows << row;
    }
}

}  // namespace

void TfrmPopupWnd::OpenStatement(const QStringList& statement)
{
    // Only the parameters named in the joined statement text are taken from m_values, in the order
    // valuesFor gives.
    const QString sql = LookupSql::splitLines(statement).join(QLatin1Char('\n'));
    const QVariantList params = LookupSql::valuesFor(sql, m_values);
    QSqlRecord record;
    QList<QVariantList> rows;
    readRows(m_connectionName, m_storedStatement, sql, params, record, rows);
    // The statement and values are recorded only after the read returned, for statementText and
    // statementParams.
    m_lastSql = sql;
    m_lastParams = params;
    cdsPopup->reset(record, std::move(rows));
    // The order matters: columns must exist before titles and widths apply, captions before the
    // chooser is filled, and widths before the window is widened.
    applyColumns();
    fillColumnChooser();
    widenToColumns();
    moveTo(0);
}

void TfrmPopupWnd::RunFilter()
{
    m_filterTimer->stop();
    // The text is recorded before the early return, so a search that cannot run still counts as
    // done, and Enter or Down won't retry it for the same text.
    m_filteredText = Edit->text();
    const int column = ComboBox->currentIndex();
    // Without a chosen column in range, or with a blank lookup statement, nothing runs and the
    // list keeps its rows.
    if (column < 0 || column >= columnCount() || m_lookupSql.join(QString()).trimmed().isEmpty())
        return;
    const QStringList lines = LookupSql::splitLines(m_lookupSql);
    const QString base = lines.join(QLatin1Char('\n'));
    // The search text is a bound value: a quote in it is just a character.
    // The cast lets a number or date column be searched like its text.
    const QString name = LookupSql::freeName(base, QStringLiteral("find_text"));
    // For a column CODE, when freeName returns find_text, the condition reads CAST(CODE AS TEXT)
    // LIKE :find_text.
    const QString condition = QStringLiteral("CAST(%1 AS TEXT) LIKE :%2").arg(fieldName(column), name);
    const QString sql = LookupSql::insertCondition(lines, condition).join(QLatin1Char('\n'));

    QVariantMap values = m_values;
    // The text is wrapped in % on both sides, so typing 12 matches 012, 120 and 5123; an empty
    // search matches every non-null value.
    values.insert(Lookup::paramKey(name), QString(QLatin1Char('%') + Edit->text() + QLatin1Char('%')));
    const QVariantList params = LookupSql::valuesFor(sql, values);
    QSqlRecord record;
    QList<QVariantList> rows;
    readRows(m_connectionName, m_storedStatement, sql, params, record, rows);
    m_lastSql = sql;
    m_lastParams = params;
    cdsPopup->reset(record, std::move(rows));
    applyColumns();
    fillColumnChooser();
    // Unlike OpenStatement, a search doesn't widen the window.
    moveTo(0);
}

int TfrmPopupWnd::rowCount() const
{
    return cdsPopup->rowCount();
}

int TfrmPopupWnd::columnCount() const
{
    return cdsPopup->columnCount();
}

QString TfrmPopupWnd::fieldName(int column) const
{
    return cdsPopup->record().fieldName(column);
}

int TfrmPopupWnd::currentRow() const
{
    const QModelIndex index = DBGrid->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void TfrmPopupWnd::setCurrentRow(int row)
{
    moveTo(row);
}

void TfrmPopupWnd::moveTo(int row)
{
    // An out-of-range row is ignored, except that an empty list clears the current index so
    // currentRow reports -1.
    if (row < 0 || row >= rowCount()) {
        if (rowCount() == 0)
            DBGrid->setCurrentIndex(QModelIndex());
        return;
    }
    int column = 0;
    // The current cell goes to the first visible column, stopping at the last column even if that
    // one is hidden too.
    while (column < columnCount() - 1 && DBGrid->isColumnHidden(column))
        ++column;
    DBGrid->setCurrentIndex(cdsPopup->index(row, column));
    DBGrid->selectRow(row);
}

QStringList TfrmPopupWnd::currentRowTexts() const
{
    const int row = currentRow();
    if (row < 0)
        return {};
    QStringList texts;
    for (int c = 0; c < columnCount(); ++c) {
        // Null and empty are one thing in this system; a blank keeps the
        // line present for the screen that reads the list by position.
        const QString text = valueText(cdsPopup->value(row, c));
        texts << (text.isEmpty() ? QStringLiteral(" ") : text);
    }
    return texts;
}

int TfrmPopupWnd::charsToPixels(int chars) const
{
    // The width of the digit 0 in the grid's font times the count, plus 4: with a 7-pixel 0, ten
    // characters give 74 pixels.
    return chars * DBGrid->fontMetrics().horizontalAdvance(QLatin1Char('0')) + 4;
}

void TfrmPopupWnd::applyColumns()
{
    cdsPopup->setTitles(m_titles, m_subject);
    for (int c = 0; c < columnCount(); ++c) {
        // Without a widths list every column shows, fitted to its contents but at most 400 pixels
        // wide.
        if (m_widths.isEmpty()) {
            DBGrid->setColumnHidden(c, false);
            DBGrid->resizeColumnToContents(c);
            if (DBGrid->columnWidth(c) > 400)
                DBGrid->setColumnWidth(c, 400);
            continue;
        }
        // With a list, columns past its end are hidden. For widths 6, 0 and abc over four columns,
        // column 0 is six characters wide, columns 1 and 3 are hidden, and column 2 is fitted to
        // its contents.
        if (c >= m_widths.size()) {
            DBGrid->setColumnHidden(c, true);
            continue;
        }
        bool ok = false;
        const int chars = m_widths.at(c).trimmed().toInt(&ok);
        // Zero or a negative number hides the column, while text that isn't a number shows it
        // fitted to its contents.
        if (ok && chars <= 0) {
            DBGrid->setColumnHidden(c, true);
            continue;
        }
        DBGrid->setColumnHidden(c, false);
        if (ok)
            DBGrid->setColumnWidth(c, charsToPixels(chars));
        else
            DBGrid->resizeColumnToContents(c);
    }
}

void TfrmPopupWnd::fillColumnChooser()
{
    QStringList captions;
    for (int c = 0; c < columnCount(); ++c)
        captions << cdsPopup->title(c);
    QStringList current;
    for (int i = 0; i < ComboBox->count(); ++i)
        current << ComboBox->itemText(i);
    // The combo is rebuilt only when the captions changed, so rerunning a search keeps the column
    // the user picked; clearing would reset it to the first.
    if (captions == current)
        return;
    ComboBox->clear();
    ComboBox->addItems(captions);
    ComboBox->setCurrentIndex(captions.isEmpty() ? -1 : 0);
}

void TfrmPopupWnd::widenToColumns()
{
    int total = 0;
    for (int c = 0; c < columnCount(); ++c)
        if (!DBGrid->isColumnHidden(c))
            total += DBGrid->columnWidth(c);
    // Room for the visible columns plus two scroll bar widths and 15 pixels: 300 pixels of columns
    // with a 16-pixel scroll bar needs 347. The window only grows here, never shrinks.
    const int needed = total + 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 15;
    if (width() < needed)
        resize(needed, height());
}

void TfrmPopupWnd::SpeedButtonOkClick()
{
    // Nothing to choose is no choice.
    if (currentRow() < 0)
        reject();
    else
        accept();
}

void TfrmPopupWnd::SpeedButtonCancelClick()
{
    reject();
}

void TfrmPopupWnd::SpeedButtonRetrieveClick()
{
    RunFilter();
}

void TfrmPopupWnd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts again with the first column chosen and the caret in the search text.
    if (ComboBox->count() > 0)
        ComboBox->setCurrentIndex(0);
    Edit->setFocus();
}

bool TfrmPopupWnd::eventFilter(QObject* watched, QEvent* event)
{
    // Input-method composition aimed at the grid is moved into the search text, so text entered
    // that way lands there.
    if (watched == DBGrid && event->type() == QEvent::InputMethod) {
        Edit->setFocus();
        QCoreApplication::sendEvent(Edit, event);
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Ctrl+A and Esc act the same in all three watched widgets.
    if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier)) {
        RunFilter();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        SpeedButtonCancelClick();
        return true;
    }
    if (watched == Edit) {
        if (enter) {
            chooseFromSearchText();
            return true;
        }
        // Left in the search text always goes to the column chooser, so the arrow doesn't move the
        // caret there.
        if (key->key() == Qt::Key_Left) {
            ComboBox->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            // A pending or outdated search runs first, so the grid shows the rows for the text as
            // typed.
            if (m_filterTimer->isActive() || Edit->text() != m_filteredText)
                RunFilter();
            DBGrid->setFocus();
            return true;
        }
    } else if (watched == DBGrid || watched == ComboBox) {
        if (enter) {
            SpeedButtonOkClick();
            return true;
        }
        if (watched == ComboBox && key->key() == Qt::Key_Right) {
            Edit->setFocus();
            return true;
        }
        // Up on the first row, or with no current row, goes back to the search text.
        if (watched == DBGrid && key->key() == Qt::Key_Up && currentRow() <= 0) {
            Edit->setFocus();
            return true;
        }
        // Typing in the list writes the search text.
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint()
                           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // A copy of the key is sent so the edit inserts it as if typed there, which also emits
        // textEdited and restarts the search countdown.
        if (watched == DBGrid && (typed || key->key() == Qt::Key_Backspace)) {
            Edit->setFocus();
            QKeyEvent forwarded(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(Edit, &forwarded);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPopupWnd::chooseFromSearchText()
{
    // A search runs only when one is pending or the shown rows belong to another text.
    if (m_filterTimer->isActive() || Edit->text() != m_filteredText)
        RunFilter();
    // With no rows nothing is chosen and the dialog stays open.
    if (rowCount() == 0)
        return;
    if (currentRow() < 0)
        moveTo(0);
    SpeedButtonOkClick();
}
