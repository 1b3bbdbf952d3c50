/*
 * Checks how fixupLookKeys copies a look into a scratch look, rebuilds the keys of its
 * fixture-element rows and answers whether it met any. Fixtures are stored first where a test
 * needs them, since the rebuilt key takes its element byte from the fixture with that id. The
 * function then runs inside an edit transaction, and results are compared mainly as saved bytes,
 * so a change in any saved field shows, not just one in the rows.
 */
#include "upgrade/look_upgrade.h"
#include "upgrade_project.h"

#include "model/core/fix_or_group_key.h"
#include "model/programming/fixture.h"
#include "model/programming/look.h"

namespace LookUpgradeTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

class LookKeys : public UpgradeProject
{
protected:
    Archive::ObjectId addFixture(std::uint8_t elementByte)
    {
        Archive::ObjectId id = -1;
        edit([&] {
            auto fixture = std::make_shared<Fixture>();
            fixture->setDaliColourKind(elementByte);
            id = add(fixture);
        });
        return id;
    }

    // The id is narrowed to 16 bits, so it must stay below 65536 for the key to name the right
    // fixture.
    static FixOrGroupKey elementKey(Archive::ObjectId fixture, std::uint8_t byte)
    {
        return FixOrGroupKey::makeElementByIndex(static_cast<std::uint16_t>(fixture), byte);
    }

    // The other fields follow from `first`, so fragments differ in more than their rows:
    // fragment(2, ...) runs from 2 to 3 with value1 20. A fragment that is swapped or mixed up
    // with another therefore changes the saved bytes.
    static LookFragment fragment(std::int32_t first, std::initializer_list<FixOrGroupKey> rows)
    {
        LookFragment f;
        f.first = first;
        f.second = first + 1;
        f.element.value1 = static_cast<std::uint32_t>(first) * 10;
        f.element.linkedRows.insert(rows.begin(), rows.end());
        return f;
    }

    // A look with fields besides its fragments, so a lost field shows.
    static Look lookWith(std::initializer_list<LookFragment> fragments)
    {
        Look look;
        look.setFadeTime(250);
        look.skewGroupSize = 3;
        look.addRelease(7, 100, 0, Pellin::Bitvector(64));
        for (const LookFragment& f : fragments)
            look.addFragment(f);
        return look;
    }

    // A look whose row sets are replaced by `rows`, one per fragment.
    static Look withRows(Look look, const std::vector<std::set<FixOrGroupKey>>& rows)
    {
        // `rows` may not be longer than the fragment list, as the index is not checked; fragments
        // past its end keep their own rows.
        for (std::size_t i = 0; i < rows.size(); ++i)
            look.fragments[i].element.linkedRows = rows[i];
        return look;
    }

    static QByteArray saved(const Look& look)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        Archive::BinaryOutStream out;
        out.setDevice(&buffer);
        look.save(out);
        return buffer.data();
    }

    bool run(const Look& source, Look& scratch) const
    {
        bool met = false;
        edit([&] { met = fixupLookKeys(db, source, scratch); });
        return met;
    }
};

TEST_F(LookKeys, ALookOfFixtureAndGroupKeysOnlyAnswersFalse)
{
    const Look source = lookWith({fragment(1, {FixOrGroupKey::makeFixture(4), FixOrGroupKey::makeGroup(3)}),
                                  fragment(2, {FixOrGroupKey::makeFixture(9)})});
    Look scratch;
    EXPECT_FALSE(run(source, scratch));
    // The copy is whole all the same; the caller simply stores nothing.
    EXPECT_EQ(saved(scratch), saved(source));
}

TEST_F(LookKeys, ElementKeysTakeTheFixturesElementByteAndEqualKeysMerge)
{
    const auto dali = addFixture(2);
    const auto plain = addFixture(Fixture::NotDali);
    const Archive::ObjectId gone = 1500;
    const Look source = lookWith({
        // Two keys of one fixture differing only in byte 3 become one.
        fragment(1, {elementKey(dali, 0), elementKey(dali, 5), FixOrGroupKey::makeGroup(3)}),
        fragment(2, {elementKey(plain, 1), FixOrGroupKey::makeFixture(static_cast<std::uint16_t>(dali))}),
        fragment(3, {elementKey(gone, 4)}),
        fragment(4, {}),
    });
    Look scratch;
    scratch.skewType = 2; // whatever the scratch held is replaced
    ASSERT_TRUE(run(source, scratch));

    // Fragment 1 goes from three rows to two, because bytes 0 and 5 both become 2 and the set
    // keeps one of them. Group and fixture rows stay as they are, even the fixture row of `dali`.
    // Fixture 1500 does not exist, so its row takes NotDali.
    const Look expected = withRows(source, {
        {elementKey(dali, 2), FixOrGroupKey::makeGroup(3)},
        {elementKey(plain, Fixture::NotDali), FixOrGroupKey::makeFixture(static_cast<std::uint16_t>(dali))},
        {elementKey(gone, Fixture::NotDali)},
        {},
    });
    ASSERT_EQ(scratch.fragments.size(), 4u);
    EXPECT_EQ(scratch.fragments[0].element.linkedRows.size(), 2u);
    EXPECT_EQ(saved(scratch), saved(expected));

    // The rebuilt keys are final: a second run changes nothing more.
    Look again;
    // Still true although no key changes: the answer says that element keys were met, not that any
    // was altered.
    ASSERT_TRUE(run(scratch, again));
    EXPECT_EQ(saved(again), saved(scratch));
}

TEST_F(LookKeys, TheElementByteIsTheOneThisTransactionGaveTheFixture)
{
    const auto fixture = addFixture(Fixture::NotDali);
    // The row already carries the byte the fixture was committed with. Reading the fixture's state
    // from before the transaction would leave it at NotDali, so only a lookup that sees the
    // pending edit gives 3.
    const Look source = lookWith({fragment(1, {elementKey(fixture, Fixture::NotDali)})});
    Look scratch;
    bool met = false;
    edit([&] {
        // As the fixture conversion earlier in the same pass would.
        Archive::editObject<Fixture>(fixture, db)->setDaliColourKind(3);
        met = fixupLookKeys(db, source, scratch);
    });
    ASSERT_TRUE(met);
    EXPECT_EQ(*scratch.fragments[0].element.linkedRows.begin(), elementKey(fixture, 3));
}

} // namespace LookUpgradeTestFile
