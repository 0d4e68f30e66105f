/*
 * Adapts two kinds of tabular data, a bare record set and a data-bound grid, to one export
 * interface. Both sources answer column counts, captions, field kinds, alignment, visibility and
 * per-cell values and texts. The record set source reads its fields directly. The grid source
 * translates each column through the header's visual order and the grid model's field mapping.
 * beginPass and endPass bracket a pass over the rows: beginPass constructs m_walk over an open
 * record set and, for the grid, suspends screen updates, which endPass restores.
 */
#include "grid/GridExport.h"
#include "grid/DataGrid.h"
#include <QHeaderView>

// --- record set ------------------------------------------------------------------------

RecordSetExportSource::RecordSetExportSource(RecordSet* set, XlsCellRule rule) : m_set(set), m_rule(rule)
{
}

bool RecordSetExportSource::hasResult() const
{
    // A null or closed set reports no result.
    return m_set && m_set->isOpen();
}

int RecordSetExportSource::columnCount() const
{
    // A null set counts as zero columns. The per-column methods below use m_set without a check,
    // so they must only be called while a set is present.
    return m_set ? m_set->fieldCount() : 0;
}

QString RecordSetExportSource::caption(int column) const
{
    return m_set->field(column).name;
}

namespace {

// A null field, such as a grid column with no field, exports as text. Otherwise numeric types come
// first, then Date, then DateTime, and anything else is text.
ExportFieldKind kindOfField(const FieldDef* field)
{
    if (!field)
        return ExportFieldKind::Text;
    if (IsNumericField(field->type))
        return ExportFieldKind::Numeric;
    if (field->type == FieldType::Date)
        return ExportFieldKind::Date;
    if (field->type == FieldType::DateTime)
        return ExportFieldKind::DateTime;
    return ExportFieldKind::Text;
}

}  // namespace

ExportFieldKind RecordSetExportSource::fieldKind(int column) const
{
    return kindOfField(&m_set->field(column));
}

Qt::Alignment RecordSetExportSource::alignment(int column) const
{
    return m_set->field(column).effectiveAlignment();
}

bool RecordSetExportSource::isVisible(int column) const
{
    return m_set->field(column).visible;
}

int RecordSetExportSource::rowCount()
{
    // A null set counts as zero rows; whether the set is open is not checked here.
    return m_set ? m_set->recordCount() : 0;
}

QVariant RecordSetExportSource::value(int row, int column) const
{
    return m_set->rowValue(row, column);
}

QString RecordSetExportSource::displayText(int row, int column) const
{
    return m_set->displayText(row, column);
}

QString RecordSetExportSource::plainText(int row, int column) const
{
    // plainText formats the raw value by the field's own rule, whereas displayText takes the set's
    // display text.
    return RecordSet::textOf(m_set->field(column), m_set->rowValue(row, column));
}

void RecordSetExportSource::beginPass()
{
    // m_walk exists only during a pass over an open set, and endPass drops it.
    if (m_set && m_set->isOpen())
        m_walk.emplace(*m_set);
}

void RecordSetExportSource::endPass()
{
    m_walk.reset();
}

// --- data-bound grid ------------------------------------------------------------------------

DataGridExportSource::DataGridExportSource(DataGrid* grid, XlsCellRule rule) : m_grid(grid), m_rule(rule)
{
}

bool DataGridExportSource::hasResult() const
{
    return m_grid && m_grid->recordSet() && m_grid->recordSet()->isOpen();
}

int DataGridExportSource::columnCount() const
{
    return m_grid ? m_grid->gridColumnCount() : 0;
}

int DataGridExportSource::gridColumn(int column) const
{
    // column is a visual position, and logicalIndex maps it to the grid column shown there. For
    // example, if the user dragged column 3 to the front, visual 0 gives 3. An answer of -1 falls
    // back to the visual number.
    const int logical = m_grid->horizontalHeader()->logicalIndex(column);
    return logical >= 0 ? logical : column;
}

int DataGridExportSource::fieldIndexAt(int column) const
{
    RecordSet* set = m_grid->recordSet();
    if (!set)
        return -1;
    // A grid column without a field, or with an index beyond the set's fields, gives -1.
    const int f = m_grid->gridModel()->fieldIndexOf(gridColumn(column));
    return f >= 0 && f < set->fieldCount() ? f : -1;
}

const FieldDef* DataGridExportSource::fieldAt(int column) const
{
    const int f = fieldIndexAt(column);
    return f >= 0 ? &m_grid->recordSet()->field(f) : nullptr;
}

QString DataGridExportSource::caption(int column) const
{
    return m_grid->columnCaption(gridColumn(column));
}

ExportFieldKind DataGridExportSource::fieldKind(int column) const
{
    return kindOfField(fieldAt(column));
}

Qt::Alignment DataGridExportSource::alignment(int column) const
{
    return m_grid->columnAlignment(gridColumn(column));
}

bool DataGridExportSource::isVisible(int column) const
{
    return !m_grid->isColumnHidden(gridColumn(column));
}

int DataGridExportSource::rowCount()
{
    // Unlike the record set source, a closed set counts as zero rows here.
    RecordSet* set = m_grid ? m_grid->recordSet() : nullptr;
    return set && set->isOpen() ? set->recordCount() : 0;
}

QVariant DataGridExportSource::value(int row, int column) const
{
    const int f = fieldIndexAt(column);
    // Columns without a field export a null QVariant here and an empty string from plainText.
    return f >= 0 ? m_grid->recordSet()->rowValue(row, f) : QVariant();
}

QString DataGridExportSource::displayText(int row, int column) const
{
    // The text is the grid's own rendering of the cell at the mapped grid column.
    return m_grid->cellText(row, gridColumn(column));
}

QString DataGridExportSource::plainText(int row, int column) const
{
    const FieldDef* f = fieldAt(column);
    return f ? RecordSet::textOf(*f, value(row, column)) : QString();
}

void DataGridExportSource::beginPass()
{
    if (!m_grid)
        return;
    if (RecordSet* set = m_grid->recordSet(); set && set->isOpen())
        m_walk.emplace(*set);
    // Updates are saved and then suspended so the grid does not repaint while the pass walks the
    // rows. endPass restores the saved state rather than simply enabling updates, so a grid that
    // was already frozen stays frozen.
    m_savedUpdates = m_grid->updatesEnabled();
    m_grid->setUpdatesEnabled(false);
}

void DataGridExportSource::endPass()
{
    m_walk.reset();
    if (m_grid)
        m_grid->setUpdatesEnabled(m_savedUpdates);
}
