#pragma once

// The canvas settings of the open project (size, background, grid); its action
// 1 is "Show grid".

#include "property_models/vesko_property_model.h"

#include <memory>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class QAction;
class VeskoAppEngine;

class ProjectCanvasPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit ProjectCanvasPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~ProjectCanvasPropertyModel() override;

    void retranslate() override;
    QAction* action(int index) const override;

    // Follow the open project's edits.
    void onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal);
    void onLayoutChanged();

private:
    std::unique_ptr<QAction> m_action;
};
