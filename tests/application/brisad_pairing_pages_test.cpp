// The partner-processor pairing and import pages over a pairing model on a
// project activated by the real engine, inside a real helper dialog: the
// password field with real key presses, the progress steps as the proxy's
// states arrive, and the result and import pages.

#include "application/activated_project.h"
#include "archive/typed_access.h"
#include "helpers/brisad_processor_integration/brisad_controller_selection_page.h"
#include "helpers/brisad_import_configuration_page.h"
#include "helpers/brisad_processor_integration/brisad_processor_integration_helper.h"
#include "model/output/controller.h"
#include "models/discovered_devices_model.h"
#include "support/temp_dir.h"
#include <QFile>
#include <QProcess>
#include "helpers/brisad_import_finish_page.h"
#include "helpers/brisad_one_time_password_selection_page.h"
#include "helpers/brisad_pairing_finish_page.h"
#include "helpers/brisad_pairing_progress_page.h"
#include "helpers/brisad_processor_integration_helper_model.h"
#include "helpers/brisad_processor_integration_proxy_model.h"
#include "helpers/brisad_processor_selection_page.h"
#include "helpers/missing_hardware_card_label.h"
#include "partner_integration/brisad_processor_integration_model.h"
#include "helpers/helper_widget.h"
#include "partner_integration/brisad_comms_manager.h"
#include "style/image_view.h"
#include "style/vesko_header_label.h"
#include "style/vesko_progress_bar.h"
#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"

#include <QLineEdit>
#include <QPushButton>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace BrisadPairingPagesTestFile {

using Model = BrisadProcessorIntegrationHelperModel;

// Fixture for the page tests: one pairing model over the engine's services and one bare helper
// dialog that a test fills with the pages it needs. Pages take both by reference, so model and
// helper have to outlive them.
class BrisadPairingPages : public AppTest::ActivatedProject
{
protected:
    // The helper's default parent is the main window: shown, so the pages are.
    bool showsWindow() const override { return true; }
    void SetUp() override
    {
        // The base set-up comes first because the model's services are taken from the engine it
        // provides.
        ActivatedProject::SetUp();
        model = std::make_unique<Model>(Model::Services{engine->services().nodeController(), engine->brisadCommsManager(),
                                                        &engine->brisadProcessorIntegrationModel(),
                                                        engine->services().undoFramework(), engine->services().commandServices()});
        // The pages put this serial in their titles, which is why the tests expect "(P-7)" there.
        // One test also lists a processor with the same serial, so that it starts out checked.
        model->setProcessorSerial(QStringLiteral("P-7"));
        helper = std::make_unique<HelperWidget>();
        helper->resize(800, 600);
    }
    void TearDown() override
    {
        // Order matters: the helper goes before the model that its pages refer to, and the model
        // goes before the base tears down the engine whose services it uses.
        helper.reset();
        model.reset();
        ActivatedProject::TearDown();
    }
    BrisadCommsManager& comms() { return engine->brisadCommsManager(); }
    static QString title(const VeskoHeaderLabel& header) { return header.titleLabel()->text(); }
    static QString subtitle(const VeskoHeaderLabel& header) { return header.subtitleLabel()->text(); }

    std::unique_ptr<Model> model;
    std::unique_ptr<HelperWidget> helper;
};

TEST_F(BrisadPairingPages, ThePasswordIsSixDigitsAndOnlyDigitsCanBeTyped)
{
    auto* page = new BrisadOneTimePasswordSelectionPage(*helper, *model);
    helper->addPage(0, page);
    // This page is here as a place to go forward to and come back from; its content is not looked
    // at.
    helper->addPage(1, new BrisadPairingFinishPage(*helper, *model));
    // Shown before any typing, because a hidden widget cannot take the keyboard focus that the
    // loop below asks for.
    helper->show();
    helper->goToPage(0);
    EXPECT_EQ(title(*page->header()), "Connecting Processor (P-7)");
    EXPECT_EQ(subtitle(*page->header()), "Enter one-time pairing password from Tesk App");
    // One typing attempt: the keys pressed, the text the field then holds, and whether the page
    // counts as complete. Completeness also decides whether password() returns something.
    struct Case
    {
        const char* name;
        const char* typed;
        const char* shown;
        bool complete;
    };
    // Six characters are not enough by themselves. "12ab34" and "-12345" both fill the field and
    // still leave the page incomplete, while "1234567" loses its last digit and is complete with
    // "123456".
    const Case cases[] = {
        {"FiveDigits", "12345", "12345", false},
        {"SixDigits", "123456", "123456", true},
        {"ASeventhDigit", "1234567", "123456", true},
        // Refused characters stay as typed, marked, and no password is
        // taken from them.
        {"Letters", "12ab34", "12ab34", false},
        {"ASign", "-12345", "-12345", false},
        // The six characters the field takes are full: the seventh is
        // refused with the limit.
        {"APlusSignIsRefused", "+123456", "+12345", false},
    };
    QLineEdit* edit = page->passwordEdit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, since the six-character limit would otherwise refuse new keys:
        // after "123456" the field is full.
        edit->clear();
        edit->setFocus();
        // Key events go through the field's input handling one character at a time, which setText,
        // used further down, does not do.
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(page->isComplete(), c.complete);
        // An unfinished entry reads as no password at all, so "12345" is visible in the field but
        // is not handed out by password().
        EXPECT_EQ(page->password().isEmpty(), !c.complete);
    }
    // Forward keeps the password for the helper to read; back empties it.
    edit->setText(QStringLiteral("654321"));
    // The field belongs to the page just left, and it still has to hold the password at this
    // point.
    ASSERT_TRUE(helper->goToPage(1));
    EXPECT_EQ(page->password(), "654321");
    // Coming back from page 1 shows an empty field, so the password has to be typed again.
    ASSERT_TRUE(helper->goBackToPage(0));
    EXPECT_TRUE(edit->text().isEmpty());
    edit->setText(QStringLiteral("654321"));
    // leave() is called directly here because page 0 is the first page shown and has nothing
    // before it to go back to.
    EXPECT_TRUE(page->leave(HelperLeaveReason::Back));
    EXPECT_TRUE(edit->text().isEmpty());
}

// Drives the page by emitting the comms manager's stateChanged signal, so no processor connection
// is needed. The step depends on the new state and, for SelectPairProc, on the step reached before
// it.
TEST_F(BrisadPairingPages, TheProgressFollowsTheProxysStates)
{
    auto* page = new BrisadPairingProgressPage(*helper, *model);
    helper->addPage(0, page);
    helper->show();
    helper->goToPage(0);
    // Going to the page starts the timer behind the busy bar; leaving it at the end of the test
    // has to stop it again.
    EXPECT_TRUE(page->busyTimer().isActive());
    // The position in this array is the step number the page reports, so the order must match
    // page->step(): 0 is waiting for the controller and 5 is generating certificates.
    const QString steps[] = {"Waiting for controller to be ready",
                             "Establishing connection to processor",
                             "Press button on processor to connect",
                             "Validating one-time pairing password",
                             "Invalid one-time pairing password",
                             "Generating required certificates for secure communications. This could take a while"};
    // The two vectors run in parallel: steps[i] is the step expected after states[i]. They need
    // equal lengths, since the loop indexes both by the position in states.
    struct Case
    {
        const char* name;
        std::vector<Korv::State> states;
        std::vector<int> steps;
    };
    using S = Korv::State;
    // SelectPairProc has two meanings. After OtpValidation (step 3) it means the password was
    // turned down and gives step 4; straight after ConnectKvpServer (step 1) it returns to step 0.
    // In the last row Pairing gives step 5, and the three states after it leave the step where it
    // is.
    const Case cases[] = {
        {"ARejectedPassword", {S::ConnectKvpServer, S::ConfirmPhysAccess, S::OtpValidation, S::SelectPairProc},
         {1, 2, 3, 4}},
        {"AFallBackToTheFirstStep", {S::ConnectKvpServer, S::SelectPairProc}, {1, 0}},
        {"PairingAndStatesOutsideTheTable", {S::Pairing, S::Ready, S::Unknown, S::CheckPairing}, {5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Activating the page again puts it back to step 0. Without that, the second row would
        // start from step 4, where the first one ended.
        page->onActivated();
        ASSERT_EQ(page->step(), 0);
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            emit engine->brisadCommsManager().stateChanged(c.states[i]);
            EXPECT_EQ(page->step(), c.steps[i]) << i;
            EXPECT_EQ(subtitle(*page->header()), steps[c.steps[i]]) << i;
            EXPECT_EQ(title(*page->header()), "Connecting Processor (P-7)");
            // The pairing image only while the button has to be pressed.
            EXPECT_EQ(page->imageView()->isVisibleTo(page), c.steps[i] == 2) << i;
        }
    }
    // The busy bar moves with its timer and wraps at the largest value.
    page->bar()->setRange(0, 0);
    // Compared with the value found here, not with a fixed number, so the check does not depend on
    // how far the bar has moved already.
    const int before = page->bar()->value();
    // The slot is called directly, which spares the test from waiting for the timer to fire.
    page->onBusyTimerTimeout();
    EXPECT_NE(page->bar()->value(), before);
    EXPECT_TRUE(page->leave(HelperLeaveReason::Cancel));
    EXPECT_FALSE(page->busyTimer().isActive());
}

// Separates the outcome from its text: validityChanged follows the outcome alone, while the
// subtitle takes the latest reason even when the outcome stays the same.
TEST_F(BrisadPairingPages, AResultPageTellsAChangeOfOutcomeOnceAndShowsTheReason)
{
    auto* page = new BrisadPairingFinishPage(*helper, *model);
    helper->addPage(0, page);
    // Connected before the first result, because that one already counts as a change.
    QSignalSpy validity(page, &HelperPage::validityChanged);
    page->setResult(true, QString());
    page->setResult(true, QStringLiteral("Connection established successfully"));
    // Two successes, one signal: the first changes the state of a fresh page, the second brings a
    // new text for the same outcome. The failure below raises the count to 2.
    EXPECT_EQ(validity.count(), 1);
    EXPECT_TRUE(page->isComplete());
    EXPECT_EQ(title(*page->header()), "Processor (P-7)");
    EXPECT_EQ(subtitle(*page->header()), "Connection established successfully");
    page->setResult(false, QStringLiteral("Pairing process timed out"));
    EXPECT_EQ(validity.count(), 2);
    // A failure with the controller offline: no retry until it is back.
    EXPECT_FALSE(page->isComplete());
    EXPECT_EQ(subtitle(*page->header()), "Pairing process timed out");
}

// Feeds progress reports to the import page through the comms manager's signal and checks that the
// bar follows the numbers while title and subtitle follow the object type.
TEST_F(BrisadPairingPages, TheImportPagesFollowTheReports)
{
    auto* page = new BrisadImportConfigurationPage(*helper, *model);
    auto* finish = new BrisadImportFinishPage(*helper, *model);
    helper->addPage(0, page);
    helper->addPage(1, finish);
    page->onActivated();
    EXPECT_EQ(title(*page->header()), "Starting import...");
    EXPECT_EQ(subtitle(*page->header()), "Waiting for controller to be ready");
    using T = Korv::ObjectType;
    // One progress report and the texts expected after it. The type is empty while no kind of
    // object has been reported yet.
    struct Report
    {
        int value;
        std::optional<T> type;
        const char* title;
        const char* subtitle;
    };
    // The first report has no type and leaves the starting texts alone. Type 1 gives the areas
    // subtitle and keeps it when it is repeated with a higher value; types 3 and 4 share the zones
    // subtitle.
    const Report reports[] = {
        {0, std::nullopt, "Starting import...", "Waiting for controller to be ready"},
        {3, T(1), "Processing contents from active project", "Importing project areas"},
        {6, T(1), "Processing contents from active project", "Importing project areas"},
        {8, T(3), "Processing contents from active project", "Importing project zones"},
        {9, T(4), "Processing contents from active project", "Importing project zones"},
    };
    int titleChanges = 0;
    // Taken after activation, so the first report, which keeps the starting title, does not count
    // as a change.
    QString lastTitle = title(*page->header());
    for (const Report& r : reports) {
        SCOPED_TRACE(r.value);
        // The second field is the total and becomes the bar's maximum; the first is the amount
        // done and becomes its value.
        emit engine->brisadCommsManager().importProgressChanged(KorvImportProgress{r.value, 10, r.type});
        EXPECT_EQ(page->bar()->value(), r.value);
        EXPECT_EQ(page->bar()->maximum(), 10);
        EXPECT_EQ(title(*page->header()), r.title);
        EXPECT_EQ(subtitle(*page->header()), r.subtitle);
        if (title(*page->header()) != lastTitle)
            ++titleChanges;
        lastTitle = title(*page->header());
    }
    // The one change is from the starting title to the processing title at the second report.
    // Later changes of type touch the subtitle and not the title.
    EXPECT_EQ(titleChanges, 1);
    // Shown again: from the start, and the same kind counts as a change.
    page->onActivated();
    EXPECT_EQ(title(*page->header()), "Starting import...");
    // Type 4 was also the last type reported before the page was activated again. Had the page
    // remembered it, this report would look unchanged and the starting title would stay.
    emit engine->brisadCommsManager().importProgressChanged(KorvImportProgress{1, 10, T(4)});
    EXPECT_EQ(title(*page->header()), "Processing contents from active project");

    // The finish page takes its result without having been shown, and a later result replaces an
    // earlier one.
    finish->setResult(true, QString());
    EXPECT_EQ(title(*finish->header()), "Successfully imported configuration");
    finish->setResult(false, QStringLiteral("Lost communication with controller"));
    EXPECT_EQ(title(*finish->header()), "Failed to import configuration");
}

// Builds a list entry from a serial. The serial needs at least three characters, because the third
// one becomes the last part of the address: "P-1" gives an address ending in 1.
Korv::Processor processor(const char* serial, Korv::NodeDeviceType type = Korv::NodeDeviceType::TeskHub)
{
    return Korv::Processor{QString::fromLatin1(serial), QStringLiteral("00:11"), QStringLiteral("10.0.0.") + serial[2],
                           {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, type};
}

// Builds the list given to setProcessors, keyed by serial; a serial named twice ends up as one
// entry.
Korv::ProcessorMap listOf(std::initializer_list<const char*> serials)
{
    Korv::ProcessorMap map;
    for (const char* serial : serials)
        map[QString::fromLatin1(serial)] = processor(serial);
    return map;
}

// The check-mark list over the engine's processor table, fed by the
// engine's comms manager's processor list.
class ProcessorProxy : public AppTest::ActivatedProject
{
protected:
    void SetUp() override
    {
        ActivatedProject::SetUp();
        comms = &engine->brisadCommsManager();
        source = &engine->brisadProcessorIntegrationModel();
        // The proxy is created before the list is set, so the row count below also shows that it
        // follows later changes of its source.
        proxyModel = std::make_unique<BrisadProcessorIntegrationProxyModel>(source);
        comms->setProcessors(listOf({"P-1", "P-2", "P-3", "P-4", "P-5"}));
        // A fatal failure here keeps the test body from running, so the tests can rely on rows 0
        // to 4 being there.
        ASSERT_EQ(proxyModel->rowCount(), 5);
    }
    void TearDown() override
    {
        // The proxy reads from a model that belongs to the engine, so it is destroyed before the
        // base tears the engine down.
        proxyModel.reset();
        ActivatedProject::TearDown();
    }
    // Asks for a new index each time, because an index kept across a reset or a removal would no
    // longer be valid.
    QModelIndex row(int r) const { return proxyModel->index(r, 0); }

    // These two point into the engine and are not owned here; the proxy below is.
    BrisadCommsManager* comms = nullptr;
    BrisadProcessorIntegrationModel* source = nullptr;
    std::unique_ptr<BrisadProcessorIntegrationProxyModel> proxyModel;
};

// At most one processor is checked: checking another row takes the mark off the first, and a
// request that would change nothing or makes no sense is refused without a signal.
TEST_F(ProcessorProxy, OneCheckMoves)
{
    QSignalSpy changed(proxyModel.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy checked(proxyModel.get(), &BrisadProcessorIntegrationProxyModel::checkedProcessorChanged);
    ASSERT_TRUE(proxyModel->setData(row(0), int(Qt::Checked), Qt::CheckStateRole));
    // Drops the signals of the first check, so the counts below belong to the move from row 0 to
    // row 2 alone.
    changed.clear();
    checked.clear();
    ASSERT_TRUE(proxyModel->setData(row(2), int(Qt::Checked), Qt::CheckStateRole));
    // The row that loses its mark is announced first, then the row that gains it, each naming the
    // check-state role and no other.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 0);
    EXPECT_EQ(changed.at(1).at(0).toModelIndex().row(), 2);
    for (const auto& signal : changed)
        EXPECT_EQ(signal.at(2).value<QList<int>>(), QList<int>{Qt::CheckStateRole});
    // One move makes two notices of the choice, so a listener must not take each notice for a
    // separate user action.
    EXPECT_EQ(checked.count(), 2);
    EXPECT_EQ(row(0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(row(2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(proxyModel->checkedSerial(), "P-3");
    EXPECT_EQ(proxyModel->checkedDeviceType(), Korv::NodeDeviceType::TeskHub);

    // A setData call that has to return false, with the row, value and role it uses.
    struct Refused
    {
        const char* name;
        int row;
        QVariant value;
        int role;
    };
    // Row 2 holds the mark here and row 1 does not, so the first two entries ask for what is
    // already so. PartiallyChecked is 1, which a plain test for non-zero would take as a check,
    // and an empty value converts to 0, the same number as Unchecked.
    const Refused refused[] = {
        {"CheckingTheCheckedRow", 2, int(Qt::Checked), Qt::CheckStateRole},
        {"UncheckingAnUncheckedRow", 1, int(Qt::Unchecked), Qt::CheckStateRole},
        {"PartiallyChecked", 1, int(Qt::PartiallyChecked), Qt::CheckStateRole},
        {"AnotherRole", 1, int(Qt::Checked), Qt::EditRole},
        {"NoValue", 1, QVariant(), Qt::CheckStateRole},
    };
    changed.clear();
    checked.clear();
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(proxyModel->setData(row(r.row), r.value, r.role));
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(checked.count(), 0);
    EXPECT_EQ(proxyModel->checkedSerial(), "P-3");
    EXPECT_TRUE(proxyModel->flags(row(1)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(proxyModel->headerData(0, Qt::Horizontal, Qt::DisplayRole).isValid());
    EXPECT_EQ(row(1).data(Qt::DisplayRole).toString(), "Serial P-2");
}

// The check belongs to a serial and not to a row number, so it survives a reset as long as that
// serial is still listed.
TEST_F(ProcessorProxy, ResetsKeepTheCheckedProcessorWhileItIsListed)
{
    ASSERT_TRUE(proxyModel->checkProcessor(QStringLiteral("P-3")));
    comms->setProcessors(listOf({"P-0", "P-3"}));
    // P-3 moves from row 2 to row 1 with the new list, and the mark has to move with it.
    source->reset(true);
    ASSERT_EQ(proxyModel->rowCount(), 2);
    EXPECT_EQ(proxyModel->checkedSerial(), "P-3");
    EXPECT_EQ(row(1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    QSignalSpy checked(proxyModel.get(), &BrisadProcessorIntegrationProxyModel::checkedProcessorChanged);
    comms->setProcessors(listOf({"P-0"}));
    source->reset(true);
    // Null and not merely empty: this is how the proxy says that nothing is checked.
    EXPECT_TRUE(proxyModel->checkedSerial().isNull());
    // A lower bound, because the number of notices that a new list and a reset make together is
    // left open.
    EXPECT_GE(checked.count(), 1);
}

// Code that listens to a removal must not find the leaving row still chosen, so the check has to
// be gone before the rows are.
TEST_F(ProcessorProxy, RemovingTheCheckedRowClearsTheCheckFirst)
{
    ASSERT_TRUE(proxyModel->check(row(2)));
    bool clearedBeforeRemoval = false;
    // Reads the choice while the rows are about to go; a look after setProcessors could not tell
    // in which order things happened.
    QObject::connect(proxyModel.get(), &QAbstractItemModel::rowsAboutToBeRemoved, [&] {
        clearedBeforeRemoval = proxyModel->checkedSerial().isNull();
    });
    // Takes P-2, P-3 and P-4 out of the list, with the checked P-3 among them.
    comms->setProcessors(listOf({"P-1", "P-5"}));
    EXPECT_EQ(proxyModel->rowCount(), 2);
    EXPECT_TRUE(clearedBeforeRemoval);
    EXPECT_TRUE(proxyModel->checkedSerial().isNull());
}

TEST_F(ProcessorProxy, RolesMapAndTheStatusTellsOfflineOrTypeAndAddress)
{
    QSignalSpy changed(proxyModel.get(), &QAbstractItemModel::dataChanged);
    // The source's signal is emitted by hand, so only the translation of roles is exercised and no
    // data changes.
    emit source->dataChanged(source->index(1, 0), source->index(1, 0),
                            {BrisadProcessorIntegrationModel::FirmwareVersionRole});
    ASSERT_EQ(changed.count(), 1);
    // The firmware version has no role of its own in the proxy. The change is still passed on with
    // an empty role list, which in Qt means that any role may have changed.
    EXPECT_TRUE(changed.at(0).at(2).value<QList<int>>().isEmpty());
    emit source->dataChanged(source->index(1, 0), source->index(1, 0),
                            {BrisadProcessorIntegrationModel::AvailableRole, BrisadProcessorIntegrationModel::IpAddressRole,
                             BrisadProcessorIntegrationModel::SerialRole});
    // Three source roles become two: the status text is made from availability and address, so it
    // is listed once, next to the serial.
    EXPECT_EQ(changed.at(1).at(2).value<QList<int>>(),
              (QList<int>{BrisadProcessorIntegrationProxyModel::ProcessorSerialRole,
                          BrisadProcessorIntegrationProxyModel::ProcessorStatusRole}));

    EXPECT_EQ(row(0).data(BrisadProcessorIntegrationProxyModel::ProcessorStatusRole).toString(),
              "Tesk Hub - 10.0.0.1");
    // The project's paired processor, not listed by the proxy: offline.
    source->setPairedSerial(QStringLiteral("P-9"));
    // The source's row number is used directly as the proxy's, which relies on both models keeping
    // their rows in the same order.
    const QModelIndex paired = proxyModel->index(source->rowOfSerial(QStringLiteral("P-9")), 0);
    EXPECT_EQ(paired.data(BrisadProcessorIntegrationProxyModel::ProcessorStatusRole).toString(), "Offline");
}

TEST_F(ProcessorProxy, AnEntryWithoutASerialIsNeverChosen)
{
    Korv::ProcessorMap faulty = listOf({"P-1"});
    // Adds an entry with a null key and a default-made processor, next to a normal one that must
    // stay usable.
    faulty[QString()] = Korv::Processor{};
    comms->setProcessors(faulty);
    // Whether or not the table keeps such a row, it is never a choice.
    for (int r = 0; r < proxyModel->rowCount(); ++r) {
        // Rows with a serial are passed over; the checks below are for a row without one, if the
        // table has it.
        if (!row(r).data(BrisadProcessorIntegrationProxyModel::ProcessorSerialRole).toString().isEmpty())
            continue;
        EXPECT_FALSE(proxyModel->flags(row(r)) & Qt::ItemIsUserCheckable);
        EXPECT_FALSE(proxyModel->check(row(r)));
    }
    // Both the null and the empty string are refused, so a missing serial cannot match an entry
    // without one.
    EXPECT_FALSE(proxyModel->checkProcessor(QString()));
    EXPECT_FALSE(proxyModel->checkProcessor(QStringLiteral("")));
    EXPECT_TRUE(proxyModel->checkedSerial().isNull());
    EXPECT_TRUE(proxyModel->checkProcessor(QStringLiteral("P-1")));
}

TEST(MissingHardwareCard, TheControllerWinsAndNothingMissingHides)
{
    // The card is a child of this window and is visible only while the window is, so the window is
    // shown before the card's visibility is tested.
    QWidget window;
    auto* card = new MissingHardwareCardLabel(&window);
    window.show();
    // The two flags say what is missing, so true means absent; text and visible are what the card
    // shows after the update.
    struct Case
    {
        const char* name;
        bool controller;
        bool processors;
        QString text;
        bool visible;
    };
    // The order counts: the second row expects the text left by the first, because with nothing
    // missing the card is hidden and its text is not touched. With both missing, the controller's
    // text is used.
    const Case cases[] = {
        {"NoProcessor", false, true, "No KORV Processors Online", true},
        {"NothingMissingKeepsTheTexts", false, false, "No KORV Processors Online", false},
        {"BothMissing", true, true, "No Kivorra Control Online", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        card->controllerMissing = c.controller;
        card->processorsMissing = c.processors;
        // Setting the flags is followed by this call, which works out text and visibility from
        // them.
        card->updateContents();
        EXPECT_EQ(card->text(), c.text);
        EXPECT_EQ(card->isVisible(), c.visible);
    }
    EXPECT_EQ(card->card.subtitle, "A configured online Kivorra Control is required to connect a KORV processor");
}

// Page and model hold the same choice in both directions: a check writes the serial to the model,
// and showing the page again checks what the model names, provided it is still listed.
TEST_F(BrisadPairingPages, TheSelectionPageRechecksTheModelsProcessorWhenShownAgain)
{
    // P-7 is the serial the fixture gave the model, so the page opens with it checked.
    comms().setProcessors(listOf({"P-1", "P-7"}));
    auto* page = new BrisadProcessorSelectionPage(*helper, true, *model);
    helper->addPage(0, page);
    helper->addPage(1, new BrisadPairingFinishPage(*helper, *model));
    helper->show();
    helper->goToPage(0);
    // The controller is offline: the card stands in for the list.
    EXPECT_FALSE(page->showsList());
    // The check and the page's completeness hold even though the list itself is not showing.
    EXPECT_EQ(page->checkedProcessorSerial(), "P-7");
    EXPECT_TRUE(page->isComplete());
    // Clicking the checked row clears it and the model's choice.
    page->proxy()->clearCheck();
    EXPECT_TRUE(model->processorSerial().isNull());
    EXPECT_FALSE(page->isComplete());
    ASSERT_TRUE(page->proxy()->checkProcessor(QStringLiteral("P-1")));
    EXPECT_EQ(model->processorSerial(), "P-1");
    ASSERT_TRUE(helper->goToPage(1));
    ASSERT_TRUE(helper->goBackToPage(0));
    EXPECT_EQ(page->checkedProcessorSerial(), "P-1");
    // Gone from the list: shown again, nothing is checked.
    ASSERT_TRUE(helper->goToPage(1));
    // P-1, the model's choice, disappears while another page is showing, so the page learns of it
    // on its return.
    comms().setProcessors(listOf({"P-7"}));
    ASSERT_TRUE(helper->goBackToPage(0));
    EXPECT_TRUE(page->checkedProcessorSerial().isNull());
    // Cancel restores the project's processor.
    EXPECT_TRUE(page->leave(HelperLeaveReason::Cancel));
    // The project has no processor of its own here, so what Cancel restores is null.
    EXPECT_TRUE(model->processorSerial().isNull());
}

// The stand-alone pairing helper on a project whose controller 0 has a
// serial, driven directly (nothing in the program opens it).
class StandAlonePairing : public AppTest::ActivatedProject
{
protected:
    void addContent() override
    {
        Archive::EditContext transaction(open->db());
        // The edit below goes to object 0, so a controller is added first when the project has
        // none there.
        if (!Archive::findCommittedObject<Controller>(0, open->db())) {
            Archive::ObjectId id = 0;
            Archive::addObject(Controller::_getArrayId(), id, Archive::PointerBase(std::make_shared<Controller>()),
                               open->db());
        }
        auto controller = Archive::editObject<Controller>(0, open->db());
        controller->setModelType(7);
        controller->setSerialNumber(0, QStringLiteral("K1234"));
        // The commit follows both setters, so that model type and serial reach the project
        // together.
        transaction.commit();
    }
    // Builds the helper on the same engine the tests use, so signals they emit on its comms
    // manager reach it. Each test holds the result in a local, which ends before the fixture tears
    // the engine down.
    std::unique_ptr<BrisadProcessorIntegrationHelper> makeHelper()
    {
        return std::make_unique<BrisadProcessorIntegrationHelper>(BrisadProcessorIntegrationHelper::Services{
            engine->services().undoFramework(), engine->services().commandServices(),
            engine->services().nodeController(), engine->brisadCommsManager(),
            engine->brisadProcessorIntegrationModel(), engine->nodeBeacon(), engine->discoveredDevicesModel()});
    }
    // Makes a working key and a self-signed certificate with the openssl command line tool, which
    // must be installed. If it fails, nothing is reported here: the files do not open and the
    // result comes back with a null key and no certificates.
    static KorvAuthentication credentials()
    {
        TestSupport::TempDir dir;
        QProcess openssl;
        // The key is an elliptic curve one, matching the QSsl::Ec used to load it, and "-nodes"
        // leaves it unencrypted, which is why QSslKey gets no passphrase.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), dir.file(QStringLiteral("key.pem")),
                       QStringLiteral("-out"), dir.file(QStringLiteral("cert.pem")), QStringLiteral("-subj"),
                       QStringLiteral("/CN=stored"), QStringLiteral("-days"), QStringLiteral("2")});
        // The files are complete only once the process has ended, so it is waited for, up to 30
        // seconds, before they are read.
        openssl.waitForFinished(30000);
        QFile keyFile(dir.file(QStringLiteral("key.pem")));
        QFile certFile(dir.file(QStringLiteral("cert.pem")));
        KorvAuthentication auth;
        if (keyFile.open(QIODevice::ReadOnly))
            auth.clientPrivateKey = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
        if (certFile.open(QIODevice::ReadOnly)) {
            auth.clientCertificates = QSslCertificate::fromData(certFile.readAll(), QSsl::Pem);
            // The certificate is self-signed, so the same one can stand for the server's side too.
            auth.serverCertificates = auth.clientCertificates;
        }
        return auth;
    }
};

TEST_F(StandAlonePairing, AKnownControllerOpensOnTheProcessorPageWithTheControllerPageBehind)
{
    auto helper = makeHelper();
    EXPECT_EQ(helper->model()->controllerSerial(), "K1234");
    helper->show();
    ASSERT_TRUE(helper->start());
    // start() puts the controller page in the history although it was skipped, so that going back
    // from the processor page has somewhere to land.
    ASSERT_EQ(helper->pageHistory().size(), 2);
    EXPECT_EQ(helper->pageHistory().back().id, BrisadProcessorIntegrationHelper::ProcessorPage);
    EXPECT_EQ(helper->finishButton()->text(), "Commit");
    ASSERT_TRUE(helper->goBackToPage(BrisadProcessorIntegrationHelper::ControllerPage));
    EXPECT_EQ(helper->pageHistory().back().id, BrisadProcessorIntegrationHelper::ControllerPage);
    // Cancel on the controller page takes the project's default back.
    helper->model()->setControllerSerial(QStringLiteral("K9999"));
    EXPECT_TRUE(helper->controllerPage()->leave(HelperLeaveReason::Cancel));
    EXPECT_EQ(helper->model()->controllerSerial(), "K1234");
}

TEST_F(StandAlonePairing, StoredCredentialsFinishAtOnceAndAFailureOffersRetry)
{
    auto helper = makeHelper();
    BrisadProcessorIntegrationHelperModel& model = *helper->model();
    model.setProcessorSerial(QStringLiteral("P-1"));
    // Stores credentials under the serial set just above; they are what lets the helper finish
    // without pairing again.
    ASSERT_TRUE(model.commitPairing(KorvPairingInfo{"P-1", credentials()}));
    helper->show();
    helper->start();
    ASSERT_EQ(helper->pageHistory().back().id, BrisadProcessorIntegrationHelper::ProcessorPage);
    // Finishing is possible on the processor page already, and the next line shows that no pairing
    // was started for it.
    EXPECT_TRUE(helper->canFinish());
    EXPECT_FALSE(engine->brisadCommsManager().isPairing());

    // A failed pairing: the reason, with Retry.
    emit engine->brisadCommsManager().pairingComplete(
        KorvPairingResult(KorvPairingError{"P-1", QStringLiteral("Pairing process timed out")}));
    // The result signal alone moves the helper from the processor page to the finish page.
    ASSERT_EQ(helper->pageHistory().back().id, BrisadProcessorIntegrationHelper::FinishPage);
    EXPECT_EQ(helper->finishPage()->header()->subtitleLabel()->text(), "Pairing process timed out");
    EXPECT_TRUE(helper->finishPage()->buttonMask() & HelperNavigation::Next);
    EXPECT_FALSE(helper->finishPage()->buttonMask() & HelperNavigation::Finish);
    EXPECT_EQ(helper->nextButton()->text(), "Retry");
    // No proxy to restart it: said so, only Cancel left.
    helper->defaultNext(BrisadProcessorIntegrationHelper::FinishPage);
    EXPECT_EQ(helper->finishPage()->header()->subtitleLabel()->text(), "Unable to restart pairing process");
    // Compared as a whole mask and not bit by bit, so any other button, Back included, would fail
    // the test.
    EXPECT_EQ(helper->finishPage()->buttonMask(), HelperNavigationMask(HelperNavigation::Cancel));

    // A success: Finish, no Next, empty subtitle.
    helper->showResult(true, QString(), false);
    // The same page is used again after two failures, so the success has to undo what they left:
    // the Finish button returns, Next goes, and the old reason is cleared from the subtitle.
    EXPECT_TRUE(helper->finishPage()->buttonMask() & HelperNavigation::Finish);
    EXPECT_FALSE(helper->finishPage()->buttonMask() & HelperNavigation::Next);
    EXPECT_TRUE(helper->finishPage()->header()->subtitleLabel()->text().isEmpty());
}

} // namespace BrisadPairingPagesTestFile
