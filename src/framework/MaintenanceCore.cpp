/*
 * Shared machinery for maintenance screens: it builds the data area and operation buttons, keeps
 * button and panel enablement in step with State (stNone, stBrowse, stInsert, stEdit), and
 * colours, clears and navigates input fields through an event hook. Each operation button and its
 * function key call the same virtual handler, which sets the new State, runs the screen's Do or
 * After hook and puts the previous State back if that hook throws. Save and Delete count only when
 * their hook sets Done; otherwise any open shared transaction is rolled back. Fields are wired
 * when the screen is shown, and attach must run before anything that reaches the strip's widgets.
 */
#include "framework/MaintenanceCore.h"
#include "common/DialogService.h"
#include "common/Messages.h"
#include "common/NumEdit.h"
#include "common/Transaction.h"
#include "framework/ErrorDlg.h"
#include "framework/ZZI000.h"
#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Dynamic property on each wired field naming the hook that wired it; wire uses it to skip repeats
// and eventFilter to ignore fields wired by another hook.
const char* kWiredProperty = "tvWiredTo";
// Base colour of a focused field; read-only text fields get kGrey on entry instead.
const QColor kYellow(255, 255, 0);
const QColor kGrey(128, 128, 128);

// The palette's button colour, used as the base of read-only fields and check boxes once focus
// leaves them.
QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

}  // namespace

// Depth-first over direct child widgets: containers are descended into rather than visited,
// separate windows parented here are skipped, and non-widget children are ignored.
void VisitControls(QWidget* container, const std::function<void(QWidget*, ControlKind)>& visit)
{
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        const ControlKind kind = kindOf(w);
        if (kind == ControlKind::Container)
            VisitControls(w, visit);
        else
            visit(w, kind);
    }
}

QPushButton* NewStripButton(QHBoxLayout* row, QWidget* strip, const QString& name, const QString& caption,
                            QWidget* before)
{
    auto* button = new QPushButton(caption, strip);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::StrongFocus);
    // With no before widget, or one not in the row, indexOf gives -1 and the button is appended;
    // otherwise it goes just ahead of before, so repeated calls with the same before keep their
    // call order.
    const int at = before ? row->indexOf(before) : -1;
    row->insertWidget(at, button);
    return button;
}

RecordCountStrip NewRecordCountStrip(QWidget* display, const QString& labelName, const QString& text)
{
    // Creating the layout with display as parent installs it on display, so display must not hold
    // a layout yet.
    auto* layout = new QVBoxLayout(display);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* panel = new QWidget(display);
    panel->setObjectName(QStringLiteral("panRecordCount"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    // The caller gets the panel and label back to update the count text.
    auto* label = new QLabel(text, panel);
    label->setObjectName(labelName);
    row->addWidget(label);
    row->addStretch(1);
    layout->addWidget(panel);
    return {panel, label};
}

QMenu* NewScreenMenu(QWidget* screen, const QList<QAction*>& items)
{
    auto* menu = new QMenu(screen);
    menu->setObjectName(QStringLiteral("popScreen"));
    menu->addActions(items);
    screen->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu pops up at the right-click position mapped to global coordinates; using menu as
    // context ends the connection when the menu is destroyed.
    QObject::connect(screen, &QWidget::customContextMenuRequested, menu,
                     [screen, menu](const QPoint& at) { menu->popup(screen->mapToGlobal(at)); });
    return menu;
}

void PaintFieldBase(QWidget* field, const QColor& colour)
{
    // Only the Base role changes, the background of editors; the field's other palette colours
    // stay.
    QPalette p = field->palette();
    p.setColor(QPalette::Base, colour);
    field->setPalette(p);
}

FieldEventHook::FieldEventHook(QObject* parent, Handler handler) : QObject(parent), m_handler(std::move(handler))
{
}

bool FieldEventHook::isWired(const QObject* field) const
{
    // True only when this very hook set the property, so another hook's wiring of the same field
    // does not count.
    return field->property(kWiredProperty).value<QObject*>() == this;
}

void FieldEventHook::wire(QWidget* field)
{
    // screenShown rewires on every show; this leaves a field this hook already wired untouched.
    if (isWired(field))
        return;
    // Overwriting the property moves the field to this hook: a previous hook's filter stays
    // installed, but its isWired check now fails and it stops handling the field.
    field->setProperty(kWiredProperty, QVariant::fromValue<QObject*>(this));
    field->installEventFilter(this);
}

bool FieldEventHook::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QWidget*>(watched);
    // Returning true swallows the event; otherwise the field receives it as usual.
    if (field && isWired(field) && m_handler(field, event))
        return true;
    return QObject::eventFilter(watched, event);
}

HourglassCursor::HourglassCursor()
{
    // Wait cursor for the object's lifetime; overrides stack, so nested instances unwind in order.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

HourglassCursor::~HourglassCursor()
{
    QApplication::restoreOverrideCursor();
}

MaintenanceCore::MaintenanceCore(TfrmZZI000* screen, const Rules& rules)
    : m_screen(screen),
      m_rules(rules),
      m_fields(new FieldEventHook(screen, [this](QWidget* field, QEvent* event) { return fieldEvent(field, event); }))
{
}

// The hook goes first: closing the window later sends focus events to the
// fields, and the machinery they would reach is gone by then.
MaintenanceCore::~MaintenanceCore()
{
    delete m_fields;
}

void MaintenanceCore::attach(const Strip& strip)
{
    // Must run before buildDataArea, finishCreation and any operation, which all use the strip's
    // widgets.
    m_strip = strip;
}

// Splits the data area into a display panel taking all free width and a fixed-width input panel on
// its right, the pair added to layout with stretch 1.
void MaintenanceCore::buildDataArea(QBoxLayout* layout, int inputWidth)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    panDisp = new QWidget(m_strip.dataArea);
    panDisp->setObjectName(QStringLiteral("panDisp"));
    panInput = new QWidget(m_strip.dataArea);
    panInput->setObjectName(QStringLiteral("panInput"));
    panInput->setFixedWidth(inputWidth);
    row->addWidget(panDisp, 1);
    row->addWidget(panInput);
    layout->addLayout(row, 1);
}

void MaintenanceCore::buildOperationButtons(QHBoxLayout* row, QWidget* strip, QWidget* before)
{
    // Each button is inserted just ahead of before, so the strip reads Excel, Print, Preview, New,
    // Edit, Delete in that order before it.
    bbtExcel = NewStripButton(row, strip, QStringLiteral("bbtExcel"), QStringLiteral("Excel"), before);
    bbtPrint = NewStripButton(row, strip, QStringLiteral("bbtPrint"), QStringLiteral("출력(F11)"), before);
    bbtPreview = NewStripButton(row, strip, QStringLiteral("bbtPreview"), QStringLiteral("미리보기"), before);
    bbtAdd = NewStripButton(row, strip, QStringLiteral("bbtAdd"), QStringLiteral("신규(F4)"), before);
    bbtEdit = NewStripButton(row, strip, QStringLiteral("bbtEdit"), QStringLiteral("수정[F5]"), before);
    bbtDelete = NewStripButton(row, strip, QStringLiteral("bbtDelete"), QStringLiteral("삭제(F9)"), before);

    // The operations are virtual: a screen that extends one is reached from
    // its button and its key alike.
    const struct {
        QPushButton* button;
        QKeySequence key;
        void (MaintenanceCore::*operation)();
    } operations[] = {
        {bbtAdd, QKeySequence(Qt::Key_F4), &MaintenanceCore::bbtAddClick},
        {bbtEdit, QKeySequence(Qt::Key_F5), &MaintenanceCore::bbtEditClick},
        {bbtDelete, QKeySequence(Qt::Key_F9), &MaintenanceCore::bbtDeleteClick},
        {bbtPrint, QKeySequence(Qt::Key_F11), &MaintenanceCore::bbtPrintClick},
        {bbtPreview, QKeySequence(Qt::SHIFT | Qt::Key_F11), &MaintenanceCore::bbtPreviewClick},
        {bbtExcel, QKeySequence(Qt::CTRL | Qt::Key_F11), &MaintenanceCore::bbtExcelClick},
    };
    for (const auto& op : operations) {
        // The member pointer is copied out so each lambda holds its own operation; the screen as
        // connection context ends the click connection with the screen.
        const auto operation = op.operation;
        QObject::connect(op.button, &QPushButton::clicked, m_screen, [this, operation] { (this->*operation)(); });
        addOperationKey(op.key, [this, operation] { (this->*operation)(); });
    }
}

// Starts with no rows in stNone: RefreshButtons then enables only Search, the search panel and the
// display panel.
void MaintenanceCore::finishCreation()
{
    m_strip.dataArea->setEnabled(true);
    State = stNone;
    RecordCount = 0;
    RefreshButtons();
}

void MaintenanceCore::screenShown(bool spontaneous)
{
    // Wires every field on each show; buttons are refreshed only for a show the application asked
    // for while in stNone, not for one coming from the window system.
    WalkControls(m_screen, waWire);
    if (!spontaneous && State == stNone)
        RefreshButtons();
}

void MaintenanceCore::HandleAppError(std::exception_ptr error)
{
    // Save is enabled again while editing, as bbtSaveClick turns it off during DoSave, so the user
    // can retry after the error dialog.
    if (State == stEdit || State == stInsert)
        m_strip.save->setEnabled(true);
    TFrmError::showError(m_screen, &SharedTransaction::instance(), error);
}

// Example: stBrowse with RecordCount 3 enables New, Edit, Delete, Print, Preview, Excel and Cancel
// and the display panel; Search, Save, the search panel and the input panel are off. With
// RecordCount 0 only New and Cancel stay on among the buttons.
void MaintenanceCore::RefreshButtons()
{
    const bool browse = State == stBrowse;
    const bool editing = State == stEdit || State == stInsert;
    const bool rows = browse && RecordCount > 0;
    m_strip.search->setEnabled(State == stNone);
    bbtAdd->setEnabled(browse);
    bbtEdit->setEnabled(rows);
    bbtDelete->setEnabled(rows);
    bbtPrint->setEnabled(rows);
    bbtPreview->setEnabled(rows);
    bbtExcel->setEnabled(rows);
    m_strip.save->setEnabled(editing);
    m_strip.cancel->setEnabled(State != stNone);
    m_strip.searchPanel->setEnabled(State == stNone);
    // A child disabled by itself stays disabled when its parent is enabled again, so every
    // descendant of the search panel is set directly.
    for (QWidget* w : m_strip.searchPanel->findChildren<QWidget*>())
        w->setEnabled(State == stNone);
    panInput->setEnabled(editing);
    panDisp->setEnabled(!editing);
}

// --- operations --------------------------------------------------------------------

void MaintenanceCore::beginOperation(QPushButton* button)
{
    // Clears the status line, passes the button to requireButton and focuses it, so the field
    // being left gets its FocusOut (colour reset, date check) before the operation runs.
    m_screen->ShowStatus(QString());
    requireButton(button);
    button->setFocus();
}

void MaintenanceCore::rollbackOpenTransaction()
{
    // Rolls back only when a transaction is still open, such as one a Save or Delete hook started
    // and did not finish.
    SharedTransaction& tx = SharedTransaction::instance();
    if (tx.inTransaction())
        tx.rollback();
}

// Runs hook; on any exception it restores previousState, refreshes the buttons to match and
// rethrows the original, swallowing any exception the refresh raises.
void MaintenanceCore::runKeepingStateOnError(int previousState, const std::function<void()>& hook)
{
    try {
        hook();
    } catch (...) {
        State = previousState;
        try {
            RefreshButtons();
        } catch (...) {
            // The hook's error is the one to report.
        }
        throw;
    }
}

void MaintenanceCore::bbtSearchClick()
{
    QPushButton* search = m_strip.search;
    beginOperation(search);
    const int before = State;
    // State is stBrowse while DoSearch runs; if DoSearch throws, the earlier State comes back.
    State = stBrowse;
    if (m_rules.searchTogglesWithCancel)
        search->setEnabled(false);
    runKeepingStateOnError(before, [this] { DoSearch(); });
    // With the toggle rule Search is enabled only while Cancel is not; when Search ends up off and
    // State is still stBrowse, focus moves into the data area.
    if (m_rules.searchTogglesWithCancel) {
        search->setEnabled(!m_strip.cancel->isEnabled());
        if (!search->isEnabled() && State == stBrowse)
            FocusFirstControl(m_strip.dataArea);
    }
}

void MaintenanceCore::bbtAddClick()
{
    beginOperation(bbtAdd);
    const int before = State;
    // State is stInsert before RefreshButtons, so the input panel is already enabled and the
    // display panel disabled when ClearInputPanel and AfterNew run.
    State = stInsert;
    runKeepingStateOnError(before, [this] {
        RefreshButtons();
        ClearInputPanel();
        AfterNew();
    });
}

void MaintenanceCore::bbtEditClick()
{
    beginOperation(bbtEdit);
    const int before = State;
    // Unlike New, Edit does not clear the input panel, so the current values stay for editing.
    State = stEdit;
    runKeepingStateOnError(before, [this] {
        RefreshButtons();
        AfterEdit();
    });
}

void MaintenanceCore::bbtSaveClick()
{
    QPushButton* save = m_strip.save;
    beginOperation(save);
    Done = false;
    // Save cannot be clicked again while DoSave runs.
    save->setEnabled(false);
    DoSave();
    save->setEnabled(true);
    // Done must be set by DoSave for the save to count and State to return to stBrowse; otherwise
    // State stays stEdit or stInsert and any open transaction is rolled back.
    if (Done) {
        State = stBrowse;
        RefreshButtons();
    } else {
        rollbackOpenTransaction();
    }
    // After a failed save New is normally still disabled, so focus moves to it only when the save
    // succeeded and New is shown.
    if (m_rules.saveFocusesNew && bbtAdd->isEnabled() && !bbtAdd->isHidden())
        bbtAdd->setFocus();
}

void MaintenanceCore::bbtCancelClick()
{
    beginOperation(m_strip.cancel);
    const int before = State;
    // During an edit Cancel just returns to browsing and keeps the list; from browsing it clears
    // the display panel (and, by rule, the input panel), zeroes RecordCount and goes back to
    // stNone.
    if (State == stEdit || State == stInsert) {
        State = stBrowse;
        runKeepingStateOnError(before, [this] { AfterCancel(); });
    } else {
        WalkControls(panDisp, waClear);
        if (m_rules.cancelClearsInput)
            WalkControls(panInput, waClear);
        RecordCount = 0;
        State = stNone;
        runKeepingStateOnError(before, [this] { AfterCancel(); });
    }
    RefreshButtons();
    // Back in stNone, focus goes to the first control of the search panel.
    if (State == stNone)
        FocusFirstControl(m_strip.searchPanel);
}

void MaintenanceCore::bbtDeleteClick()
{
    beginOperation(bbtDelete);
    Done = false;
    DoDelete();
    // State is not changed here; the refresh picks up whatever RecordCount DoDelete left.
    if (Done)
        RefreshButtons();
    else
        rollbackOpenTransaction();
}

void MaintenanceCore::bbtPrintClick()
{
    beginOperation(bbtPrint);
    // PreviewFlag is false for printing and true for previewing, so code both paths share can tell
    // them apart.
    PreviewFlag = false;
    DoPrint();
}

void MaintenanceCore::bbtPreviewClick()
{
    beginOperation(bbtPreview);
    PreviewFlag = true;
    DoPreview();
}

void MaintenanceCore::bbtExcelClick()
{
    beginOperation(bbtExcel);
    if (!m_rules.excelShowsHourglass) {
        DoExcel();
        return;
    }
    // The hourglass restores the cursor when the function returns or DoExcel throws.
    const HourglassCursor hourglass;
    DoExcel();
}

// --- fields ---------------------------------------------------------------------------

ControlKind MaintenanceCore::fieldKind(const QWidget* control) const
{
    // With the rule set a NumEdit counts as a plain edit, so it is wired, coloured and handled
    // like one; otherwise it keeps the kind kindOf gives it.
    if (m_rules.numericEditsAreFields && control && control->inherits("NumEdit"))
        return ControlKind::Edit;
    return kindOf(control);
}

void MaintenanceCore::ClearInputPanel()
{
    // Only direct children of the input panel are cleared, unlike WalkControls; line edits of kind
    // Other are left, and combo boxes go to their first item, or none when empty.
    for (QObject* child : panInput->children()) {
        if (auto* edit = qobject_cast<QLineEdit*>(child); edit && kindOf(edit) != ControlKind::Other)
            edit->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(child))
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    }
}

void MaintenanceCore::WalkControls(QWidget* container, WalkAction action)
{
    VisitControls(container, [this, action](QWidget* w, ControlKind) {
        const ControlKind kind = fieldKind(w);
        if (action == waWire) {
            // Every kind except Other and the two grid kinds is wired; any action other than
            // waWire clears values instead.
            if (kind != ControlKind::Other && kind != ControlKind::Grid && kind != ControlKind::DbGrid)
                m_fields->wire(w);
            return;
        }
        // Read-only edits and memos keep their text; check boxes, radios, pickers and combos are
        // reset only when enabled; grids are emptied regardless.
        const bool readOnly = isReadOnlyControl(w);
        switch (kind) {
        case ControlKind::Edit:
        case ControlKind::MaskEdit:
        case ControlKind::DbEdit:
            if (readOnly)
                break;
            if (auto* number = qobject_cast<NumEdit*>(w))
                number->setValue(0);
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                e->clear();
            else
                QMetaObject::invokeMethod(w, "clear");
            break;
        case ControlKind::Memo:
            if (!readOnly)
                QMetaObject::invokeMethod(w, "clear");
            break;
        case ControlKind::Check:
        case ControlKind::DbCheck:
        case ControlKind::Radio:
            if (w->isEnabled()) {
                auto* b = static_cast<QAbstractButton*>(w);
                // A checked auto-exclusive button cannot be unchecked directly, so exclusivity is
                // lifted around setChecked(false) and then restored.
                const bool exclusive = b->autoExclusive();
                b->setAutoExclusive(false);
                b->setChecked(false);
                b->setAutoExclusive(exclusive);
            }
            break;
        case ControlKind::DatePicker:
            if (w->isEnabled()) {
                // today by the local calendar, as every other "today" here
                auto* picker = static_cast<QDateTimeEdit*>(w);
                picker->setDate(QDate::currentDate());
                // The time part moves to now as well, for pickers that show it.
                picker->setTime(QTime::currentTime());
            }
            break;
        case ControlKind::Combo:
        case ControlKind::DbCombo:
            if (w->isEnabled())
                static_cast<QComboBox*>(w)->setCurrentIndex(-1);
            break;
        case ControlKind::Grid:
            static_cast<QTableWidget*>(w)->setRowCount(0);
            break;
        case ControlKind::DbGrid:
            // Called by name; a widget without a closeDataSet slot is left as it is.
            QMetaObject::invokeMethod(w, "closeDataSet");
            break;
        default:
            break;
        }
    });
}

bool MaintenanceCore::fieldEvent(QWidget* w, QEvent* event)
{
    const ControlKind kind = fieldKind(w);
    // Focus events are passed on and never swallowed; a key press is swallowed only when
    // FieldKeyDown or FieldKeyPress takes it. Radios and trees get no colouring, and memos keep
    // all their keys, so Enter and the arrows work inside multi-line text.
    switch (event->type()) {
    case QEvent::FocusIn:
        if (kind != ControlKind::Radio && kind != ControlKind::Tree)
            FieldEnter(w);
        break;
    case QEvent::FocusOut:
        // Check boxes only get their colour back on leaving; other fields go through FieldExit,
        // which also checks date edits.
        if (kind == ControlKind::Check || kind == ControlKind::DbCheck)
            FieldExitColour(w);
        else if (kind != ControlKind::Radio && kind != ControlKind::Tree)
            FieldExit(w);
        break;
    case QEvent::KeyPress:
        if (kind != ControlKind::Memo) {
            auto* key = static_cast<QKeyEvent*>(event);
            // FieldKeyPress runs only when FieldKeyDown declines: Shift+Enter is declined for the
            // modifier, yet still swallowed here, so the field never sees it and focus does not
            // move.
            if (FieldKeyDown(w, key->key(), key->modifiers()) || FieldKeyPress(w, key->key()))
                return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void MaintenanceCore::FieldEnter(QWidget* control)
{
    // Editable text and data-aware fields turn yellow, grey when read-only; plain check boxes,
    // pickers and combos turn yellow regardless.
    const bool readOnly = isReadOnlyControl(control);
    switch (fieldKind(control)) {
    case ControlKind::Edit:
    case ControlKind::MaskEdit:
    case ControlKind::Memo:
    case ControlKind::DbEdit:
    case ControlKind::DbCheck:
    case ControlKind::DbCombo:
        PaintFieldBase(control, readOnly ? kGrey : kYellow);
        break;
    case ControlKind::Check:
    case ControlKind::DatePicker:
    case ControlKind::Combo:
        PaintFieldBase(control, kYellow);
        break;
    default:
        break;
    }
}

void MaintenanceCore::FieldExitColour(QWidget* control)
{
    // Reverses FieldEnter: editable text white, read-only text and every check box the button
    // colour, pickers and combos white.
    switch (fieldKind(control)) {
    case ControlKind::Edit:
    case ControlKind::MaskEdit:
    case ControlKind::Memo:
    case ControlKind::DbEdit:
    case ControlKind::DbCombo:
        PaintFieldBase(control, isReadOnlyControl(control) ? buttonFace() : QColor(Qt::white));
        break;
    case ControlKind::Check:
    case ControlKind::DbCheck:
        PaintFieldBase(control, buttonFace());
        break;
    case ControlKind::DatePicker:
    case ControlKind::Combo:
        PaintFieldBase(control, Qt::white);
        break;
    default:
        break;
    }
}

void MaintenanceCore::FieldExit(QWidget* control)
{
    FieldExitColour(control);
    // Only masked edits whose object name ends in DATE in any case, such as edtFromDate, are
    // checked; any other field stops after its colour.
    if (kindOf(control) != ControlKind::MaskEdit
        || !control->objectName().endsWith(QLatin1String("DATE"), Qt::CaseInsensitive))
        return;
    auto* edit = static_cast<QLineEdit*>(control);
    if (!dateFieldAccepts(edit)) {
        MsgBox(QStringLiteral("날짜를 바르게 입력하십시오."), QStringLiteral("입력오류"), DialogService::Error);
        // A rejected date is cleared after the message, so the field is never left holding an
        // invalid value.
        edit->clear();
    }
}

bool MaintenanceCore::dateFieldAccepts(QLineEdit* edit)
{
    // A masked edit reports an untouched field as its separators alone.
    QString text = edit->text();
    // Text of spaces alone passes as no date; anything else, including bare separators, goes to
    // lfDateChk.
    if (gpTrimSpace(text).isEmpty())
        return true;
    return lfDateChk(text);
}

bool MaintenanceCore::FieldKeyDown(QWidget* control, int key, Qt::KeyboardModifiers modifiers)
{
    // A key with Shift, Alt or Ctrl held, or pressed while a mouse button is down, is left to the
    // field.
    if (modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier))
        return false;
    if (QApplication::mouseButtons() != Qt::NoButton)
        return false;
    const ControlKind kind = fieldKind(control);
    // With the rule, combos and date pickers keep Up and Down for stepping their own item or date,
    // while Enter still moves on.
    const bool arrowsOwn = m_rules.arrowsKeepOwnMeaning
        && (kind == ControlKind::Combo || kind == ControlKind::DbCombo || kind == ControlKind::DatePicker);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        FocusNeighbour(control, true);
        return true;
    }
    if (!arrowsOwn && key == Qt::Key_Down) {
        FocusNeighbour(control, true);
        return true;
    }
    if (!arrowsOwn && key == Qt::Key_Up) {
        FocusNeighbour(control, false);
        return true;
    }
    return false;
}

bool MaintenanceCore::FieldKeyPress(QWidget*, int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void FocusNeighbour(QWidget* from, bool forward)
{
    QWidget* w = from;
    // Walks the chain in either direction to the first widget that takes Tab focus, is enabled,
    // visible in from's window and has no focus proxy; stops on a null link, on coming back to
    // from, or after 10000 steps.
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(from->window())
            && !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool FocusFirstControl(QWidget* container)
{
    if (!container)
        return false;
    // The focus chain is in tab order over the whole window, and controls a
    // screen adds later sit behind the base's own: walk all of it.
    QWidget* window = container->window();
    // Starts after the window and stops when the chain wraps back to it; the first match in tab
    // order wins, and the result says whether any was found.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (container->isAncestorOf(w) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && w->isVisibleTo(window) && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

// --- date and text helpers -------------------------------------------------------------

bool MaintenanceCore::lfDateChk(QString& text)
{
    // Trims in place, so the caller's text loses its spaces and a bare "--" becomes empty, which
    // MaskDateText then returns as the text.
    text = gpTrimSpace(text);
    if (text == QLatin1String("--")) {
        text.clear();
        return true;
    }
    // Month and day may have one digit, as the session's date conversion
    // allows ("2026-1-5").
    return QDate::fromString(text, QStringLiteral("yyyy-M-d")).isValid()
        || QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

QString MaintenanceCore::gpTrimSpace(const QString& text)
{
    QString out = text;
    // Removes every space, not only leading and trailing ones.
    return out.remove(QLatin1Char(' '));
}

QString MaintenanceCore::StripNumberText(const QString& text)
{
    QString out = text;
    // Drops thousands separators and spaces, so "1,234 " becomes "1234".
    return out.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
}

QString MaintenanceCore::MaskDateText(const QLineEdit* maskEdit) const
{
    QString text = maskEdit->text();
    // An empty result stands for both a blank field and an invalid date.
    return lfDateChk(text) ? text : QString();
}
