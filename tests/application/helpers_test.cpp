#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "appengine/services/vesko_preferences.h"
#include "application/fake_services.h"
#include "appengine/guidance/about_documents.h"
#include "appengine/guidance/announcement_database.h"
#include "helpers/about/about_helper.h"
#include "helpers/about/about_page.h"
#include "helpers/landing/landing_widget.h"
#include "helpers/landing/recent_file_delegate.h"
#include "style/svg_view.h"
#include "helpers/preferences/preferences_helper.h"
#include "helpers/preferences/preferences_property_widget.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/recent_files.h"
#include "style/vesko_app_theme.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace HelpersTestFile {

TEST(PreferencesDialog, AcceptedEditsReachThePreferences)
{
    AppTest::FakeServices services;
    VeskoPreferences& preferences = services.preferences();
    preferences.setValue(VeskoPreferences::Theme, VeskoAppTheme::darkThemeName);
    {
        PreferencesHelper cancelled(preferences);
        QComboBox* theme = cancelled.widget()->themeBox();
        theme->setCurrentIndex(theme->findData(VeskoAppTheme::lightThemeName));
        cancelled.reject();
    }
    EXPECT_EQ(preferences.value(VeskoPreferences::Theme).toString(), "dark");

    PreferencesHelper dialog(preferences);
    PreferencesPropertyWidget& editors = *dialog.widget();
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
    AnnouncementDatabase announcements;
    AboutDocuments documents(announcements, {});
    const auto lumeri = chooseFlavour(false, {});
    const AboutHelper maker(documents, *lumeri);
    ASSERT_NE(maker.aboutPage()->socialRow(), nullptr);
    EXPECT_EQ(maker.aboutPage()->socialRow()->findChildren<QToolButton*>().size(), 3); // no Twitter page
    EXPECT_EQ(maker.windowTitle(), "About Lumeri Kivorra");

    const auto brisad = chooseFlavour(true, QStringLiteral("brisad"));
    const AboutHelper partner(documents, *brisad);
    EXPECT_EQ(partner.aboutPage()->socialRow(), nullptr);
}

TEST(LandingPage, ARecentRowOpensItsFileAndThePlaceholderBrowses)
{
    TestSupport::TempDir folder;
    const QString file = folder.file(QStringLiteral("Lobby.kvproj"));
    QFile(file).open(QIODevice::WriteOnly);
    RecentFiles recent(5);
    QAction browse;
    int browsed = 0;
    QObject::connect(&browse, &QAction::triggered, [&browsed] { ++browsed; });
    LandingWidget landing(&recent, nullptr, &browse);
    auto* list = landing.findChild<QListView*>(QStringLiteral("recentFilesList"));
    ASSERT_NE(list, nullptr);

    // Nothing recent: the one row is the placeholder.
    ASSERT_EQ(list->model()->rowCount(), 1);
    emit list->activated(list->model()->index(0, 0));
    EXPECT_EQ(browsed, 1);

    recent.add(file);
    QStringList opened;
    QObject::connect(&recent, &RecentFiles::triggered, [&opened](const QString& path) { opened << path; });
    emit list->activated(list->model()->index(0, 0));
    EXPECT_EQ(opened, QStringList{RecentFiles::normalisedPath(file)});
    EXPECT_EQ(browsed, 1);
}

TEST(LandingPage, RecentFilesAreCardsWithTheFolderUnderTheName)
{
    TestSupport::TempDir folder;
    const QString file = folder.file(QStringLiteral("Lobby.kvproj"));
    QFile(file).open(QIODevice::WriteOnly);
    RecentFiles recent(5);
    recent.add(file);
    LandingWidget landing(&recent, nullptr, nullptr);
    auto* list = landing.findChild<QListView*>(QStringLiteral("recentFilesList"));
    ASSERT_NE(list, nullptr);
    auto* delegate = qobject_cast<RecentFileDelegate*>(list->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = QRect(0, 0, 400, 44);
    const CardStyle card = delegate->cardForIndex(option, list->model()->index(0, 0));
    EXPECT_EQ(card.title, QStringLiteral("Lobby.kvproj"));
    EXPECT_EQ(card.subtitle, QDir::toNativeSeparators(QFileInfo(RecentFiles::normalisedPath(file)).path()));
    EXPECT_EQ(card.layout, CardStyle::Medium);
    EXPECT_EQ(delegate->sizeHint(option, list->model()->index(0, 0)).height(), cardSizeHint(card).height());
    // The logo of the theme is drawn above the name.
    auto* logo = landing.findChild<SvgView*>(QStringLiteral("landingLogo"));
    ASSERT_NE(logo, nullptr);
}

} // namespace HelpersTestFile
