/*
 * Keeps at most one busy window shown by ShowWait and tracks the latest ProgressWait, both dialog
 * windows with only a title bar, centred on the primary screen. ShowWait builds its window on
 * first use and later only changes the label text, until HideWait deletes it; the QPointer reads
 * null once the window is gone either way. ProgressWait owns its window for the object's lifetime
 * and maps progress onto a bar of 1000 steps, letting events through only when the bar moves.
 * ClearPanel resets the input controls directly on a panel.
 */
#include "common/WaitWindow.h"
#include "common/NumEdit.h"
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
QPointer<QWidget> g_wait;
constexpr int kInnerWidth = 400;
}  // namespace

void ShowWait(const QString& message)
{
    if (!g_wait) {
        auto* window = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        // Closing the window deletes it, and g_wait then reads null, so the next ShowWait builds a
        // new one.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("처리중..."));
        auto* panWait = new QLabel(window);
        panWait->setObjectName(QStringLiteral("panWait"));
        panWait->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panWait->setLineWidth(2);
        panWait->setAlignment(Qt::AlignCenter);
        QFont font;
        font.setFamilies({QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"), QStringLiteral("NanumGothic")});
        font.setPixelSize(13);
        font.setBold(true);
        panWait->setFont(font);
        panWait->setStyleSheet(QStringLiteral("color: blue;"));
        // A fixed layout in a 400 by 90 window: the label at (10, 10), 380 by 40, and the bar
        // below it at (64, 60), 272 by 20.
        panWait->setGeometry((kInnerWidth - 380) / 2, 10, 380, 40);
        auto* aniWait = new QProgressBar(window);
        aniWait->setObjectName(QStringLiteral("aniWait"));
        // A range of 0 to 0 makes the bar an endless busy indicator.
        aniWait->setRange(0, 0);
        aniWait->setTextVisible(false);
        aniWait->setGeometry((kInnerWidth - 272) / 2, 40 + 10 + 10, 272, 20);
        window->setFixedSize(kInnerWidth, 40 + 20 + 10 + 20);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window->move(screen->geometry().center() - window->rect().center());
        g_wait = window;
    }
    g_wait->findChild<QLabel*>(QStringLiteral("panWait"))->setText(message);
    g_wait->show();
    g_wait->repaint();
    // User input is held back so clicks cannot run code in the middle of the caller's work, while
    // the new text still paints.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void HideWait()
{
    // Deleting through the QPointer does nothing when no window exists.
    delete g_wait.data();
}

QWidget* WaitWindow()
{
    return g_wait.data();
}

namespace {
ProgressWait* g_progress = nullptr;
constexpr int kProgressSteps = 1000;
}  // namespace

ProgressWait::ProgressWait(const QString& message, qint64 total) : m_total(total)
{
    m_window = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_window->setObjectName(QStringLiteral("frmProgress"));
    m_window->setWindowTitle(QStringLiteral("처리중..."));
    m_window->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(m_window);
    auto* label = new QLabel(message, m_window);
    label->setObjectName(QStringLiteral("lblProgress"));
    label->setAlignment(Qt::AlignCenter);
    auto* bar = new QProgressBar(m_window);
    bar->setObjectName(QStringLiteral("barProgress"));
    bar->setRange(0, total > 0 ? kProgressSteps : 0);
    auto* cancelButton = new QPushButton(QStringLiteral("취소"), m_window);
    cancelButton->setObjectName(QStringLiteral("bbtCancel"));
    QObject::connect(cancelButton, &QPushButton::clicked, m_window, [this] { cancel(); });
    layout->addWidget(label);
    layout->addWidget(bar);
    layout->addWidget(cancelButton, 0, Qt::AlignCenter);
    m_window->setFixedWidth(kInnerWidth);
    m_window->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_window->move(screen->geometry().center() - m_window->rect().center());
    m_window->show();
    // The newest ProgressWait becomes current; its destructor clears the pointer only while it
    // still points at that object.
    g_progress = this;
    // Unlike ShowWait, events here include user input; the application-modal window leaves only
    // its own cancel button usable.
    QApplication::processEvents();
}

ProgressWait::~ProgressWait()
{
    if (g_progress == this)
        g_progress = nullptr;
    delete m_window;
}

void ProgressWait::setTotal(qint64 total)
{
    m_total = total;
    m_window->findChild<QProgressBar*>()->setRange(0, total > 0 ? kProgressSteps : 0);
}

bool ProgressWait::step(qint64 done)
{
    // Repainting and event handling cost more than the work of one row:
    // only when the bar moves.
    const qint64 shown = m_total > 0 ? qMin<qint64>(kProgressSteps, done * kProgressSteps / m_total) : done / 1000;
    if (shown != m_lastStep) {
        m_lastStep = shown;
        if (m_total > 0)
            m_window->findChild<QProgressBar*>()->setValue(int(shown));
        QApplication::processEvents();
    }
    // A cancel is seen only at the next step call, and the caller has to stop its work when this
    // returns false.
    return !m_cancelled;
}

void ProgressWait::cancel()
{
    m_cancelled = true;
}

int ProgressWait::shownPermille() const
{
    // Reads the bar itself, so it is the value the last moving step set, not one computed from a
    // later done.
    return m_total > 0 ? m_window->findChild<QProgressBar*>()->value() : -1;
}

ProgressWait* ProgressWait::current()
{
    return g_progress;
}

void ClearPanel(QWidget* panel)
{
    if (!panel)
        return;
    for (QObject* child : panel->children()) {
        // NumEdit is tried before the QLineEdit branch, so it is set to 0 through its own setter
        // rather than cleared as text.
        if (auto* num = qobject_cast<NumEdit*>(child))
            num->setValue(0);
        else if (auto* edit = qobject_cast<QLineEdit*>(child))
            edit->clear();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(child))
            memo->clear();
        else if (auto* rich = qobject_cast<QTextEdit*>(child))
            rich->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(child))
            combo->setCurrentIndex(-1);
        else if (auto* group = qobject_cast<QGroupBox*>(child)) {
            // A radio group: its first item becomes the selection.
            if (auto* first = group->findChild<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
                first->setChecked(true);
        }
    }
}
