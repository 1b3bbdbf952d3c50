/*
 * Builds a column of cards in which the owner passed in is both the Qt parent and the event
 * filter, so its eventFilter sees a button's events before the button does.
 */
#include "helpers/schedule/event_choice_buttons.h"

#include "style/card_button.h"

#include <QAction>
#include <QVBoxLayout>
#include <QWidget>

namespace EventChoiceButtons {

QVBoxLayout* makeLayout(QWidget* owner)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setSpacing(0);
    return layout;
}

CardButton* addButton(QWidget* owner, QVBoxLayout& layout, QAction* action)
{
    auto* button = new CardButton(owner);
    button->card.layout = CardStyle::Medium;
    button->setDefaultAction(action);
    button->installEventFilter(owner);
    layout.addWidget(button);
    return button;
}

} // namespace EventChoiceButtons
