#pragma once

// The older model's forwarding proxy: everything goes to the source, and a
// change the source reports is re-read through the proxy.

#include "pellin_widgets/property/deprecated_abstract_property_model.h"

#include <QPointer>

namespace Deprecated {

class AbstractProxyPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit AbstractProxyPropertyModel(QObject* parent = nullptr);

    AbstractPropertyModel* sourceModel() const { return m_source; }
    void setSourceModel(AbstractPropertyModel* model);

    QVariant value(unsigned propertyId) const override;
    bool setValue(unsigned propertyId, const QVariant& value) override;
    Flags flags(unsigned propertyId) const override;
    void retranslate() override;

public slots:
    void emitValueChanged(unsigned propertyId) override;
    void emitFlagsChanged(unsigned propertyId);

private:
    QPointer<AbstractPropertyModel> m_source;
};

} // namespace Deprecated
