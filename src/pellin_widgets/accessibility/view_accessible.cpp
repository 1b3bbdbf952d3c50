#include "pellin_widgets/accessibility/view_accessible.h"

#include <QWidget>

ViewAccessible::ViewAccessible(QWidget* view, QAccessible::Role role, const QString& name)
    : QAccessibleWidget(view, role, name)
    , m_madeFor(view ? view->metaObject() : nullptr)
{
}

ViewAccessible::~ViewAccessible()
{
    cutConnections();
}

bool ViewAccessible::isValid() const
{
    // Qt's answer covers a view gone and QWidget's own destruction; the
    // class asked of the view covers its subclasses' destructors, which
    // leave it of a class the interface was not made for.
    if (!QAccessibleWidget::isValid())
        return false;
    const QWidget* view = widget();
    return view && m_madeFor && view->metaObject()->inherits(m_madeFor);
}

QAccessible::State ViewAccessible::invalidState()
{
    QAccessible::State gone;
    gone.invalid = true;
    return gone;
}

void* ViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return isValid() ? QAccessibleWidget::interface_cast(type) : nullptr;
}

void ViewAccessible::keep(const QObject* sender, QMetaObject::Connection connection) const
{
    m_followed.push_back({sender, std::move(connection)});
}

void ViewAccessible::cutConnectionsTo(const QObject* sender) const
{
    std::erase_if(m_followed, [sender](const Followed& followed) {
        if (followed.sender != sender)
            return false;
        QObject::disconnect(followed.connection);
        return true;
    });
}

void ViewAccessible::cutConnections() const
{
    for (const Followed& followed : m_followed)
        QObject::disconnect(followed.connection);
    m_followed.clear();
}
