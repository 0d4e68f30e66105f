/*
 * Applies database changes to a record set's current row: a confirmed delete inside the shared
 * transaction, and rereading the row after a save.
 */
#include "framework/ListRows.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Transaction.h"
#include "grid/RecordSet.h"

bool ConfirmRowDelete(const RecordSet* list)
{
    return list->isOpen() && !list->isEmpty() && AskYesNo(QStringLiteral("선택된 자료를 삭제하시겠습니까?"));
}

void DeleteCurrentRow(RecordSet* list, const QStringList& statements, const QVariantList& key)
{
    SharedTransaction& tx = SharedTransaction::instance();
    tx.start();
    for (const QString& statement : statements)
        ExecSql(statement, key);
    tx.commit();
    list->deleteRecord();
}

void PostStoredRow(RecordSet* list, const QString& sql, const QVariantList& key)
{
    const QVariantList row = RunQueryRow(sql, key);
    const QStringList names = list->fieldNames();
    // Fields and selected columns pair by position; extra entries on either side are ignored.
    for (int i = 0; i < names.size() && i < row.size(); ++i)
        list->setValue(names.at(i), row.at(i));
    list->post();
}

void ReopenOnStoredRow(RecordSet* list, const QString& keyFields, const QVariantList& key)
{
    // The pending edit is cancelled before the reread.
    list->cancel();
    list->reopen();
    list->locate(keyFields, key);
}
