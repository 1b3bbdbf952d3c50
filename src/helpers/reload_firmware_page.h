#pragma once

// A progress step that sends one firmware file to one device and shows the
// transfer as a percentage. Event driven: the page starts the transfer when
// shown and follows the node table's progress and result signals for its
// own device only (another device's transfer never moves or ends this one).
// Leaving by Back or Cancel cancels the transfer (the device then reports
// result 5 and complete is not emitted); leaving forward does not. The file
// is checked against the digest it ships with before anything is sent: a
// folder, an empty or a damaged file ends the step with result 5 and a
// message.

#include "helpers/helper_progress_page.h"
#include "model/output/node_key.h"

#include <QString>

#include <cstdint>
#include <memory>

class FutureVariant;
class NodeController;
class QFile;

class ReloadFirmwarePage : public HelperProgressPage
{
    Q_OBJECT

public:
    ReloadFirmwarePage(HelperWidget& helper, NodeController& nodes, const QString& firmwarePath);
    ~ReloadFirmwarePage() override;

    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    void setNodeKey(const NodeKey& key) { m_key = key; }
    const NodeKey& nodeKey() const { return m_key; }
    // 2 (connection failed) until a transfer ends; 5 when the file was
    // missing or the transfer was cancelled.
    int result() const { return m_result; }
    // Why the firmware was refused before anything was sent; empty when it
    // was not (the result then says how the transfer ended).
    const QString& refusalText() const { return m_refusal; }
    bool isTransferring() const { return m_transferring; }

    // The unit in which a device of that key reports progress, as a shift of
    // the byte count (512 bytes: 9, 1024 bytes: 10).
    static int progressShift(const NodeKey& key);
    static QString percentText(int done, int total);
    // The bundle the program ships for a hardware type, under the "firmware:"
    // search prefix (the controller 7, the touch panels 111 and 112, the
    // remote DMX and I/O devices 114 and 115); the prefix alone, which names
    // no bundle, for any other type.
    static QString bundlePath(std::uint8_t hardwareType);

private:
    void start();
    void onProgress(const NodeKey& key, int done, int total);
    void onResult(const NodeKey& key, int result);

    NodeController& m_nodes;
    NodeKey m_key;
    QString m_firmwarePath;
    std::shared_ptr<QFile> m_file;
    std::unique_ptr<FutureVariant> m_notice;
    int m_result = 2;
    QString m_refusal;
    int m_steps = 0;
    bool m_transferring = false;
};
