// The transform editors of "Configure Interactions..." in the running
// application: the real engine and main window, offscreen, over a project
// with controller 0, two spaces (the first with four scenes) and a tag set.
// A Threshold, a Toggle and a scene Advance with a custom, reordered set of
// scenes are made through the pages' real widgets and finished; the project
// then holds the transforms as edited. A second language, compiled by
// lrelease, retranslates an open properties page. On a virtual X display the
// Toggle and Advance editors are grabbed and must be drawn.

#include "application/context_tabs.h"
#include "application/interaction_bindings_project.h"
#include "application/object_id_card_clicks.h"
#include "application/picture_run.h"
#include "commands/operations/scene_operations.h"
#include "helpers/configure_interaction_bindings/configure_interaction_bindings_helper.h"
#include "helpers/configure_interaction_bindings/fraction_pair_transform_widget.h"
#include "helpers/configure_interaction_bindings/fraction_threshold_transform_widget.h"
#include "helpers/configure_interaction_bindings/interaction_binding_summary_page.h"
#include "helpers/configure_interaction_bindings/interaction_bindings_list_page.h"
#include "helpers/configure_interaction_bindings/interaction_property_page.h"
#include "helpers/configure_interaction_bindings/interaction_property_provider_page.h"
#include "helpers/configure_interaction_bindings/interaction_transform_card_button.h"
#include "helpers/configure_interaction_bindings/interaction_transform_page.h"
#include "helpers/configure_interaction_bindings/interaction_transform_properties_page.h"
#include "helpers/configure_interaction_bindings/scene_advance_transform_widget.h"
#include "model/interfaces/fraction_pair_transform_definition.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "style/card_button.h"
#include "style/object_id_card_list_view.h"
#include "style/object_id_subset_widget.h"
#include "style/object_view_widget.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_title_label.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

namespace InteractionTransformEditorsInProgramTestFile {

using Ids = std::vector<std::uint32_t>;

class TransformEditorsInProgram : public AppTest::InteractionBindingsProject
{
protected:
    bool showsWindow() const override { return true; }

    void SetUp() override
    {
        AppTest::InteractionBindingsProject::SetUp();
        if (HasFatalFailure())
            return;
        edit([&] {
            for (int i = 0; i < 3; ++i)
                VeskoOperations::createStaticKindScene(SpaceLocation{spaces[0], QPointF()}, 0);
        });
    }

    static ConfigureInteractionBindingsHelper* shownHelper()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* helper = qobject_cast<ConfigureInteractionBindingsHelper*>(widget); helper && helper->isVisible())
                return helper;
        return nullptr;
    }
    // Clicks the Control tab's "Configure Interactions..." and runs `work`
    // inside the helper it opens.
    void runHelper(const std::function<void(ConfigureInteractionBindingsHelper&)>& work)
    {
        AppTest::showContextTab(engine->gui(), AppTest::ControlTab);
        auto* button = engine->gui().findChild<QToolButton*>(QStringLiteral("configureInteractionsButton"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ConfigureInteractionBindingsHelper* helper = shownHelper();
            ASSERT_NE(helper, nullptr);
            ran = true;
            work(*helper);
            // What is left unfinished is dropped without a question.
            helper->summaryPage()->setCancelHandler([helper] {
                helper->editor().reset();
                helper->goBackToPage(ConfigureInteractionBindingsHelper::BindingsList);
                return false;
            });
            for (int i = 0; i < 6 && helper->isVisible(); ++i) {
                helper->cancelButton()->click();
                QCoreApplication::processEvents();
            }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(ran);
    }
    static void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(30, widget->height() / 2));
        QCoreApplication::processEvents();
    }
    static void press(QPushButton* button)
    {
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    static void clickRow(QListView& list, const std::function<bool(const QModelIndex&)>& wanted)
    {
        for (int row = 0; row < list.model()->rowCount(list.rootIndex()); ++row) {
            const QModelIndex index = list.model()->index(row, 0, list.rootIndex());
            if (wanted(index)) {
                list.scrollTo(index);
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no such row in " << list.objectName().toStdString();
    }
    static void clickText(QListView& list, const QString& text)
    {
        clickRow(list, [&](const QModelIndex& index) { return index.data().toString() == text; });
    }
    // One end of the binding: its card, the kind of property and, when the
    // helper asks, the space that offers it.
    void chooseEnd(ConfigureInteractionBindingsHelper& helper, QWidget* card, const QString& property, int space)
    {
        click(card);
        ASSERT_EQ(helper.getCurrentPage(), helper.propertyPage());
        clickText(*helper.propertyPage()->view(), property);
        if (helper.getCurrentPage() == helper.providerPage())
            clickRow(*helper.providerPage()->view(), [&](const QModelIndex& index) {
                return index.data(Qt::UserRole).value<InteractionPropertyProvider>().second == spaces[std::size_t(space)];
            });
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
    }
    // From the list to the properties page of a new binding's transform.
    void openTransform(ConfigureInteractionBindingsHelper& helper, const QString& source, int sourceSpace,
                       const QString& sink, int sinkSpace, const QString& transform)
    {
        click(qobject_cast<QToolButton*>(helper.listPage()->objectView()->toolBar()->widgetForAction(
            helper.listPage()->objectView()->action(ObjectViewWidget::AddAction))));
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        chooseEnd(helper, helper.summaryPage()->sourceCard(), source, sourceSpace);
        chooseEnd(helper, helper.summaryPage()->sinkCard(), sink, sinkSpace);
        click(helper.summaryPage()->transformCard());
        ASSERT_EQ(helper.getCurrentPage(), helper.transformPage());
        clickText(*helper.transformPage()->view(), transform);
        ASSERT_EQ(helper.getCurrentPage(), helper.editTransformPage());
    }
    // Finish on the properties page, then on the summary: back on the list.
    static void finishBinding(ConfigureInteractionBindingsHelper& helper)
    {
        press(helper.finishButton());
        ASSERT_EQ(helper.getCurrentPage(), helper.summaryPage());
        press(helper.finishButton());
        ASSERT_EQ(helper.getCurrentPage(), helper.listPage());
    }
    static void type(QDoubleSpinBox* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    template <typename Definition>
    static std::shared_ptr<const Definition> storedTransform()
    {
        for (std::uint32_t id = 0; id < 1000; ++id)
            if (auto binding = Archive::findCommittedObject<InteractionBinding>(id))
                if (auto found = std::dynamic_pointer_cast<const Definition>(binding->getTransform()))
                    return found;
        return nullptr;
    }
    // The custom advance: all scenes of the first space, the last moved to
    // the front and the second removed.
    Ids editAdvance(ConfigureInteractionBindingsHelper& helper)
    {
        openTransform(helper, QStringLiteral("Push Button"), 0, QStringLiteral("Active Scene"), 0,
                      QStringLiteral("Advance"));
        auto* advance = helper.editTransformPage()->findChild<SceneAdvanceTransformWidget*>();
        EXPECT_TRUE(advance && advance->isVisible());
        if (!advance)
            return {};
        EXPECT_EQ(helper.editTransformPage()->prompt()->text(), "Edit the Advance properties");
        advance->contentControl()->clickSegment(advance->contentControl()->findData(2));
        QCoreApplication::processEvents();
        const Ids all = advance->subset().subset();
        EXPECT_GE(all.size(), 4u);
        if (all.size() < 4u)
            return {};
        advance->subset().move(all.back(), 0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(AppTest::clickCardAction(*advance->subsetWidget()->includedView(), all[1]));
        QCoreApplication::processEvents();
        Ids expected{all.back(), all[0]};
        expected.insert(expected.end(), all.begin() + 2, all.end() - 1);
        return expected;
    }
};

TEST_F(TransformEditorsInProgram, AThresholdAToggleAndACustomAdvanceAreStoredAsEdited)
{
    Ids expectedScenes;
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        openTransform(helper, QStringLiteral("Intensity Master"), 0, QStringLiteral("Suppress Schedule"), 0,
                      QStringLiteral("Threshold"));
        auto* threshold = helper.editTransformPage()->findChild<FractionThresholdTransformWidget*>();
        ASSERT_NE(threshold, nullptr);
        ASSERT_TRUE(threshold->isVisible());
        EXPECT_EQ(threshold->thresholdBox()->text(), "50.00%");
        type(threshold->thresholdBox(), QStringLiteral("37.5"));
        threshold->sideControl()->clickSegment(threshold->sideControl()->findData(QVariant(false)));
        finishBinding(helper);

        openTransform(helper, QStringLiteral("Push Button"), 0, QStringLiteral("Intensity Master"), 1,
                      QStringLiteral("Toggle"));
        auto* toggle = helper.editTransformPage()->findChild<FractionPairTransformWidget*>();
        ASSERT_NE(toggle, nullptr);
        ASSERT_TRUE(toggle->isVisible());
        toggle->control(FractionPairTransformWidget::Off)->clickSegment(0);
        type(toggle->spinBox(FractionPairTransformWidget::On), QStringLiteral("80"));
        finishBinding(helper);

        expectedScenes = editAdvance(helper);
        finishBinding(helper);
        press(helper.finishButton());
    });
    EXPECT_EQ(shownHelper(), nullptr);
    const auto threshold = storedTransform<FractionThresholdTransformDefinition>();
    ASSERT_NE(threshold, nullptr);
    EXPECT_DOUBLE_EQ(threshold->getThreshold(), 0.375);
    EXPECT_FALSE(threshold->getOnWhenAbove());
    const auto toggle = storedTransform<FractionPairTransformDefinition>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getOffLevel(), FractionPairTransformDefinition::NoChange);
    EXPECT_DOUBLE_EQ(toggle->getOnLevel(), 0.8);
    const auto advance = storedTransform<SceneAdvanceTransformDefinition>();
    ASSERT_NE(advance, nullptr);
    EXPECT_EQ(advance->getAdvanceContent(), SceneAdvanceTransformDefinition::CustomScenes);
    EXPECT_EQ(advance->getScenes(), expectedScenes);
    EXPECT_GE(expectedScenes.size(), 3u);
}

TEST_F(TransformEditorsInProgram, ASecondLanguageRetranslatesAnOpenPropertiesPage)
{
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(":/test_translations/interaction_editors_test_fr.qm")));
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        openTransform(helper, QStringLiteral("Intensity Master"), 0, QStringLiteral("Suppress Schedule"), 0,
                      QStringLiteral("Threshold"));
        auto* threshold = helper.editTransformPage()->findChild<FractionThresholdTransformWidget*>();
        ASSERT_NE(threshold, nullptr);
        auto* question = threshold->findChildren<QLabel*>().value(0);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->text(), "At what level would you like the threshold?");
        EXPECT_EQ(helper.editTransformPage()->prompt()->text(), "Edit the Threshold properties");
        const auto sideText = [&](bool above) {
            return threshold->sideControl()->segments()[std::size_t(threshold->sideControl()->findData(QVariant(above)))].text;
        };
        QCoreApplication::installTranslator(&french);
        QCoreApplication::processEvents();
        EXPECT_EQ(question->text(), QString::fromUtf8("À quel niveau placer le seuil ?"));
        EXPECT_EQ(helper.editTransformPage()->prompt()->text(), QString::fromUtf8("Modifier les propriétés du seuil"));
        EXPECT_EQ(sideText(false), "Sous le seuil");
        EXPECT_EQ(sideText(true), QString::fromUtf8("Au-dessus du seuil"));
        // The language change touched no value of the working copy.
        const auto copy = std::dynamic_pointer_cast<FractionThresholdTransformDefinition>(helper.editor().editCopy());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getThreshold(), 0.5);
        EXPECT_TRUE(copy->getOnWhenAbove());
        QCoreApplication::removeTranslator(&french);
        QCoreApplication::processEvents();
        EXPECT_EQ(question->text(), "At what level would you like the threshold?");
        EXPECT_EQ(sideText(false), "Below the threshold");
    });
    QCoreApplication::removeTranslator(&french);
}

// Run on a virtual display by the test below: the Toggle and the custom
// Advance editors grabbed from the screen.
TEST_F(TransformEditorsInProgram, EditorsGrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_TRANSFORM_EDITORS_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by TransformEditorsPicture.TheToggleAndAdvanceEditorsAreDrawn";
    engine->gui().move(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    bool shot = false;
    runHelper([&](ConfigureInteractionBindingsHelper& helper) {
        QFile places(prefix + QStringLiteral("places"));
        ASSERT_TRUE(places.open(QIODevice::WriteOnly));
        const auto grab = [&](QWidget* part, const char* name) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(part->window()));
            QTest::qWait(500);
            const QRect area(part->mapToGlobal(QPoint(0, 0)), part->size());
            const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            ASSERT_FALSE(picture.isNull());
            ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32)
                            .save(prefix + QString::fromLatin1(name) + QStringLiteral(".png")));
            places.write(QStringLiteral("%1 %2 %3 %4\n")
                             .arg(area.x())
                             .arg(area.y())
                             .arg(area.width())
                             .arg(area.height())
                             .toLatin1());
        };
        openTransform(helper, QStringLiteral("Push Button"), 0, QStringLiteral("Intensity Master"), 1,
                      QStringLiteral("Toggle"));
        grab(helper.editTransformPage()->findChild<FractionPairTransformWidget*>(), "toggle");
        press(helper.cancelButton());
        helper.summaryPage()->setCancelHandler([&helper] {
            helper.editor().reset();
            helper.goBackToPage(ConfigureInteractionBindingsHelper::BindingsList);
            return false;
        });
        helper.cancelButton()->click();
        QCoreApplication::processEvents();
        editAdvance(helper);
        grab(helper.editTransformPage()->findChild<SceneAdvanceTransformWidget*>(), "advance");
        shot = true;
    });
    EXPECT_TRUE(shot);
}

TEST(TransformEditorsPicture, TheToggleAndAdvanceEditorsAreDrawn)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_TRANSFORM_EDITORS_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("transform-editors-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_TRANSFORM_EDITORS_PICTURE"), prefix,
                                            QStringLiteral("TransformEditorsInProgram.EditorsGrabbedFromTheScreen")));
    const std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    const std::array<const char*, 2> names{"toggle", "advance"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QImage picture(prefix + QString::fromLatin1(names[i]) + QStringLiteral(".png"));
        ASSERT_FALSE(picture.isNull()) << names[i];
        const QRect area = places[i].intersected(picture.rect());
        ASSERT_GT(area.width(), 200) << names[i];
        ASSERT_GT(area.height(), 60) << names[i];
        EXPECT_GT(TestSupport::colourCount(picture, area), 6) << names[i] << ": not blank";
    }
}

} // namespace InteractionTransformEditorsInProgramTestFile
