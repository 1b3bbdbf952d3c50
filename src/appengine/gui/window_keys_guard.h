#pragma once

// The keys of the main window's own panes (Add, moving between the panes)
// mean nothing in a helper shown over the window, which is a widget of the
// same window: pressed there they go to the helper's focused control as
// ordinary keys, instead of opening Add behind the helper or taking the
// focus out of it. And no key at all reaches the window's workspace while a
// helper covers it, wherever it was sent: typed text goes to the helper's
// focused control instead (the letters typed at once after the key that
// opened the helper are its field's first); the workspace's command keys
// are dropped. The keys of the commands that work over a helper (the quit,
// which leaves the helper first) keep their shortcuts.

#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;

class WindowKeysGuard : public QObject
{
public:
    WindowKeysGuard(QList<QKeySequence> keys, QList<const QAction*> overHelpers, QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool worksOverHelpers(const QKeySequence& pressed) const;

    QList<QKeySequence> m_keys;
    QList<const QAction*> m_overHelpers;
};
