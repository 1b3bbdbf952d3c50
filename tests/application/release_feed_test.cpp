// The release feed as the program reads it: which releases it offers the
// running version on this platform, which messages apply, and what a
// malformed feed gives (nothing).

#include "appengine/guidance/online_notification_monitor.h"
#include "appengine/guidance/release_feed.h"
#include "pellin_core/software_version.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ReleaseFeedTestFile {

// The result doubles as a lookup key for feed.releases, as in releases.at(v("2.1.2")).
SoftwareVersion v(const char* text)
{
    return SoftwareVersion::fromString(QString::fromLatin1(text));
}

// The platform is fixed to linux, so the tests vary the os inside the feed instead. Text that is
// not JSON becomes a null document and is still handed on, which lets the malformed cases reach
// parseReleaseFeed.
ReleaseFeed parse(const QByteArray& json, const char* running = "2.1.1")
{
    return parseReleaseFeed(QJsonDocument::fromJson(json), QStringLiteral("linux"), v(running));
}

// Builds one release with a single platform entry. The version goes into the JSON unescaped, so it
// must hold no quote or backslash. It also marks the notes and both addresses, so a test can tell
// which entry a value came from.
QByteArray release(const char* version, const char* os = "linux")
{
    return QByteArray("{\"version\":\"") + version + "\",\"notes\":\"<p>" + version
           + "</p>\",\"platforms\":[{\"os\":\"" + os + "\",\"downloadpage\":\"https://example.com/" + version
           + "\",\"downloadfile\":\"https://example.com/" + version + ".deb\"}]}";
}

// Keeps the iteration order of the releases, so comparing the list checks order as well as
// content.
std::vector<std::string> versions(const ReleaseFeed& feed)
{
    std::vector<std::string> list;
    for (const auto& [version, entry] : feed.releases)
        list.push_back(version.toString(false).toStdString());
    return list;
}

TEST(ReleaseFeed, OffersOnlyNewerReleasesBuiltForThisPlatform)
{
    // Against a running 2.1.1, the entry 2.1.1 is equal, 2.1.0 is older and 2.2.0 is for macosx,
    // which leaves 2.1.2 and 3.0.0 BETA1. The windows entry of 2.1.2 must not displace the linux
    // one. A prerelease is listed too; sorting by kind is left to latest.
    const ReleaseFeed feed = parse("{\"releases\":[" + release("2.1.1") + "," + release("2.1.0") + ","
                                   + release("2.2.0", "macosx") + "," + release("2.1.2") + "," + release("3.0.0 BETA1")
                                   + "," + release("2.1.2", "windows") + "]}");
    EXPECT_EQ(versions(feed), (std::vector<std::string>{"2.1.2", "3.0.0 BETA1"}));
    const ReleaseFeed::Release& found = feed.releases.at(v("2.1.2"));
    EXPECT_EQ(found.downloadPage, QUrl("https://example.com/2.1.2"));
    EXPECT_EQ(found.downloadFile, QUrl("https://example.com/2.1.2.deb"));
    EXPECT_EQ(found.notes, "<p>2.1.2</p>");
    // The platform name must match exactly, letter case included.
    EXPECT_TRUE(parse("{\"releases\":[" + release("2.2.0", "Linux") + "]}").releases.empty());
    // The first entry of a version stays.
    const ReleaseFeed twice = parse("{\"releases\":[" + release("2.2.0") + ",{\"version\":\"2.2.0\",\"notes\":\"x\","
                                    "\"platforms\":[{\"os\":\"linux\"}]}]}");
    // The notes tell the two entries apart: the second one carries "x".
    EXPECT_EQ(twice.releases.at(v("2.2.0")).notes, "<p>2.2.0</p>");
}

TEST(ReleaseFeed, LatestPicksOneReleaseOfEachSelection)
{
    struct Case
    {
        const char* running;
        std::vector<const char*> releases;
        ReleaseFeed::Selection selection;
        const char* expected; // "" for none
    };
    // From 2.1.1, 2.1.3 is maintenance and 2.3.0 an upgrade, and neither selection falls back on
    // the other's releases. Prerelease takes BETA and RC, with RC1 above BETA1, but not DEBUG. The
    // last case shows that the final 2.1.1 counts as maintenance for someone running 2.1.1 BETA2.
    const std::vector<Case> cases = {
        {"2.1.1", {"2.2.0", "2.3.0"}, ReleaseFeed::Upgrade, "2.3.0"},
        {"2.1.1", {"2.1.2", "2.1.3"}, ReleaseFeed::Maintenance, "2.1.3"},
        {"2.1.1", {"2.1.2", "2.2.0"}, ReleaseFeed::Maintenance, "2.1.2"},
        {"2.1.1", {"2.1.2"}, ReleaseFeed::Upgrade, ""},
        {"2.1.1", {"3.0.0 BETA1", "3.0.0 RC1"}, ReleaseFeed::Prerelease, "3.0.0 RC1"},
        {"2.1.1", {"2.2.0 DEBUG3"}, ReleaseFeed::Prerelease, ""},
        {"2.1.1", {"2.2.0 BETA1"}, ReleaseFeed::Upgrade, ""},
        {"2.1.1 BETA2", {"2.1.1"}, ReleaseFeed::Maintenance, "2.1.1"},
    };
    for (const Case& c : cases) {
        QByteArray json = "{\"releases\":[";
        for (const char* version : c.releases)
            json += release(version) + ",";
        // Removes the comma after the last release, which the JSON parser would reject. With no
        // releases in a case this would cut the opening bracket, so each case needs at least one.
        json.chop(1);
        json += "]}";
        const ReleaseFeed feed = parse(json, c.running);
        // The same running version goes to parse and to latest, since the first filters by it and
        // the second classifies by it.
        const SoftwareVersion latest = feed.latest(v(c.running), c.selection);
        SCOPED_TRACE(json.toStdString());
        // When nothing fits, latest returns an invalid version, which is tested with isValid and
        // not compared.
        if (*c.expected == '\0')
            EXPECT_FALSE(ReleaseFeed::isValid(latest));
        else
            EXPECT_EQ(latest, v(c.expected));
    }
}

TEST(ReleaseFeed, AMessageAppliesByItsVersionCondition)
{
    struct Case
    {
        // Pasted into the feed as it stands, so a string case carries its own quotes and objects,
        // numbers and null can be tried too.
        const char* version; // the JSON value
        const char* running;
        bool applies;
    };
    // A string is either a list of kinds or one exact version. In an object, before and after
    // exclude the bound itself, while to includes it. Two bounds on the same side reject the
    // message even if both hold: 2.1.1 is past from 2.0 and after 1.9, yet the result is false.
    const std::vector<Case> cases = {
        {"\"RELEASE|BETA\"", "2.1.1", true},
        {"\"RELEASE|BETA\"", "2.1.1 BETA2", true},
        {"\"RELEASE|BETA\"", "2.1.1 RC1", false},
        {"\"RELEASE\"", "2.1.1 DEBUG1", false},
        {"\"release\"", "2.1.1", false}, // kind names are upper case
        {"\"2.1.1\"", "2.1.1", true},
        {"\"2.1.1\"", "2.1.2", false},
        {"\"2.1.1\"", "2.1.1 BETA2", false},
        {"{\"from\":\"2.0\",\"before\":\"2.2\"}", "2.1.1", true},
        {"{\"from\":\"2.0\",\"before\":\"2.1.1\"}", "2.1.1", false},
        {"{\"from\":\"2.0\",\"after\":\"1.9\"}", "2.1.1", false},
        {"{\"to\":\"3.0\",\"before\":\"3.0\"}", "2.1.1", false},
        {"{\"to\":\"2.1.1\"}", "2.1.1", true},
        {"{\"after\":\"2.1.1\"}", "2.1.1", false},
        {"{\"from\":\"nonsense\"}", "2.1.1", true}, // an invalid bound is below every version
        {"{\"to\":\"nonsense\"}", "2.1.1", false},
        {"{\"from\":7}", "2.1.1", true}, // a bound that is not a string does not count
        {"{}", "2.1.1", true},
        {"7", "2.1.1", false},
        {"[\"2.1.1\"]", "2.1.1", false},
        {"null", "2.1.1", false},
    };
    for (const Case& c : cases) {
        // The content is never empty here, so the version condition alone decides.
        const QByteArray json = QByteArray("{\"messages\":[{\"content\":\"<p>hi</p>\",\"version\":") + c.version + "}]}";
        SCOPED_TRACE(json.toStdString() + " running " + c.running);
        EXPECT_EQ(parse(json, c.running).messages.size(), c.applies ? 1 : 0);
    }
    // A missing version differs from an empty object: the first drops the message, the second
    // applies to every running version tried.
    EXPECT_TRUE(parse("{\"messages\":[{\"content\":\"<p>hi</p>\"}]}").messages.empty()) << "no version";
    EXPECT_TRUE(parse("{\"messages\":[{\"content\":\"\",\"version\":{}}]}").messages.empty()) << "no content";
}

TEST(ReleaseFeed, AMessageKeepsItsTextsPriorityAndStickyFlag)
{
    // Priority ignores letter case, unlike kind and platform names, and an unknown word such as
    // "urgent" gives Normal.
    const ReleaseFeed feed = parse(
        "{\"messages\":["
        "{\"title\":\"Service\",\"subtitle\":\"Tonight\",\"content\":\"<b>down</b>\",\"version\":{},\"priority\":\"HIGH\","
        "\"sticky\":true},"
        "{\"content\":\"c\",\"version\":{},\"priority\":\"urgent\"},"
        "{\"content\":\"d\",\"version\":{},\"priority\":\"High\",\"sticky\":\"yes\"}]}");
    // Stops the test here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(feed.messages.size(), 3);
    EXPECT_EQ(feed.messages[0].title, "Service");
    EXPECT_EQ(feed.messages[0].subtitle, "Tonight");
    EXPECT_EQ(feed.messages[0].content, "<b>down</b>");
    EXPECT_EQ(feed.messages[0].priority, Announcement::High);
    EXPECT_TRUE(feed.messages[0].sticky);
    EXPECT_EQ(feed.messages[1].priority, Announcement::Normal);
    EXPECT_FALSE(feed.messages[1].sticky);
    EXPECT_EQ(feed.messages[2].priority, Announcement::High);
    EXPECT_FALSE(feed.messages[2].sticky) << "a flag that is not a boolean is false";
}

TEST(ReleaseFeed, MalformedFeedsGiveNothing)
{
    QByteArray huge = "{\"releases\":[";
    QByteArray hugeMessages = "{\"messages\":[";
    // The <= makes MaxEntries + 1 entries, one too many. Each entry would be accepted alone, so an
    // empty result means the whole list is refused, not shortened. The releases all share one
    // version, so the limit counts entries and not distinct versions.
    for (int i = 0; i <= ReleaseFeed::MaxEntries; ++i) {
        huge += release("2.2.0") + ",";
        hugeMessages += "{\"content\":\"x\",\"version\":{}},";
    }
    huge.chop(1);
    hugeMessages.chop(1);
    huge += "]}";
    hugeMessages += "]}";
    // The wrong types move inward, from the document to the lists, their entries and single
    // fields. A version given as the number 2.2 is not read as text.
    const std::vector<QByteArray> feeds = {
        "",
        "not json at all",
        "[1,2,3]",
        "\"text\"",
        "{\"releases\":{},\"messages\":\"none\"}",
        "{\"releases\":[1,\"2.2.0\",null,[]],\"messages\":[1,null,\"x\"]}",
        "{\"releases\":[{\"version\":2.2,\"platforms\":[{\"os\":\"linux\"}]}]}",
        "{\"releases\":[{\"version\":\"2.2.0\",\"platforms\":{\"os\":\"linux\"}}]}",
        "{\"releases\":[{\"version\":\"2.2.0\",\"platforms\":[\"linux\"]}]}",
        "{\"releases\":[{\"version\":\"2.2.0\"}]}",
        "{\"releases\":[{\"platforms\":[{\"os\":\"linux\"}]}]}",
        "{\"releases\":[{\"version\":\"2.2.0\",\"platforms\":[{\"os\":7}]}]}",
        "{\"messages\":[{\"content\":7,\"version\":{}}]}",
        "{\"messages\":[{\"content\":[\"x\"],\"version\":\"RELEASE\"}]}",
        huge,
        hugeMessages,
    };
    for (const QByteArray& json : feeds) {
        // Cut to 120 bytes so that a failure on the oversized feeds stays readable.
        SCOPED_TRACE(json.left(120).toStdString());
        const ReleaseFeed feed = parse(json);
        EXPECT_TRUE(feed.releases.empty());
        EXPECT_TRUE(feed.messages.empty());
    }
    // Missing addresses and notes of a release give empty ones.
    const ReleaseFeed bare = parse("{\"releases\":[{\"version\":\"2.2\",\"platforms\":[{\"os\":\"linux\"}]}]}");
    // Guards the begin() dereferences below. It also shows that a two-part version such as "2.2"
    // is accepted.
    ASSERT_EQ(bare.releases.size(), 1u);
    EXPECT_TRUE(bare.releases.begin()->second.downloadPage.isEmpty());
    EXPECT_TRUE(bare.releases.begin()->second.downloadFile.isEmpty());
    EXPECT_TRUE(bare.releases.begin()->second.notes.isEmpty());
}

TEST(ReleaseFeed, TheKindListPatternNamesTheFourKinds)
{
    // Every kind but the last is followed by a bar, so "RELEASE|BETA" matches while "RELEASE|" and
    // an empty string do not.
    EXPECT_EQ(ReleaseFeed::kindListPattern(), "^((DEBUG|BETA|RC|RELEASE)\\|)*(DEBUG|BETA|RC|RELEASE)$");
    // The parse helper passes its own literal, so the constant is checked only here.
    EXPECT_STREQ(releaseFeedPlatform, "linux");
}

} // namespace ReleaseFeedTestFile
