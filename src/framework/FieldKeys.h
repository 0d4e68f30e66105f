#pragma once

class QEvent;
class QWidget;

// In a search strip's conditions Enter and Down go to the next field and Up
// to the one before. True when the event was such a key press, which it then
// used up.
bool MoveFocusByKey(QWidget* field, QEvent* event);
