#pragma once

// The plan mode that sets the order of fixtures by drawing through them.

#include "appengine/services/vesko_state_text.h"

#include <QObject>


class FixtureOrderEditor : public QObject
{
    Q_OBJECT

public:
    explicit FixtureOrderEditor(QObject* parent = nullptr);
    ~FixtureOrderEditor() override;

    // Texts follow the language in use.
    void retranslate();

    // The title and tip of the "EditFixtureOrder" mode, set when editing starts.
    VeskoStateText& stateText() { return m_stateText; }

private:
    VeskoStateText m_stateText;
};
