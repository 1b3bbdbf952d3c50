#pragma once

// The card of a row that belongs to a space: a stripe in the space's colour
// and, left of the card, one 4-pixel bar per enclosing space in that space's
// colour (8 pixels apart), the card moved right past them.

#include "style/card_label.h"

#include <QColor>
#include <QList>

class SpaceChildLabel : public CardLabel
{
    Q_OBJECT

public:
    explicit SpaceChildLabel(QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    const QColor& colour() const { return m_colour; }
    void setAncestorColours(const QList<QColor>& colours);
    const QList<QColor>& ancestorColours() const { return m_ancestorColours; }
    // The card as it is painted now.
    CardStyle paintedCard() const;

protected:
    void initCardStyleOption(CardStyle& card) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    QList<QColor> m_ancestorColours;
};
