#pragma once

// The help centre: its "Help Center" action opens the running edition's
// online manual; without a manual the action is disabled. It also keeps the
// stack of help contexts the modes push while they run (the scene editor's).

#include "appengine/services/modes/help_context_stack.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

class QAction;
class FlavourDefinition;

class HelpCenter : public QObject, public HelpContextStack
{
    Q_OBJECT

public:
    explicit HelpCenter(const FlavourDefinition& flavour, QObject* parent = nullptr);

    QAction* action() const { return m_action; }
    const QUrl& manual() const { return m_manual; }
    void retranslate();

    void pushContext(const QString& name) override { m_contexts.append(name); }
    // Popping an empty stack does nothing.
    void popContext() override
    {
        if (!m_contexts.isEmpty())
            m_contexts.removeLast();
    }
    const QStringList& contexts() const { return m_contexts; }

private:
    QAction* m_action = nullptr;
    QUrl m_manual;
    QStringList m_contexts;
};
