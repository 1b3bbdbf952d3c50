#pragma once

// A Qt graphics item drawn with antialiasing whatever the view's render
// hints: the plan's round handles and markers would look ragged otherwise.

#include <QPainter>
#include <QStyleOptionGraphicsItem>

template <class T>
class AntiAliasedGraphicsItem : public T
{
public:
    using T::T;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        const QPainter::RenderHints hints = painter->renderHints();
        painter->setRenderHint(QPainter::Antialiasing, true);
        T::paint(painter, option, widget);
        painter->setRenderHints(hints, true);
        painter->setRenderHints(~hints, false);
    }
};
