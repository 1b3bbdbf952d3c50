/*
 * Relays reads and edits to a source model and sends the source's changes back up. Both directions
 * pass through the virtual getters, so a subclass that alters value or flags affects direct reads
 * and change signals alike. Without a source, values are invalid and edits are refused.
 */
#include "pellin_widgets/property/abstract_proxy_property_model.h"

void AbstractProxyPropertyModel::setSourceModel(AbstractPropertyModel* model)
{
    if (model == m_source)
        return;
    // The lambdas below have this as their context object, so the wildcard disconnect removes them
    // too.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    if (!model)
        return;
    connect(model, &AbstractPropertyModel::valueChanged, this,
            [this](unsigned propertyId, const QVariant&) { emit valueChanged(propertyId, value(propertyId)); });
    connect(model, &AbstractPropertyModel::flagsChanged, this,
            [this](unsigned propertyId, Flags) { emit flagsChanged(propertyId, flags(propertyId)); });
}

QVariant AbstractProxyPropertyModel::value(unsigned propertyId) const
{
    return m_source ? m_source->value(propertyId) : QVariant();
}

bool AbstractProxyPropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    return m_source ? m_source->setValue(propertyId, value) : false;
}

bool AbstractProxyPropertyModel::offsetValue(unsigned propertyId, const QVariant& offset)
{
    return m_source ? m_source->offsetValue(propertyId, offset) : false;
}

AbstractPropertyModel::Flags AbstractProxyPropertyModel::flags(unsigned propertyId) const
{
    // Without a source neither Enabled nor Visible is set, unlike the base's default.
    return m_source ? m_source->flags(propertyId) : Flags();
}

QAction* AbstractProxyPropertyModel::action(int index) const
{
    return m_source ? m_source->action(index) : nullptr;
}

void AbstractProxyPropertyModel::retranslate()
{
    if (m_source)
        m_source->retranslate();
}
