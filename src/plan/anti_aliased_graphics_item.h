#pragma once

// A graphics shape item painted with antialiasing whatever the view's hints:
// the small round handles and overlay lines of the plan look ragged without.

#include <QPainter>

template <class Base>
class AntiAliasedGraphicsItem : public Base
{
public:
    using Base::Base;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        const QPainter::RenderHints hints = painter->renderHints();
        painter->setRenderHint(QPainter::Antialiasing, true);
        Base::paint(painter, option, widget);
        painter->setRenderHints(hints, true);
        painter->setRenderHints(~hints & QPainter::Antialiasing, false);
    }
};
