#pragma once

// The properties of the project's controller; its action 2 is "Upload
// project...".

#include "pellin_widgets/property/abstract_property_model.h"

#include <memory>

class QAction;
class VeskoAppEngine;

class ControllerPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit ControllerPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~ControllerPropertyModel() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    void retranslate() override;
    QAction* action(int index) const override;

    // Follow the open project's edits.
    void onControllerChanged();
    void onProjectProvenanceChanged();

private:
    VeskoAppEngine& m_engine;
    std::unique_ptr<QAction> m_action;
};
