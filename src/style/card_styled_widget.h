#pragma once

// A Qt widget class drawn as a card by the shared card painter: the widget
// keeps a card description from construction on, and each paint and size
// query copies it and lets the subclass fill the copy from the widget's
// current state (text, icon, palette, hover). Nothing is cached between
// paints, so any change shows at the next one. T's own painting is not used.

#include "style/card_style.h"

#include <QPainter>
#include <QPaintEvent>

#include <utility>

template <typename T>
class CardStyledWidget : public T
{
public:
    template <typename... Args>
    explicit CardStyledWidget(Args&&... args)
        : T(std::forward<Args>(args)...)
    {
    }
    // Widgets are never copied; declared so that the forwarding constructor
    // is never taken for a copy.
    Q_DISABLE_COPY_MOVE(CardStyledWidget)

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override
    {
        CardStyle copy = card;
        initCardStyleOption(copy);
        return cardSizeHint(copy);
    }

    // The starting point of every paint and size query.
    CardStyle card;

protected:
    // Fills the card from the widget's current state.
    virtual void initCardStyleOption(CardStyle& card) const = 0;

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        CardStyle copy = card;
        initCardStyleOption(copy);
        paintCard(painter, copy);
    }
};
