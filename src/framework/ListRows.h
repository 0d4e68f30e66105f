#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

class RecordSet;

// What the maintenance screens do to the current row of their list when the
// database changes under it: the delete after asking, and the stored row
// taken back after a save.

// True when the list has a current row and the user agrees to delete it.
bool ConfirmRowDelete(const RecordSet* list);

// Runs the statements in one transaction with the key bound to :P0, :P1, ...
// and drops the list's current row.
void DeleteCurrentRow(RecordSet* list, const QStringList& statements, const QVariantList& key);

// After a save the list's current row takes the stored row (the statement
// selects the list's fields in their order, the key bound to :P0, :P1, ...)
// and is posted, so the list shows what the database holds.
void PostStoredRow(RecordSet* list, const QString& sql, const QVariantList& key);

// After a save that may move the row in the list's order: the edit is
// dropped, the list read again from the database and the current row put
// on the stored one (keyFields "A;B" with their values).
void ReopenOnStoredRow(RecordSet* list, const QString& keyFields, const QVariantList& key);
