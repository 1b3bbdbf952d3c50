#pragma once

// The older property-model base, kept for the panels not yet moved to
// AbstractPropertyModel: values and flags by id, without relative changes or
// actions.

#include "pellin_widgets/property/abstract_property_model.h"

namespace Deprecated {

class AbstractPropertyModel : public QObject
{
    Q_OBJECT

public:
    using Flags = ::AbstractPropertyModel::Flags;

    using QObject::QObject;
    ~AbstractPropertyModel() override;

    virtual QVariant value(unsigned propertyId) const;
    virtual bool setValue(unsigned propertyId, const QVariant& value);
    // Enabled and visible by default.
    virtual Flags flags(unsigned propertyId) const;
    virtual void retranslate();
    // Emits valueChanged with the id's current value.
    virtual void emitValueChanged(unsigned propertyId);

signals:
    void valueChanged(unsigned propertyId, const QVariant& value);
    void flagsChanged(unsigned propertyId, Deprecated::AbstractPropertyModel::Flags flags);
};

} // namespace Deprecated
