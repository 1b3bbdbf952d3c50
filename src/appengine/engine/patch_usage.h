#pragma once

// How many DMX channels of controller 0 the patch uses, for the usage label; 0
// without a project.

#include <QObject>

class VeskoAppEngine;

class PatchUsage : public QObject
{
    Q_OBJECT

public:
    explicit PatchUsage(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~PatchUsage() override;

    int used() const { return 0; }
    int total() const { return 0; }

    // Follow the open project's edits.
    void onControllerChanged();
    // No project: both counts 0, announced even when they were 0 already.
    void clear();
    // The counts of the open project, announced.
    void refresh();

signals:
    void usageChanged(int used, int total);

private:
    VeskoAppEngine& m_engine;
};
