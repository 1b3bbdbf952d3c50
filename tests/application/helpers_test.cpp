/*
 * Drives the preferences helper, the about helper and the landing page directly, and checks what
 * they store, show or post. Edits made in the preference editors reach the store on accept, while
 * reject first asks and then drops them. On the landing page, RecentFiles feeds the list's model,
 * the delegate turns a row into card text, and a click posts an event that OpenedFiles catches
 * before the application handles it. The preferences test expects the default fade time to be in
 * place when it starts, and resets the three preferences it changed when it ends.
 */
#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "appengine/guidance/about_documents.h"
#include "appengine/guidance/announcement_database.h"
#include "appengine/services/vesko_preferences.h"
#include "application/fake_services.h"
#include "application/helper_from_card.h"
#include "helpers/about/about_helper.h"
#include "helpers/about/about_page.h"
#include "helpers/landing/landing_widget.h"
#include "helpers/landing/recent_files_item_delegate.h"
#include "helpers/preferences/preferences_helper.h"
#include "helpers/preferences/preferences_property_widget.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/app/file_opened_event.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/recent_files.h"
#include "scheduling/scoped_default_locale.h"
#include "style/svg_view.h"
#include "style/vesko_app_theme.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace HelpersTestFile {

// The files the application is asked to open, as posted events.
struct OpenedFiles : QObject
{
    // A filter on the application object sees events before their receivers do. QObject's
    // destructor removes it, so it lasts as long as this object.
    OpenedFiles() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Such a filter also sees events meant for other objects, so the receiver is checked too.
        // The type check must come before the cast, which is valid only for this event type.
        if (watched == QCoreApplication::instance() && event->type() == FileOpenedEvent::eventType()) {
            paths << static_cast<FileOpenedEvent*>(event)->path();
            // Returning true ends the delivery, so the path is recorded and the application does
            // not go on to open the file.
            return true;
        }
        return false;
    }
    QStringList paths;
};

TEST(PreferencesDialog, AcceptedEditsReachThePreferences)
{
    AppTest::FakeServices services;
    VeskoPreferences& preferences = services.preferences();
    // Starts from dark so that choosing light is a real change in both helpers below.
    preferences.setValue(VeskoPreferences::Theme, VeskoAppTheme::darkThemeName);
    {
        // The inner scope ends this helper and its scripted answer before the second helper is
        // built.
        PreferencesHelper cancelled(preferences);
        QComboBox* theme = cancelled.widget()->themeBox();
        // Looked up by the stored data, not by the shown text, so the check does not hang on the
        // label's wording.
        theme->setCurrentIndex(theme->findData(VeskoAppTheme::lightThemeName));
        // The changed theme is asked about before the cancel drops it, over
        // the shown helper.
        cancelled.show();
        // The answer has to be in place before reject(), which asks its question during the call.
        AppTest::ScopedAnswer discard(QStringLiteral("Discard"));
        cancelled.reject();
        EXPECT_EQ(discard.asked, QStringList{"Discard all changes made?"});
    }
    EXPECT_EQ(preferences.value(VeskoPreferences::Theme).toString(), "dark");

    PreferencesHelper dialog(preferences);
    PreferencesPropertyWidget& editors = *dialog.widget();
    // Nothing here has set the fade time, so the editor shows the default. The 750 set below
    // therefore differs from it.
    EXPECT_EQ(editors.fadeTimeField()->time(), 2000);
    editors.themeBox()->setCurrentIndex(editors.themeBox()->findData(VeskoAppTheme::lightThemeName));
    editors.languageBox()->setCurrentIndex(editors.languageBox()->findData(QStringLiteral("en-GB")));
    editors.fadeTimeField()->setTime(750);
    dialog.accept();
    EXPECT_EQ(preferences.value(VeskoPreferences::Theme).toString(), "light");
    EXPECT_EQ(preferences.value(VeskoPreferences::Language).toString(), "en-GB");
    EXPECT_EQ(preferences.value(VeskoPreferences::DefaultFadeTime).toLongLong(), 750);
    for (unsigned id : {VeskoPreferences::Theme, VeskoPreferences::Language, VeskoPreferences::DefaultFadeTime})
        preferences.resetToDefault(id);
}

TEST(AboutDialog, SocialButtonsOnlyForTheEditionsPages)
{
    AnnouncementDatabase announcements{VersionedSettings::instance()};
    AboutDocuments documents(announcements, {});
    const auto lumeri = chooseFlavour(false, {});
    const AboutHelper maker(documents, *lumeri);
    // Fatal on failure, because the next check dereferences the row.
    ASSERT_NE(maker.aboutPage()->socialRow(), nullptr);
    EXPECT_EQ(maker.aboutPage()->socialRow()->findChildren<QToolButton*>().size(), 3); // no Twitter page
    EXPECT_EQ(maker.windowTitle(), "About Lumeri Kivorra");

    const auto brisad = chooseFlavour(true, QStringLiteral("brisad"));
    const AboutHelper partner(documents, *brisad);
    // Without social pages the row is absent altogether, not present and empty.
    EXPECT_EQ(partner.aboutPage()->socialRow(), nullptr);
}

// A click on a recent project asks the application to open it, after the
// click (a posted event); an empty list has no rows, not even a placeholder.
TEST(LandingPage, ARecentRowOpensItsFileAndAnEmptyListHasNoRows)
{
    TestSupport::TempDir folder;
    const QString file = folder.file(QStringLiteral("Lobby.kvproj"));
    // Creates an empty file on disk; the temporary QFile closes it at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    RecentFiles recent(5);
    LandingWidget::Sources sources;
    sources.recentFiles = &recent;
    LandingWidget landing(sources);
    auto* list = landing.findChild<QListView*>(QStringLiteral("recentFilesList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->rowCount(), 0);

    // Added after the page was built, so the row count going from 0 to 1 shows that the list
    // follows later changes.
    recent.add(file);
    ASSERT_EQ(list->model()->rowCount(), 1);
    // Installed before the click, so an event sent at once would be caught too and would fail the
    // isEmpty() check.
    OpenedFiles opened;
    emit list->clicked(list->model()->index(0, 0));
    EXPECT_TRUE(opened.paths.isEmpty()) << "posted, not sent";
    // Delivers just this type of event to the application object, without running the whole event
    // loop.
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), FileOpenedEvent::eventType());
    EXPECT_EQ(opened.paths, QStringList{RecentFiles::normalisedPath(file)});
}

// The focused New Project card is pressed by Return and Enter as by Space:
// each triggers the shell's command once.
TEST(LandingPage, ReturnOnTheFocusedNewProjectCardStartsANewProject)
{
    QAction newProject;
    int started = 0;
    QObject::connect(&newProject, &QAction::triggered, [&started] { ++started; });
    LandingWidget::Sources sources;
    sources.newProject = &newProject;
    LandingWidget landing(sources);
    landing.resize(800, 600);
    landing.show();
    // The card can hold the focus only in the active window, which hasFocus() below confirms
    // before the keys are sent.
    QApplication::setActiveWindow(&landing);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&landing));
    auto* card = landing.findChild<QToolButton*>(QStringLiteral("newProjectCard"));
    ASSERT_NE(card, nullptr);
    card->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(card->hasFocus());
    QTest::keyClick(card, Qt::Key_Return);
    EXPECT_EQ(started, 1);
    // The keypad's Enter has a key code of its own, apart from Return, so it is tried separately.
    // The counter is a running total: a key that triggered twice would show here as 3.
    QTest::keyClick(card, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(started, 2);
    QTest::keyClick(card, Qt::Key_Space);
    EXPECT_EQ(started, 3);
}

// The card of a recent project: its file name as the title, then two
// detail lines, the full path and "Last modified: " with the date and time.
TEST(LandingPage, ARecentProjectShowsItsNamePathAndModificationTime)
{
    TestSupport::TempDir folder;
    const QString file = folder.file(QStringLiteral("Lobby.kvproj"));
    const QString gone = folder.file(QStringLiteral("Gone.kvproj"));
    QFile(file).open(QIODevice::WriteOnly);
    RecentFiles recent(5);
    // The file added last comes first in the list, so Lobby is row 0 and Gone, which is never
    // created on disk, is row 1.
    recent.add(gone);
    recent.add(file);
    LandingWidget::Sources sources;
    sources.recentFiles = &recent;
    LandingWidget landing(sources);
    auto* list = landing.findChild<QListView*>(QStringLiteral("recentFilesList"));
    ASSERT_NE(list, nullptr);
    auto* delegate = qobject_cast<RecentFilesItemDelegate*>(list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // No view paints here, so the option is filled by hand: font, palette and state from the list,
    // then a fixed rectangle.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = QRect(0, 0, 400, 60);
    const QString path = RecentFiles::normalisedPath(file);
    {
        // The file must be open for its time to be set; the scope closes it before the delegate
        // reads the time.
        QFile touched(path);
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            touched.setFileTime(QDateTime(QDate(2027, 1, 3), QTime(13, 5, 9)), QFileDevice::FileModificationTime));
    }
    // The time in the program's one locale, the year whole; the zone's name
    // after it is the machine's.
    struct Case
    {
        const char* locale;
        const char* modified;
    };
    // The moment chosen tells the formats apart: 3 January at 13:05:09 gives "03/01/2027 13:05:09"
    // for en_GB but "1/3/2027 1:05:09 PM" for en_US, which differ in day order, padding and clock.
    const Case cases[] = {
        {"en_GB", "03/01/2027 13:05:09 "},
        {"en_US", "1/3/2027 1:05:09 PM "},
        {"de_DE", "03.01.2027 13:05:09 "},
        {"fr_FR", "03/01/2027 13:05:09 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Made anew in each pass, so each row is formatted under its own locale.
        const ScopedDefaultLocale formats{QLocale(QString::fromLatin1(c.locale))};
        const CardStyle card = delegate->cardForIndex(option, list->model()->index(0, 0));
        EXPECT_EQ(card.title, QStringLiteral("Lobby.kvproj"));
        const QString start = path + "\nLast modified: " + QString::fromLatin1(c.modified);
        // Only the start is compared, since the zone's name follows the trailing space.
        EXPECT_TRUE(card.subtitle.startsWith(start)) << card.subtitle.toStdString();
        // One line break means exactly two detail lines, so the time and the zone share the
        // second.
        EXPECT_EQ(card.subtitle.count('\n'), 1);
    }
    const CardStyle card = delegate->cardForIndex(option, list->model()->index(0, 0));
    EXPECT_TRUE(card.flags & CardStyle::HasSubtitle);
    EXPECT_TRUE(card.flags & CardStyle::HasDisclosureArrow);
    // A file that is gone keeps its card, with no time after the colon.
    const CardStyle missing = delegate->cardForIndex(option, list->model()->index(1, 0));
    // Two spaces remain at the end: the one after the colon and the one that otherwise parts the
    // time from the zone, with both texts empty.
    EXPECT_EQ(missing.subtitle, RecentFiles::normalisedPath(gone) + "\nLast modified:  ");
}

} // namespace HelpersTestFile
