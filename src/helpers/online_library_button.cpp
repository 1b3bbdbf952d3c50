#include "helpers/online_library_button.h"

OnlineLibraryButton::OnlineLibraryButton(QWidget* parent) : CardButton(parent) {}

void OnlineLibraryButton::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void OnlineLibraryButton::initCardStyleOption(CardStyle& card) const
{
    CardButton::initCardStyleOption(card);
    if (m_highlighted)
        card.frameColour = palette().color(QPalette::Current, QPalette::Button);
}
