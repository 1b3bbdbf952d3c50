// The one-line texts of interactions, locations and tag-set kinds on an open
// project: property, source and provider texts by provider, transform texts
// by exact class, problem sentences, the location text and activation texts.

#include "appengine/flavours/flavour_definition.h"
#include "appengine/flavours/gpio_properties.h"
#include "appengine/services/application_identity.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "model/interfaces/fraction_pair_transform_definition.h"
#include "model/interfaces/fraction_raise_lower_transform_definition.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/interaction_property_key.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "model/interfaces/tag_equality_transform_definition.h"
#include "models/interaction_texts.h"
#include "models/tag_set_activation_text.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/geo/city_model.h"
#include "style/location_summary_generator.h"

#include "scheduling/scoped_default_locale.h"

#include <gtest/gtest.h>

#include <memory>

namespace SummaryTextsTestFile {

namespace P = InteractionProperties;

// Compares generated sentences with literal English texts. The fixture opens a project on the fake
// services and activates a ProjectBinding on its database; its tests then pass hand-made keys and
// transform definitions to the Interactions functions. The location and activation tests are plain
// TESTs, because everything they need goes in as an argument.
class SummaryTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        open = std::make_unique<AppTest::OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        // The binding is built on the open project's database, so the assertion above has to stop
        // a failed creation first. Both callbacks are empty, as no test here listens for changes.
        binding = std::make_unique<AppTest::ProjectBinding>(open->db(), [](AppTest::ChangeRelays&) {}, [] {});
        binding->activate();
    }
    void TearDown() override
    {
        // Goes before the project, whose database it was built on.
        binding.reset();
        open.reset();
    }
    // Expected input and output labels are read from the same flavour that the text functions are
    // given, so the cases hold whatever the labels are. The flavour must have its gpio set.
    const GpioProperties& gpio() { return *services.flavour().gpio; }

    AppTest::FakeServices services;
    std::unique_ptr<AppTest::OpenProject> open;
    std::unique_ptr<AppTest::ProjectBinding> binding;
};

TEST_F(SummaryTexts, PropertiesAndSourcesByProvider)
{
    const QString product = VeskoIdentity::controllerName;
    struct Case
    {
        InteractionPropertyKey key;
        QString property;
        QString source;
    };
    const Case cases[] = {
        {{P::DaliScene, 12, 0, 5}, QStringLiteral("DALI Scene in Group 5"),
         product + QStringLiteral(" - DALI Group 5")},
        {{P::DaliLevelUp, 12, 0, 192}, QStringLiteral("DALI Level Up from Broadcast"),
         product + QStringLiteral(" - Broadcast")},
        {{P::Emergency, 19, 0, 0}, QStringLiteral("Emergency"), QStringLiteral("Emergency")},
        {{P::PushButton, 19, 0, 0}, product + QStringLiteral(" Push Button"), product},
        {{P::DigitalInput, 19, 0, 1}, product + QLatin1Char(' ') + gpio().inputLabel(1),
         product + QLatin1Char(' ') + gpio().inputLabel(1)},
        {{P::DigitalOutput, 19, 0, 0}, product + QLatin1Char(' ') + gpio().outputLabel(0),
         product + QLatin1Char(' ') + gpio().outputLabel(0)},
        {{P::ActiveScene, 12, 0, 0}, QStringLiteral("???"), QStringLiteral("???")},
        {{P::ActiveScene, 77, 0, 0}, QStringLiteral("???"), QStringLiteral("???")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Interactions::propertyText(c.key, gpio()), c.property) << c.property.toStdString();
        EXPECT_EQ(Interactions::sourceText(c.key, gpio()), c.source) << c.source.toStdString();
    }
    EXPECT_EQ(Interactions::providerText({P::DaliScene, 12, 0, 5}, 12, 0), product);
    EXPECT_EQ(Interactions::providerText({P::ActiveScene, 12, 0, 5}, 12, 0), QStringLiteral("???"));
    EXPECT_EQ(Interactions::providerText({}, 19, 0), product);
    // Ids without a binding give a null string, which isNull() tells apart from a merely empty
    // one.
    EXPECT_TRUE(Interactions::bindingText(-1, gpio()).isNull());
    EXPECT_TRUE(Interactions::bindingText(4000, gpio()).isNull());
}

TEST_F(SummaryTexts, TransformsAndProblems)
{
    auto pair = std::make_shared<FractionPairTransformDefinition>();
    // NoChange is a marker, not a level, and must be worded as such instead of being turned into a
    // percentage.
    pair->setOffLevel(FractionPairTransformDefinition::NoChange);
    pair->setOnLevel(0.5);
    EXPECT_EQ(Interactions::transformText(pair), QStringLiteral("Toggle between no change and 50%"));
    auto step = std::make_shared<FractionRaiseLowerTransformDefinition>();
    // The sign picks the verb and the magnitude the percentage: -0.25 becomes "Lower ... 25%",
    // 0.125 becomes "Raise ... 12.5%" with its decimal kept, and 0 has a wording of its own.
    step->setStep(-0.25);
    EXPECT_EQ(Interactions::transformText(step), QStringLiteral("Lower the current level by 25%"));
    step->setStep(0.125);
    EXPECT_EQ(Interactions::transformText(step), QStringLiteral("Raise the current level by 12.5%"));
    step->setStep(0);
    EXPECT_EQ(Interactions::transformText(step), QStringLiteral("No change"));
    auto threshold = std::make_shared<FractionThresholdTransformDefinition>();
    threshold->setThreshold(0.3);
    threshold->setOnWhenAbove(true);
    EXPECT_EQ(Interactions::transformText(threshold), QStringLiteral("When the input is above 30%"));
    // Left as constructed: with neither scene chosen, both sides read "no change".
    auto scenes = std::make_shared<ScenePairTransformDefinition>();
    EXPECT_EQ(Interactions::transformText(scenes), QStringLiteral("Toggle between no change and no change"));
    // With nothing set to compare with, the text is "Never".
    auto never = std::make_shared<TagEqualityTransformDefinition>();
    EXPECT_EQ(Interactions::transformText(never), QStringLiteral("Never"));
    EXPECT_TRUE(Interactions::transformText(nullptr).isNull());

    // The argument is a bit mask. 0x03 sets bits 0 and 1 and gives two sentences; 0x11 sets bits 0
    // and 4 but gives only "No input.", so bit 4 adds nothing beside bit 0. 0x3C sets bits 2 to 5
    // and gives four sentences.
    EXPECT_EQ(Interactions::problemText(0x03), QStringLiteral("No input. No output."));
    EXPECT_EQ(Interactions::problemText(0x11), QStringLiteral("No input."));
    EXPECT_EQ(Interactions::problemText(0x3C),
              QStringLiteral("The input and output are the same. This output will always ignore this input. "
                             "Missing properties. Invalid properties."));
    EXPECT_TRUE(Interactions::problemText(0).isEmpty());
}

// A place with no city of the list is written in the locale's digits, as
// the set-location page beside it writes its numbers.
TEST(LocationAndActivationTexts, ACoordinateIsWrittenInTheLocalesDigits)
{
    Scheduling::Geo::CityModel cities{QString()};
    LocationData location;
    // The first field is the direction, followed by degrees, minutes and seconds: 0 is written N
    // for the latitude, and 1 is written W for the longitude.
    location.latitude = GeoCoord{0, 51, 30, 0};
    location.longitude = GeoCoord{1, 0, 7, 39};
    const struct
    {
        const char* locale;
        const char* written;
    } cases[] = {
        {"en_GB", "51° 30′ 0″ N, 0° 7′ 39″ W"},
        {"de_DE", "51° 30′ 0″ N, 0° 7′ 39″ W"},
        {"fa_IR", "۵۱° ۳۰′ ۰″ N, ۰° ۷′ ۳۹″ W"},
        {"ar_EG", "٥١° ٣٠′ ٠″ N, ٠° ٧′ ٣٩″ W"},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each text is built under its own default locale. The
        // digits change with it; the signs and the letters N and W do not.
        const ScopedDefaultLocale locale{QLocale(QString::fromLatin1(c.locale))};
        EXPECT_EQ(LocationSummaryGenerator::summary(location, cities).toStdString(), c.written) << c.locale;
    }
}

TEST(LocationAndActivationTexts, UnsetLocationsAndTagSetKinds)
{
    Scheduling::Geo::CityModel cities{QString()};
    LocationData location;
    location.latitude = GeoCoord{0, 51, 30, 0};
    // A first field of 255 marks the coordinate as unset, and one unset coordinate is enough: the
    // valid latitude is not shown alone.
    location.longitude = GeoCoord{255, 0, 0, 0};
    EXPECT_EQ(LocationSummaryGenerator::summary(location, cities), QStringLiteral("The location is not set"));
    location.longitude = GeoCoord{1, 0, 7, 39};
    EXPECT_EQ(LocationSummaryGenerator::summary(location, cities), QString::fromUtf8("51° 30′ 0″ N, 0° 7′ 39″ W"));

    // Types without an activation sentence give a null string, both inside the numbered range (7,
    // 9, 10) and at its ends (0, 255).
    for (const int type : {0, 9, 10, 255, 7})
        EXPECT_TRUE(tagSetActivationText(type).isNull()) << type;
    EXPECT_EQ(tagSetActivationText(1), QStringLiteral("Activated by the position of the sun"));
    EXPECT_EQ(tagSetActivationText(254), QStringLiteral("Activated by the user"));
    // The dial's sentence names the controller, so the expectation inserts the product name
    // instead of spelling it out.
    EXPECT_EQ(tagSetActivationText(8),
              QStringLiteral("Activated by turning the dial on %1").arg(VeskoIdentity::controllerName));
}

} // namespace SummaryTextsTestFile
