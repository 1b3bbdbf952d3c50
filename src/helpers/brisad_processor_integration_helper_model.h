#pragma once

// The state of one pairing with a partner processor while a helper is open:
// the controller whose proxy is used and whether it is online, the chosen
// processor and whether the proxy lists it, and the operations that point the
// application-wide comms manager at the controller, connect the processor
// (stored credentials, held credentials or a new pairing) and write the
// credentials into the project as an undoable edit. It also waits briefly for
// the proxy to become ready before an import. Holds no pairing state of its
// own: the pairing in progress, its time-out and its one result are the comms
// manager's. One-time passwords pass straight through and are never kept.

#include "commands/command_services.h"
#include "model/output/node_key.h"
#include "partner_integration/korv_import.h"
#include "partner_integration/korv_pairing.h"
#include "partner_integration/korv_processor.h"
#include "partner_integration/korv_state.h"

#include <QObject>
#include <QString>
#include <QTimer>

class BrisadCommsManager;
class BrisadProcessorIntegrationModel;
class NodeController;
struct NodeInfo;
class UndoFramework;

class BrisadProcessorIntegrationHelperModel : public QObject
{
    Q_OBJECT

public:
    static constexpr int WaitTimeoutMs = 5000;
    // connectProcessor's answers.
    enum ConnectResult { ConnectFailed = 0, Connected = 1, PairingStarted = 2 };

    // The application's services the pairing uses; all outlive the model.
    struct Services
    {
        NodeController& nodes;
        BrisadCommsManager& comms;
        BrisadProcessorIntegrationModel* processors;
        UndoFramework& undo;
        CommandServices commands;
    };

    BrisadProcessorIntegrationHelperModel(const Services& services, QObject* parent = nullptr);
    ~BrisadProcessorIntegrationHelperModel() override;

    BrisadProcessorIntegrationModel* processorModel() const { return m_services.processors; }
    BrisadCommsManager& comms() const { return m_services.comms; }

    const QString& controllerSerial() const { return m_controllerSerial; }
    bool controllerOnline() const { return m_controllerOnline; }
    const QString& processorSerial() const { return m_processorSerial; }
    bool processorOnline() const { return m_processorOnline; }

    void setControllerSerial(const QString& serial);
    void refreshControllerSerial();
    void setProcessorSerial(const QString& serial);
    void resetProcessorSerial();

    NodeKey controllerNodeKey() const;
    NodeInfo controllerNodeInfo() const;
    bool checkControllerOnline() const;
    bool checkProcessorOnline() const;

    void connectToController();
    void disconnectFromController();
    // A null password when none was asked for.
    int connectProcessor(bool applyStoredCredentials, const QString& oneTimePassword);
    bool startPairing(const QString& oneTimePassword);
    // Whether the undo framework took the pairing command.
    bool commitPairing(const KorvPairingInfo& info);

    static QString storedProcessorSerial();
    static QString storedControllerSerial();
    static QString primaryControllerSerial();
    static KorvPairingInfo storedPairingInfo();
    QString defaultControllerSerial() const;
    // Whether the info holds every part of the credentials for that serial.
    static bool isComplete(const KorvPairingInfo& info, const QByteArray& serial);

    bool startImport();
    void cancelImport();

    // The wait for the proxy before an import; tests shorten it.
    QTimer& waitTimer() { return m_waitTimer; }

signals:
    void controllerOnlineStatusChanged();
    void processorOnlineStatusChanged();
    void stateChanged(Korv::State state);
    void processorPairingCompleted(KorvPairingResult result);
    void importProgressChanged(KorvImportProgress progress);
    void importCompleted(KorvImportResult result);

private:
    void onNodeChanged(const NodeKey& key);
    void onProcessorsChanged();
    void onPairingComplete(const KorvPairingResult& result);
    void onCommsStateChanged(Korv::State state);
    void onWaitTimeout();

    Services m_services;
    QString m_controllerSerial;
    bool m_controllerOnline = false;
    QString m_processorSerial;
    bool m_processorOnline = false;
    QTimer m_waitTimer;
};
