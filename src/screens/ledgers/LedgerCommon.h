#pragma once
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class Band;
class DataGrid;
class QLineEdit;
class QWidget;
class TPopupBtn;

// What the ledger screens share: the account lookups, the call of a ledger
// procedure and the texts and colours of the summary rows.
namespace Ledger {

const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);

// "yyyy-MM-dd", as the procedures and statements take dates.
inline QString dayText(const QDate& day)
{
    return day.toString(Qt::ISODate);
}

// Wires an account lookup: the accounts that take slips (USE_YN and SLIP_YN
// 'Y'); F1 in the code field opens it; a chosen row fills the code and the
// short name, a cancelled one clears both; leaving a typed code looks it up
// (a single match is taken).
// contains: the typed text may stand anywhere in the code, else it starts it.
void wireAccountLookup(TPopupBtn* button, QLineEdit* code, QLineEdit* name, bool contains = false);
// An account condition of a search strip: the code (room for eight digits),
// its lookup button and the short name nameWidth pixels wide, wired as
// wireAccountLookup does.
void newAccountField(QWidget* parent, const char* codeName, const char* buttonName, const char* nameName, int nameWidth,
                     QLineEdit** code, TPopupBtn** button, QLineEdit** name, bool contains = false);
// Runs a lookup on the code field's text (nothing for an empty field).
void lookUpTypedAccount(TPopupBtn* button, QLineEdit* code);

// A search needs an account: false after "계정과목을 선택하세요.!" (the
// focus in the code) when none is chosen.
bool accountChosen(QLineEdit* code, const QLineEdit* name);

// A ledger grid to a spreadsheet, each cell as its field's kind: the file
// name proposed, the header over the sheet, the outcome in the status bar.
void exportGrid(DataGrid* grid, const QString& fileName, const QString& header, QWidget* parent,
                const std::function<void(const QString&)>& showStatus);

// Calls a ledger procedure that fills a result table for this workstation in
// its own transaction: committed on 'T', rolled back and raised as an error
// (which ends in the error dialog) on 'E…'.
QString runLedgerProcedure(const QString& name, const QVariantList& params);

// A column of a printed ledger; the columns stand side by side from the left
// margin.
struct PrintColumn {
    const char* field;
    const char* caption;
    double width;  // mm
    Qt::Alignment alignment;
    const char* mask;
};

// The columns' captions in the column header, captionTop mm down, and their
// fields in the detail band; the left-aligned texts shrink to their cells.
void addPrintColumns(Band* header, double captionTop, Band* detail, const QList<PrintColumn>& columns);

// "확정일자 : 2026년 11월 01일 - 2026년 11월 30일" and its kin.
QString periodText(const QString& caption, const QDate& from, const QDate& to);

}  // namespace Ledger
