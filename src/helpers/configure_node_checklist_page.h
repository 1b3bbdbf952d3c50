#pragma once

// The tasks a controller still needs before it can be used, as cards:
// security initialisation, network settings, firmware. Open tasks carry their
// explanation, done ones a tick, and only the next open task can be pressed
// (and only while the controller is on this computer's network). The page
// draws everything from the checklist; it holds no task state itself.

#include "helpers/helper_page.h"

#include <QIcon>

#include <array>
#include <cstdint>

class CardButton;
class NodeConfigurationChecklist;
class NodeWatcher;
class QLabel;
class VeskoHeaderLabel;

class ConfigureNodeChecklistPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureNodeChecklistPage(HelperWidget& helper, NodeConfigurationChecklist& checklist, NodeWatcher& watcher);

    void retranslate() override;
    bool isComplete() const override;
    void styleChanged() override;

    // By task bit (1, 2 or 4).
    CardButton* taskButton(std::uint32_t task) const;
    QLabel* offlineLabel() const { return m_offline; }
    VeskoHeaderLabel* header() const { return m_header; }
    const QIcon& openIcon() const { return m_openIcon; }
    const QIcon& doneIcon() const { return m_doneIcon; }

signals:
    // The user pressed the next open task.
    void activated();

private:
    void updateTasks();
    void updateTexts();
    void onClicked(std::uint32_t task);

    NodeConfigurationChecklist& m_checklist;
    NodeWatcher& m_watcher;
    VeskoHeaderLabel* m_header;
    std::array<CardButton*, 3> m_buttons{};
    QLabel* m_offline;
    QIcon m_openIcon;
    QIcon m_doneIcon;
};
