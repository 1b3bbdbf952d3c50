#pragma once

// One card of the binding waypoint strip (Input, Properties or Output): a
// card label with what was chosen as its detail line, outlined in the
// palette's button colour while it is the step the page is about.

#include "style/card_label.h"

class WaypointLabel : public CardLabel
{
    Q_OBJECT

public:
    explicit WaypointLabel(QWidget* parent = nullptr);

    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    // The card as it is painted now.
    CardStyle paintedCard() const;

protected:
    void initCardStyleOption(CardStyle& card) const override;

private:
    bool m_current = false;
};
