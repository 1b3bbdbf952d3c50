#include "partner_integration/brisad_processor_integration_model.h"

#include "archive/change_signals.h"

BrisadProcessorIntegrationModel::BrisadProcessorIntegrationModel(BrisadCommsManager& comms, QObject* parent)
    : QAbstractListModel(parent), m_comms(comms)
{
}

BrisadProcessorIntegrationModel::~BrisadProcessorIntegrationModel() = default;

int BrisadProcessorIntegrationModel::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant BrisadProcessorIntegrationModel::data(const QModelIndex&, int) const
{
    return {};
}

void BrisadProcessorIntegrationModel::onConfigDataChanged(const Archive::ObjectChangeSignal&)
{
}
