#pragma once

// The connection to the partner proxy on a controller: one TCP socket that
// carries one JSON message per CR LF-terminated line. Sends requests and
// turns received messages into signals; it keeps no knowledge of processors,
// pairing or imports and never reconnects by itself.

#include "partner_integration/korv_records.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

class QTcpSocket;

class KorvProxyClient : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 DefaultPort = 6000;
    // A peer that sends more than this without a line end is dropped.
    static constexpr qsizetype MaxBufferedBytes = 1024 * 1024;

    explicit KorvProxyClient(QObject* parent = nullptr);
    ~KorvProxyClient() override;

    // The port the next connection goes to.
    void setPort(quint16 port) { m_port = port; }
    quint16 port() const { return m_port; }
    const QHostAddress& serverAddress() const { return m_serverAddress; }

    // Drops a connection to another address and connects to the new one; the
    // stored address again does nothing (see reconnect).
    void setServerAddress(const QHostAddress& address);
    void reconnect();
    // Forgets the address and closes; no lostConnection follows.
    void disconnectFromServer(bool abort);
    bool isConnected() const;
    // Received bytes not yet taken as a line.
    qsizetype pendingBytes() const { return m_receiveBuffer.size(); }

    bool sendMessage(const KorvProxyMessage& message);
    bool sendEnable(bool enable);
    bool sendRequestOne();
    bool sendRequestTwo();
    bool sendPairingInfo(const KorvPairingInfo& info);
    bool sendPairProcessor(const QByteArray& serial, const QString& oneTimePassword);
    bool sendStartImport();
    bool sendCancelImport();

signals:
    void lostConnection(QString errorMsg = QString());
    void processorsChanged(Korv::ProcessorMap procs);
    void objectsReceived(Korv::ObjectPtrVec objects);
    void pairingComplete(KorvPairingResult pairingResult);
    void pairingInfoReceived(KorvPairingInfo pairingInfo);
    void stateChanged(Korv::State state);
    void importComplete(bool success);
    void importProgressChanged(KorvImportProgress progress);

private:
    void connectToAddress();
    void onConnected();
    void onStateChanged(int state);
    void onReadyRead();
    void dispatch(const KorvProxyMessage& message);

    QHostAddress m_serverAddress;
    QTcpSocket* m_socket = nullptr;
    QByteArray m_receiveBuffer;
    // Set when the client itself drops a misbehaving peer: the reason given
    // with lostConnection instead of the socket's.
    QString m_dropReason;
    quint16 m_port = DefaultPort;
};
