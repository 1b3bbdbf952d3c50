#pragma once

// The plan mode that places stations. Its title and tip are what the
// "StationPainter" mode shows.

#include "appengine/services/vesko_state_text.h"

#include <QObject>


class StationPainter : public QObject
{
    Q_OBJECT

public:
    explicit StationPainter(QObject* parent = nullptr);
    ~StationPainter() override;

    // Texts follow the language in use.
    void retranslate();

    VeskoStateText& stateText() { return m_stateText; }

private:
    VeskoStateText m_stateText;
};
