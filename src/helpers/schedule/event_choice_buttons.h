#pragma once

// The compact card buttons of the calendar's edit and delete popovers: one
// per action, stacked without spacing above a stretch.

class CardButton;
class QAction;
class QVBoxLayout;
class QWidget;

namespace EventChoiceButtons {

QVBoxLayout* makeLayout(QWidget* owner);
// A compact card showing the action, added to the layout and filtered by the owner.
CardButton* addButton(QWidget* owner, QVBoxLayout& layout, QAction* action);

} // namespace EventChoiceButtons
