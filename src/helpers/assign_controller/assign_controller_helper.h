#pragma once

// "Select an ...": ties the project's controller to a physical controller.
// The user picks one of the discovered controllers (or finds one by address),
// may prepare it through the checklist pages (its card's configure action),
// may connect the project to a Remote Site, and, when the chosen controller
// cannot hold the channels patched to it, marks universes to unpatch on the
// next page. A controller that cannot be assigned is refused at Commit with
// the check that failed and a button to its way out (the prepare pages, the
// unpatch page, the find page); one found at an address the user then
// discarded, or that has not yet reported its capacity, is not offered for
// Commit at all, nor is anything while Commit would assign nothing (the page
// says why beside it, and a Commit that still assigns nothing says so).
// Commit assigns it with one command; everything the helper
// pushed becomes one undo step, and Cancel reverts it. The Remote Site
// connection committed on the way is written at once and stays whatever the
// helper's end: it names the site the controllers are found in, not a
// change of the project's programming.

#include "helpers/assign_controller/assign_controller_helper_services.h"
#include "helpers/helper_widget.h"

class AssignControllerHelperModel;
class AssignControllerHelperPage;
class CloudConnectionHelperModule;
class FindDevicePage;
class HelperInfoPage;
class NodeKey;
class PrepareControllerHelperModule;
class ValidatePatchHelperPage;

class AssignControllerHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageId : HelperPageId {
        WelcomePage = 0,
        ChooseControllerPage = 1,
        FindControllerPage = 2,
        ValidatePage = 3,
    };

    explicit AssignControllerHelper(AssignControllerHelperServices services, QWidget* parent = nullptr);
    ~AssignControllerHelper() override;

    // Adds a first page with the title and text (once).
    void setWelcomeText(const QString& title, const QString& subtitle);

    void retranslate() override;
    bool start() override;
    HelperNavigationMask enabledButtons() const override;
    bool canFinish() override;

    AssignControllerHelperModel& model() const { return *m_model; }
    AssignControllerHelperPage* choosePage() const { return m_choose; }
    FindDevicePage* findPage() const { return m_find; }
    ValidatePatchHelperPage* validatePage() const { return m_validate; }
    HelperInfoPage* welcomePage() const { return m_welcome; }
    PrepareControllerHelperModule* prepareModule() const { return m_prepare; }
    // Null without the Remote Site pages.
    CloudConnectionHelperModule* cloudModule() const { return m_cloud; }

private:
    void createPages();
    void createSelectControllerPage();
    void createCloudConnectionModule();
    void createFindControllerPage();
    void createPrepareControllerModule();
    void onDeviceChanged(const NodeKey& key);
    void prepareController(const NodeKey& key);
    // The notice of a refused assignment: the check that failed, with its
    // way out as a button beside Ok, taken at once when pressed.
    void showRefusal();
    void updateSelectButtons();
    void updateChecklistButtons();

    AssignControllerHelperServices m_services;
    AssignControllerHelperModel* m_model = nullptr;
    AssignControllerHelperPage* m_choose = nullptr;
    FindDevicePage* m_find = nullptr;
    ValidatePatchHelperPage* m_validate = nullptr;
    HelperInfoPage* m_welcome = nullptr;
    PrepareControllerHelperModule* m_prepare = nullptr;
    CloudConnectionHelperModule* m_cloud = nullptr;
};
