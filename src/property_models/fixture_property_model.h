#pragma once

// The properties of the selected fixtures; its action 3 is "Create group from
// selection".

#include "pellin_widgets/property/abstract_property_model.h"

#include <memory>

class IdChangeSet;
class QAction;
class VeskoAppEngine;

class FixturePropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit FixturePropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~FixturePropertyModel() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    void retranslate() override;
    // Each receiver decides whether a selection change concerns it.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    QAction* action(int index) const override;

    // Follow the open project's edits.
    void refreshSelection();
    void onLayoutChanged();

private:
    VeskoAppEngine& m_engine;
    std::unique_ptr<QAction> m_action;
};
