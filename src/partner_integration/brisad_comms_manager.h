#pragma once

// The application-wide owner of the connection to a controller's partner
// proxy: remembers what the proxy last reported (processors, state, pairing
// credentials), runs a pairing and an import with their time-outs and
// reports each outcome exactly once. Writes nothing into the project.

#include "partner_integration/korv_object_collection.h"
#include "partner_integration/korv_proxy_client.h"
#include "partner_integration/korv_records.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <utility>

class BrisadCommsManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int PairingTimeoutMs = 240000;
    static constexpr int ImportTimeoutMs = 120000;
    // The most objects one import collects. A processor's configuration is
    // far smaller; a peer that sends new objects without end would otherwise
    // fill the memory before the time-out ends the import.
    static constexpr std::size_t MaxImportedObjects = 250000;
    // Says whether an address belongs to a controller the application knows;
    // credentials and one-time passwords go to no other peer.
    using ProxyCheck = std::function<bool(const QHostAddress&)>;

    explicit BrisadCommsManager(QObject* parent = nullptr);
    ~BrisadCommsManager() override;

    void setProxyCheck(ProxyCheck check) { m_proxyCheck = std::move(check); }
    void setProxyPort(quint16 port) { m_client.setPort(port); }
    void setProxyAddress(const QHostAddress& address);
    void disconnectFromProxy();

    bool startPairing(const QByteArray& serial, const QString& oneTimePassword, int timeoutMs);
    bool setPairingInfo(const KorvPairingInfo& info);
    bool startImport(int timeoutMs);
    void cancelImport();
    void abortImport(const QString& errorText);
    void failImport(const QString& errorText);

    Korv::State state() const { return m_state; }
    KorvPairingInfo pairingInfo() const { return m_pairingInfo; }
    const Korv::ProcessorMap& processors() const { return m_processors; }
    bool isPairing() const { return m_pairing; }
    bool isImporting() const { return m_importing; }
    const KorvProxyClient& client() const { return m_client; }

    // What the time-outs do when their timers fire; public so tests can run
    // them without waiting.
    void onPairingTimeout();
    void onImportTimeout();
    // The proxy's list as if it had reported it.
    void setProcessors(const Korv::ProcessorMap& processors);

signals:
    void processorsChanged(Korv::ProcessorMap procs);
    void pairingComplete(KorvPairingResult result);
    void stateChanged(Korv::State state);
    void importComplete(KorvImportResult result);
    void importProgressChanged(KorvImportProgress progress);

private:
    bool mayReceiveSecrets() const;
    void setState(Korv::State state);
    void reset();
    void finishPairing(const KorvPairingResult& result);
    void failPairing(const QString& text);
    void finishImport(const KorvImportResult& result);
    void onLostConnection(const QString& errorMsg);
    void onImportResult(bool success);
    void collectObjects(const Korv::ObjectPtrVec& batch);

    KorvProxyClient m_client;
    ProxyCheck m_proxyCheck;
    // A pairing runs; its serial may be empty.
    bool m_pairing = false;
    QByteArray m_pairingSerial;
    QTimer m_pairingTimer;
    Korv::ProcessorMap m_processors;
    KorvPairingInfo m_pairingInfo;
    Korv::State m_state = Korv::State::Unknown;
    KorvObjectCollection m_importedObjects;
    bool m_importing = false;
    QTimer m_importTimer;
};
