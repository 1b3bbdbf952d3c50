#pragma once

// The list of one browser tile: draws a placeholder text over an empty list
// and ties the row under the pointer to the plan's hovered object. Moving to
// the empty part of the list or out of it clears the plan's hover. Subclasses
// say which object a row stands for; the template itself hovers nothing, as
// the media list wants.

#include "plan/geometry/item_under_mouse.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QString>

template <typename Base>
class BrowserItemView : public Base
{
public:
    explicit BrowserItemView(ItemUnderMouse& itemUnderMouse, QWidget* parent = nullptr)
        : Base(parent), m_itemUnderMouse(itemUnderMouse)
    {
        this->setFrameStyle(QFrame::NoFrame);
        this->setAttribute(Qt::WA_MouseTracking);
        this->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QObject::connect(this, &QAbstractItemView::entered, this,
                         [this](const QModelIndex& index) { setItemUnderMouse(index); });
        QObject::connect(this, &QAbstractItemView::viewportEntered, this, [this] { resetItemUnderMouse(); });
    }

    // Shown centred over the list while it has no rows; set by the browser.
    QString placeholderText;

    // The row's object becomes the plan's hovered object; nothing here.
    virtual void setItemUnderMouse(const QModelIndex& index) { Q_UNUSED(index); }
    void resetItemUnderMouse() const { m_itemUnderMouse.clear(); }

protected:
    ItemUnderMouse& itemUnderMouse() const { return m_itemUnderMouse; }

    void paintEvent(QPaintEvent* event) override
    {
        Base::paintEvent(event);
        const QAbstractItemModel* model = this->model();
        if (!model || model->hasChildren(this->rootIndex()))
            return;
        QPainter painter(this->viewport());
        painter.setPen(this->palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(QRect(0, 0, this->viewport()->width(), this->viewport()->height()),
                         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, placeholderText);
    }

    bool viewportEvent(QEvent* event) override
    {
        if (event->type() == QEvent::Leave)
            m_itemUnderMouse.clear();
        return Base::viewportEvent(event);
    }

private:
    ItemUnderMouse& m_itemUnderMouse;
};
