#pragma once

// The properties of the project's controller; its action 2 is "Upload
// project...".

#include "property_models/vesko_property_model.h"

#include <memory>

class QAction;
class VeskoAppEngine;

class ControllerPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit ControllerPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~ControllerPropertyModel() override;

    void retranslate() override;
    QAction* action(int index) const override;

    // Follow the open project's edits.
    void onControllerChanged();
    void onProjectProvenanceChanged();

private:
    std::unique_ptr<QAction> m_action;
};
