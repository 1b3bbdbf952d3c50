#pragma once

// The framework's state of the user-interface mode machine: a QState that
// carries its name as its object name from the moment it exists.

#include <QState>
#include <QString>

class PellinState : public QState
{
    Q_OBJECT

public:
    explicit PellinState(const QString& name, QState* parent = nullptr);
    // ParallelStates for parallel regions.
    PellinState(const QString& name, QState::ChildMode childMode, QState* parent = nullptr);
    ~PellinState() override;
};
