/*
 * Compares the drawn colour of a black body with a reference table and pins what happens outside
 * the fitted temperatures. It also checks the mapping between kelvin and the 256 levels of a
 * lamp's range. The table is read from a CSV file at run time, so the locus test depends on that
 * file being found.
 */
#include "pellin_core/gui/black_body_colour.h"

#include "support/built_path.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace BlackBodyColourTestFile {

struct Row
{
    int kelvin;
    int red, green, blue;
};

// tools/make_black_body_table.py wrote the table from Planck's law and the
// CIE 1931 colour matching functions.
std::vector<Row> referenceTable()
{
    QFile file(TestSupport::builtPath(KIVORRA_SOURCE_DIR "/tests/pellin_core/data/black_body_srgb.csv"));
    std::vector<Row> rows;
    // A file that cannot be opened gives an empty list, which the row count check in the locus
    // test turns into a failure.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = line.split(QLatin1Char(','));
        // A line without exactly four cells is dropped, so it too shows up as a wrong row count.
        if (cells.size() == 4)
            rows.push_back({cells[0].toInt(), cells[1].toInt(), cells[2].toInt(), cells[3].toInt()});
    }
    return rows;
}

TEST(BlackBodyColour, FollowsThePlanckianLocusFrom2000To10000Kelvin)
{
    const std::vector<Row> rows = referenceTable();
    // (10000 - 2000) / 100 + 1 = 81 rows. The check must stop the test, since the loop below would
    // pass over an empty table without comparing anything.
    ASSERT_EQ(rows.size(), 81u) << "2000 K to 10000 K in steps of 100 K";
    for (const Row& row : rows) {
        const QColor drawn = Pellin::blackBodyColour(row.kelvin);
        EXPECT_LE(std::abs(drawn.red() - row.red), 8) << row.kelvin << " K";
        EXPECT_LE(std::abs(drawn.green() - row.green), 8) << row.kelvin << " K";
        EXPECT_LE(std::abs(drawn.blue() - row.blue), 8) << row.kelvin << " K";
    }
}

// Cool whites are near white, not blue; warm ones amber, not orange.
TEST(BlackBodyColour, CoolWhiteIsNearWhiteAndWarmWhiteIsAmber)
{
    const QColor cool = Pellin::blackBodyColour(6483);
    EXPECT_GE(cool.red(), 245);
    EXPECT_GE(cool.green(), 240);
    const QColor warm = Pellin::blackBodyColour(2755);
    EXPECT_EQ(warm.red(), 255);
    EXPECT_GE(warm.green(), 160);
    EXPECT_GE(warm.blue(), 80);
}

// Too low, negative and NaN inputs all take the colour of the lowest fitted temperature; only too
// high ones take the highest.
TEST(BlackBodyColour, OutsideTheFitItsNearerEndAndNothingUndefined)
{
    EXPECT_EQ(Pellin::blackBodyColour(500), Pellin::blackBodyColour(Pellin::BlackBodyFitLowest));
    EXPECT_EQ(Pellin::blackBodyColour(1e9), Pellin::blackBodyColour(Pellin::BlackBodyFitHighest));
    EXPECT_EQ(Pellin::blackBodyColour(std::nan("")), Pellin::blackBodyColour(Pellin::BlackBodyFitLowest));
    EXPECT_EQ(Pellin::blackBodyColour(-5), Pellin::blackBodyColour(Pellin::BlackBodyFitLowest));
}

TEST(ColourTemperatureRange, LevelsReachBothEndsAndKelvinComesBackToItsLevel)
{
    const Pellin::ColourTemperatureRange range{2700, 6500};
    EXPECT_EQ(range.kelvinOfLevel(0), 2700u);
    EXPECT_EQ(range.kelvinOfLevel(255), 6500u);
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int level = 0; level <= 255; ++level)
        EXPECT_EQ(range.levelOfKelvin(range.kelvinOfLevel(std::uint8_t(level))), std::optional<std::uint8_t>(level))
            << level;
    struct Case
    {
        double kelvin;
        std::optional<std::uint8_t> level;
    };
    // 4600 K lies halfway: 1900 / 3800 * 255 = 127.5, which rounds up to 128. One kelvin beyond
    // either end gives no level instead of the nearest one.
    for (const Case& c : {Case{2700, 0}, Case{6500, 255}, Case{4600, 128}, Case{2699, std::nullopt},
                          Case{6501, std::nullopt}, Case{std::nan(""), std::nullopt}})
        EXPECT_EQ(range.levelOfKelvin(c.kelvin), c.level) << c.kelvin;
    // With the ends reversed no level is found, even for a temperature between them.
    EXPECT_FALSE((Pellin::ColourTemperatureRange{6500, 2700}).levelOfKelvin(4000).has_value());
    EXPECT_FALSE((Pellin::ColourTemperatureRange{0, 2700}).isValid());
}

} // namespace BlackBodyColourTestFile
