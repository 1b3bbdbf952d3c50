#pragma once

// Edits the outline of the selected space on the plan.

#include <QObject>

class VeskoAppEngine;

class SpaceEditor : public QObject
{
    Q_OBJECT

public:
    explicit SpaceEditor(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~SpaceEditor() override;

private:
    VeskoAppEngine& m_engine;
};
