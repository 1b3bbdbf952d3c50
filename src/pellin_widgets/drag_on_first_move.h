#pragma once

// An item view whose drag starts at the first move past the drag distance.
// Qt's item views arm a drag at the first move with the button held and
// start it only at a later move: a pointer that gets past the distance in
// one move (a quick hand, or moves the window system merged into one while
// the program was busy with the press, such as a rename the press ended)
// then reached the release with no drag at all, and nothing was said. The
// move that arms the drag goes through once more, as the next move would;
// short of the distance, that second pass changes nothing.

#include <QAbstractItemView>
#include <QMouseEvent>

template <typename Base>
class DragOnFirstMove : public Base
{
public:
    using Base::Base;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const bool wasArmed = this->state() == QAbstractItemView::DraggingState;
        Base::mouseMoveEvent(event);
        if (!wasArmed && this->state() == QAbstractItemView::DraggingState)
            Base::mouseMoveEvent(event);
    }
};
