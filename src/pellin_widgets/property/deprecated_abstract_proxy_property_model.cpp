/*
 * Forwards the older model interface to a source and reports the source's changes as its own.
 * Reads and edits are passed straight down, while a change signal makes the proxy read the
 * property again through its own getters before emitting.
 */
#include "pellin_widgets/property/deprecated_abstract_proxy_property_model.h"

namespace Deprecated {

AbstractProxyPropertyModel::AbstractProxyPropertyModel(QObject* parent)
    : AbstractPropertyModel(parent)
{
}

void AbstractProxyPropertyModel::setSourceModel(AbstractPropertyModel* model)
{
    if (model == m_source)
        return;
    // Removes both lambdas connected to the former source, so its later changes no longer surface
    // here.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    if (!model)
        return;
    // emitValueChanged is virtual, so a subclass can intercept the source's value changes;
    // emitFlagsChanged is not, and varies just through flags().
    connect(model, &AbstractPropertyModel::valueChanged, this,
            [this](unsigned propertyId, const QVariant&) { emitValueChanged(propertyId); });
    connect(model, &AbstractPropertyModel::flagsChanged, this,
            [this](unsigned propertyId, Flags) { emitFlagsChanged(propertyId); });
}

QVariant AbstractProxyPropertyModel::value(unsigned propertyId) const
{
    return m_source ? m_source->value(propertyId) : QVariant();
}

bool AbstractProxyPropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    return m_source ? m_source->setValue(propertyId, value) : false;
}

AbstractPropertyModel::Flags AbstractProxyPropertyModel::flags(unsigned propertyId) const
{
    // With no source the flags are empty, so neither Enabled nor Visible is reported.
    return m_source ? m_source->flags(propertyId) : Flags();
}

void AbstractProxyPropertyModel::retranslate()
{
    if (m_source)
        m_source->retranslate();
}

void AbstractProxyPropertyModel::emitValueChanged(unsigned propertyId)
{
    emit valueChanged(propertyId, value(propertyId));
}

void AbstractProxyPropertyModel::emitFlagsChanged(unsigned propertyId)
{
    emit flagsChanged(propertyId, flags(propertyId));
}

} // namespace Deprecated
