#include "appengine/engine/vesko_preferences.h"
#include "application/engine_fixture.h"
#include "helpers/about/about_helper.h"
#include "helpers/preferences/preferences_helper.h"
#include "style/vesko_app_theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

TEST(PreferencesDialog, AcceptedEditsReachThePreferences)
{
    AppTest::EngineFixture fixture;
    VeskoPreferences& preferences = fixture.make().preferences();
    preferences.setValue(VeskoPreferences::Theme, VeskoAppTheme::darkThemeName);
    {
        PreferencesHelper cancelled(*fixture.engine);
        cancelled.themeBox()->setCurrentIndex(cancelled.themeBox()->findData(VeskoAppTheme::lightThemeName));
        cancelled.reject();
    }
    EXPECT_EQ(preferences.value(VeskoPreferences::Theme).toString(), "dark");

    PreferencesHelper dialog(*fixture.engine);
    EXPECT_EQ(dialog.fadeTimeBox()->value(), 2000);
    dialog.themeBox()->setCurrentIndex(dialog.themeBox()->findData(VeskoAppTheme::lightThemeName));
    dialog.languageEdit()->setText(QStringLiteral(" en-GB "));
    dialog.fadeTimeBox()->setValue(750);
    dialog.accept();
    EXPECT_EQ(preferences.value(VeskoPreferences::Theme).toString(), "light");
    EXPECT_EQ(preferences.value(VeskoPreferences::Language).toString(), "en-GB");
    EXPECT_EQ(preferences.value(VeskoPreferences::DefaultFadeTime).toLongLong(), 750);
    for (unsigned id : {VeskoPreferences::Theme, VeskoPreferences::Language, VeskoPreferences::DefaultFadeTime})
        preferences.resetToDefault(id);
}

TEST(AboutDialog, SocialButtonsOnlyForTheEditionsPages)
{
    const auto lumeri = chooseFlavour(false, {});
    const AboutHelper maker(*lumeri);
    ASSERT_NE(maker.socialRow(), nullptr);
    EXPECT_EQ(maker.socialRow()->findChildren<QPushButton*>().size(), 3); // no Twitter page
    EXPECT_EQ(maker.windowTitle(), "About Lumeri Kivorra");

    const auto brisad = chooseFlavour(true, QStringLiteral("brisad"));
    const AboutHelper partner(*brisad);
    EXPECT_EQ(partner.socialRow(), nullptr);
}

} // namespace
