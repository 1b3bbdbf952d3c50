#pragma once

// The plan mode that draws scenes into spaces. Its title and tip are what
// the "ScenePainter" mode shows.

#include "appengine/services/vesko_state_text.h"

#include <QObject>

#include <cstdint>


class ScenePainter : public QObject
{
    Q_OBJECT

public:
    explicit ScenePainter(QObject* parent = nullptr);
    ~ScenePainter() override;

    // Texts follow the language in use.
    void retranslate();

    VeskoStateText& stateText() { return m_stateText; }

private:
    void updateTitle();

    VeskoStateText m_stateText;
    // The scene type being painted; 255 while none is chosen.
    std::uint8_t m_sceneType = 255;
};
