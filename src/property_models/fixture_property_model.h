#pragma once

// The properties of the selected fixtures; its action 3 is "Create group from
// selection".

#include "property_models/vesko_property_model.h"

#include <memory>

class QAction;
class VeskoServices;

class FixturePropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit FixturePropertyModel(VeskoServices& services, QObject* parent = nullptr);
    ~FixturePropertyModel() override;

    void retranslate() override;
    QAction* action(int index) const override;

    enum Property : unsigned {
        LayoutSize = 21,
    };

    QVariant value(unsigned propertyId) const override;

    // Project activation: the layout size and the selected fixtures again.
    void reload();
    // Follow the open project's edits: the layout's size.
    void onLayoutChanged();

private:
    std::unique_ptr<QAction> m_action;
    QSize m_layoutSize{-1, -1};
};
