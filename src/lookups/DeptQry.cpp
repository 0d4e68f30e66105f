/*
 * Shows the departments valid on a reference date as a tree in a dialog, and lets the user pick
 * one by mouse, keyboard or search text. DeptReload runs the query and keeps the field names and
 * row values in m_fields and m_rows. It then nests one tree node per row by the indentation of the
 * row's L_NAME label. A node is tied to its row only through position: its place in a top-down
 * walk of the tree is matched against the row's ROWCNT, and m_current holds the row found for the
 * selected node. Key presses on the tree and on the search text pass through eventFilter, so
 * typing in the tree feeds the search.
 */
#include "lookups/DeptQry.h"
#include "common/Query.h"
#include "lookups/LookupBtn.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// The fields currentValues returns, in this order; each must be among the columns DeptReload
// selects, or its text comes back empty.
const QStringList kReturnFields = {
    QStringLiteral("DEPT_CODE"), QStringLiteral("DEPT_NAME"), QStringLiteral("MAN_DEPT_CODE"),
    QStringLiteral("MAN_DEPT_NAME"), QStringLiteral("DEPT_TYPE"), QStringLiteral("DEPT_AFF_YN"),
    QStringLiteral("R_NAME"), QStringLiteral("R_CODE"),
};

// A blank, transparent 16 by 16 pixmap for each picture to draw on; it is the same size as the
// tree's icon size.
QPixmap canvas()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// An organisation unit: a small building.
QIcon unitPicture()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setPen(QColor(0x20, 0x40, 0x80));
    p.setBrush(QColor(0x90, 0xb8, 0xe8));
    p.drawRect(3, 2, 10, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int y : {4, 7, 10})
        for (int x : {5, 9})
            p.drawRect(x, y, 2, 2);
    return QIcon(pixmap);
}

// A closed folder, kept with the others so the picture numbers stay put.
QIcon folderPicture()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setPen(QColor(0x80, 0x60, 0x10));
    p.setBrush(QColor(0xf0, 0xd0, 0x60));
    p.drawRect(1, 4, 14, 10);
    p.drawRect(1, 2, 6, 2);
    return QIcon(pixmap);
}

// A part: two people.
QIcon partPicture()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x20, 0x60, 0x20));
    p.setBrush(QColor(0x80, 0xd0, 0x80));
    p.drawEllipse(QRectF(2, 2, 5, 5));
    p.drawEllipse(QRectF(9, 2, 5, 5));
    p.drawRoundedRect(QRectF(1, 8, 7, 6), 2, 2);
    p.drawRoundedRect(QRectF(8, 8, 7, 6), 2, 2);
    return QIcon(pixmap);
}

// An accounting cost unit: a coin.
QIcon costPicture()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x80, 0x60, 0x00));
    p.setBrush(QColor(0xf8, 0xd0, 0x40));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.drawLine(QPointF(5, 8), QPointF(11, 8));
    p.drawLine(QPointF(8, 5), QPointF(8, 11));
    return QIcon(pixmap);
}

}  // namespace

TfrmDeptQry::TfrmDeptQry(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDeptQry"));
    setWindowTitle(QStringLiteral("부서검색"));

    auto makeTool = [this](const QString& name, QStyle::StandardPixmap pixmap, const QString& tip) {
        // Tool buttons take no focus, so keyboard focus stays in the search text or the tree.
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setIcon(style()->standardIcon(pixmap));
        button->setToolTip(tip);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    auto makePush = [this](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        // Auto-default is off so that Enter in the dialog does not press a push button; the key
        // handlers below deal with Enter instead.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    SpeedButtonOk = makeTool(QStringLiteral("SpeedButtonOk"), QStyle::SP_DialogOkButton, QStringLiteral("확인 Enter"));
    SpeedButtonCancel = makeTool(QStringLiteral("SpeedButtonCancel"), QStyle::SP_DialogCancelButton,
                                 QStringLiteral("취소 Esc"));
    btnReLoad = makePush(QStringLiteral("btnReLoad"), QStringLiteral("다시그리기"));
    btnFullExp = makePush(QStringLiteral("btnFullExp"), QStringLiteral("전체열기"));
    btnFullColl1 = makePush(QStringLiteral("btnFullColl1"), QStringLiteral("전체닫기"));

    edtFilter = new QLineEdit(this);
    edtFilter->setObjectName(QStringLiteral("edtFilter"));
    edtFilter->setPlaceholderText(QStringLiteral("부서명 또는 부서코드"));
    edtFilter->setClearButtonEnabled(true);

    trvDept = new QTreeWidget(this);
    trvDept->setObjectName(QStringLiteral("trvDept"));
    trvDept->setColumnCount(1);
    trvDept->setHeaderHidden(true);
    trvDept->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trvDept->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double-click is left to trvDeptDblClick, so it accepts the dialog without also opening or
    // closing the node.
    trvDept->setExpandsOnDoubleClick(false);
    trvDept->setIconSize(QSize(16, 16));

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);

    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(2);
    toolbar->addWidget(SpeedButtonOk);
    toolbar->addWidget(SpeedButtonCancel);
    toolbar->addSpacing(6);
    toolbar->addWidget(btnReLoad);
    toolbar->addWidget(btnFullExp);
    toolbar->addWidget(btnFullColl1);
    toolbar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->setSpacing(2);
    layout->addLayout(toolbar);
    layout->addWidget(edtFilter);
    layout->addWidget(trvDept, 1);
    layout->addWidget(StatusBar);

    resize(320, 480);

    connect(SpeedButtonOk, &QToolButton::clicked, this, &TfrmDeptQry::SpeedButtonOkClick);
    connect(SpeedButtonCancel, &QToolButton::clicked, this, &TfrmDeptQry::SpeedButtonCancelClick);
    connect(btnReLoad, &QPushButton::clicked, this, &TfrmDeptQry::btnReLoadClick);
    connect(btnFullExp, &QPushButton::clicked, this, &TfrmDeptQry::btnFullExpClick);
    connect(btnFullColl1, &QPushButton::clicked, this, &TfrmDeptQry::btnFullColl1Click);
    // The lambdas pass on only the new current item or the clicked item and drop the signal's
    // second argument.
    connect(trvDept, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) { trvDeptChange(node); });
    connect(trvDept, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) { trvDeptDblClick(node); });
    connect(edtFilter, &QLineEdit::textChanged, this, &TfrmDeptQry::applyFilter);
    // Both filters route the widgets' events through eventFilter before the widgets see them.
    trvDept->installEventFilter(this);
    edtFilter->installEventFilter(this);
}

TfrmDeptQry::~TfrmDeptQry() = default;

const QList<QIcon>& TfrmDeptQry::pictures()
{
    // Built once on first call and shared by every dialog; the list order gives the indices
    // pictureIndex returns and PictureRole stores.
    static const QList<QIcon> list{unitPicture(), folderPicture(), partPicture(), costPicture()};
    return list;
}

int TfrmDeptQry::pictureIndex(const QString& deptType)
{
    // Trimmed first, so a padded value such as "3 " still maps to 2; an unlisted or empty type
    // gets -1 and no icon.
    const QString type = deptType.trimmed();
    if (type == QLatin1String("0") || type == QLatin1String("1") || type == QLatin1String("2"))
        return 0;
    if (type == QLatin1String("3"))
        return 2;
    if (type == QLatin1String("4"))
        return 3;
    return -1;
}

int TfrmDeptQry::labelDepth(const QString& label)
{
    int depth = 0;
    // Each leading space or tab counts as one level, so "  AB" gives 2, and a label made only of
    // blanks gives its whole length.
    while (depth < label.size() && (label.at(depth) == u' ' || label.at(depth) == u'\t'))
        ++depth;
    return depth;
}

void TfrmDeptQry::DeptReload()
{
    // Rows are numbered in the order they are listed, so that a node's
    // position in the tree names its row.
    QString sql = QStringLiteral(
        "SELECT ROW_NUMBER() OVER (ORDER BY SORT_ORD, DEPT_CODE) - 1 AS ROWCNT,\n"
        "       LVL, DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN,\n"
        "       SORT_ORD, L_NAME, R_NAME, R_CODE, BGN_DATE, END_DATE\n"
        "  FROM QA160MS_DATE\n"
        " WHERE :refe_date BETWEEN BGN_DATE AND END_DATE\n");
    // With m_deptAcc false, only rows with DEPT_AFF_YN 'Y' are read; the WHERE clause keeps rows
    // whose BGN_DATE to END_DATE span holds the reference date.
    if (!m_deptAcc)
        sql += QStringLiteral("   AND DEPT_AFF_YN = 'Y'\n");
    // This ORDER BY matches the one inside ROW_NUMBER, so ROWCNT runs 0, 1, 2 down the result and
    // equals each row's index in m_rows.
    sql += QStringLiteral(" ORDER BY SORT_ORD, DEPT_CODE");

    QSqlQuery sqlDept(Lookup::connectionFor(m_connectionName));
    sqlDept.setForwardOnly(true);
    // m_refeDate is the query's only bound value, for :refe_date.
    RunQuery(sqlDept, sql, {m_refeDate}, QStringLiteral("Open"));
    QStringList fields;
    const QSqlRecord record = sqlDept.record();
    // Field names are upper-cased so that rowText's upper-case lookups match whatever case the
    // driver reports.
    for (int c = 0; c < record.count(); ++c)
        fields << record.fieldName(c).toUpper();
    QList<QVariantList> rows;
    while (sqlDept.next()) {
        QVariantList row;
        for (int c = 0; c < record.count(); ++c)
            row << sqlDept.value(c);
        rows << row;
    }

    // Blocks the tree's signals until the method returns, so clearing and refilling the tree does
    // not run trvDeptChange on half-built nodes; this is why trvDeptChange is called by hand at
    // the end.
    const QSignalBlocker quiet(trvDept);
    trvDept->clear();
    // The old rows are replaced only after the new ones have been read. m_current is reset because
    // an old row index no longer points at the right row.
    m_fields = fields;
    m_rows = rows;
    m_current = -1;

    // Each label's leading blanks give its depth: a node hangs under the
    // nearest node above it that is less indented.
    QList<QPair<int, QTreeWidgetItem*>> path;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QString label = rowText(r, QStringLiteral("L_NAME"));
        const int depth = labelDepth(label);
        // Pops every node at the same depth or deeper, which leaves the nearest shallower node as
        // parent. For depths 0, 2, 4, 2, the fourth row pops the nodes at 4 and 2 and hangs under
        // the first. Each row is added as a last child, so a top-down walk meets the nodes in row
        // order.
        while (!path.isEmpty() && path.last().first >= depth)
            path.removeLast();
        auto* node = path.isEmpty() ? new QTreeWidgetItem(trvDept) : new QTreeWidgetItem(path.last().second);
        // The shown text drops the indent and any trailing blanks.
        node->setText(0, label.mid(depth).trimmed());
        const int picture = pictureIndex(rowText(r, QStringLiteral("DEPT_TYPE")));
        // PictureRole keeps the index even when it is -1 and no icon is set.
        node->setData(0, PictureRole, picture);
        if (picture >= 0)
            node->setIcon(0, pictures().at(picture));
        path.append({depth, node});
    }

    // Selects the first top-level node. With no rows the current item stays null, and
    // trvDeptChange clears m_current and the status bar.
    if (trvDept->topLevelItemCount() > 0)
        trvDept->setCurrentItem(trvDept->topLevelItem(0));
    trvDeptChange(trvDept->currentItem());
}

QString TfrmDeptQry::rowText(int row, const QString& field) const
{
    // An unknown field, a row outside m_rows or a null value gives an empty text, so a row of -1
    // reads as empty everywhere.
    const int column = int(m_fields.indexOf(field.toUpper()));
    if (row < 0 || row >= m_rows.size() || column < 0)
        return QString();
    const QVariant value = m_rows.at(row).at(column);
    return value.isNull() ? QString() : value.toString();
}

QStringList TfrmDeptQry::currentValues() const
{
    QStringList values;
    // Always one text per entry of kReturnFields, eight in all; they are all empty when no row is
    // current.
    for (const QString& field : kReturnFields)
        values << rowText(m_current, field);
    return values;
}

int TfrmDeptQry::treePosition(const QTreeWidgetItem* node) const
{
    int position = 0;
    // Counts every node in top-down order, hidden ones included, so filtering does not shift
    // positions; gives -1 when the node is not in the tree.
    for (QTreeWidgetItemIterator it(trvDept); *it; ++it, ++position)
        if (*it == node)
            return position;
    return -1;
}

QTreeWidgetItem* TfrmDeptQry::nodeOfRow(int row) const
{
    // An invalid row gives an empty ROWCNT, which no position number equals, so the result is
    // nullptr.
    const QString rowcnt = rowText(row, QStringLiteral("ROWCNT"));
    int position = 0;
    for (QTreeWidgetItemIterator it(trvDept); *it; ++it, ++position)
        if (QString::number(position) == rowcnt)
            return *it;
    return nullptr;
}

void TfrmDeptQry::trvDeptChange(QTreeWidgetItem* node)
{
    // The row whose ROWCNT is the node's top-down position in the tree.
    m_current = rowOfPosition(node ? treePosition(node) : -1);
    // The status bar shows the row's DEPT_CODE, two spaces and R_NAME, or is cleared when no row
    // is found.
    StatusBar->showMessage(m_current < 0 ? QString()
                                         : rowText(m_current, QStringLiteral("DEPT_CODE")) + QStringLiteral("  ")
                                               + rowText(m_current, QStringLiteral("R_NAME")));
}

void TfrmDeptQry::trvDeptDblClick(QTreeWidgetItem* node)
{
    if (node)
        SpeedButtonOkClick();
}

void TfrmDeptQry::SpeedButtonOkClick()
{
    accept();
}

void TfrmDeptQry::SpeedButtonCancelClick()
{
    reject();
}

void TfrmDeptQry::btnFullExpClick()
{
    trvDept->expandAll();
}

void TfrmDeptQry::btnFullColl1Click()
{
    trvDept->collapseAll();
}

void TfrmDeptQry::btnReLoadClick()
{
    // Reloading makes new nodes that are all visible, so the tree is expanded again and any search
    // text is applied to them; the first match then replaces the node DeptReload selected.
    DeptReload();
    trvDept->expandAll();
    if (!edtFilter->text().isEmpty())
        applyFilter(edtFilter->text());
}

void TfrmDeptQry::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each time the dialog is shown the tree opens fully and the search text takes focus, so
    // typing starts the filter at once.
    trvDept->expandAll();
    edtFilter->setFocus();
}

// Only the departments whose name or code holds the text stay in the tree,
// with the units above them; the first of them is highlighted.
void TfrmDeptQry::applyFilter(const QString& text)
{
    const QString wanted = text.trimmed();
    QTreeWidgetItem* first = nullptr;
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(trvDept); *it; ++it)
        nodes << *it;
    // When there is search text every node is hidden first, and the matches below then show
    // themselves and their ancestors; when there is none, every node is shown.
    for (QTreeWidgetItem* node : nodes)
        node->setHidden(!wanted.isEmpty());
    int position = 0;
    for (QTreeWidgetItem* node : nodes) {
        // Positions are counted in the same walk as treePosition, so this is the node's own row.
        const int row = rowOfPosition(position++);
        const bool match = wanted.isEmpty() || node->text(0).contains(wanted, Qt::CaseInsensitive)
                           || rowText(row, QStringLiteral("DEPT_CODE")).contains(wanted, Qt::CaseInsensitive);
        // With empty text everything is already visible. A match's children stay hidden unless
        // they match too.
        if (!match || wanted.isEmpty())
            continue;
        for (QTreeWidgetItem* n = node; n; n = n->parent())
            n->setHidden(false);
        if (!first)
            first = node;
    }
    trvDept->expandAll();
    // setCurrentItem fires currentItemChanged and so trvDeptChange. When nothing matches,
    // m_current and the status bar are cleared directly, while the tree keeps its current item,
    // which is now hidden.
    if (first)
        trvDept->setCurrentItem(first);
    else if (!wanted.isEmpty())
        trvDeptChange(nullptr);
}

int TfrmDeptQry::rowOfPosition(int position) const
{
    // Compares ROWCNT as text, so position 3 matches a ROWCNT of "3"; a negative position skips
    // the loop and gives -1.
    for (int r = 0; position >= 0 && r < m_rows.size(); ++r)
        if (rowText(r, QStringLiteral("ROWCNT")) == QString::number(position))
            return r;
    return -1;
}

bool TfrmDeptQry::trvDeptKeyDown(QKeyEvent* event)
{
    // Returns true when it handled the key, so eventFilter keeps the key from the tree.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SpeedButtonOkClick();
        return true;
    case Qt::Key_Escape:
        SpeedButtonCancelClick();
        return true;
    default:
        return false;
    }
}

// Enter in the search text chooses the highlighted department (the first
// one shown when none is); Down goes into the tree.
bool TfrmDeptQry::edtFilterKeyDown(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A missing or hidden current item is replaced by the first visible node, top-down. With
        // no visible node nothing is chosen, but the key is still consumed.
        QTreeWidgetItem* node = trvDept->currentItem();
        if (!node || node->isHidden()) {
            node = nullptr;
            for (QTreeWidgetItemIterator it(trvDept, QTreeWidgetItemIterator::NotHidden); *it && !node; ++it)
                node = *it;
            if (node)
                trvDept->setCurrentItem(node);
        }
        if (node)
            SpeedButtonOkClick();
        return true;
    }
    case Qt::Key_Down:
        // Moves focus into the tree without changing its current item.
        trvDept->setFocus();
        return true;
    case Qt::Key_Escape:
        SpeedButtonCancelClick();
        return true;
    default:
        return false;
    }
}

bool TfrmDeptQry::FormKeyDown(QKeyEvent* event)
{
    // Handles keys that reach the dialog itself: Escape goes through the cancel handler, and Down
    // sends focus to the tree unless the tree already has it.
    if (event->key() == Qt::Key_Escape) {
        SpeedButtonCancelClick();
        return true;
    }
    if (event->key() == Qt::Key_Down && !trvDept->hasFocus()) {
        trvDept->setFocus();
        return true;
    }
    return false;
}

bool TfrmDeptQry::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses in the search text go to edtFilterKeyDown first; keys it leaves fall through to
    // QDialog::eventFilter, so the line edit still receives them.
    if (watched == edtFilter && event->type() == QEvent::KeyPress && edtFilterKeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    // Input method text typed while the tree has focus, such as composed Hangul, is moved to the
    // search text and sent there instead.
    if (watched == trvDept && event->type() == QEvent::InputMethod) {
        edtFilter->setFocus();
        QCoreApplication::sendEvent(edtFilter, event);
        return true;
    }
    if (watched == trvDept && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (trvDeptKeyDown(key))
            return true;
        // Typing in the tree writes the search text.
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint()
                           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // Shift is allowed, so capitals count as typing. Arrow and page keys carry no printable
        // text and stay with the tree.
        if (typed || key->key() == Qt::Key_Backspace) {
            edtFilter->setFocus();
            // The copy goes to edtFilter and passes this filter again as a search-text key press;
            // the typed text changes the search and runs applyFilter.
            QKeyEvent forwarded(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(edtFilter, &forwarded);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDeptQry::keyPressEvent(QKeyEvent* event)
{
    // Keys that FormKeyDown leaves get QDialog's default handling.
    if (!FormKeyDown(event))
        QDialog::keyPressEvent(event);
}
