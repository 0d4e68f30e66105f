#pragma once
#include <QString>
#include <QVariantList>
#include <functional>

// The engine's calls as the screens make them, for tests that move the
// books: each in a transaction of its own, committed on success and rolled
// back on a refusal (or on an error, which goes on to the test).
namespace Books {

inline const QString kFinance = QStringLiteral("2003");  // 박재무: finance approval authority

// Confirms ('1') or cancels ('2') a slip: DEF_CONFDATE, then PR_JOURNALMAIN,
// as the signed-in employee (the database takes who asks from the login).
QString journalize(const QString& flag, const QString& slipNo, const QString& day);
// A procedure answering 'T…' or 'E…'.
QString committed(const QString& function, const QVariantList& params);
// Switches the history of the slip tables off (bulk-written generated books
// are nobody's changes) and on again.
void pauseSlipHistory(bool paused);
// Runs `write`, which writes slips straight into the slip tables as the
// engine leaves them (a benchmark's generated book), with the guards of the
// slip tables and their history off, and takes the tables' statistics
// afterwards.
void writeGeneratedSlips(const std::function<void()>& write);

}  // namespace Books
