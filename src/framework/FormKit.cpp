/*
 * Describes screens declaratively and turns the description into Qt layouts. Items hold a widget,
 * a nested layout, a stretch, a space, an empty cell or a caption-and-control field. Row, Column,
 * Grid and Group layouts hold items as rows of cells. build walks the tree depth-first, creating
 * the Qt layouts and collecting widgets in placement order. attachTo installs the result on a
 * panel and chains the tab order along that collected order. The remaining functions create common
 * controls with names and settings shared by every screen.
 */
#include "framework/FormKit.h"
#include "grid/DataGrid.h"
#include <QBoxLayout>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSet>
#include <QSpacerItem>

namespace Form {

// --- items ---------------------------------------------------------------------------

Item::Item(QWidget* widget) : m_kind(Kind::Widget), m_widget(widget)
{
}

// The layout is copied into a shared const pointer, so Items stay cheap to copy and the nested
// description cannot change after it is added.
Item::Item(const Layout& layout) : m_kind(Kind::Layout), m_layout(std::make_shared<const Layout>(layout))
{
}

Item Stretch(int factor)
{
    Item item(Item::Kind::Stretch);
    // For a stretch, m_amount is the box stretch factor; in a grid the factor is not used and the
    // cell gets an expanding spacer instead.
    item.m_amount = factor;
    return item;
}

Item Space(int pixels)
{
    Item item(Item::Kind::Space);
    item.m_amount = pixels;
    return item;
}

Item Empty()
{
    return Item(Item::Kind::Empty);
}

Item Field(const QString& caption, Item control)
{
    return Field(Label(caption), std::move(control));
}

Item Field(QLabel* caption, Item control)
{
    // A Field keeps its caption in m_widget and its control in m_control; fill later places them
    // as two neighbouring cells.
    Item item(Item::Kind::Field);
    item.m_widget = caption;
    item.m_control = std::make_shared<const Item>(std::move(control));
    return item;
}

Item Span(int columns, Item item)
{
    return Span(columns, 1, std::move(item));
}

Item Span(int columns, int rows, Item item)
{
    // Spans are clamped to at least 1, so Span(0, x) occupies one column.
    item.m_columns = qMax(1, columns);
    item.m_rows = qMax(1, rows);
    return item;
}

QLabel* Label(const QString& caption, Qt::Alignment alignment)
{
    auto* label = new QLabel(caption);
    // An alignment of zero keeps QLabel's own default alignment.
    if (alignment)
        label->setAlignment(alignment);
    return label;
}

// --- layouts -------------------------------------------------------------------------

Row::Row(std::initializer_list<Item> items) : Layout(Kind::Row)
{
    // Row and Column keep all their items in a single entry of m_rows, whereas Grid keeps one list
    // per row.
    m_rows = {QList<Item>(items)};
}

Column::Column(std::initializer_list<Item> items) : Layout(Kind::Column)
{
    m_rows = {QList<Item>(items)};
}

Grid::Grid(std::initializer_list<std::initializer_list<Item>> rows) : Layout(Kind::Grid)
{
    for (const auto& row : rows)
        m_rows.append(QList<Item>(row));
}

Layout& Layout::margins(int pixels)
{
    return margins(pixels, pixels, pixels, pixels);
}

Layout& Layout::margins(int left, int top, int right, int bottom)
{
    // The order is left, top, right, bottom. A negative value means unset: build clamps it to 0
    // for boxes and grids, and uses 6, 2, 6 or 4 for a Group.
    m_margins[0] = left;
    m_margins[1] = top;
    m_margins[2] = right;
    m_margins[3] = bottom;
    return *this;
}

Layout& Layout::spacing(int pixels)
{
    m_spacing = pixels;
    return *this;
}

Layout& Layout::stretchColumn(int column, int factor)
{
    // Stretches are recorded here but applied only when the layout builds as a grid.
    m_columnStretch.append({column, factor});
    return *this;
}

Layout& Layout::stretchRow(int row, int factor)
{
    m_rowStretch.append({row, factor});
    return *this;
}

Layout& Layout::add(Item item)
{
    // add appends to the current last row, creating the first row when there is none; addRow
    // starts a new row.
    if (m_rows.isEmpty())
        m_rows.append(QList<Item>());
    m_rows.last().append(std::move(item));
    return *this;
}

Layout& Layout::addRow(std::initializer_list<Item> cells)
{
    return addRow(QList<Item>(cells));
}

Layout& Layout::addRow(const QList<Item>& cells)
{
    m_rows.append(cells);
    return *this;
}

namespace {

// The controls of the tree in its order that take the focus by Tab: a leaf
// that takes none (a group of radio buttons, a plain holder) gives its own.
void collectTabStops(QWidget* widget, QList<QWidget*>& stops)
{
    // A widget that accepts Tab focus stands for its whole subtree, so its own children are not
    // visited.
    if (widget->focusPolicy() & Qt::TabFocus) {
        stops.append(widget);
        return;
    }
    // Only direct widget children are descended into; separate windows such as dialogs are
    // skipped.
    for (QObject* child : widget->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            collectTabStops(w, stops);
}

}  // namespace

// Builds the tree below this layout; a Group gives a layout holding its box.
QLayout* Layout::build(QList<QWidget*>& order) const
{
    // Group returns from inside its case; Row, Column and Grid fall through to the shared margin,
    // spacing and fill code below.
    QLayout* layout = nullptr;
    switch (m_kind) {
    case Kind::Row:
        layout = new QHBoxLayout;
        break;
    case Kind::Column:
        layout = new QVBoxLayout;
        break;
    case Kind::Grid:
        layout = new QGridLayout;
        break;
    case Kind::Group: {
        // A preset box in m_box is reused; otherwise a new box with m_title is created.
        QGroupBox* box = m_box ? m_box : new QGroupBox(m_title);
        auto* inner = new QVBoxLayout(box);
        // Unset margins fall back to 6, 2, 6, 4, so a Group with no margins set gets exactly those
        // values.
        inner->setContentsMargins(m_margins[0] < 0 ? 6 : m_margins[0], m_margins[1] < 0 ? 2 : m_margins[1],
                                  m_margins[2] < 0 ? 6 : m_margins[2], m_margins[3] < 0 ? 4 : m_margins[3]);
        if (m_spacing >= 0)
            inner->setSpacing(m_spacing);
        fill(inner, order);
        // Wrapping the box keeps build's return type a layout; fill unwraps the holder again when
        // it meets a nested Group.
        auto* holder = new QVBoxLayout;
        holder->setContentsMargins(0, 0, 0, 0);
        holder->addWidget(box);
        return holder;
    }
    }
    layout->setContentsMargins(qMax(0, m_margins[0]), qMax(0, m_margins[1]), qMax(0, m_margins[2]),
                               qMax(0, m_margins[3]));
    if (m_spacing >= 0)
        layout->setSpacing(m_spacing);
    fill(layout, order);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        for (const auto& [column, factor] : m_columnStretch)
            grid->setColumnStretch(column, factor);
        for (const auto& [row, factor] : m_rowStretch)
            grid->setRowStretch(row, factor);
    }
    return layout;
}

void Layout::fill(QLayout* layout, QList<QWidget*>& order) const
{
    // A nested Group arrives as a holder layout around its box; the box is
    // what goes into the parent.
    const auto built = [&order](const Item& item, QLayout*& sub, QWidget*& widget) {
        // Widgets enter order as they are met, and nested layouts recurse before the next sibling,
        // so order follows the description's reading order.
        sub = nullptr;
        widget = nullptr;
        if (item.m_kind == Item::Kind::Widget) {
            widget = item.m_widget;
            order.append(widget);
        } else if (item.m_kind == Item::Kind::Layout) {
            sub = item.m_layout->build(order);
            if (item.m_layout->m_kind == Kind::Group) {
                // The box is taken out of its holder and the holder deleted; the box is then added
                // to the parent layout directly.
                widget = sub->takeAt(0)->widget();
                delete sub;
                sub = nullptr;
            }
        }
    };

    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // Holds the cells already covered by earlier spans. Example: Span(1, 2, x) at row 0,
        // column 0 covers (0,0) and (1,0), so the first item of row 1 lands in column 1.
        QSet<std::pair<int, int>> taken;
        const auto place = [&](const Item& item, int row, int& column) {
            while (taken.contains({row, column}))
                ++column;
            for (int r = row; r < row + item.m_rows; ++r)
                for (int c = column; c < column + item.m_columns; ++c)
                    taken.insert({r, c});
            QLayout* sub;
            QWidget* widget;
            built(item, sub, widget);
            if (widget)
                grid->addWidget(widget, row, column, item.m_rows, item.m_columns);
            else if (sub)
                grid->addLayout(sub, row, column, item.m_rows, item.m_columns);
            else if (item.m_kind == Item::Kind::Stretch)
                grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding), row, column,
                              item.m_rows, item.m_columns);
            else if (item.m_kind == Item::Kind::Space)
                grid->addItem(new QSpacerItem(item.m_amount, item.m_amount), row, column, item.m_rows,
                              item.m_columns);
            // The column advances by the item's span even for an Empty item, which therefore
            // leaves a blank cell.
            column += item.m_columns;
        };
        for (int row = 0; row < m_rows.size(); ++row) {
            int column = 0;
            for (const Item& cell : m_rows.at(row)) {
                // A Field takes two grid cells, the caption first and the control in the following
                // one.
                if (cell.m_kind == Item::Kind::Field) {
                    place(Item(cell.m_widget), row, column);
                    place(*cell.m_control, row, column);
                } else {
                    place(cell, row, column);
                }
            }
        }
        return;
    }

    // Any layout that is not a grid is a row or a column here, so it is a box layout.
    auto* box = static_cast<QBoxLayout*>(layout);
    const auto add = [&](QBoxLayout* into, const Item& item) {
        QLayout* sub;
        QWidget* widget;
        built(item, sub, widget);
        if (widget)
            into->addWidget(widget);
        else if (sub)
            into->addLayout(sub);
        else if (item.m_kind == Item::Kind::Stretch)
            into->addStretch(item.m_amount);
        else if (item.m_kind == Item::Kind::Space)
            into->addSpacing(item.m_amount);
    };
    const bool vertical = box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop;
    for (const QList<Item>& items : m_rows)
        for (const Item& item : items) {
            if (item.m_kind != Item::Kind::Field) {
                add(box, item);
                continue;
            }
            // Caption and control stay side by side in a column too.
            QBoxLayout* into = box;
            // In a vertical box a Field gets its own horizontal sub-row, so the caption stays to
            // the left of its control.
            if (vertical) {
                into = new QHBoxLayout;
                into->setContentsMargins(0, 0, 0, 0);
                box->addLayout(into);
            }
            add(into, Item(item.m_widget));
            add(into, *item.m_control);
        }
}

void Layout::attachTo(QWidget* panel) const
{
    QList<QWidget*> order;
    QLayout* layout = build(order);
    // A panel without a layout takes the built layout as its own.
    if (!panel->layout()) {
        panel->setLayout(layout);
    } else if (auto* box = qobject_cast<QBoxLayout*>(panel->layout())) {
        // Where the box keeps its free room the form takes it; added at the
        // end, it grows as its controls do.
        int at = -1;
        // The first spacer in the panel's box is removed and the form is inserted at its position
        // with stretch 1; with no spacer, the form is appended at the end.
        for (int i = 0; i < box->count() && at < 0; ++i) {
            if (box->itemAt(i)->spacerItem()) {
                delete box->takeAt(i);
                at = i;
            }
        }
        if (at >= 0)
            box->insertLayout(at, layout, 1);
        else
            box->addLayout(layout);
    } else {
        // qFatal stops the program, so a panel with a grid or other non-box layout is never
        // filled.
        qFatal("Form::Layout::attachTo: the panel %s holds a layout that is not a box",
               qPrintable(panel->objectName()));
    }

    QList<QWidget*> stops;
    for (QWidget* widget : order)
        collectTabStops(widget, stops);
    // Links each tab stop to the next in sequence, so Tab follows the form's reading order.
    for (int i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
}

// --- controls ------------------------------------------------------------------------

QGroupBox* NewRadioGroup(QWidget* parent, const QString& title, const QList<RadioItem>& items,
                         QList<QRadioButton*>* buttons, bool vertical)
{
    auto* group = new QGroupBox(title, parent);
    QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(group))
                                  : static_cast<QBoxLayout*>(new QHBoxLayout(group));
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    for (const RadioItem& item : items) {
        auto* radio = new QRadioButton(item.caption, group);
        radio->setObjectName(item.name);
        layout->addWidget(radio);
        if (buttons)
            buttons->append(radio);
    }
    // The first radio button found among the group's children is checked, so a group with at least
    // one item starts with a selection.
    if (auto* first = group->findChild<QRadioButton*>())
        first->setChecked(true);
    return group;
}

QLineEdit* NewEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // A maxLength of 0 or less leaves QLineEdit's default limit.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QLineEdit* NewMaskEdit(QWidget* parent, const QString& name, const QString& mask)
{
    // A mask has parts separated by ';': part 0 is the pattern and part 2 the blank character;
    // part 1 is not used.
    const QStringList parts = mask.split(QLatin1Char(';'));
    QString pattern = parts.value(0);
    if (pattern.startsWith(QLatin1Char('!')))
        pattern.remove(0, 1);
    // Dates are written YYYY-MM-DD on every screen, whatever separator the
    // mask was drawn with.
    static const QRegularExpression datePattern(QStringLiteral("^[09]{4}/[09]{2}(/[09]{2})?$"));
    if (datePattern.match(pattern).hasMatch())
        pattern.replace(QLatin1Char('/'), QLatin1Char('-'));
    // The screens' '9' is an optional digit and '0' a required one; Qt reads
    // them the other way round. Anything else is a literal.
    QString qtMask;
    // Example: "9999-99-99" becomes "0000-00-00", with '-' kept as a literal. A letter such as 'A'
    // is escaped to "\A" so Qt shows it as is instead of reading it as a mask character.
    for (const QChar c : pattern) {
        if (c == QLatin1Char('9'))
            qtMask += QLatin1Char('0');
        else if (c == QLatin1Char('0'))
            qtMask += QLatin1Char('9');
        else if (QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\").contains(c))
            qtMask += QLatin1Char('\\') + c;
        else
            qtMask += c;
    }
    const QString blank = parts.value(2);
    // Only the first character of part 2 is used; an empty part 2 gives a space, so "0000-00-00; "
    // is the final mask in the example above.
    qtMask += QLatin1Char(';') + (blank.isEmpty() ? QStringLiteral(" ") : blank.left(1));
    QLineEdit* edit = NewEdit(parent, name);
    edit->setInputMask(qtMask);
    return edit;
}

QDateEdit* NewDateEdit(QWidget* parent, const QString& name)
{
    // Starts on today's date, shown as yyyy-MM-dd, with a calendar popup.
    auto* edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    return edit;
}

DataGrid* NewListGrid(QWidget* parent, RecordSet* set, const QList<GridColumn>& columns, const QString& name)
{
    auto* grid = new DataGrid(parent);
    grid->setObjectName(name);
    // List grids are read-only and select whole rows; columns are set before the record set is
    // attached.
    grid->setEditable(false);
    grid->setRowSelect(true);
    grid->setColumns(columns);
    grid->setRecordSet(set);
    return grid;
}

DataGrid* NewResultGrid(QWidget* panDisp, RecordSet* set, const QList<GridColumn>& columns, const QString& name)
{
    DataGrid* grid = NewListGrid(panDisp, set, columns, name);
    // The grid takes the place of the result panel's first spacer or, on a panel without a layout,
    // becomes its only content.
    Column{grid}.attachTo(panDisp);
    return grid;
}

}  // namespace Form
