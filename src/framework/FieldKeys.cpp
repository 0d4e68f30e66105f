/*
 * Turns Return, Enter and Down into a step to the next field and Up into a step back, consuming
 * only those key presses.
 */
#include "framework/FieldKeys.h"
#include "framework/MaintenanceCore.h"
#include <QKeyEvent>

bool MoveFocusByKey(QWidget* field, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down && key != Qt::Key_Up)
        return false;
    FocusNeighbour(field, key != Qt::Key_Up);
    return true;
}
