/*
 * Switches one input control between editable and locked and, unless keepValue is set, empties it,
 * choosing the behaviour by the control's concrete type. SetFieldMode tries the types in a fixed
 * order, and only the first match runs. The number, bound, text, memo, date and combo controls go
 * through setColoured, which enables a control only for fmEditable and repaints its Base colour
 * from the style's standard palette. Buttons, labels and other widgets are only enabled or
 * disabled. Clearing resets each kind to its own empty state: zero, no text, no combo selection,
 * unchecked, or today's date.
 */
#include "lookups/FieldMode.h"
#include "common/NumEdit.h"
#include "grid/DbControls.h"
#include "lookups/DeptBtn.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace {

// Only the Base role is overwritten, and its colour comes from the style's standard palette rather
// than the widget's current one, so repeated calls don't pile up on earlier changes.
void paintBase(QWidget* w, QPalette::ColorRole role)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, w->style()->standardPalette().color(role));
    w->setPalette(p);
}

// Any mode other than fmEditable disables the control and paints it with lockedRole, so fmGreyed
// looks the same as fmLocked unless the caller passes another role.
void setColoured(QWidget* w, int mode, QPalette::ColorRole lockedRole = QPalette::Button)
{
    w->setEnabled(mode == fmEditable);
    paintBase(w, mode == fmEditable ? QPalette::Base : lockedRole);
}

// The checked button of an exclusive group refuses to be unchecked; the
// group lets go of it for the moment.
void uncheck(QAbstractButton* button)
{
    QButtonGroup* group = button->group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(false);
    // Both exclusivity settings go back to what they were, so the group behaves as before for the
    // next click.
    button->setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

}  // namespace

void SetFieldMode(QWidget* control, int mode, bool keepValue)
{
    if (!control)
        return;
    // Branches are tried top to bottom and only the first successful cast runs, so a control
    // matching several of these types takes the earliest branch.
    if (auto* num = qobject_cast<NumEdit*>(control)) {
        setColoured(num, mode);
        if (!keepValue)
            num->setValue(0);
    } else if (auto* bound = qobject_cast<DbEdit*>(control)) {
        // Like the plain edit below, a read-only bound edit is shown locked even when fmEditable
        // is asked for.
        setColoured(bound, mode == fmEditable && bound->isReadOnly() ? fmLocked : mode);
        // Emptying a bound edit while its record is being edited empties the
        // field too; otherwise the next refresh would bring the value back.
        if (!keepValue)
            bound->clearValue();
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // A read-only edit stays locked even when asked to become editable.
        setColoured(edit, mode == fmEditable && edit->isReadOnly() ? fmLocked : mode);
        if (!keepValue)
            edit->clear();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        setColoured(memo, mode);
        if (!keepValue)
            memo->clear();
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        setColoured(rich, mode);
        if (!keepValue)
            rich->clear();
    } else if (auto* date = qobject_cast<QDateEdit*>(control)) {
        // fmLocked uses the darker Dark role here; for fmEditable the role is unused, and fmGreyed
        // gets the Button default.
        setColoured(date, mode, mode == fmLocked ? QPalette::Dark : QPalette::Button);
        if (!keepValue) {
            date->setDate(QDate::currentDate());
            // Only when the value is cleared, a date edit whose tag property is 1 is locked again
            // after being set to today, whatever mode was asked for.
            if (date->property("tag").toInt() == 1)
                setColoured(date, fmLocked, QPalette::Dark);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        setColoured(combo, mode);
        // Index -1 leaves no item selected and the combo's text empty.
        if (!keepValue)
            combo->setCurrentIndex(-1);
    } else if (auto* dept = qobject_cast<TDeptBtn*>(control)) {
        dept->setEnabled(mode == fmEditable);
        // A cleared department lookup shows the organisation of today.
        if (!keepValue)
            dept->setRefeDate(QDate::currentDate());
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setEnabled(mode == fmEditable);
        // Only checkboxes and radio buttons are unchecked; other checkable buttons keep their
        // state.
        if (!keepValue && button->isCheckable() &&
            (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)))
            uncheck(button);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setEnabled(mode == fmEditable);
        if (!keepValue) {
            label->clear();
        }
    } else {
        // Any other widget is only enabled or disabled; its value and colours stay as they are.
        control->setEnabled(mode == fmEditable);
    }
}
