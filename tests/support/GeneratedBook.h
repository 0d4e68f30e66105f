#pragma once
#include <QString>

// The benchmarks' generated books, written as the owner straight into the
// slip tables (the caller switches the tables' guards and history off
// around it and rebuilds the derived tables afterwards).
namespace GeneratedBook {

// Confirmed slips of ten lines written straight into the slip tables, as
// the engine leaves them: slips numbered from `first`, day by day over
// [from, from + days) as a book grows, five debit and five credit lines on
// slip-bearing accounts, item values on the first position the account's
// rules name.
void generate(int first, int slips, const QString& from, int days);

}  // namespace GeneratedBook
