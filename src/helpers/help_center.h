#pragma once

// The help centre: its "Help Center" action opens the running edition's
// online manual; without a manual the action is disabled.

#include <QObject>
#include <QUrl>

class QAction;
class FlavourDefinition;

class HelpCenter : public QObject
{
    Q_OBJECT

public:
    explicit HelpCenter(const FlavourDefinition& flavour, QObject* parent = nullptr);

    QAction* action() const { return m_action; }
    const QUrl& manual() const { return m_manual; }
    void retranslate();

private:
    QAction* m_action = nullptr;
    QUrl m_manual;
};
