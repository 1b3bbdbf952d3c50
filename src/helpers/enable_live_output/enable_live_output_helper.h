#pragma once

// "Live Output": run when the user switches live output on while the
// project's controller cannot take it. It says what is missing and waits for
// the controller to be reachable and to run this project, asks for the
// controller login when one is needed, and ends on a page whose Finish
// switches the output on. Accepted or rejected is its only effect; the
// project is not changed.

#include "helpers/helper_widget.h"
#include "node_network/node_watcher.h"

#include <QString>

class EnableLiveOutputFinishPage;
class EnableLiveOutputStartPage;
class LiveOutputManager;
class NodeController;
class NodeKey;
class NodeLoginPage;
class QAction;

class EnableLiveOutputHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { StartPage = 0, LoginPage = 1, FinishPage = 2 };

    // The words that differ between live output and highlighting.
    struct Texts
    {
        QString title;
        QString loginSubtitle;
        QString unavailableTitle;
        QString cloudSubtitle;
        QString finishTitle;
        QString finishSubtitle;
    };

    EnableLiveOutputHelper(NodeController& nodes, LiveOutputManager& manager, const NodeKey& key,
                           QWidget* parent = nullptr);

    void retranslate() override;
    // Opens on the page the controller's state calls for.
    bool start() override;
    bool canFinish() override { return true; }
    // The program's "Upload project..." action (not owned), offered while
    // the controller runs no or another project.
    void setUploadAction(QAction* upload);

    EnableLiveOutputStartPage* startPage() const { return m_start; }
    NodeLoginPage* loginPage() const { return m_login; }
    EnableLiveOutputFinishPage* finishPage() const { return m_finish; }
    const NodeWatcher& watcher() const { return m_watcher; }

protected:
    virtual Texts texts() const;

private:
    // Follows the controller: back to the start when it became unusable, on
    // from the start when it became usable.
    void onNodeChanged();
    HelperPageId readyPage() const;

    LiveOutputManager& m_manager;
    NodeWatcher m_watcher;
    EnableLiveOutputStartPage* m_start;
    NodeLoginPage* m_login;
    EnableLiveOutputFinishPage* m_finish;
};
