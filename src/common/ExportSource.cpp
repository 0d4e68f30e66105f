/*
 * Supplies the base-class defaults for export sources and ModelExportSource, which adapts an item
 * model, optionally with its table view. Each per-column property is looked up in three steps: an
 * override recorded by a setter through put(), then a value derived from the model, SQL record or
 * view, then a fixed fallback. plainTextOf gives values a locale-independent text form. beginPass
 * and endPass bracket the writer's pass. They save and then restore the view's current cell and
 * its repaint state.
 */
#include "common/ExportSource.h"
#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <cmath>

namespace {

// Integer widths and float/double only; Bool, Char and string types are not numeric here.
bool isNumericMetaType(int id)
{
    switch (id) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Numeric is tested first, then QDate and QDateTime; every other type, QTime and strings included,
// becomes Text.
ExportFieldKind kindOfMetaType(int id)
{
    if (isNumericMetaType(id))
        return ExportFieldKind::Numeric;
    if (id == QMetaType::QDate)
        return ExportFieldKind::Date;
    if (id == QMetaType::QDateTime)
        return ExportFieldKind::DateTime;
    return ExportFieldKind::Text;
}

}  // namespace

Qt::Alignment ExportSource::alignment(int column) const
{
    return fieldKind(column) == ExportFieldKind::Numeric ? Qt::AlignRight : Qt::AlignLeft;
}

bool ExportSource::isVisible(int) const
{
    return true;
}

QString ExportSource::plainText(int row, int column) const
{
    return plainTextOf(value(row, column));
}

bool ExportSource::isNumericType(const QVariant& value)
{
    return value.isValid() && isNumericMetaType(value.metaType().id());
}

QString ExportSource::plainTextOf(const QVariant& value)
{
    // Invalid and null values both give an empty string, so a null number exports as "" rather
    // than "0".
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = value.toDouble();
        // Whole doubles under 1e15 in magnitude print as integers: 12.0 gives "12" and -5.0 gives
        // "-5". The bound keeps them well inside the range a double holds exactly. NaN and
        // infinities fail isfinite, and 12.5 fails the trunc test.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        // The C locale keeps the decimal point '.' and adds no group separators, whatever the
        // user's locale.
        return QLocale::c().toString(d, 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // Seconds precision only; milliseconds and time zone are dropped.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return value.toString();
    }
}

// ---------------------------------------------------------------------------

template <typename T>
void ModelExportSource::put(QList<Override<T>>& list, int column, const T& value)
{
    // A negative column is ignored. The list grows so that the column has a slot. setCaption(3, …)
    // on an empty list makes four entries, and the three new ones stay unset, so those columns
    // keep their derived values.
    if (column < 0)
        return;
    if (list.size() <= column)
        list.resize(column + 1);
    list[column].set = true;
    list[column].value = value;
}

ModelExportSource::ModelExportSource(QAbstractItemModel* model, XlsCellRule rule)
    : m_model(model), m_rule(rule)
{
}

// The model is taken from the view once, here. Both pointers are QPointers and read as null once
// their object is destroyed.
ModelExportSource::ModelExportSource(QTableView* view, XlsCellRule rule)
    : m_model(view ? view->model() : nullptr), m_view(view), m_rule(rule)
{
}

void ModelExportSource::setCaption(int column, const QString& caption) { put(m_captions, column, caption); }
void ModelExportSource::setFieldKind(int column, ExportFieldKind kind) { put(m_kinds, column, kind); }
void ModelExportSource::setAlignment(int column, Qt::Alignment alignment) { put(m_alignments, column, alignment); }
void ModelExportSource::setColumnVisible(int column, bool visible) { put(m_visible, column, visible); }

bool ModelExportSource::hasResult() const
{
    // Needs both the open flag and a model that still exists.
    return m_open && m_model;
}

int ModelExportSource::columnCount() const
{
    return m_model ? m_model->columnCount() : 0;
}

QString ModelExportSource::caption(int column) const
{
    // A column past the override list, or one never set, falls back to the model's horizontal
    // header text.
    if (column < m_captions.size() && m_captions[column].set)
        return m_captions[column].value;
    return m_model ? m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
}

ExportFieldKind ModelExportSource::fieldKind(int column) const
{
    if (column < m_kinds.size() && m_kinds[column].set)
        return m_kinds[column].value;
    if (!m_model)
        return ExportFieldKind::Text;
    // For query models the SQL field's type decides. A column beyond the record's field count
    // falls through to the row scan below.
    if (auto* sql = qobject_cast<const QSqlQueryModel*>(m_model.data())) {
        const QSqlRecord record = sql->record();
        if (column < record.count())
            return kindOfMetaType(record.field(column).metaType().id());
    }
    // Scans only the rows already loaded, since this calls the model's rowCount, not this class's
    // fetching one. The first non-null EditRole value decides the kind; with no rows, or only
    // nulls, the column is Text.
    const int rows = m_model->rowCount();
    for (int r = 0; r < rows; ++r) {
        const QVariant v = m_model->data(m_model->index(r, column), Qt::EditRole);
        if (v.isValid() && !v.isNull())
            return kindOfMetaType(v.metaType().id());
    }
    return ExportFieldKind::Text;
}

Qt::Alignment ModelExportSource::alignment(int column) const
{
    if (column < m_alignments.size() && m_alignments[column].set)
        return m_alignments[column].value;
    if (m_model && m_model->rowCount() > 0) {
        // Only row 0's TextAlignmentRole is consulted. Without one, the base rule applies: right
        // for numeric, left otherwise.
        const QVariant a = m_model->data(m_model->index(0, column), Qt::TextAlignmentRole);
        if (a.isValid())
            return Qt::Alignment(a.toInt());
    }
    return ExportSource::alignment(column);
}

bool ModelExportSource::isVisible(int column) const
{
    if (column < m_visible.size() && m_visible[column].set)
        return m_visible[column].value;
    if (m_view)
        return !m_view->isColumnHidden(column);
    return true;
}

int ModelExportSource::rowCount()
{
    if (!m_model)
        return 0;
    // Query models fetch in packets; the export wants every record.
    while (m_model->canFetchMore(QModelIndex()))
        m_model->fetchMore(QModelIndex());
    return m_model->rowCount();
}

QVariant ModelExportSource::value(int row, int column) const
{
    // EditRole returns the raw field value rather than the formatted display text.
    return m_model->data(m_model->index(row, column), Qt::EditRole);
}

QString ModelExportSource::displayText(int row, int column) const
{
    // A view shows dates and timestamps in their plain form, not as the ISO
    // text of the value ("2026-12-14T02:23:03.000").
    const QVariant shown = m_model->data(m_model->index(row, column), Qt::DisplayRole);
    const int type = shown.typeId();
    // Only date and timestamp display values are reformatted; everything else is the model's
    // display string unchanged.
    if (type == QMetaType::QDate || type == QMetaType::QDateTime)
        return plainTextOf(shown);
    return shown.toString();
}

void ModelExportSource::beginPass()
{
    if (!m_view)
        return;
    const QModelIndex current = m_view->currentIndex();
    // A row of -1 records that there was no current index; endPass then leaves the view's current
    // index alone.
    m_savedRow = current.isValid() ? current.row() : -1;
    m_savedColumn = current.isValid() ? current.column() : -1;
    m_savedUpdates = m_view->updatesEnabled();
    // Repainting is suspended for the whole pass and restored in endPass.
    m_view->setUpdatesEnabled(false);
}

void ModelExportSource::endPass()
{
    if (!m_view)
        return;
    // The index is rebuilt from the saved row and column, so it is restored only if the model
    // still has that cell. NoUpdate moves the current index without changing the selection.
    if (m_model && m_savedRow >= 0 && m_view->selectionModel()) {
        const QModelIndex index = m_model->index(m_savedRow, m_savedColumn);
        if (index.isValid() && index != m_view->currentIndex())
            m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
    // The saved state is restored rather than forced on, so a view that was already frozen before
    // the pass stays frozen.
    m_view->setUpdatesEnabled(m_savedUpdates);
}
