#pragma once

// The properties of the selected groups; its action 0 is "Create empty group".

#include "property_models/vesko_property_model.h"

#include <memory>

class QAction;
class VeskoServices;

class GroupPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    explicit GroupPropertyModel(VeskoServices& services, QObject* parent = nullptr);
    ~GroupPropertyModel() override;

    void retranslate() override;
    QAction* action(int index) const override;

private:
    std::unique_ptr<QAction> m_action;
};
