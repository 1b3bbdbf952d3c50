#pragma once

// The assigned unit's status as the controller page shows it: one captioned
// read-only field a property of the controller model, empty while the value
// is unknown and hidden while the model hides it. Each value label is named
// "controllerStatus.<id>".

#include "pellin_widgets/property/abstract_property_widget.h"

#include <map>

class QFormLayout;
class QLabel;

class ControllerStatusWidget : public AbstractPropertyWidget
{
    Q_OBJECT

public:
    explicit ControllerStatusWidget(QWidget* parent = nullptr);
    ~ControllerStatusWidget() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;
    // Null for an id the model does not show.
    QLabel* field(unsigned propertyId) const;

private:
    QLabel* fieldFor(unsigned propertyId);
    QString captionOf(unsigned propertyId) const;
    QString textOf(unsigned propertyId, const QVariant& value) const;

    QFormLayout* m_layout = nullptr;
    std::map<unsigned, QLabel*> m_fields;
};
