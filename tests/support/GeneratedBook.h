#pragma once
#include <QString>
#include <QVariantList>
#include <functional>

// The benchmarks' generated books, written as the owner straight into the
// slip tables (the caller switches the tables' guards and history off
// around it and rebuilds the derived tables afterwards).
namespace GeneratedBook {

// Runs a statement as the schema's owner: on the test database unless
// another connection is given.
using OwnerExec = std::function<void(const QString& sql, const QVariantList& params)>;

// Registers the term `session` over a calendar year through the periods
// procedure, as the finance approver (the signed-in employee) does.
void registerYear(const QString& session, int year);

// Confirmed slips of ten lines written straight into the slip tables, as
// the engine leaves them: slips numbered from `first`, day by day over
// [from, from + days) as a book grows, five debit and five credit lines on
// slip-bearing accounts, item values on the first position the account's
// rules name.
void generate(int first, int slips, const QString& from, int days, const OwnerExec& exec = {});

}  // namespace GeneratedBook
