#pragma once

// Which interface features the open project shows: the project's feature
// settings joined with what it uses. Without a project every feature is off
// and no listener is told anything.

#include <QObject>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class GuiFeaturesManager : public QObject
{
    Q_OBJECT

public:
    explicit GuiFeaturesManager(QObject* parent = nullptr);
    ~GuiFeaturesManager() override;

    // Follow the open project's edits.
    void onGuiFeaturesChanged(const Archive::ObjectChangeSignal& signal);
    void onGuiFeatureUsageChanged(const Archive::ObjectChangeSignal& signal);

};
