// The preferences helper's editors over real preferences: the choices in
// their order, the beta question only where the edition has a release
// feed, a stored value that matches no choice shown as none and left as it
// was, and "Use system setting" stored as an empty language.

#include "appengine/services/vesko_preferences.h"
#include "helpers/preferences/preferences_helper.h"
#include "helpers/preferences/preferences_property_widget.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "scheduling/scoped_default_locale.h"
#include "style/switch_control.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace PreferencesHelperTestFile {

class PreferencesEditors : public ::testing::Test
{
protected:
    // Values set through one VeskoPreferences are stored and seen by the next one made, so each
    // test puts back the preferences that this suite changes. A new object does it, because the
    // test's own is already gone by now.
    void TearDown() override
    {
        VeskoPreferences preferences;
        for (unsigned id : {VeskoPreferences::Theme, VeskoPreferences::Language, VeskoPreferences::DefaultFadeTime,
                            VeskoPreferences::NotifyBetaReleases})
            preferences.resetToDefault(id);
    }
    // Gathers the shown texts in row order, so that one comparison covers the wording, the order
    // and the number of choices.
    static QStringList texts(const QComboBox* box)
    {
        QStringList all;
        for (int i = 0; i < box->count(); ++i)
            all << box->itemText(i);
        return all;
    }
};

TEST_F(PreferencesEditors, TheChoicesInTheirOrderAndTheBetaQuestionOnlyWithAReleaseFeed)
{
    // The defaults are the same with and without a feed; only the beta switch and its label depend
    // on it.
    for (const bool feed : {true, false}) {
        VeskoPreferences preferences(feed);
        PreferencesHelper helper(preferences);
        const PreferencesPropertyWidget& editors = *helper.widget();
        EXPECT_EQ(texts(editors.themeBox()), (QStringList{"Light", "Dark", "High contrast"}));
        EXPECT_EQ(editors.themeBox()->itemData(2).toString(), "highcontrast");
        EXPECT_EQ(editors.themeBox()->itemData(0).toString(), "light");
        EXPECT_EQ(texts(editors.languageBox()),
                  (QStringList{"Use system setting", "English (United Kingdom)", "English (United States)"}));
        EXPECT_EQ(editors.languageBox()->itemData(2).toString(), "en-US");
        // The defaults: dark, the system's language, two seconds.
        EXPECT_EQ(editors.themeBox()->currentData().toString(), "dark");
        EXPECT_EQ(editors.languageBox()->currentIndex(), 0);
        EXPECT_EQ(editors.fadeTimeField()->time(), 2000);
        // The helper is not shown in this test, so isVisible() would be false in both rounds.
        // isHidden() tells whether the widget itself was hidden.
        EXPECT_EQ(editors.betaSwitch()->isHidden(), !feed) << feed;
        EXPECT_EQ(editors.betaLabel()->isHidden(), !feed) << feed;
        // The question is the switch's caption (with the letter Alt takes there).
        EXPECT_EQ(QString(editors.betaLabel()->text()).remove(QLatin1Char('&')),
                  "Do you want to be notified about beta releases?");
        if (feed)
            EXPECT_EQ(editors.betaLabel()->buddy(), editors.betaSwitch());
    }
}

TEST_F(PreferencesEditors, AStoredValueMatchingNoChoiceShowsNoneAndStaysAsItWas)
{
    VeskoPreferences preferences;
    // Neither value is among the choices: the themes are stored as light, dark and highcontrast,
    // and no language offered is French. Both are set before the helper is made, since its editors
    // take their state from the preferences then.
    preferences.setValue(VeskoPreferences::Theme, QStringLiteral("sepia"));
    preferences.setValue(VeskoPreferences::Language, QStringLiteral("fr-FR"));
    PreferencesHelper helper(preferences);
    // An index of -1 is QComboBox's way of having no current row. Showing row 0 instead would make
    // the value look like "Light", and accepting could then overwrite it.
    EXPECT_EQ(helper.widget()->themeBox()->currentIndex(), -1);
    EXPECT_EQ(helper.widget()->languageBox()->currentIndex(), -1);
    // A real change goes along with the unmatched values. When 900 arrives in the preferences,
    // accept() did write, so "sepia" and "fr-FR" stayed because they were left out and not because
    // nothing was stored.
    helper.widget()->fadeTimeField()->setTime(900);
    helper.accept();
    EXPECT_EQ(preferences.value(VeskoPreferences::Theme).toString(), "sepia");
    EXPECT_EQ(preferences.value(VeskoPreferences::Language).toString(), "fr-FR");
    EXPECT_EQ(preferences.value(VeskoPreferences::DefaultFadeTime).toLongLong(), 900);
}

TEST_F(PreferencesEditors, UseSystemSettingStoresAnEmptyLanguageAndTheSwitchItsAnswer)
{
    VeskoPreferences preferences(true);
    preferences.setValue(VeskoPreferences::Language, QStringLiteral("en-US"));
    PreferencesHelper helper(preferences);
    PreferencesPropertyWidget& editors = *helper.widget();
    // Row 2 is "English (United States)", so choosing row 0 afterwards is a real change.
    EXPECT_EQ(editors.languageBox()->currentIndex(), 2);
    editors.languageBox()->setCurrentIndex(0);
    editors.betaSwitch()->setChecked(true);
    helper.accept();
    // Checked apart from the text, because an invalid QVariant also converts to an empty string.
    // The language has to be a stored value that happens to be empty.
    EXPECT_TRUE(preferences.value(VeskoPreferences::Language).isValid());
    EXPECT_EQ(preferences.value(VeskoPreferences::Language).toString(), "");
    EXPECT_TRUE(preferences.value(VeskoPreferences::NotifyBetaReleases).toBool());
}

// The texts follow a new language at once; the fields already made keep the
// formats the program started with, and the page says when the new
// language's formats come: only for a language that writes them otherwise.
TEST_F(PreferencesEditors, ALanguageWithOtherFormatsSaysTheyComeAtTheNextStart)
{
    struct Case
    {
        // The default locale while the case runs, standing for the formats that the program was
        // started with.
        QLocale running;
        int downPresses; // from "English (United Kingdom)"
        // Whether the note is expected after the key presses, which is not always how it starts.
        // With US formats running, the page opens on British English with the note shown; one
        // press down reaches US English and the note goes.
        bool noted;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), 0, false},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), 1, true},
        {QLocale(QLocale::German, QLocale::Germany), 0, true},
        {QLocale(QLocale::French, QLocale::France), 1, true},
        {QLocale(QLocale::English, QLocale::UnitedStates), 1, false},
    };
    for (const Case& c : cases) {
        // Sets the default locale for one round of the loop only. It has to come before the helper
        // is made, whose fields take their formats from it.
        const ScopedDefaultLocale running(c.running);
        VeskoPreferences preferences;
        preferences.setValue(VeskoPreferences::Language, QStringLiteral("en-GB"));
        PreferencesHelper helper(preferences);
        PreferencesPropertyWidget& editors = *helper.widget();
        // Needed for the isVisible() checks below, which are false for any child of a window that
        // is not shown, and for the key presses to reach the box.
        helper.show();
        QComboBox* box = editors.languageBox();
        box->setFocus();
        ASSERT_EQ(box->currentIndex(), 1);
        // Each case opens on British English, so the note is there from the start unless the
        // running formats are British too.
        const bool startsNoted = c.running != QLocale(QLocale::English, QLocale::UnitedKingdom);
        EXPECT_EQ(editors.languageNote()->isVisible(), startsNoted) << c.running.name().toStdString();
        // Real key presses change the row as a user would, so the note has to follow the box
        // before anything is accepted.
        for (int i = 0; i < c.downPresses; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(editors.languageNote()->isVisible(), c.noted) << c.running.name().toStdString();
        EXPECT_EQ(editors.languageNote()->text().toStdString(),
                  "Dates, times and numbers keep their present formats until the program is started again; the "
                  "texts change at once.");
        helper.accept();
        EXPECT_EQ(QLocale(), c.running) << "the formats of the run stay";
        preferences.resetToDefault(VeskoPreferences::Language);
    }
}

} // namespace PreferencesHelperTestFile
