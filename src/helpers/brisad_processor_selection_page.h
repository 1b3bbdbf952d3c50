#pragma once

// The processors the controller's proxy reports, one of which the user ticks;
// in place of the list a card says what is missing (no online controller, or
// no processor). The check is set from the pairing model each time the page
// is shown and handed back to the model while the page is visible; leaving by
// cancel or home restores the processor stored in the project.

#include "helpers/helper_page.h"
#include "partner_integration/korv_processor.h"

class BrisadProcessorIntegrationHelperModel;
class BrisadProcessorIntegrationProxyModel;
class CheckedItemDelegate;
class MissingHardwareCardLabel;
class QListView;
class QVBoxLayout;
class ShrinkWrappedStackedWidget;
class VeskoTitleLabel;

class BrisadProcessorSelectionPage : public HelperPage
{
    Q_OBJECT

public:
    BrisadProcessorSelectionPage(HelperWidget& helper, bool requireOnlineProcessor,
                                 BrisadProcessorIntegrationHelperModel& model);

    void retranslate() override;
    bool isComplete() const override;
    void styleChanged() override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    Korv::NodeDeviceType checkedProcessorDeviceType() const;
    bool hasCheckedProcessor() const;
    QString checkedProcessorSerial() const;

    BrisadProcessorIntegrationProxyModel* proxy() const { return m_proxy; }
    QListView* list() const { return m_list; }
    MissingHardwareCardLabel* card() const { return m_card; }
    bool showsList() const;

signals:
    // A request to choose another controller; the page never emits it.
    void changeControllerRequested();

private:
    void updateProcessorList();
    void updateControllerStatus();
    void onCheckedProcessorChanged();

    BrisadProcessorIntegrationHelperModel& m_model;
    bool m_requireOnlineProcessor;
    BrisadProcessorIntegrationProxyModel* m_proxy = nullptr;
    VeskoTitleLabel* m_title = nullptr;
    MissingHardwareCardLabel* m_card = nullptr;
    CheckedItemDelegate* m_delegate = nullptr;
    QListView* m_list = nullptr;
    ShrinkWrappedStackedWidget* m_stack = nullptr;
    QVBoxLayout* m_layout = nullptr;
};
