#pragma once

// The plan mode that draws scenes into spaces.

#include <QObject>

class VeskoAppEngine;

class ScenePainter : public QObject
{
    Q_OBJECT

public:
    explicit ScenePainter(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~ScenePainter() override;

    // Texts follow the language in use.
    void retranslate();

private:
    VeskoAppEngine& m_engine;
};
