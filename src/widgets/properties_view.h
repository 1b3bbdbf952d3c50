#pragma once

// The base of every view of the properties panel, over one widget base: two
// ordered lists of actions that the panel shows in a tool bar above the view
// (the primary ones at the left in list order, the secondary ones at the right
// behind a spacer, the first rightmost) and an optional header widget shown
// between that tool bar and the view. The panel reads both once, when it wraps
// the view; actions added later never reach the tool bar. The view does not
// own its actions: they belong to the models and editors that made them.

#include <QAction>
#include <QList>
#include <QWidget>

#include <memory>
#include <utility>

template <class Base>
class PropertiesView : public Base
{
public:
    template <typename... Args>
    explicit PropertiesView(Args&&... args)
        : Base(std::forward<Args>(args)...)
    {
    }

    ~PropertiesView() override
    {
        m_primaryActions.clear();
        m_secondaryActions.clear();
    }

    // Also added to the widget itself, so that its shortcut works there.
    void addAction(QAction* action, bool secondary)
    {
        if (secondary)
            m_secondaryActions.append(action);
        else
            m_primaryActions.append(action);
        QWidget::addAction(action);
    }

    const QList<QAction*>& primaryActions() const { return m_primaryActions; }
    const QList<QAction*>& secondaryActions() const { return m_secondaryActions; }

    // A widget put above the view's content, handed to the caller; none by default.
    virtual std::unique_ptr<QWidget> headerWidget() { return {}; }

private:
    QList<QAction*> m_primaryActions;
    QList<QAction*> m_secondaryActions;
};
