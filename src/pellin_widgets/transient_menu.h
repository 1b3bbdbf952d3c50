#pragma once

// A menu opened for one choice that deletes itself once it has been hidden,
// by a choice or a dismissal, but never while one of its own events (or one
// of its submenus') is still being handled. An entry's action may run a modal
// helper from inside the click that chose it, and the click's handler goes
// on when the helper ends; a plain deleteLater on hiding may be taken by the
// helper's own event loop, and the handler then resumes in a deleted menu and
// drops a guard of the chosen action a second time, after which that action
// never triggers again. Shown once: a hidden menu does not come back.

#include <QMenu>

class QEvent;
class QString;

class TransientMenu : public QMenu
{
    Q_OBJECT

public:
    explicit TransientMenu(QWidget* parent = nullptr);
    explicit TransientMenu(const QString& title, QWidget* parent = nullptr);
    ~TransientMenu() override;

    // A submenu whose events hold the deletion back as this menu's own do;
    // owned by this menu.
    QMenu* addSubmenu(const QString& title);

protected:
    bool event(QEvent* event) override;

private:
    class Submenu;

    void beginHandling();
    void endHandling();
    void onAboutToHide();
    void deleteWhenIdle();

    int m_eventsInHand = 0;
    bool m_hidden = false;
    bool m_deleting = false;
};
