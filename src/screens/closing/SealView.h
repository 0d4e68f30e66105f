#pragma once
#include <QWidget>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordSet;

// The seals over the history of changes, where a user can keep them outside
// the database: the latest seal (number, time, reason, rows and its hash,
// selectable for copying) on the closing and history screens, and the list
// of every seal with its check on the history screen.
class SealStrip : public QWidget {
    Q_OBJECT
public:
    explicit SealStrip(QWidget* parent = nullptr);
    void refresh();
    QString shownHash() const;

private:
    QLabel* lblSeal;
    QLineEdit* edtHash;
};

class SealList : public QWidget {
    Q_OBJECT
public:
    explicit SealList(QWidget* parent = nullptr);

    RecordSet* seals() const { return cdsSeals; }
    DataGrid* grid() const { return rdgSeals; }
    // Every seal, newest first; verify recomputes each from the history.
    void open(bool verify);
    // Seals the history written since the last seal.
    void sealNow();

private:
    SealStrip* strip;
    QPushButton* bbtSeal;
    QPushButton* bbtVerify;
    RecordSet* cdsSeals;
    DataGrid* rdgSeals;
};
