#pragma once

// A plain widget that owns one child of type T, lends it its size hints and
// resizes it with itself: a way to put a ready-made widget behind a widget
// class of our own (the length field, the file path field) without deriving
// from it.

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

template <typename T>
class ProxyWidget : public QWidget
{
public:
    explicit ProxyWidget(QWidget* parent = nullptr)
        : QWidget(parent)
        , m_widget(new T(this))
    {
    }

    ~ProxyWidget() override
    {
        // The wrapped widget goes after this one, and one that has the focus
        // finishes its editing as it goes: it tells this one, no longer
        // there, nothing.
        QObject::disconnect(m_widget, nullptr, this, nullptr);
    }

    T* widget() const { return m_widget; }

    QSize sizeHint() const override { return m_widget->sizeHint(); }
    QSize minimumSizeHint() const override { return m_widget->minimumSizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        m_widget->resize(event->size());
        QWidget::resizeEvent(event);
    }

    bool event(QEvent* event) override
    {
        // The wrapped widget's hints changed: the layout asks again.
        if (event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QWidget::event(event);
    }

private:
    T* m_widget;
};
