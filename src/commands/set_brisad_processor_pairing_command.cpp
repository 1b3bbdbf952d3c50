#include "commands/set_brisad_processor_pairing_command.h"

#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "model/output/brisad_config_data.h"
#include "partner_integration/korv_json.h"
#include "partner_integration/korv_pairing.h"

#include <QCoreApplication>

namespace {

bool authenticationComplete(const KorvAuthentication& authentication)
{
    return !authentication.clientPrivateKey.isNull() && !authentication.clientCertificates.isEmpty() &&
           !authentication.serverCertificates.isEmpty() && !authentication.clientCertificates.first().isNull() &&
           !authentication.serverCertificates.first().isNull();
}

} // namespace

SetBrisadProcessorPairingCommand::SetBrisadProcessorPairingCommand(const KorvPairingInfo& info,
                                                                   const QString& controllerSerial,
                                                                   const CommandServices& services,
                                                                   QUndoCommand* parent)
    : VeskoUndoCommand(QCoreApplication::translate("QObject", "Set Brisad processor pairing"), services, parent)
{
    m_values.processorSerial = info.processorSerial;
    m_values.controllerSerial = controllerSerial;
    if (!info.processorSerial.isNull() && authenticationComplete(info.authentication))
        Korv::writeAuthentication(info.authentication, m_values.authentication);
}

SetBrisadProcessorPairingCommand::~SetBrisadProcessorPairingCommand() = default;

int SetBrisadProcessorPairingCommand::id() const
{
    return Commands::mergeableCommandId<SetBrisadProcessorPairingCommand>();
}

bool SetBrisadProcessorPairingCommand::mergeNext(const QUndoCommand* other)
{
    return other && other->id() == id();
}

bool SetBrisadProcessorPairingCommand::isValid() const
{
    const auto config = Archive::findObject<BrisadConfigData>(BrisadConfigData::ObjectId);
    return config &&
           (config->getProcessorKey() != m_values.processorSerial ||
            config->getPairingInfo() != m_values.authentication ||
            config->getProcessorSerialNumber() != m_values.controllerSerial);
}

void SetBrisadProcessorPairingCommand::apply()
{
    m_readBack.reset();
    auto config = Archive::editObject<BrisadConfigData>(BrisadConfigData::ObjectId);
    if (!config)
        return;
    m_readBack = Values{config->getProcessorKey(), config->getPairingInfo(), config->getProcessorSerialNumber()};
    config->setProcessorKey(m_values.processorSerial);
    config->setPairingInfo(m_values.authentication);
    config->setProcessorSerialNumber(m_values.controllerSerial);
}

void SetBrisadProcessorPairingCommand::afterEdit()
{
    if (m_readBack)
        m_values = std::move(*m_readBack);
    m_readBack.reset();
}
