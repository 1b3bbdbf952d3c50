#pragma once

// The properties of the selected groups; its action 0 is "Create empty group".

#include "pellin_widgets/property/abstract_property_model.h"

#include <memory>

class IdChangeSet;
class QAction;
class VeskoAppEngine;

class GroupPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit GroupPropertyModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~GroupPropertyModel() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    void retranslate() override;
    // Each receiver decides whether a selection change concerns it.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    QAction* action(int index) const override;

    // Follow the open project's edits.
    void refreshSelection();

private:
    VeskoAppEngine& m_engine;
    std::unique_ptr<QAction> m_action;
};
