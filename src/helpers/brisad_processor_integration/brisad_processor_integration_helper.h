#pragma once

// "Configure Paired Brisad processor": pairs the project with a partner
// processor on its own — the controller whose proxy is used, the processor,
// the pairing's progress and its outcome, with Retry after a failure.
// Finishing keeps a stored pairing as one undo step; cancelling reverts it.
// Nothing in the application opens it yet.

#include "commands/command_services.h"
#include "helpers/helper_widget.h"

class BrisadCommsManager;
class BrisadControllerSelectionPage;
class BrisadPairingFinishPage;
class BrisadPairingProgressPage;
class BrisadProcessorIntegrationHelperModel;
class BrisadProcessorIntegrationModel;
class BrisadProcessorSelectionPage;
class KorvPairingResult;
class NodeBeacon;
class NodeController;
class QAbstractItemModel;
class UndoFramework;

class BrisadProcessorIntegrationHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { ControllerPage = 0, ProcessorPage = 1, ProgressPage = 2, FinishPage = 3 };

    // The undo framework that takes the pairing's import with what its
    // commands are handed, and the controllers found on the network; all
    // outlive the helper.
    struct Services
    {
        UndoFramework& undo;
        CommandServices commands;
        NodeController& nodes;
        BrisadCommsManager& comms;
        BrisadProcessorIntegrationModel& processors;
        NodeBeacon& beacon;
        QAbstractItemModel& devices;
    };

    explicit BrisadProcessorIntegrationHelper(const Services& services, QWidget* parent = nullptr);
    ~BrisadProcessorIntegrationHelper() override;

    void retranslate() override;
    bool start() override;
    void defaultNext(HelperPageId id) override;
    bool canFinish() override;
    bool canCancel() override;

    void onProcessorPairingCompleted(const KorvPairingResult& result);
    void showResult(bool success, const QString& text, bool retryAllowed);

    BrisadProcessorIntegrationHelperModel* model() const { return m_model; }
    BrisadControllerSelectionPage* controllerPage() const { return m_controllerPage; }
    BrisadProcessorSelectionPage* processorPage() const { return m_processorPage; }
    BrisadPairingProgressPage* progressPage() const { return m_progressPage; }
    BrisadPairingFinishPage* finishPage() const { return m_finishPage; }

private:
    std::optional<HelperPageId> currentId() const;

    BrisadProcessorIntegrationHelperModel* m_model = nullptr;
    BrisadControllerSelectionPage* m_controllerPage = nullptr;
    BrisadProcessorSelectionPage* m_processorPage = nullptr;
    BrisadPairingProgressPage* m_progressPage = nullptr;
    BrisadPairingFinishPage* m_finishPage = nullptr;
};
