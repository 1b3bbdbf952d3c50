#pragma once

// The buttons Return presses as Space does, as the desktop's own buttons
// do: push buttons, tool buttons, the on/off switch and the show-more row.
// A check box or a radio button leaves Return to its dialog (its default
// button, a helper's Finish). The window's filter of focused buttons and the
// helper's own Return ask this one question.

class QAbstractButton;
class QWidget;

// The widget as a button Return presses when it is visible and enabled;
// null otherwise.
QAbstractButton* returnPressableButton(QWidget* widget);
