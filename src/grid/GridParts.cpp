/*
 * Supplies the grid's cell editing and painting parts. GridDelegate creates an editor per cell
 * kind: a combo, a memo, or a line edit tagged by a dynamic property as number, date or text. It
 * fills the editor from the cell's raw value, validates it, and writes back a plain number, a
 * yyyy-MM-dd date or the text. Its key filter commits on Enter and moves to the next editable
 * cell. Cells with a button draw a small ellipsis button while current and report clicks through
 * the grid. GroupHeaderView draws an upper header row of group bands spanning adjacent sections,
 * and GridFooter paints a summary row aligned with the header's sections.
 */
#include "grid/GridParts.h"
#include "grid/DataGrid.h"
#include "grid/DisplayFormat.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

namespace {

// This dynamic property tags a line edit with its kind; isAcceptable, setEditorData and
// setModelData read it back to choose how to validate and convert.
const char* const kKindProperty = "tvCellKind";
// The cell button's width in pixels, at the right edge of the cell.
constexpr int kButtonWidth = 18;

QIcon ellipsisIcon()
{
    // Made once and kept to the end: a pixmap must not outlive the application object.
    static QIcon* icon = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        // Three small dots near the bottom, at x 3, 7 and 11, form the ellipsis.
        for (int x : {3, 7, 11})
            p.drawRect(x, 10, 1, 1);
        p.end();
        return new QIcon(pixmap);
    }();
    return *icon;
}

// "20260315" and "2026-03-15" both name the 15th of March 2026.
QString normalisedDate(const QString& text)
{
    // The dashed form is tried first. Blank text, or text neither form parses (such as an
    // impossible day), gives an empty string.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString plainNumber(const QString& text)
{
    QString t = text;
    // Commas and spaces, the separators the number validator admits, are dropped, so "1, 234.5"
    // becomes "1234.5".
    t.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    return t;
}

// "1234567.5" as "1,234,567.5": the integer part in groups of three.
QString groupedNumber(const QString& plain)
{
    // Example: "-1234567.5" splits into sign "-", digits "1234567" and fraction ".5". Commas are
    // inserted at 4 and then at 1, giving "-1,234,567.5".
    QString sign, digits = plain, fraction;
    if (digits.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        digits.remove(0, 1);
    }
    if (const qsizetype point = digits.indexOf(QLatin1Char('.')); point >= 0) {
        fraction = digits.mid(point);
        digits.truncate(point);
    }
    // Inserting from the right keeps the positions still to come valid, and i > 0 prevents a
    // leading comma, so "123" gains none.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return sign + digits + fraction;
}

// An amount cell shows its thousands separators while it is typed; the
// cursor stays behind the same digit.
void groupWhileTyping(QLineEdit* line)
{
    QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
        const QString plain = plainNumber(text);
        const QString grouped = groupedNumber(plain);
        // Returning when nothing changes avoids resetting the text and cursor on every keystroke.
        if (grouped == text)
            return;
        // The cursor is tracked by the count of non-separator characters before it, because the
        // commas move when regrouped. For example, typing 5 after "1,234" gives text "1,2345" with
        // the cursor at 6, which is 5 characters. The text regroups to "12,345", and the scan
        // stops after the fifth character, putting the cursor at 6, behind the 5.
        int digitsBefore = 0;
        for (int i = 0; i < line->cursorPosition() && i < text.size(); ++i)
            digitsBefore += text.at(i) != QLatin1Char(',') && text.at(i) != QLatin1Char(' ');
        line->setText(grouped);
        int position = 0;
        for (int seen = 0; position < grouped.size() && seen < digitsBefore; ++position)
            seen += grouped.at(position) != QLatin1Char(',');
        line->setCursorPosition(position);
    });
}

}  // namespace

// --- GridDelegate ---------------------------------------------------------------

GridDelegate::GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QRect GridDelegate::buttonRect(const QRect& cell)
{
    // The button fills the cell's rightmost kButtonWidth pixels at full height; right() is
    // inclusive, hence the +1.
    return QRect(cell.right() - kButtonWidth + 1, cell.top(), kButtonWidth, cell.height());
}

bool GridDelegate::isAcceptable(QWidget* editor)
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    // Editors other than line edits are always accepted, and so is empty text, which is stored as
    // empty.
    if (!line)
        return true;
    const QString kind = line->property(kKindProperty).toString();
    const QString text = line->text().trimmed();
    if (text.isEmpty())
        return true;
    if (kind == QLatin1String("number")) {
        bool ok = false;
        // A number passes if it parses once the separators are removed, so "1,2,3" is accepted as
        // 123.
        plainNumber(text).toDouble(&ok);
        return ok;
    }
    if (kind == QLatin1String("date"))
        return !normalisedDate(text).isEmpty();
    return true;
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int column = index.column();
    const GridColumn& c = m_grid->gridColumn(column);
    // Combo and memo editors get no kind property; isAcceptable passes them without checks.
    const CellEditor kind = m_grid->editorKind(column);
    QWidget* editor = nullptr;
    if (kind == CellEditor::Combo) {
        auto* combo = new QComboBox(parent);
        for (const ComboItem& item : c.comboItems)
            combo->addItem(item.text, item.code);
        editor = combo;
    } else if (kind == CellEditor::Memo) {
        auto* memo = new QPlainTextEdit(parent);
        memo->setTabChangesFocus(true);
        editor = memo;
    } else {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        line->setAlignment(m_grid->columnAlignment(column) | Qt::AlignVCenter);
        if (kind == CellEditor::Number) {
            line->setProperty(kKindProperty, QStringLiteral("number"));
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The validator admits an optional minus, digits mixed with commas or spaces, and at
            // most one decimal point; groupWhileTyping then regroups the commas.
            line->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("-?[0-9, ]*\\.?[0-9]*")), line));
            groupWhileTyping(line);
        } else if (kind == CellEditor::Date) {
            line->setProperty(kKindProperty, QStringLiteral("date"));
            line->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
            // Only digits and dashes, at most ten characters, can be typed; whether they form a
            // real date is checked by isAcceptable on commit.
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]{0,10}")), line));
        } else {
            line->setProperty(kKindProperty, QStringLiteral("text"));
            // A positive maxLength on the column wins. Otherwise a string field's size sets the
            // limit, and when neither is positive there is no limit.
            int limit = c.maxLength;
            const int f = m_grid->gridModel()->fieldIndexOf(column);
            if (limit <= 0 && f >= 0 && m_grid->recordSet()) {
                const FieldDef& def = m_grid->recordSet()->field(f);
                if (def.type == FieldType::String)
                    limit = def.size;
            }
            if (limit > 0)
                line->setMaxLength(limit);
        }
        if (m_grid->hasCellButton(column)) {
            QAction* action = line->addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
            // A persistent index keeps pointing at the same cell if rows move while the editor is
            // open. The connection uses the grid as its context, so it ends when the grid does.
            const QPersistentModelIndex cell(index);
            DataGrid* grid = m_grid;
            connect(action, &QAction::triggered, grid, [grid, cell] { grid->emitCellButton(cell); });
        }
        editor = line;
    }
    m_grid->editorOpened(editor);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(RecordSetModel::RawValueRole);
    RecordSet* set = m_grid->recordSet();
    const int f = m_grid->gridModel()->fieldIndexOf(index.column());
    // With a field, the raw value is formatted by the field's rule; without one, it is converted
    // directly. A combo is then matched on this text against its item codes.
    const QString text = set && f >= 0 ? RecordSet::textOf(set->field(f), value) : value.toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A null value leaves the combo without a selection (-1), and findData also gives -1 for a
        // code that is not among the items.
        combo->setCurrentIndex(value.isNull() ? -1 : combo->findData(text));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
        memo->setPlainText(text);
        memo->selectAll();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // Numbers are edited with their thousands separators, dates as
        // YYYY-MM-DD.
        line->setText(line->property(kKindProperty).toString() == QLatin1String("number") ? groupedNumber(text) : text);
        // Selecting everything lets the first keystroke replace the old value.
        line->selectAll();
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (!isAcceptable(editor))
        return;  // what cannot be stored is dropped; the cell keeps its value
    QVariant value;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A combo with no selection stores a null QVariant, which clears the cell.
        if (combo->currentIndex() >= 0)
            value = combo->currentData().toString();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
        value = memo->toPlainText();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const QString kind = line->property(kKindProperty).toString();
        if (kind == QLatin1String("number"))
            value = plainNumber(line->text());
        else if (kind == QLatin1String("date"))
            value = normalisedDate(line->text());
        else
            value = line->text();
    }
    model->setData(index, value, Qt::EditRole);
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    QRect r = option.rect;
    if (qobject_cast<QPlainTextEdit*>(editor)) {
        // A memo opens taller than its cell, within the visible area.
        r.setHeight(std::max(r.height() * 4, 60));
        const QRect area = m_grid->viewport()->rect();
        if (r.bottom() > area.bottom())
            r.moveBottom(area.bottom());
    }
    editor->setGeometry(r);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The button is drawn only on the current cell of a button column; other cells paint normally.
    const bool button = m_grid->hasCellButton(index.column()) && index == m_grid->currentIndex();
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QStyle* style = m_grid->style();
    if (!button) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, m_grid);
        return;
    }
    const QRect buttonArea = buttonRect(option.rect);
    // The item is drawn narrowed to leave the button's strip free, so its text never runs under
    // the button.
    opt.rect.setRight(buttonArea.left() - 1);
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, m_grid);
    QStyleOptionButton b;
    b.rect = buttonArea;
    b.state = QStyle::State_Enabled | QStyle::State_Raised;
    b.icon = ellipsisIcon();
    b.iconSize = QSize(12, 12);
    style->drawControl(QStyle::CE_PushButton, &b, painter, m_grid);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    // Press and double-click on the button are swallowed so they neither start editing nor change
    // the selection; only the release emits the button signal, once per click.
    if ((event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress
         || event->type() == QEvent::MouseButtonDblClick)
        && m_grid->hasCellButton(index.column()) && index == m_grid->currentIndex()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && buttonRect(option.rect).contains(mouse->position().toPoint())) {
            if (event->type() == QEvent::MouseButtonRelease)
                m_grid->emitCellButton(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The grid sees each key first, and a key it handles never reaches the editor.
        if (m_grid->sendCellKey(key))
            return true;
        const bool memo = qobject_cast<QPlainTextEdit*>(editor) != nullptr;
        switch (key->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
            if (memo && (key->modifiers() & Qt::ShiftModifier))
                return false;  // a line break inside the memo
            // Enter on an unacceptable value beeps and keeps the editor open, with a line edit's
            // text selected for retyping.
            if (!isAcceptable(editor)) {
                QApplication::beep();
                if (auto* line = qobject_cast<QLineEdit*>(editor))
                    line->selectAll();
                return true;
            }
            // The value is committed before the editor closes, and only then does the grid advance
            // to the next cell.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            m_grid->moveToNextEditableCell();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Tab with an invalid value is blocked. A valid one falls through to the base filter,
            // which commits and moves on in the usual way.
            if (!isAcceptable(editor)) {
                QApplication::beep();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// --- GroupHeaderView ------------------------------------------------------------------

GroupHeaderView::GroupHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

QString GroupHeaderView::groupOf(int logicalIndex) const
{
    // A section's group comes from the model's header data under GroupRole; with no model there is
    // no group.
    return model() ? model()->headerData(logicalIndex, Qt::Horizontal, RecordSetModel::GroupRole).toString() : QString();
}

bool GroupHeaderView::hasGroups() const
{
    for (int i = 0; i < count(); ++i)
        if (!groupOf(i).isEmpty())
            return true;
    return false;
}

QSize GroupHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // When any group exists, the header doubles in height: the top half holds the bands and the
    // bottom half the section titles.
    if (hasGroups())
        size.setHeight(size.height() * 2);
    return size;
}

QRect GroupHeaderView::groupRect(int logicalIndex) const
{
    const QString group = groupOf(logicalIndex);
    if (group.isEmpty() || isSectionHidden(logicalIndex))
        return QRect();
    // Starting from this section's visual position, the band grows left and right over
    // neighbouring sections of the same group. It stops at the first visible section of another
    // group.
    int firstVisual = visualIndex(logicalIndex), lastVisual = firstVisual;
    // Hidden sections inside a band do not split it.
    for (int v = firstVisual - 1; v >= 0; --v) {
        const int logical = this->logicalIndex(v);
        if (isSectionHidden(logical))
            continue;
        if (groupOf(logical) != group)
            break;
        firstVisual = v;
    }
    for (int v = lastVisual + 1; v < count(); ++v) {
        const int logical = this->logicalIndex(v);
        if (isSectionHidden(logical))
            continue;
        if (groupOf(logical) != group)
            break;
        lastVisual = v;
    }
    const int left = sectionViewportPosition(this->logicalIndex(firstVisual));
    const int lastLogical = this->logicalIndex(lastVisual);
    const int right = sectionViewportPosition(lastLogical) + sectionSize(lastLogical);
    // The band is in viewport coordinates and covers the top half; paintSection replaces its top
    // and height with those of the section being drawn.
    return QRect(left, 0, right - left, height() / 2);
}

void GroupHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QString group = groupOf(logicalIndex);
    // Ungrouped sections of a grouped header are drawn at full height across both rows; a header
    // without groups paints normally.
    if (group.isEmpty() || !hasGroups()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    const int half = rect.height() / 2;
    // A grouped section draws its own title in the lower half only.
    QHeaderView::paintSection(painter, QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half),
                              logicalIndex);
    QStyleOptionHeader band;
    initStyleOption(&band);
    // Each section of a band draws the whole band with the same text, so the band looks the same
    // whichever section is repainted.
    band.rect = groupRect(logicalIndex);
    band.rect.setTop(rect.top());
    band.rect.setHeight(half);
    band.text = group;
    band.textAlignment = Qt::AlignCenter;
    band.section = logicalIndex;
    band.position = QStyleOptionHeader::Middle;
    band.sortIndicator = QStyleOptionHeader::None;
    band.state = QStyle::State_Enabled | QStyle::State_Horizontal | QStyle::State_Raised;
    // Saving and restoring keeps the style's pen and font changes from leaking into the next
    // section.
    painter->save();
    style()->drawControl(QStyle::CE_Header, &band, painter, this);
    painter->restore();
}

// --- GridFooter -----------------------------------------------------------------------------

GridFooter::GridFooter(DataGrid* grid) : QWidget(grid), m_grid(grid)
{
    // paintEvent fills the background itself with the button colour, so automatic filling stays
    // off.
    setAutoFillBackground(false);
}

int GridFooter::rowHeight() const
{
    // The row holds one text line plus 8 pixels of padding.
    return fontMetrics().height() + 8;
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    const QHeaderView* header = m_grid->horizontalHeader();
    // Cells follow the header's visual order and viewport positions, so the footer scrolls and
    // reorders with the columns.
    for (int v = 0; v < header->count(); ++v) {
        const int column = header->logicalIndex(v);
        if (header->isSectionHidden(column))
            continue;
        const int x = header->sectionViewportPosition(column);
        const int w = header->sectionSize(column);
        // Sections lying entirely outside the widget are skipped.
        if (x + w < 0 || x > width())
            continue;
        const QRect cell(x, 0, w, height());
        p.setPen(palette().mid().color());
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        const QString text = m_grid->footerText(column);
        if (text.isEmpty())
            continue;
        Qt::Alignment align = m_grid->columnAlignment(column);
        // Sum and count footers are right-aligned whatever the column's alignment; other footers
        // use the column's alignment.
        if (m_grid->gridColumn(column).footer == FooterKind::Sum || m_grid->gridColumn(column).footer == FooterKind::Count)
            align = Qt::AlignRight;
        p.setPen(palette().buttonText().color());
        // The text keeps 4 pixels clear of the cell's border on each side.
        p.drawText(cell.adjusted(4, 0, -4, 0), int(align | Qt::AlignVCenter), text);
    }
}
