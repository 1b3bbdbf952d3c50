/*
 * Turns the proxy client's signals into stored values and signals of its own. A pairing and an
 * import each run under a flag and a single-shot timer, both set once the request has been sent. A
 * result, a time-out, a lost link or a cancelled import ends the run through finishPairing or
 * finishImport, which clear flag and timer before they report. Client results that come while the
 * flag is down are dropped.
 */
#include "partner_integration/brisad_comms_manager.h"

#include "pellin_core/log_message.h"

BrisadCommsManager::BrisadCommsManager(QObject* parent)
    : QObject(parent), m_client(this)
{
    Korv::registerMetaTypes();
    m_pairingTimer.setParent(this);
    m_importTimer.setParent(this);
    m_pairingTimer.setSingleShot(true);
    m_importTimer.setSingleShot(true);
    connect(&m_pairingTimer, &QTimer::timeout, this, &BrisadCommsManager::onPairingTimeout);
    connect(&m_importTimer, &QTimer::timeout, this, &BrisadCommsManager::onImportTimeout);
    connect(&m_client, &KorvProxyClient::lostConnection, this, &BrisadCommsManager::onLostConnection);
    connect(&m_client, &KorvProxyClient::processorsChanged, this, &BrisadCommsManager::setProcessors);
    connect(&m_client, &KorvProxyClient::pairingComplete, this, &BrisadCommsManager::finishPairing);
    connect(&m_client, &KorvProxyClient::objectsReceived, this, &BrisadCommsManager::collectObjects);
    // Stored without a signal. setPairingInfo compares against it, so credentials the proxy has
    // already reported are not sent back.
    connect(&m_client, &KorvProxyClient::pairingInfoReceived, this,
            [this](const KorvPairingInfo& info) { m_pairingInfo = info; });
    connect(&m_client, &KorvProxyClient::stateChanged, this, &BrisadCommsManager::setState);
    connect(&m_client, &KorvProxyClient::importComplete, this, &BrisadCommsManager::onImportResult);
    // Progress that trails in after the import has ended is dropped.
    connect(&m_client, &KorvProxyClient::importProgressChanged, this, [this](const KorvImportProgress& progress) {
        if (m_importing)
            emit importProgressChanged(progress);
    });
}

// m_client is declared first and so destroyed last, when the timers and stored values its slots
// use are already gone. The connections must be cut before that.
BrisadCommsManager::~BrisadCommsManager()
{
    // No outcome is reported from a manager being destroyed.
    m_client.disconnect(this);
}

void BrisadCommsManager::setProxyAddress(const QHostAddress& address)
{
    m_client.setServerAddress(address);
}

void BrisadCommsManager::disconnectFromProxy()
{
    m_client.disconnectFromServer(false);
    reset();
}

bool BrisadCommsManager::mayReceiveSecrets() const
{
    // The link is plain TCP: credentials go only to a controller the node
    // table knows at that address.
    return m_proxyCheck && m_proxyCheck(m_client.serverAddress());
}

bool BrisadCommsManager::startPairing(const QByteArray& serial, const QString& oneTimePassword, int timeoutMs)
{
    // Nothing changes until the request is sent, so a refused start leaves a running pairing and
    // its timer alone.
    if (!mayReceiveSecrets() || !m_client.sendPairProcessor(serial, oneTimePassword))
        return false;
    m_pairing = true;
    m_pairingSerial = serial;
    m_pairingInfo = KorvPairingInfo();
    // The earlier state no longer counts: startImport is refused until the client reports Ready.
    setState(Korv::State::Unknown);
    m_pairingTimer.start(timeoutMs);
    return true;
}

bool BrisadCommsManager::setPairingInfo(const KorvPairingInfo& info)
{
    if (info == m_pairingInfo)
        return true;
    if (!mayReceiveSecrets() || !m_client.sendPairingInfo(info))
        return false;
    m_pairingInfo = info;
    setState(Korv::State::Unknown);
    return true;
}

bool BrisadCommsManager::startImport(int timeoutMs)
{
    m_importedObjects.clear();
    if (m_state != Korv::State::Ready || !m_client.sendStartImport())
        return false;
    m_importing = true;
    m_importTimer.start(timeoutMs);
    return true;
}

void BrisadCommsManager::cancelImport()
{
    if (m_importing)
        abortImport(tr("Import cancelled"));
}

// Ends the import here without waiting for the proxy to answer the cancel. The callers in this
// class check m_importing first, because finishImport reports whatever the flag says.
void BrisadCommsManager::abortImport(const QString& errorText)
{
    m_client.sendCancelImport();
    finishImport(KorvImportResult(errorText));
}

void BrisadCommsManager::failImport(const QString& errorText)
{
    finishImport(KorvImportResult(errorText));
}

void BrisadCommsManager::onPairingTimeout()
{
    if (m_pairing)
        failPairing(tr("Pairing process timed out"));
}

void BrisadCommsManager::onImportTimeout()
{
    if (m_importing)
        abortImport(tr("Import timed out"));
}

void BrisadCommsManager::setProcessors(const Korv::ProcessorMap& processors)
{
    m_processors = processors;
    emit processorsChanged(m_processors);
}

void BrisadCommsManager::setState(Korv::State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

// The processor signal goes out even if the list was already empty, while setState stays silent if
// the state was Unknown.
void BrisadCommsManager::reset()
{
    m_pairingInfo = KorvPairingInfo();
    m_importedObjects.clear();
    setState(Korv::State::Unknown);
    m_processors.clear();
    emit processorsChanged(m_processors);
}

void BrisadCommsManager::finishPairing(const KorvPairingResult& result)
{
    // Results arrive only for the pairing in progress; with none running,
    // even a result with an empty serial is not ours.
    if (!m_pairing || result.processorSerial() != m_pairingSerial)
        return;
    m_pairingInfo = result.pairingInfo();
    if (result.processorSerial().isEmpty() || result.isError()) {
        logMessage(LogCategory::ControllerApi, LogLevel::Critical, "Failed to pair with Brisad processor: %s",
                   result.errorMessage().toUtf8().constData());
    } else {
        logMessage(LogCategory::ControllerApi, LogLevel::Verbose, "Successfully paired with Brisad processor");
    }
    // The flag falls before the signal, so a slot can start the next pairing from within it, and a
    // late time-out finds nothing to end.
    m_pairing = false;
    m_pairingSerial.clear();
    m_pairingTimer.stop();
    emit pairingComplete(result);
}

// Passes the serial of the running pairing, since finishPairing ignores a result with a different
// one.
void BrisadCommsManager::failPairing(const QString& text)
{
    finishPairing(KorvPairingResult(KorvPairingError{m_pairingSerial, text}));
}

void BrisadCommsManager::onImportResult(bool success)
{
    if (!m_importing)
        return;
    if (success)
        finishImport(KorvImportResult(m_importedObjects.objects()));
    else
        finishImport(KorvImportResult(tr("An internal controller error occurred")));
}

void BrisadCommsManager::collectObjects(const Korv::ObjectPtrVec& batch)
{
    if (!m_importing)
        return;
    m_importedObjects.add(batch);
    // The limit itself is allowed: 250000 objects pass, 250001 end the import. Batches still on
    // their way are then ignored because m_importing is down.
    if (m_importedObjects.size() <= MaxImportedObjects)
        return;
    m_importedObjects.clear();
    abortImport(tr("The processor sent more objects than one import can hold"));
}

void BrisadCommsManager::finishImport(const KorvImportResult& result)
{
    m_importing = false;
    m_importTimer.stop();
    if (result.isError()) {
        logMessage(LogCategory::ControllerApi, LogLevel::Critical, "Configuration import completed with error \"%s\"",
                   result.errorMessage().toLocal8Bit().constData());
    } else {
        logMessage(LogCategory::ControllerApi, LogLevel::Verbose,
                   "Successfully imported %u objects from Brisad processor",
                   static_cast<unsigned>(result.objectCount()));
    }
    emit importComplete(result);
}

// Running work reports its failure before reset drops the stored values. The import ends through
// failImport, not abortImport, as there is no link left to send a cancel over.
void BrisadCommsManager::onLostConnection(const QString& errorMsg)
{
    if (m_pairing)
        failPairing(errorMsg);
    if (m_importing)
        failImport(errorMsg);
    reset();
}
