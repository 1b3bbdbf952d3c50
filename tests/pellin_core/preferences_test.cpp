#include "pellin_core/settings/preferences.h"

#include "settings_fixture.h"


#include <gtest/gtest.h>

namespace PreferencesTestFile {

enum class CanvasUnit { Millimetres = 0, Metres = 1, Feet = 2 };

constexpr uint ShowGrid = 1;
constexpr uint Unit = 2;
constexpr uint Name = 3;

// The arguments of every emission of one signal.
template <typename... Args>
struct Recorder
{
    std::vector<std::tuple<Args...>> calls;
    auto slot()
    {
        return [this](Args... args) { calls.emplace_back(args...); };
    }
    int count() const { return static_cast<int>(calls.size()); }
};

class PreferencesTest : public SettingsFixture
{
protected:
    std::unique_ptr<Preferences> make()
    {
        return std::make_unique<Preferences>(organisation(), application(), SoftwareVersion(2, 1, 1));
    }
};

TEST_F(PreferencesTest, AStoredTextIsConvertedToTheDefaultsType)
{
    raw().setValue("2.1.1/Preference/ShowGrid", QStringLiteral("false"));
    auto prefs = make();
    prefs->addPreference(ShowGrid, "Preference/ShowGrid", true);
    const QVariant value = prefs->value(ShowGrid);
    EXPECT_EQ(value.metaType().id(), QMetaType::Bool);
    EXPECT_FALSE(value.toBool());
}

TEST_F(PreferencesTest, MissingValuesLoadTheDefaultAndAreInheritedFromOlderVersions)
{
    raw().setValue("2.0.0/Preference/Name", "old");
    auto prefs = make();
    prefs->addPreference(ShowGrid, "Preference/ShowGrid", true);
    prefs->addPreference(Name, "Preference/Name", QString("default"));
    EXPECT_TRUE(prefs->value(ShowGrid).toBool());
    EXPECT_EQ(prefs->value(Name).toString(), "old");
    EXPECT_FALSE(prefs->value(99).isValid());
}

TEST_F(PreferencesTest, AnEnumerationStoredAsIntReadsBackAsTheEnumeration)
{
    {
        auto prefs = make();
        prefs->addPreference(Unit, "Preference/CanvasUnit", QVariant::fromValue(CanvasUnit::Millimetres),
                             QMetaType::Int);
        prefs->setValue(Unit, QVariant::fromValue(CanvasUnit::Feet));
        // Kept unconverted in memory.
        EXPECT_EQ(prefs->value(Unit).metaType(), QMetaType::fromType<CanvasUnit>());
        prefs->getSettings().sync();
    }
    EXPECT_EQ(raw().value("2.1.1/Preference/CanvasUnit").toInt(), 2);

    auto prefs = make();
    prefs->addPreference(Unit, "Preference/CanvasUnit", QVariant::fromValue(CanvasUnit::Millimetres),
                         QMetaType::Int);
    const QVariant value = prefs->value(Unit);
    EXPECT_EQ(value.metaType(), QMetaType::fromType<CanvasUnit>());
    EXPECT_EQ(value.value<CanvasUnit>(), CanvasUnit::Feet);
}

TEST_F(PreferencesTest, AnEqualValueWritesAndEmitsNothing)
{
    auto prefs = make();
    prefs->addPreference(Name, "Preference/Name", QString("same"));
    Recorder<uint, QVariant> spy;
    QObject::connect(prefs.get(), &Preferences::valueChanged, spy.slot());
    prefs->setValue(Name, QString("same"));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(raw().contains("2.1.1/Preference/Name"));

    prefs->setValue(Name, QString("other"));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(std::get<0>(spy.calls[0]), Name);
    EXPECT_EQ(std::get<1>(spy.calls[0]).toString(), "other");
    EXPECT_EQ(raw().value("2.1.1/Preference/Name").toString(), "other");

    prefs->resetToDefault(Name);
    EXPECT_EQ(prefs->value(Name).toString(), "same");
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(PreferencesTest, DisablingGrowsTheSetAndEnablingANeverDisabledIdIsSilent)
{
    auto prefs = make();
    Recorder<uint, bool> spy;
    QObject::connect(prefs.get(), &Preferences::enabledChanged, spy.slot());
    prefs->setEnabled(40, false);
    EXPECT_EQ(prefs->getDisabledSetSize(), 41u);
    EXPECT_FALSE(prefs->isEnabled(40));
    EXPECT_TRUE(prefs->isEnabled(41));
    EXPECT_TRUE(prefs->isEnabled(39));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.calls[0], std::make_tuple(40u, false));

    prefs->setEnabled(100, true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(prefs->getDisabledSetSize(), 41u);

    prefs->setEnabled(40, true);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.calls[1], std::make_tuple(40u, true));
    EXPECT_TRUE(prefs->isEnabled(40));
    // A repeated enable of an id inside the set still announces.
    prefs->setEnabled(40, true);
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(PreferencesTest, KeysOfRegisteredPreferencesAreNotReachableAsPlainSettings)
{
    raw().setValue("2.1.1/Preference/Name", "stored");
    raw().setValue("2.0.0/Plain", "plain");
    raw().setValue("2.1.1/Plain", "plain");
    auto prefs = make();
    prefs->addPreference(Name, "Preference/Name", QString());

    EXPECT_FALSE(prefs->settingsValue("Preference/Name").has_value());
    EXPECT_FALSE(prefs->removeSettingsKey("Preference/Name"));
    EXPECT_TRUE(raw().contains("2.1.1/Preference/Name"));

    EXPECT_EQ(prefs->settingsValue("Plain").value().toString(), "plain");
    EXPECT_TRUE(prefs->removeSettingsKey("Plain"));
    EXPECT_FALSE(raw().contains("2.1.1/Plain"));
    EXPECT_FALSE(raw().contains("2.0.0/Plain"));
}

} // namespace PreferencesTestFile
