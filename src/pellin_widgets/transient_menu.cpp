#include "pellin_widgets/transient_menu.h"

#include <QEvent>
#include <QString>

// Counts its events into the menu it belongs to: a choice made in a submenu
// runs inside the submenu's click, which the top menu's deletion must wait
// for as much as its own.
class TransientMenu::Submenu : public QMenu
{
public:
    Submenu(const QString& title, TransientMenu& top)
        : QMenu(title, &top)
        , m_top(top)
    {
    }

protected:
    bool event(QEvent* event) override
    {
        m_top.beginHandling();
        const bool handled = QMenu::event(event);
        m_top.endHandling();
        return handled;
    }

private:
    TransientMenu& m_top;
};

TransientMenu::TransientMenu(QWidget* parent)
    : TransientMenu(QString(), parent)
{
}

TransientMenu::TransientMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
    connect(this, &QMenu::aboutToHide, this, &TransientMenu::onAboutToHide);
}

TransientMenu::~TransientMenu()
{
    // Hiding on the way out must not schedule a deletion of what is going.
    disconnect(this, &QMenu::aboutToHide, this, &TransientMenu::onAboutToHide);
}

QMenu* TransientMenu::addSubmenu(const QString& title)
{
    auto* submenu = new Submenu(title, *this);
    addMenu(submenu);
    return submenu;
}

bool TransientMenu::event(QEvent* event)
{
    // The deletion itself arrives as an event: nothing of the menu is left to
    // count once it has been handled.
    if (event->type() == QEvent::DeferredDelete)
        return QMenu::event(event);
    beginHandling();
    const bool handled = QMenu::event(event);
    endHandling();
    return handled;
}

void TransientMenu::beginHandling()
{
    ++m_eventsInHand;
}

void TransientMenu::endHandling()
{
    --m_eventsInHand;
    deleteWhenIdle();
}

void TransientMenu::onAboutToHide()
{
    m_hidden = true;
    deleteWhenIdle();
}

void TransientMenu::deleteWhenIdle()
{
    // Asked for only once no event of the menu is on the stack, the deletion
    // may then be carried out by any event loop, nested ones included.
    if (!m_hidden || m_eventsInHand > 0 || m_deleting)
        return;
    m_deleting = true;
    deleteLater();
}
