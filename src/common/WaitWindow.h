#pragma once
#include <QString>

class QWidget;

// A small non-modal "processing" window around long operations.
void ShowWait(const QString& message);
void HideWait();
// The wait window while it exists (tests).
QWidget* WaitWindow();

// The wait window for a scope, closed however the scope ends.
struct WaitWhile {
    explicit WaitWhile(const QString& message) { ShowWait(message); }
    ~WaitWhile() { HideWait(); }
    WaitWhile(const WaitWhile&) = delete;
    WaitWhile& operator=(const WaitWhile&) = delete;
};

// The wait window with a progress bar and "취소" (cancel) for long work the
// user may stop, such as a large import. The window is application-modal:
// while it is up only its button takes input. step() shows how far the work
// is (done of total, in any unit) and lets the window's events through, a few
// times a second at most; it returns false once the user has cancelled.
class ProgressWait {
public:
    ProgressWait(const QString& message, qint64 total);
    ~ProgressWait();
    ProgressWait(const ProgressWait&) = delete;
    ProgressWait& operator=(const ProgressWait&) = delete;

    bool step(qint64 done);
    void setTotal(qint64 total);
    void cancel();
    bool cancelled() const { return m_cancelled; }
    // The shown progress in thousandths, -1 without a total.
    int shownPermille() const;

    // The progress window up now, if any (tests).
    static ProgressWait* current();

private:
    QWidget* m_window = nullptr;
    qint64 m_total = 0;
    qint64 m_lastStep = -1;
    bool m_cancelled = false;
};

// Empties the input controls placed directly on the panel (not those of
// nested panels).
void ClearPanel(QWidget* panel);
