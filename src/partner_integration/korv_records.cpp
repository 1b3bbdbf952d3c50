#include "partner_integration/korv_records.h"

#include <QMetaType>

const QByteArray& KorvPairingResult::processorSerial() const
{
    return std::visit([](const auto& value) -> const QByteArray& { return value.processorSerial; }, m_value);
}

KorvPairingInfo KorvPairingResult::pairingInfo() const
{
    if (isError())
        return KorvPairingInfo{std::get<0>(m_value).processorSerial, {}};
    return std::get<1>(m_value);
}

QString KorvPairingResult::errorMessage() const
{
    return isError() ? std::get<0>(m_value).errorMessage : QString();
}

namespace Korv {

void registerMetaTypes()
{
    static const bool done = [] {
        qRegisterMetaType<KorvProxyMessage::ProcessorPairingInfo>("KorvProxyMessage::ProcessorPairingInfo");
        qRegisterMetaType<KorvPairingInfo>("KorvPairingInfo");
        qRegisterMetaType<Korv::Processor>("Korv::Processor");
        qRegisterMetaType<Korv::NodeDeviceType>("Korv::NodeDeviceType");
        qRegisterMetaType<Korv::ProcessorMap>("Korv::ProcessorMap");
        qRegisterMetaType<KorvPairingResult>("KorvPairingResult");
        qRegisterMetaType<Korv::ObjectPtrVec>("Korv::ObjectPtrVec");
        qRegisterMetaType<Korv::State>("Korv::State");
        qRegisterMetaType<KorvImportProgress>("KorvImportProgress");
        qRegisterMetaType<KorvImportResult>("KorvImportResult");
        return true;
    }();
    (void)done;
}

} // namespace Korv
