#pragma once

// The "Search online" card: framed in the button colour while a search of the
// installed library finds nothing, to lead the user to the online library.

#include "style/card_button.h"

class OnlineLibraryButton : public CardButton
{
    Q_OBJECT

public:
    explicit OnlineLibraryButton(QWidget* parent = nullptr);

    bool isHighlighted() const { return m_highlighted; }
    // Repaints only when the state changes.
    void setHighlighted(bool highlighted);

protected:
    void initCardStyleOption(CardStyle& card) const override;

private:
    bool m_highlighted = false;
};
