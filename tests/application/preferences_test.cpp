/*
 * Checks the application's stored preferences and three services near them: the editing context,
 * the choice of translation and the last message. The preference tests empty the real settings
 * store, change values through one VeskoPreferences and make a second one to stand for a restart,
 * so what they check has passed through the store. That store is shared by the whole process,
 * which is why tests that write to it clear it again at the end. The context test needs a running
 * state machine and handles events by hand, since the switch reaches the machine as a posted
 * event.
 */
#include "appengine/app/application_translator.h"
#include "appengine/app/last_message_handler.h"
#include "appengine/services/switch_context_event.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_preferences.h"
#include "application/counting_transition.h"
#include "application/tour_seen_store.h"
#include "pellin_core/length_unit.h"
#include "pellin_widgets/signal_recorder.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFinalState>
#include <QLocale>
#include <QSettings>
#include <QState>
#include <QStateMachine>
#include <QTranslator>

#include <gtest/gtest.h>

namespace PreferencesTestFile {

// The store emptied, and then as the process started with it.
void clearStore()
{
    {
        // The inner block ends this QSettings before the starting settings are written back, so
        // the clearing is complete by then.
        QSettings store(QStringLiteral("Lumeri Controls"), QStringLiteral("KivorraSystem"));
        store.clear();
        store.sync();
    }
    AppTest::storeStartingSettings();
}

TEST(Preferences, AFreshStoreGivesTheDefaults)
{
    clearStore();
    VeskoPreferences preferences;
    EXPECT_EQ(preferences.value(VeskoPreferences::Theme).toString(), "dark");
    EXPECT_EQ(preferences.value(VeskoPreferences::Language).toString(), "");
    EXPECT_FALSE(preferences.value(VeskoPreferences::BrowserVisible).toBool());
    EXPECT_TRUE(preferences.value(VeskoPreferences::PropertiesVisible).toBool());
    EXPECT_TRUE(preferences.value(VeskoPreferences::ToolsVisible).toBool());
    EXPECT_TRUE(preferences.value(VeskoPreferences::SnapToGrid).toBool());
    EXPECT_EQ(preferences.value(VeskoPreferences::CanvasUnits).value<Pellin::LengthUnit>(), Pellin::LengthUnit::None);
    EXPECT_FALSE(preferences.value(VeskoPreferences::CanvasGridVisible).toBool());
    EXPECT_EQ(preferences.value(VeskoPreferences::CanvasGridSpacing).toInt(), 100);
    EXPECT_FALSE(preferences.value(VeskoPreferences::NotifyBetaReleases).toBool());
    EXPECT_EQ(preferences.value(VeskoPreferences::DefaultFadeTime).toLongLong(), 2000);
    EXPECT_TRUE(preferences.value(VeskoPreferences::TransferProjectAfterUpload).toBool());

    // These ids have no action, and asking for one gives null instead of a new action. The ids in
    // use run from 0 to 11, so 12 is the first one past the end.
    EXPECT_EQ(preferences.actionFor(0), nullptr);
    EXPECT_EQ(preferences.actionFor(1), nullptr);
    EXPECT_EQ(preferences.actionFor(12), nullptr);
    // Asserted, not just expected, because the next line dereferences the action.
    ASSERT_NE(preferences.actionFor(VeskoPreferences::SnapToGrid), nullptr);
    EXPECT_TRUE(preferences.actionFor(VeskoPreferences::SnapToGrid)->isChecked());
    EXPECT_FALSE(preferences.actionFor(VeskoPreferences::BrowserVisible)->isChecked());
    EXPECT_EQ(preferences.actionFor(VeskoPreferences::BrowserVisible)->text(), "Browser");
}

TEST(Preferences, TogglingBrowserWritesABoolThatARestartRestores)
{
    clearStore();
    {
        // The block ends the first object before the second is made, so the value can reach the
        // second only through the store.
        VeskoPreferences preferences;
        SignalRecorder<uint, QVariant> changed;
        QObject::connect(&preferences, &Preferences::valueChanged, changed.slot());
        preferences.actionFor(VeskoPreferences::BrowserVisible)->toggle();
        ASSERT_EQ(changed.count(), 1);
        // The signal carries the id as a plain number; BrowserVisible is 2.
        EXPECT_EQ(std::get<0>(changed.calls[0]), 2u);
        // The type is checked by itself because QVariant compares numbers across types: one
        // holding the integer 1 would equal QVariant(true).
        EXPECT_EQ(std::get<1>(changed.calls[0]).metaType().id(), QMetaType::Bool);
        EXPECT_EQ(preferences.value(VeskoPreferences::BrowserVisible), QVariant(true));
        preferences.getSettings().sync();
    }
    VeskoPreferences restarted;
    EXPECT_TRUE(restarted.actionFor(VeskoPreferences::BrowserVisible)->isChecked());
    EXPECT_TRUE(restarted.value(VeskoPreferences::BrowserVisible).toBool());
    clearStore();
}

TEST(Preferences, TheCanvasUnitIsStoredAsAnInteger)
{
    clearStore();
    {
        VeskoPreferences preferences;
        preferences.setValue(VeskoPreferences::CanvasUnits, QVariant::fromValue(Pellin::LengthUnit::Meters));
        preferences.getSettings().sync();
    }
    // Opens the store directly, past the preferences, to see the form in which the unit was
    // written. Reading it as text gives "3" whether the backend hands back a number or a string.
    QSettings store(QStringLiteral("Lumeri Controls"), QStringLiteral("KivorraSystem"));
    EXPECT_EQ(store.value(QStringLiteral("2.1.1/Preference/NewProject/CanvasUnits")).toString(), "3");
    // The other direction: the stored integer has to become the enum value again.
    VeskoPreferences restarted;
    EXPECT_EQ(restarted.value(VeskoPreferences::CanvasUnits).value<Pellin::LengthUnit>(), Pellin::LengthUnit::Meters);
    clearStore();
}

TEST(Preferences, TheBetaQuestionNeedsAReleaseFeed)
{
    VeskoPreferences withFeed(true);
    VeskoPreferences withoutFeed(false);
    // The two results differ in the bit worth 2. Without a feed the beta question loses it, while
    // Theme keeps it, so the feed affects that one property and not the whole model.
    EXPECT_EQ(withFeed.propertyModel().flags(VeskoPreferences::NotifyBetaReleases), 3);
    EXPECT_EQ(withoutFeed.propertyModel().flags(VeskoPreferences::NotifyBetaReleases), 1);
    EXPECT_EQ(withoutFeed.propertyModel().flags(VeskoPreferences::Theme), 3);
    EXPECT_EQ(withoutFeed.propertyModel().propertyIds(), (QList<int>{0, 1, 9, 10}));
}

TEST(EditingContext, SettingTheCurrentContextPostsAndEmitsNothing)
{
    QStateMachine machine;
    auto* home = new QState(&machine);
    // The transition counts the switch events that reach the machine. It has no target, so the
    // machine stays in home and the same transition can count the next event too.
    auto* counter = new AppTest::CountingTransition(SwitchContextEvent::type());
    home->addTransition(counter); // targetless: stays in home
    machine.setInitialState(home);
    machine.start();
    // start() only schedules the start. Handling events here lets the machine enter home before a
    // context is set; a machine that is not running does not accept posted events.
    QCoreApplication::processEvents();

    VeskoContextManager contexts(machine);
    SignalRecorder<VeskoContext> changed;
    QObject::connect(&contexts, &VeskoContextManager::contextChanged, changed.slot());
    // None is the context that the manager begins with, so this sets what is already current: no
    // event and no signal.
    contexts.setContext(VeskoContext::None);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(changed.count(), 0);

    // The first call changes the context and the second finds Scenes already current, so the pair
    // gives one event and one signal.
    contexts.setContext(VeskoContext::Scenes);
    contexts.setContext(VeskoContext::Scenes);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter->count, 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(std::get<0>(changed.calls[0]), VeskoContext::Scenes);

    // Going back from Scenes to None is a change like any other and posts the second event.
    contexts.resetContext();
    QCoreApplication::processEvents();
    EXPECT_EQ(contexts.context(), VeskoContext::None);
    EXPECT_EQ(counter->count, 2);
}

TEST(Translations, OnlyTheLanguagePreferenceReloads)
{
    VeskoPreferences preferences;
    QObject receiver;
    int reloads = 0;
    reloadOnLanguageChange(preferences, &receiver, [&reloads] { ++reloads; });
    // Three other changes come first: a text, a number and an action's toggle. The count has to
    // stay at 0 through all of them and rise with Language alone.
    preferences.setValue(VeskoPreferences::Theme, QStringLiteral("light"));
    preferences.setValue(VeskoPreferences::DefaultFadeTime, QVariant(qint64(500)));
    preferences.actionFor(VeskoPreferences::SnapToGrid)->toggle();
    EXPECT_EQ(reloads, 0);
    preferences.setValue(VeskoPreferences::Language, QStringLiteral("en_GB"));
    EXPECT_EQ(reloads, 1);
    // Covers all twelve ids. The callback is still connected and may run again as Language goes
    // back, but the count is no longer looked at.
    for (unsigned id = 0; id < 12; ++id)
        preferences.resetToDefault(id);
    clearStore();
}

TEST(Translations, TheLanguageTagChoosesTheCatalogue)
{
    // Keeps the default locale to be put back at the end, since it is global to the process and
    // later tests would inherit the C locale.
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    struct Case
    {
        const char* language;
        const char* file;
    } cases[] = {
        {"en-GB", "lang.en_GB.qm"},
        {"en_GB", "lang.en_GB.qm"},
        {"xx-YY", "lang.en_GB.qm"}, // unknown: the system's, then British English
        {"", "lang.en_GB.qm"},
    };
    for (const Case& c : cases) {
        // A new translator for each case, so that the path checked below cannot be left over from
        // the case before.
        QTranslator translator;
        ASSERT_TRUE(loadApplicationTranslator(translator, QString::fromLatin1(c.language))) << c.language;
        EXPECT_EQ(QFileInfo(translator.filePath()).fileName(), QString::fromLatin1(c.file)) << c.language;
    }
    QLocale::setDefault(previous);
}

TEST(LastMessage, KeepsTheLastTextOnly)
{
    // Both ways of handing over a message end in the same last text. The captioned one replaces
    // "first", and its caption is not kept with it.
    LastMessageHandler handler;
    handler.handleStringMessage(QStringLiteral("first"));
    handler.handleCaptionedMessage(QStringLiteral("Caption"), QStringLiteral("second"));
    EXPECT_EQ(handler.lastMessage(), "second");
}

} // namespace PreferencesTestFile
