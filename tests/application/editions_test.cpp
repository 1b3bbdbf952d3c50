/*
 * Checks what the choice of an edition decides: its number, product name, feature defaults, labels
 * and link paths. Flavours come from chooseFlavour, which takes the developer flag and a name, and
 * what it returns is compared with literal tables. The name counts only when the flag is set, so a
 * test that wants a particular edition passes true. The tests share no state, as each builds its
 * own flavours and feature objects. The identity test chooses no flavour and reads constants only.
 */
#include "appengine/services/application_identity.h"
#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "model/core/gui_features.h"

#include <gtest/gtest.h>

namespace EditionsTestFile {

struct ChoiceCase
{
    bool developer;
    const char* name;
    int edition;
};

TEST(Editions, TheEditionIsChosenByExactNameInDeveloperModeOnly)
{
    // Edition 1 is the answer whenever the name does not count: without the flag, or when it is
    // empty, unknown, in the wrong case or followed by a space. "brisad" gives 3 with the flag and
    // 1 without it, while "Brisad" gives 1 either way.
    const ChoiceCase cases[] = {
        {false, "", 1},       {false, "brisad", 1}, {false, "ostova", 1}, {true, "", 1},
        {true, "brisad", 3},  {true, "Brisad", 1},  {true, "lumeri", 1},  {true, "ostova", 4},
        {true, "ostova ", 1}, {true, "velnic", 1},
    };
    for (const ChoiceCase& c : cases)
        EXPECT_EQ(chooseFlavour(c.developer, QString::fromLatin1(c.name))->edition(), c.edition)
            << c.developer << " " << c.name;
}

TEST(Editions, ProductNamesOfEditionNumbers)
{
    EXPECT_EQ(productNameForEdition(1), "Lumeri Kivorra");
    EXPECT_EQ(productNameForEdition(2), "Velnic Vrod");
    EXPECT_EQ(productNameForEdition(3), "Brisad DMX Plotwright");
    EXPECT_EQ(productNameForEdition(4), "Dunmarrow Create");
    // Numbers outside 1 to 4 have the name "unknown"; 255 is the largest value the one-byte
    // argument can hold.
    for (int edition : {0, 5, 255})
        EXPECT_EQ(productNameForEdition(static_cast<std::uint8_t>(edition)), "unknown") << edition;
    // Joins the two lookups: the name gives a flavour, its edition is 3, and the product name is
    // the one listed for 3.
    EXPECT_EQ(productNameOf(*chooseFlavour(true, QStringLiteral("brisad"))), "Brisad DMX Plotwright");
}

// Features 0..51 start in their constructor states; the table lists every
// feature an edition sets, with the state it must end in.
TEST(Editions, FeatureDefaultsOfEachEdition)
{
    const std::pair<const char*, std::map<GuiFeature, GuiFeatures::State>> editions[] = {
        {"lumeri",
         {{5, GuiFeatures::Enabled}, {41, GuiFeatures::Enabled}, {42, GuiFeatures::Enabled},
          {43, GuiFeatures::Enabled}, {44, GuiFeatures::Enabled}, {45, GuiFeatures::Enabled},
          {46, GuiFeatures::Enabled}}},
        {"brisad",
         {{5, GuiFeatures::Disabled}, {37, GuiFeatures::Disabled}, {42, GuiFeatures::Disabled},
          {41, GuiFeatures::Disabled}, {44, GuiFeatures::Enabled}, {45, GuiFeatures::Enabled}}},
        {"ostova",
         {{41, GuiFeatures::Enabled}, {42, GuiFeatures::Enabled}, {43, GuiFeatures::Enabled},
          {44, GuiFeatures::Enabled}, {45, GuiFeatures::Enabled}, {46, GuiFeatures::Enabled},
          {5, GuiFeatures::Disabled}, {9, GuiFeatures::Disabled}}},
    };
    for (const auto& [name, expected] : editions) {
        // The constructor states serve as the expectation for every feature the table leaves out,
        // so a default set by mistake fails too. For "brisad", feature 44 must be enabled, while
        // feature 43 is not listed and must equal the untouched one.
        const GuiFeatures untouched;
        GuiFeatures features;
        chooseFlavour(true, QString::fromLatin1(name))->applyFeatureDefaults(features);
        for (GuiFeature feature = 0; feature < GuiFeatures::FeatureCount; ++feature) {
            const auto found = expected.find(feature);
            const GuiFeatures::State want =
                found == expected.end() ? untouched.getState(feature) : found->second;
            EXPECT_EQ(features.getState(feature), want) << name << " feature " << feature;
        }
    }
}

// Defaults only change features the object holds: no edition adds one.
TEST(Editions, DefaultsAddNoFeature)
{
    for (const char* name : {"lumeri", "brisad", "ostova"}) {
        GuiFeatures features;
        // The count is compared with one taken from the same object, so the test holds whatever
        // number of features the constructor creates.
        const std::size_t before = features.getStates().size();
        chooseFlavour(true, QString::fromLatin1(name))->applyFeatureDefaults(features);
        EXPECT_EQ(features.getStates().size(), before) << name;
    }
}

TEST(Editions, LabelsAndLinks)
{
    const auto lumeri = chooseFlavour(false, {});
    const auto brisad = chooseFlavour(true, QStringLiteral("brisad"));
    const auto ostova = chooseFlavour(true, QStringLiteral("ostova"));
    EXPECT_EQ(lumeri->rotaryDial->runPositionLabel(), "RUN");
    EXPECT_EQ(brisad->rotaryDial->runPositionLabel(), "Run");
    // Positions count from 0 and labels from 1: index 0 reads "PG1" and index 3 reads "PG4". The
    // input and output labels below follow the same rule, so output 9 is "Output 10".
    EXPECT_EQ(lumeri->rotaryDial->programPositionLabel(0), "PG1");
    EXPECT_EQ(brisad->rotaryDial->programPositionLabel(3), "PG4");
    EXPECT_EQ(ostova->rotaryDial->programPositionLabel(0), "PROG 1");
    EXPECT_EQ(ostova->rotaryDial->programPositionCount(), 4);
    EXPECT_EQ(lumeri->gpio->inputLabel(0), "Input 1");
    EXPECT_EQ(lumeri->gpio->outputLabel(9), "Output 10");
    EXPECT_EQ(brisad->gpio->inputLabel(11), "CCI 12");
    EXPECT_EQ(brisad->gpio->outputLabel(0), "CCO 1");
    // This edition has no gpio object at all, so code that asks for input or output labels has to
    // test the pointer first.
    EXPECT_EQ(ostova->gpio, nullptr);

    for (const QUrl* link : {&brisad->onlineManual, &brisad->onlineSupport, &brisad->facebookPage,
                             &brisad->instagramPage, &brisad->linkedInPage, &brisad->twitterPage})
        EXPECT_TRUE(link->isEmpty());
    EXPECT_TRUE(lumeri->onlineManual.path().endsWith(QStringLiteral("/software_help/kivorra/2.1/Content/Home.htm")))
        << lumeri->onlineManual.toString().toStdString();
    EXPECT_EQ(lumeri->onlineSupport.path(), "/support/kivorra/");
    EXPECT_TRUE(lumeri->twitterPage.isEmpty());
    EXPECT_EQ(ostova->onlineManual.path(), "/trelmor-site-storage/dunmarrow-create/Content/Home.htm");
    EXPECT_EQ(ostova->onlineSupport.path(), "/support/technical-support");
}

TEST(Identity, NamesAndStores)
{
    EXPECT_EQ(VeskoIdentity::organisationName, "Lumeri Controls");
    EXPECT_EQ(VeskoIdentity::settingsApplicationName, "KivorraSystem");
    EXPECT_EQ(VeskoIdentity::projectFileExtension, "kvproj");
    EXPECT_TRUE(VeskoIdentity::feedbackEmailAddress.isEmpty());
    // The path, the validity and the scheme are checked one by one, which leaves the host out of
    // the test.
    EXPECT_EQ(VeskoIdentity::releaseFeedUrl.path(), "/kivorra_notifications.json");
    EXPECT_TRUE(VeskoIdentity::releaseFeedUrl.isValid());
    // Read only over https.
    EXPECT_EQ(VeskoIdentity::releaseFeedUrl.scheme(), "https");
}

} // namespace EditionsTestFile
