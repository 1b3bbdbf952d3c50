#pragma once

// A property model that forwards everything to another model, re-reading the
// value and flags through itself when the source reports a change. The
// property ids are not forwarded: a proxy names its own.

#include "pellin_widgets/property/abstract_property_model.h"

#include <QPointer>

class AbstractProxyPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    using AbstractPropertyModel::AbstractPropertyModel;

    AbstractPropertyModel* sourceModel() const { return m_source; }
    void setSourceModel(AbstractPropertyModel* model);

    QVariant value(unsigned propertyId) const override;
    bool setValue(unsigned propertyId, const QVariant& value) override;
    bool offsetValue(unsigned propertyId, const QVariant& offset) override;
    Flags flags(unsigned propertyId) const override;
    QAction* action(int index) const override;
    void retranslate() override;

private:
    // Weak: a destroyed source reads as none.
    QPointer<AbstractPropertyModel> m_source;
};
