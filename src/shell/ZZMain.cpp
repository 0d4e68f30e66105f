/*
 * Provides the tabbed main window shared by the program shells. A stacked central widget shows an
 * empty panel when no program is open and the tab widget otherwise. Menus come from the database
 * per project and employee permission. Opening a program adds a tab whose tooltip holds the
 * program ID, a page whose screen property points at the embedded screen, and a Window menu item.
 * The Window menu's first action is the hidden close item, and its items from index 1 mirror the
 * tabs in order, which screenClosed and the marker code rely on.
 */
#include "shell/ZZMain.h"
#include "common/Db.h"
#include "common/Messages.h"
#include "common/Query.h"
#include "common/Session.h"
#include "framework/ZZI000.h"
#include <QCloseEvent>
#include <QLocalSocket>
#include <QMenuBar>
#include <QPainter>
#include <QSettings>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Property on each tab page that points at its screen, so a page leads back to its screen without
// a separate list.
const char* kScreenProperty = "screen";

// Draws an 8-pixel dot inset in a 12-pixel transparent square: green for the current tab, grey for
// the others.
QIcon markerIcon(bool active)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(active ? QColor(30, 150, 60) : QColor(170, 170, 170));
    p.drawEllipse(2, 2, 8, 8);
    return QIcon(pixmap);
}

// Only menus with a positive DISPLAY_SEQ are listed, so 0 or a negative value hides a menu.
const QString kMenuSql = QStringLiteral(
    "SELECT   MENU_ID,\n"
    "         MENU_NAME\n"
    "FROM     ZA040MS\n"
    "WHERE    PROJECT_ID  = :P0\n"
    " AND    DISPLAY_SEQ > 0\n"
    "ORDER BY DISPLAY_SEQ");

// Level grants and additions, less removals: a removal beats both.
const QString kProgramSql = QStringLiteral(
    "SELECT   MENU_ID, PROGRAM_ID, PROGRAM_NAME\n"
    "FROM     ZA050MS\n"
    "WHERE    PROJECT_ID  = :P0\n"
    " AND     MENU_ID     = :P1\n"
    " AND     DISPLAY_SEQ > 0\n"
    " AND     PROGRAM_ID IN ((SELECT B.PROGRAM_ID\n"
    "                           FROM ZA130MS A JOIN ZA140MS B\n"
    "                             ON B.PROJECT_ID = A.PROJECT_ID AND B.PROJECT_LEVEL = A.PROJECT_LEVEL\n"
    "                          WHERE A.EMP_NO = :P2 AND A.PROJECT_ID = :P0\n"
    "                         UNION ALL\n"
    "                         SELECT PROGRAM_ID FROM ZA150MS\n"
    "                          WHERE EMP_NO = :P2 AND PROJECT_ID = :P0 AND ADD_YN = 'Y')\n"
    "                        EXCEPT\n"
    "                        SELECT PROGRAM_ID FROM ZA150MS\n"
    "                         WHERE EMP_NO = :P2 AND PROJECT_ID = :P0 AND ADD_YN = 'N')\n"
    "ORDER BY DISPLAY_SEQ");

}  // namespace

TfrmZZMain::TfrmZZMain(const QString& caption, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmV0Main"));
    setWindowTitle(caption);
    setMinimumSize(1024, 746);

    // Index 0 is the empty panel and index 1 the tab widget; OpenProgram and screenClosed switch
    // between them.
    auto* central = new QStackedWidget(this);
    panTabs = new QWidget(central);
    panTabs->setObjectName(QStringLiteral("panTabs"));
    pgcTabs = new QTabWidget(central);
    pgcTabs->setObjectName(QStringLiteral("pgcTabs"));
    pgcTabs->setDocumentMode(true);
    central->addWidget(panTabs);
    central->addWidget(pgcTabs);
    setCentralWidget(central);
    connect(pgcTabs, &QTabWidget::currentChanged, this, &TfrmZZMain::pgcTabsChange);

    mmuMenuWindow = menuBar()->addMenu(QStringLiteral("창(&W)"));
    mmuMenuWindow->setObjectName(QStringLiteral("mmuMenuWindow"));
    mmuMenuWindowClose = mmuMenuWindow->addAction(QStringLiteral("종료"));
    mmuMenuWindowClose->setObjectName(QStringLiteral("mmuMenuWindowClose"));
    // The close item stays hidden as the first Window action, which is why every mapping from tab
    // to item skips index 0.
    mmuMenuWindowClose->setVisible(false);
    mmuMenuWindowClose->setShortcut(Qt::Key_F12);
    connect(mmuMenuWindowClose, &QAction::triggered, this, &TfrmZZMain::mmuMenuWindowCloseClick);
    // The item is hidden, so its shortcut is carried by the window itself.
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, this, &TfrmZZMain::mmuMenuWindowCloseClick);

    // Registered as the host before FormCreate runs its queries. The destructor unregisters the
    // window only while it is still the registered one.
    ProgramHost::setInstance(this);
    FormCreate();
}

TfrmZZMain::~TfrmZZMain()
{
    if (ProgramHost::instance() == this)
        ProgramHost::setInstance(nullptr);
}

void TfrmZZMain::FormCreate()
{
    QSettings ini(Session::exeDir + QStringLiteral("Main.ini"), QSettings::IniFormat);
    bool ok = false;
    const int limit = ini.value(QStringLiteral("MAIN/PROGRAM_COUNT"), 10).toInt(&ok);
    // A missing, non-numeric or non-positive PROGRAM_COUNT falls back to 10, so both 0 and abc
    // give 10.
    m_programLimit = ok && limit > 0 ? limit : 10;

    // Without an open connection no menus are built, and terminateRequested tells RunClient to
    // exit.
    if (!Db::connection().isOpen()) {
        m_terminate = true;
        return;
    }
    BuildMenus();
    setWindowTitle(windowTitle() + QLatin1Char('(') + Session::dbDisplayName + QLatin1Char(')'));
}

void TfrmZZMain::BuildMenus()
{
    {
        // Each employee signs in with a login of his own: the name all of
        // them share is kept under their group role, a login's own row, if
        // any, coming first.
        QSqlQuery name = RunQuery(QStringLiteral("SELECT   DETAIL_NAME\nFROM     ZX010MS\nWHERE    HEAD   = 'Z9999'\n"
                                                 " AND    DETAIL IN (:P0, :P1)\n"
                                                 "ORDER BY DETAIL = :P0 DESC"),
                                  {Session::dbUser.toUpper(), QString::fromLatin1(Db::kClientRole).toUpper()});
        // The ORDER BY puts the row whose DETAIL equals the login first, since true sorts after
        // false and DESC reverses that. Only the first row is read, and no row leaves the name
        // empty.
        Session::dbDisplayName = name.next() ? name.value(0).toString() : QString();
    }
    const QString project = Session::projectId();
    QSqlQuery menus = RunQuery(kMenuSql, {project});
    while (menus.next()) {
        const QString menuId = menus.value(0).toString();
        auto* menu = new QMenu(menus.value(1).toString(), this);
        menu->setObjectName(QStringLiteral("mmu") + menuId);
        // A program granted both by level and by an ADD_YN Y row is listed once, and any ADD_YN N
        // row removes it all the same.
        QSqlQuery programs = RunQuery(kProgramSql, {project, menuId, Session::empNo});
        while (programs.next())
            addProgramAction(menu, programs.value(2).toString(), programs.value(1).toString());
        // A menu whose programs are all withheld from this employee is deleted rather than shown
        // empty.
        if (menu->actions().isEmpty()) {
            delete menu;
            continue;
        }
        // Each database menu is inserted before the Window menu, so Window stays last.
        menuBar()->insertMenu(mmuMenuWindow->menuAction(), menu);
        m_databaseMenus << menu;
    }
}

QAction* TfrmZZMain::addProgramAction(QMenu* menu, const QString& caption, const QString& programId)
{
    QAction* action = menu->addAction(caption);
    action->setData(programId);
    action->setToolTip(programId);
    connect(action, &QAction::triggered, this, &TfrmZZMain::MenuProgramClick);
    return action;
}

void TfrmZZMain::MenuProgramClick()
{
    // The action's own text becomes the caption and its data the program ID.
    if (auto* action = qobject_cast<QAction*>(sender()))
        OpenProgram(action->text(), action->data().toString());
}

QString TfrmZZMain::menuCaptionToTabCaption(const QString& caption)
{
    // Cuts at the first (& so that Ledger(&L) becomes Ledger, while a caption without it is kept
    // whole.
    const qsizetype cut = caption.indexOf(QLatin1String("(&"));
    return cut >= 0 ? caption.left(cut) : caption;
}

bool TfrmZZMain::OpenProgram(const QString& caption, const QString& programId)
{
    // An already open program is only brought to the front; false means no new tab was made.
    for (int i = 0; i < pgcTabs->count(); ++i) {
        if (pgcTabs->tabToolTip(i) == programId) {
            pgcTabs->setCurrentIndex(i);
            pgcTabsChange();
            return false;
        }
    }
    // The limit counts open tabs, so with the default of 10 the eleventh program is refused.
    if (pgcTabs->count() >= m_programLimit) {
        ShowError(QStringLiteral("최대 %1개의 프로그램만 동시에 실행할 수 있습니다.").arg(m_programLimit));
        return false;
    }
    const QString tabCaption = menuCaptionToTabCaption(caption);
    static_cast<QStackedWidget*>(centralWidget())->setCurrentWidget(pgcTabs);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Signals stay blocked until the method returns, so currentChanged never fires for the
    // half-built tab; the explicit pgcTabsChange calls below update the markers instead.
    const QSignalBlocker blocker(pgcTabs);
    const int index = pgcTabs->addTab(page, markerIcon(false), tabCaption);
    pgcTabs->setTabToolTip(index, programId);
    pgcTabs->setCurrentIndex(index);

    QWidget* screen = nullptr;
    // The new tab is already current with its tooltip set, so the server learns of the new program
    // before the screen's constructor runs any query.
    announceActiveProgram();
    try {
        screen = CreateProgramScreen(programId);
    } catch (...) {
        // On a throw, the cleanup matches the null case below, and the exception then goes on to
        // the application's handler.
        pgcTabs->removeTab(index);
        delete page;
        if (pgcTabs->count() == 0)
            static_cast<QStackedWidget*>(centralWidget())->setCurrentWidget(panTabs);
        pgcTabsChange();
        throw;
    }
    if (!screen) {
        pgcTabs->removeTab(index);
        delete page;
        if (pgcTabs->count() == 0)
            static_cast<QStackedWidget*>(centralWidget())->setCurrentWidget(panTabs);
        pgcTabsChange();
        return false;
    }
    page->setProperty(kScreenProperty, QVariant::fromValue<QObject*>(screen));
    // The Window item is appended last, matching the tab just appended, which keeps item i+1
    // paired with tab i.
    QAction* item = addProgramAction(mmuMenuWindow, tabCaption, programId);
    item->setIcon(markerIcon(false));
    pgcTabsChange();
    return true;
}

QWidget* TfrmZZMain::CreateProgramScreen(const QString&)
{
    // The generic window knows no screens, so every OpenProgram on it removes its tab again and
    // returns false.
    return nullptr;
}

QWidget* TfrmZZMain::EmbedScreen(QWidget* screen)
{
    // The target page is the last tab, which holds only while OpenProgram calls this right after
    // adding that tab.
    QWidget* page = pgcTabs->widget(pgcTabs->count() - 1);
    screen->setParent(page, Qt::Widget);
    page->layout()->addWidget(screen);
    // Screens built on TfrmZZI000 are told they live inside a tab.
    if (auto* base = qobject_cast<TfrmZZI000*>(screen))
        base->setEmbedded(true);
    screen->show();
    // The focus goes to the screen's first control in tab order, unless its
    // show handler has already put it on a control of its own.
    const auto takesFocus = [screen](const QWidget* w) {
        return w && screen->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(screen) && !w->focusProxy();
    };
    // A focus widget already inside the screen is kept. Otherwise the focus chain is walked once,
    // from the screen round to itself, to the first enabled, visible control that takes tab focus
    // and has no focus proxy.
    if (!takesFocus(screen->focusWidget())) {
        for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
            if (takesFocus(w)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    return screen;
}

QWidget* TfrmZZMain::screenOf(const QString& programId) const
{
    // Tabs are matched by tooltip. The screen comes from the page property, or nullptr is returned
    // when the program is not open.
    for (int i = 0; i < pgcTabs->count(); ++i)
        if (pgcTabs->tabToolTip(i) == programId)
            return qobject_cast<QWidget*>(pgcTabs->widget(i)->property(kScreenProperty).value<QObject*>());
    return nullptr;
}

void TfrmZZMain::clickProgramItems(const QString& programId)
{
    QList<QAction*> items;
    for (QMenu* menu : m_databaseMenus)
        items += menu->actions();
    // Window items start at index 1, past the close item.
    items += mmuMenuWindow->actions().mid(1);
    // Every item carrying the ID is triggered, database menus first. Once the first trigger has
    // opened the tab, the later ones only select it.
    for (QAction* item : items)
        if (item->data().toString() == programId)
            item->trigger();
}

void TfrmZZMain::mmuMenuWindowCloseClick()
{
    closeActiveScreen();
}

void TfrmZZMain::closeActiveScreen()
{
    const int index = pgcTabs->currentIndex();
    if (index < 0)
        return;
    // This only asks the screen to close. The tab stays until screenClosed is called for that
    // screen, and a screen that refuses to close keeps its tab.
    if (auto* screen = qobject_cast<QWidget*>(pgcTabs->widget(index)->property(kScreenProperty).value<QObject*>()))
        screen->close();
}

void TfrmZZMain::screenClosed(QWidget* screen)
{
    int index = -1;
    // The loop keeps the last matching tab; no match means the screen belongs to no tab and
    // nothing changes.
    for (int i = 0; i < pgcTabs->count(); ++i)
        if (pgcTabs->widget(i)->property(kScreenProperty).value<QObject*>() == screen)
            index = i;
    if (index < 0)
        return;
    QWidget* page = pgcTabs->widget(index);
    // Window item index+1 mirrors the tab, so it is deleted while index still identifies it.
    delete mmuMenuWindow->actions().at(index + 1);
    {
        const QSignalBlocker blocker(pgcTabs);
        pgcTabs->removeTab(index);
    }
    screen->hide();
    // The page is deleted later rather than now, because its child, the screen, may still be on
    // the call stack closing itself.
    page->deleteLater();
    if (pgcTabs->count() == 0)
        static_cast<QStackedWidget*>(centralWidget())->setCurrentWidget(panTabs);
    pgcTabsChange();
}

void TfrmZZMain::pgcTabsChange()
{
    // The tab icons, the Window item icons and the active property all follow the current index.
    const QList<QAction*> items = mmuMenuWindow->actions().mid(1);
    for (int i = 0; i < pgcTabs->count(); ++i)
        pgcTabs->setTabIcon(i, markerIcon(i == pgcTabs->currentIndex()));
    for (int i = 0; i < items.size(); ++i)
        items[i]->setIcon(markerIcon(i == pgcTabs->currentIndex()));
    for (int i = 0; i < pgcTabs->count(); ++i)
        pgcTabs->widget(i)->setProperty("active", i == pgcTabs->currentIndex());
    announceActiveProgram();
}

QString TfrmZZMain::activeProgramId() const
{
    return pgcTabs->currentIndex() < 0 ? Session::projectId() : pgcTabs->tabToolTip(pgcTabs->currentIndex());
}

void TfrmZZMain::announceActiveProgram()
{
    const QString programId = activeProgramId();
    // Nothing is sent when the ID is unchanged or the connection is closed. A failed announce
    // leaves m_announcedProgram as it was, so the next change tries again.
    if (programId == m_announcedProgram || !Db::connection().isOpen())
        return;
    try {
        Db::announceProgram(programId);
        m_announcedProgram = programId;
    } catch (const AppError& error) {
        // The history then names the program before; the work goes on.
        ShowError(error.message());
    }
}

// Reads the active property set by the last pgcTabsChange, not the tab widget's current index.
int TfrmZZMain::activeMarkerTab() const
{
    for (int i = 0; i < pgcTabs->count(); ++i)
        if (pgcTabs->widget(i)->property("active").toBool())
            return i;
    return -1;
}

int TfrmZZMain::activeMarkerWindowItem() const
{
    // Window-menu items mirror the tabs one to one.
    const int tab = activeMarkerTab();
    return tab < 0 ? -1 : tab + 1;
}

QList<QMenu*> TfrmZZMain::databaseMenus() const
{
    return m_databaseMenus;
}

QStringList TfrmZZMain::openProgramIds() const
{
    QStringList ids;
    for (int i = 0; i < pgcTabs->count(); ++i)
        ids << pgcTabs->tabToolTip(i);
    return ids;
}

QStringList TfrmZZMain::windowMenuProgramIds() const
{
    QStringList ids;
    for (QAction* item : mmuMenuWindow->actions().mid(1))
        ids << item->data().toString();
    return ids;
}

void TfrmZZMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // With no tab open there is nothing to resize.
    if (pgcTabs->currentIndex() < 0)
        return;
    for (int i = 0; i < pgcTabs->count(); ++i) {
        QWidget* page = pgcTabs->widget(i);
        // Each TfrmZZI000 screen gets the tab widget's size less the height of the tab bar.
        if (auto* screen = qobject_cast<TfrmZZI000*>(page->property(kScreenProperty).value<QObject*>()))
            screen->screenResize(pgcTabs->width(), pgcTabs->height() - pgcTabs->tabBar()->height());
    }
}

void TfrmZZMain::closeEvent(QCloseEvent* event)
{
    const int count = pgcTabs->count();
    // Closes the current screen once for each tab counted at the start. Each accepted close
    // removes a tab and makes another one current, while a screen that refuses stays current and
    // is asked again.
    for (int i = 0; i < count; ++i)
        closeActiveScreen();
    // The launcher is told on every close attempt, whether or not the window ends up closing.
    notifyLauncher();
    // Any tab still open cancels the window's close.
    if (pgcTabs->count() == 0)
        event->accept();
    else
        event->ignore();
}

void TfrmZZMain::notifyLauncher()
{
    QLocalSocket launcher;
    launcher.connectToServer(QStringLiteral("Tfrm_0Main"));
    // With no launcher listening, the connect gives up after 300 ms and nothing is sent.
    if (launcher.waitForConnected(300)) {
        launcher.write("1924 0 0\n");
        launcher.waitForBytesWritten(300);
        launcher.disconnectFromServer();
    }
}
