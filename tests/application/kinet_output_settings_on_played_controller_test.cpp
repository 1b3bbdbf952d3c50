// The controller's output settings in the running application (offscreen)
// with the played controller of walks: KiNET is among the output types of
// the controller's page, choosing it shows the KiNET setting alone, and the
// setting switched there is kept through a save and a reopen and reaches the
// controller with the project uploaded to it. Which output type the page
// shows is the page's own choice, never stored in the project: the page keeps
// it while the program runs, through a reopen.

#include "appengine/gui/vesko_gui.h"
#include "application/context_tabs.h"
#include "application/played_controller_program.h"
#include "archive/typed_access.h"
#include "model/output/controller.h"
#include "property_models/configure_outputs_property_model.h"
#include "support/temp_dir.h"
#include "widgets/network_context_widget.h"
#include "widgets/output_settings_widget.h"
#include "widgets/properties_panel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace KinetOutputSettingsOnPlayedControllerTestFile {

using Outputs = ConfigureOutputsPropertyModel;

class KinetOutputSettingsOnPlayedController : public AppTest::PlayedControllerProgram
{
protected:
    KinetOutputSettingsOnPlayedController()
        : PlayedControllerProgram(QStringLiteral("K1234"))
    {
    }

    // The controller's page, as a click on its card in the Network tab shows it.
    OutputSettingsWidget& controllerPage()
    {
        AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
        QAbstractItemView* view = engine->gui().networkPanel()->view();
        EXPECT_GE(view->model()->rowCount(), 1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
        EXPECT_EQ(engine->gui().propertiesPanel()->currentIndex(), int(PropertiesPanel::ControllerPage));
        return *engine->gui().propertiesPanel()->outputSettings();
    }
    QCheckBox* kinetSync(OutputSettingsWidget& page) const
    {
        return page.findChild<QCheckBox*>(QStringLiteral("outputSettings.%1").arg(unsigned(Outputs::KinetSyncEnabled)));
    }
    QCheckBox* artSync(OutputSettingsWidget& page) const
    {
        return page.findChild<QCheckBox*>(QStringLiteral("outputSettings.%1").arg(unsigned(Outputs::ArtSyncEnabled)));
    }
    static bool controllerSyncsKinet() { return Archive::findObject<Controller>(0)->getKinetSync(); }
};

TEST_F(KinetOutputSettingsOnPlayedController, KinetIsChosenOnTheControllersPageAndItsSyncIsKeptAndUploaded)
{
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    OutputSettingsWidget& page = controllerPage();
    QComboBox& type = *page.outputType();
    QStringList offered;
    for (int i = 0; i < type.count(); ++i)
        offered << type.itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("All outputs"), QStringLiteral("DMX"), QStringLiteral("Art-Net"),
                                    QStringLiteral("sACN"), QStringLiteral("KiNET")}));
    // Chosen from the keyboard as the list opens: KiNET stands last.
    type.setFocus();
    QTest::keyClick(&type, Qt::Key_End);
    EXPECT_EQ(type.currentText(), QStringLiteral("KiNET"));
    EXPECT_EQ(engine->configureOutputsPropertyModel().value(Outputs::OutputType).value<OutputDriverType>(),
              OutputDriverKinet);
    ASSERT_NE(kinetSync(page), nullptr);
    ASSERT_NE(artSync(page), nullptr);
    EXPECT_TRUE(kinetSync(page)->isVisibleTo(&page));
    EXPECT_FALSE(artSync(page)->isVisibleTo(&page)) << "another kind's setting is not shown for KiNET";
    ASSERT_FALSE(kinetSync(page)->isChecked());
    QTest::mouseClick(kinetSync(page), Qt::LeftButton, {}, QPoint(8, kinetSync(page)->height() / 2));
    EXPECT_TRUE(kinetSync(page)->isChecked());
    EXPECT_TRUE(controllerSyncsKinet());

    // Uploaded: the controller runs KiNET synchronised.
    uploadAndWaitUntilRunning();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(waitUntil([&] { return played.saw("KiNET output synchronised"); }, AnswerTimeoutMs))
        << played.output.toStdString();
    EXPECT_FALSE(played.saw("KiNET output not synchronised")) << played.output.toStdString();

    // Saved, closed and opened again: the setting is the project's.
    ShellTest::TestApp& shell = ShellTest::app();
    TestSupport::TempDir files;
    const QString file = files.file(QStringLiteral("Lobby.kvproj"));
    dialogs->paths = {file};
    ASSERT_TRUE(shell.saveProjectAsNew());
    handlers.clear();
    dialogs->answers = {QMessageBox::Discard};
    ASSERT_TRUE(shell.closeProject());
    ASSERT_TRUE(shell.openFile(file));
    handlers.attach(engine, Archive::getCurrentDatabase());
    EXPECT_TRUE(controllerSyncsKinet());
    OutputSettingsWidget& reopened = controllerPage();
    ASSERT_NE(kinetSync(reopened), nullptr);
    EXPECT_EQ(reopened.outputType()->currentText(), QStringLiteral("KiNET")) << "the page keeps the kind it shows";
    EXPECT_TRUE(kinetSync(reopened)->isVisibleTo(&reopened));
    EXPECT_TRUE(kinetSync(reopened)->isChecked());

    // Uploaded again from the reopened project: the controller takes it.
    const QString again = upload(QStringLiteral("secret"));
    EXPECT_TRUE(again.startsWith(QStringLiteral("Upload Succeeded"))) << again.toStdString();
    EXPECT_TRUE(waitUntil([&] { return played.uploadsRead() == 2; }, AnswerTimeoutMs)) << played.output.toStdString();
}

} // namespace KinetOutputSettingsOnPlayedControllerTestFile
