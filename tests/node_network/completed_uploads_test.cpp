// The record of what each controller last took whole from this computer, in
// a settings store of its own: read back by the next run, bounded, and
// deaf to damaged entries.

#include "node_network/completed_uploads.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/settings_fixture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace CompletedUploadsTestFile {

// The type is fixed, so keys differ by serial alone. It matches the leading 7 of the entries that
// the second test writes by hand.
NodeKey unit(const QString& serial)
{
    return NodeKey(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(7)), serial);
}

// A fixed moment in UTC, so results depend neither on the clock nor on the local time zone.
const QDateTime Noon(QDate(2027, 1, 2), QTime(12, 0), Qt::UTC);

class CompletedUploadsStore : public SettingsFixture
{
};

TEST_F(CompletedUploadsStore, TheNextRunReadsWhatEachControllerTookAndWhen)
{
    const QUuid hotel = QUuid::createUuid();
    {
        // Declared before the uploads object that keeps a pointer to it, so it is destroyed after
        // it. The inner block ends both before the store is opened again, as a new run would.
        VersionedSettings settings(organisation(), application(), SoftwareVersion::program());
        CompletedUploads uploads(&settings);
        EXPECT_FALSE(uploads.lastOf(unit(QStringLiteral("K1234"))));
        // An earlier upload to the same unit, which the one a minute later must replace as the
        // last.
        uploads.record(unit(QStringLiteral("K1234")), {QUuid::createUuid(), QStringLiteral("Old"), Noon});
        // A name with the store's separators in it.
        uploads.record(unit(QStringLiteral("K1234")), {hotel, QStringLiteral("Hotel; lobby 100%"), Noon.addSecs(60)});
        // The serial has a separator too, so escaping must cover the key as well as the name.
        uploads.record(unit(QStringLiteral("K;5")), {hotel, QStringLiteral("Hotel"), Noon});
    }
    VersionedSettings settings(organisation(), application(), SoftwareVersion::program());
    const CompletedUploads again(&settings);
    const auto last = again.lastOf(unit(QStringLiteral("K1234")));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->project, hotel);
    EXPECT_EQ(last->name, QStringLiteral("Hotel; lobby 100%"));
    EXPECT_EQ(last->completed, Noon.addSecs(60));
    ASSERT_TRUE(again.lastOf(unit(QStringLiteral("K;5"))));
    EXPECT_EQ(again.lastOf(unit(QStringLiteral("K;5")))->name, QStringLiteral("Hotel"));
}

TEST_F(CompletedUploadsStore, DamagedEntriesAreDroppedAndTheOldestGoesFirstWhenFull)
{
    VersionedSettings settings(organisation(), application(), SoftwareVersion::program());
    // An entry is type, serial, project uuid, name and seconds since the epoch; 1798891200 is the
    // same moment as Noon.
    const QString good =
        QStringLiteral("7;K1;%1;Hall;1798891200").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // In turn the damage is a bad uuid, a time that is no number, missing fields, a type of 300
    // that does not fit in 8 bits, and an empty serial. The good entry comes last, so reading must
    // carry on past the others.
    settings.setValue(QLatin1String(CompletedUploads::UploadsKey),
                      QStringList{QStringLiteral("7;K2;not-a-uuid;Hall;1798891200"),
                                  QStringLiteral("7;K3;%1;Hall;soon").arg(QUuid::createUuid().toString()),
                                  QStringLiteral("7;K4"),
                                  QStringLiteral("300;K5;%1;Hall;1").arg(QUuid::createUuid().toString()),
                                  QStringLiteral("7;;%1;Hall;1").arg(QUuid::createUuid().toString()), good});
    CompletedUploads uploads(&settings);
    for (const char* serial : {"K2", "K3", "K4", "K5", ""})
        EXPECT_FALSE(uploads.lastOf(unit(QString::fromLatin1(serial)))) << serial;
    ASSERT_TRUE(uploads.lastOf(unit(QStringLiteral("K1"))));
    EXPECT_EQ(uploads.lastOf(unit(QStringLiteral("K1")))->name, QStringLiteral("Hall"));

    // K1 completed in 2027; the others are later: K1 is forgotten first.
    for (std::size_t i = 1; i < CompletedUploads::MaxRecorded; ++i)
        uploads.record(unit(QStringLiteral("U%1").arg(i)),
                       {QUuid::createUuid(), QStringLiteral("Later"), Noon.addYears(1)});
    // K1 and the MaxRecorded - 1 units just added fill the record exactly, so nothing is forgotten
    // yet; a damaged entry that still took a place would have pushed K1 out.
    EXPECT_TRUE(uploads.lastOf(unit(QStringLiteral("K1"))));
    // One more than fits, which drops K1 as the oldest. Its 1000-character name is cut to
    // MaxNameLength.
    uploads.record(unit(QStringLiteral("U0")),
                   {QUuid::createUuid(), QString(1000, QLatin1Char('n')), Noon.addYears(2)});
    EXPECT_FALSE(uploads.lastOf(unit(QStringLiteral("K1"))));
    EXPECT_EQ(uploads.lastOf(unit(QStringLiteral("U0")))->name.size(), CompletedUploads::MaxNameLength);
    // The limit holds for the list in the settings store, not only for what lookups return.
    EXPECT_EQ(settings.value(QLatin1String(CompletedUploads::UploadsKey)).toStringList().size(),
              qsizetype(CompletedUploads::MaxRecorded));
}

} // namespace CompletedUploadsTestFile
