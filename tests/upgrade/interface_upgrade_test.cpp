/*
 * Checks how page switchers and interface fonts of older projects are converted, with emphasis on
 * the exact versions at which each rule starts and stops. A configuration with valid, foreign and
 * missing switchers is built first, then a fixup runs inside an edit, and the outcome is read from
 * the committed objects. The ids of the current configuration and its switchers are shared by the
 * helpers and replaced whenever a new configuration is added.
 */
#include "upgrade/interface_upgrade.h"
#include "upgrade_project.h"

#include "model/interfaces/interface_configuration.h"
#include "model/interfaces/interface_font.h"
#include "model/interfaces/interface_page_switcher.h"

namespace InterfaceUpgradeTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

class InterfaceUpgrade : public UpgradeProject
{
protected:
    // Configuration `configuration` lists three switchers of its own (numbered
    // 7), one of configuration 50 and one that is gone.
    void SetUp() override
    {
        UpgradeProject::SetUp();
        addConfiguration();
    }

    void addConfiguration()
    {
        // A second call must not append to the ids of the first, since the tests address the
        // switchers by position 0 to 3.
        switchers.clear();
        edit([&] {
            configuration = add(std::make_shared<InterfaceConfiguration>());
            for (int n = 0; n < 4; ++n) {
                auto switcher = std::make_shared<InterfacePageSwitcher>();
                // Positions 0, 1 and 2 point back at the configuration that lists them; position 3
                // names configuration 50 although this one lists it too.
                switcher->setConfigurationId(n < 3 ? static_cast<std::uint32_t>(configuration) : 50u);
                switcher->setUserNumber(7);
                switchers.push_back(add(switcher));
            }
            const auto edited = Archive::editObject<InterfaceConfiguration>(configuration, db);
            for (const auto id : switchers)
                edited->addPageSwitcher(static_cast<std::uint32_t>(id));
            // With this id the list holds five entries: the four switchers added above and 900,
            // for which no object was made.
            edited->addPageSwitcher(900);
        });
    }

    std::uint32_t numberOf(Archive::ObjectId id) const { return committed<InterfacePageSwitcher>(id)->getUserNumber(); }
    // Returns a set by value, so a list taken before a fixup keeps its old content for the
    // comparison afterwards.
    std::set<std::uint32_t> listed() const { return committed<InterfaceConfiguration>(configuration)->getPageSwitcherIds(); }

    Archive::ObjectId configuration = -1;
    std::vector<Archive::ObjectId> switchers;
};

TEST_F(InterfaceUpgrade, OwnSwitchersAreNumberedInOrderUpTo13)
{
    edit([&] { fixupPageSwitchers(13, db); });
    EXPECT_EQ(numberOf(switchers[0]), 1u);
    EXPECT_EQ(numberOf(switchers[1]), 2u);
    EXPECT_EQ(numberOf(switchers[2]), 3u);
    // The foreign switcher loses its place in the list, but the object stays and keeps its number
    // 7.
    EXPECT_EQ(numberOf(switchers[3]), 7u);
    const std::set<std::uint32_t> own{std::uint32_t(switchers[0]), std::uint32_t(switchers[1]),
                                      std::uint32_t(switchers[2])};
    EXPECT_EQ(listed(), own);
}

TEST_F(InterfaceUpgrade, SwitchersByVersion)
{
    struct Case
    {
        ArchiveVersion version;
        bool checked;
    };
    // The cases sit on both sides of each limit: 53 and 54, 59 and 60, 62 and 63. The list is
    // cleaned at 14, 53, 60 and 62 but left alone in between and afterwards.
    for (const Case c : {Case{14, true}, Case{53, true}, Case{54, false}, Case{59, false}, Case{60, true},
                         Case{62, true}, Case{63, false}}) {
        // A cleaned list is down to three entries, so each round needs a new configuration to
        // start from five again.
        addConfiguration();
        const auto before = listed();
        edit([&] { fixupPageSwitchers(c.version, db); });
        // From 14 on the switchers keep their stored number, even in versions whose list is still
        // cleaned.
        EXPECT_EQ(numberOf(switchers[0]), 7u) << c.version;
        EXPECT_EQ(listed().size(), c.checked ? 3u : before.size()) << c.version;
    }
}

TEST_F(InterfaceUpgrade, AnOwnDefaultFontGoesUpTo120)
{
    Archive::ObjectId fontId = -1;
    Archive::ObjectId otherId = -1;
    edit([&] {
        auto font = std::make_shared<InterfaceFont>();
        font->setName(InterfaceFont::defaultFontPath());
        font->setSlot(0);
        fontId = add(font);
        auto other = std::make_shared<InterfaceFont>();
        other->setName(QStringLiteral("Sans"));
        other->setSlot(1);
        otherId = add(other);
        const auto edited = Archive::editObject<InterfaceConfiguration>(configuration, db);
        edited->setFontId(0, static_cast<std::uint32_t>(fontId));
        edited->setFontId(1, static_cast<std::uint32_t>(otherId));
    });
    // The versions that must change nothing come first, because the run at 120 removes the font.
    const auto before = snapshot();
    edit([&] { fixupInterfaceFonts(121, db); });
    EXPECT_EQ(snapshot(), before);
    edit([&] { fixupInterfaceFonts(128, db); });
    EXPECT_EQ(snapshot(), before);

    edit([&] { fixupInterfaceFonts(120, db); });
    EXPECT_FALSE(committed<InterfaceFont>(fontId));
    EXPECT_TRUE(committed<InterfaceFont>(otherId));
    // The other font stays in slot 1; it does not move down into the freed slot 0.
    const std::map<std::uint8_t, std::uint32_t> fonts{{1, std::uint32_t(otherId)}};
    EXPECT_EQ(committed<InterfaceConfiguration>(configuration)->getFontIds(), fonts);
}

} // namespace InterfaceUpgradeTestFile
