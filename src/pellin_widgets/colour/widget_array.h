/*
 * Grows or shrinks a list of child widgets to a requested count, always at its end, so the widgets
 * that remain keep their index and state. The layout has to offer insertWidget(), as Qt's box
 * layouts do.
 */
#pragma once

// A row (or column) of widgets of one type whose number is set from outside;
// each new widget can be connected to a receiver by signature. Hides itself
// when empty unless always visible.

#include <QPointer>
#include <QWidget>

#include <vector>

template <typename Widget, typename Layout>
class WidgetArray : public QWidget
{
public:
    // The signal and slot strings are kept as bare pointers and read again for each new widget, so
    // they must outlive the array.
    WidgetArray(QWidget* parent, const char* signal = nullptr, QObject* receiver = nullptr, const char* slot = nullptr)
        : QWidget(parent)
        , m_layout(new Layout(this))
        , m_signal(signal)
        , m_receiver(receiver)
        , m_slot(slot)
    {
        m_layout->setContentsMargins(0, 0, 0, 0);
    }

    int count() const { return int(m_widgets.size()); }
    // Throws std::out_of_range for a bad index, a negative one included.
    Widget* widgetAt(int index) const { return m_widgets.at(std::size_t(index)); }
    bool alwaysVisible() const { return m_alwaysVisible; }
    void setAlwaysVisible(bool visible) { m_alwaysVisible = visible; }
    Layout* layout() const { return m_layout; }

    void setCount(int n)
    {
        n = std::max(0, n);
        const int a = count();
        if (n > a) {
            m_widgets.reserve(std::size_t(n));
            for (int i = a; i < n; ++i) {
                auto* widget = new Widget(this);
                m_widgets.push_back(widget);
                // The widget is already counted here but neither connected nor in the layout, so
                // signals it emits in this hook do not reach the receiver.
                widgetAdded(widget);
                if (m_signal && m_receiver && m_slot)
                    QObject::connect(widget, m_signal, m_receiver, m_slot);
                m_layout->insertWidget(i, widget);
            }
        } else if (n < a) {
            for (int i = n; i < a; ++i) {
                // The list shrinks only after the loop. Going from 5 to 3, the hook for index 4
                // runs when widget 3 is already deleted, so it must not touch lower removed
                // entries.
                widgetRemoved(m_widgets[std::size_t(i)]);
                delete m_widgets[std::size_t(i)];
            }
            m_widgets.resize(std::size_t(n));
        }
        // Visibility is touched only when the array was or becomes empty; between other counts the
        // caller's own choice stands.
        if (!m_alwaysVisible && (a == 0 || n == 0))
            setVisible(n != 0);
    }

protected:
    virtual void widgetAdded(Widget*) {}
    virtual void widgetRemoved(Widget*) {}

private:
    Layout* m_layout;
    std::vector<Widget*> m_widgets;
    bool m_alwaysVisible = false;
    const char* m_signal;
    // Becomes null when the receiver is destroyed; later widgets are then left unconnected.
    QPointer<QObject> m_receiver;
    const char* m_slot;
};
