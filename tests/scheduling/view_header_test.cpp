/*
 * Checks how header builders fill view headers with labelled cells, and how a cache swaps those
 * builders. A builder hands out a shared header and lays the same object out again when its view
 * size, grid or date mapper is set, so the tests keep one pointer and read the new cells after
 * each setter. Expected widths and spacings rest on the metrics of one pinned font, and label
 * texts on the default locale in force during a layout, which is why the builder tests set a
 * locale before they make a builder.
 */
#include "scheduling/views/day_of_week_header_builder.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "scheduling/views/time_of_day_header_builder.h"
#include "scheduling/views/view_header.h"
#include "scheduling/views/view_header_cache.h"

#include "scoped_default_locale.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Scheduling::DayOfWeekHeaderBuilder;
using Scheduling::TimeOfDayHeaderBuilder;
using Scheduling::ViewHeader;
using Scheduling::ViewHeaderCache;

namespace ViewHeaderTestFile {

// DejaVu Sans at 12 pixels is 13.97 pixels high (ascent plus descent): the
// "14 pixel" font of the layout figures.
QFont pinnedFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A pixel size, unlike a point size, does not depend on the resolution of the screen, so the
    // figures below hold on any display.
    font.setPixelSize(12);
    return font;
}

std::vector<QString> texts(const ViewHeader& header)
{
    std::vector<QString> result;
    // Only the first label of each cell is read; at() throws for a cell without labels, which
    // fails the test instead of reading past the end.
    for (const ViewHeader::Cell& cell : header.cells())
        result.push_back(cell.labels.at(0).text.text());
    return result;
}

// Writes the cache's hook calls down in order, so a test can check both that they came and that
// removal precedes addition.
class RecordingCache : public ViewHeaderCache
{
public:
    std::vector<std::string> events;

protected:
    void headerAdded(int orientation) override { events.push_back("added " + std::to_string(orientation)); }
    void headerRemoved(int orientation) override { events.push_back("removed " + std::to_string(orientation)); }
};

TEST(ViewHeader, LabelsDefaultToLeftCentred)
{
    const Scheduling::ViewLabel label;
    EXPECT_TRUE(label.text.text().isEmpty());
    EXPECT_EQ(label.cell, QPoint(0, 0));
    // 129 is Qt::AlignLeft (1) plus Qt::AlignVCenter (128).
    EXPECT_EQ(label.alignment, 129);
    EXPECT_EQ(label.style, 0);
}

TEST(TimeOfDayHeader, LabelCountFollowsTheDayLength)
{
    // With the font missing, Qt would silently substitute another one, and the spacing and label
    // counts below would no longer match.
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
    ScopedDefaultLocale locale(ScopedDefaultLocale::mondayFirst());
    TimeOfDayHeaderBuilder builder(pinnedFont(), 2);
    EXPECT_NEAR(builder.minimumLabelSpacing(), 32.0, 0.1);
    const std::shared_ptr<ViewHeader> header = builder.createHeader();
    EXPECT_EQ(header->orientation(), Qt::Vertical);
    EXPECT_EQ(header->cells().size(), 24u); // a day of 24 spacings

    struct Case
    {
        double dayLength;
        std::size_t labels;
        int step;
    };
    // The step is the finest one whose labels keep the minimum spacing of about 32 pixels. A
    // length of 400 has room for 12 labels, hence 120 minutes. 10000 stays at 96 labels because 15
    // minutes is the finest step, and 100 falls to a single label although three would fit, as
    // there is no step between 360 and 1440. Length 0 still gives one label.
    const Case cases[] = {{768, 24, 60}, {1536, 48, 30}, {3072, 96, 15}, {10000, 96, 15}, {400, 12, 120},
                          {200, 6, 240}, {130, 4, 360}, {100, 1, 1440}, {0, 1, 1440}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayLength);
        builder.setViewSize(QSizeF(700, c.dayLength));
        ASSERT_EQ(header->cells().size(), c.labels);
        // Positions are minutes since midnight: with a step of 120, cell 3 lies at 360.
        for (std::size_t i = 0; i < c.labels; ++i)
            EXPECT_EQ(header->cells()[i].position, int(i) * c.step);
        EXPECT_EQ(header->cells()[0].labels.at(0).text.text(), QStringLiteral("00:00"));
        EXPECT_EQ(header->cells()[0].labels.at(0).alignment, 34);
    }
}

TEST(TimeOfDayHeader, QuarterLabelsAreMinorAndTheWidthNeverShrinks)
{
    ScopedDefaultLocale locale(ScopedDefaultLocale::mondayFirst());
    TimeOfDayHeaderBuilder builder(pinnedFont(), 2);
    const std::shared_ptr<ViewHeader> header = builder.createHeader();
    builder.setViewSize(QSizeF(700, 3072));
    const std::vector<ViewHeader::Cell>& cells = header->cells();
    ASSERT_EQ(cells.size(), 96u);
    EXPECT_FALSE(cells[0].minor);
    EXPECT_TRUE(cells[1].minor);  // 00:15
    EXPECT_TRUE(cells[2].minor);  // 00:30
    EXPECT_TRUE(cells[3].minor);  // 00:45
    EXPECT_FALSE(cells[4].minor); // 01:00
    EXPECT_EQ(cells[3].labels.at(0).text.text(), QStringLiteral("00:45"));

    // Two insets and the widest label.
    const QFontMetricsF metrics(pinnedFont());
    double widest = 0.0;
    for (const ViewHeader::Cell& cell : cells)
        widest = std::max(widest, metrics.horizontalAdvance(cell.labels.at(0).text.text()));
    const int width = header->size();
    EXPECT_EQ(width, static_cast<int>(4 + widest));

    // Longer labels widen the band; shorter ones leave it as it is.
    {
        // The builder was made under the other locale, so the wider band shows that texts are
        // formatted anew in each layout and not kept from construction.
        ScopedDefaultLocale american(ScopedDefaultLocale::sundayFirst()); // "12:00 AM"
        builder.setViewSize(QSizeF(700, 768));
    }
    const int wide = header->size();
    EXPECT_GT(wide, width);
    builder.setViewSize(QSizeF(700, 1536));
    EXPECT_EQ(header->size(), wide);
}

TEST(DayOfWeekHeader, NamesStartAtTheFirstShownDay)
{
    ScopedDefaultLocale locale(ScopedDefaultLocale::sundayFirst());
    DayOfWeekHeaderBuilder builder(pinnedFont());
    builder.setGrid(QSize(7, 1440));
    const std::shared_ptr<ViewHeader> header = builder.createHeader();
    EXPECT_EQ(header->orientation(), Qt::Horizontal);
    EXPECT_EQ(texts(*header), (std::vector<QString>{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                                                    "Friday", "Saturday"}));
    EXPECT_EQ(header->cells()[0].labels[0].alignment, 65);
    EXPECT_EQ(header->size(), static_cast<int>(10 + QFontMetricsF(pinnedFont()).height()));

    Scheduling::FullWeekDateMapper week;
    {
        // The mapper gets its date while Monday is the first day, but is installed after this
        // scope has ended. The names then start with Monday, so the first day comes from the
        // mapper and not from the locale at the time of installing.
        ScopedDefaultLocale monday(ScopedDefaultLocale::mondayFirst());
        week.setDate(QDate(2021, 5, 12));
    }
    builder.setDateMapper(week);
    EXPECT_EQ(texts(*header).front(), QStringLiteral("Monday"));
    EXPECT_EQ(texts(*header).back(), QStringLiteral("Sunday"));

    // A grid without columns still gets one cell, so the header is never empty here.
    builder.setGrid(QSize(0, 1440));
    EXPECT_EQ(header->cells().size(), 1u);
}

TEST(DayOfWeekHeader, ShortNamesWhenALongNameDoesNotFitStrictly)
{
    ScopedDefaultLocale locale(ScopedDefaultLocale::mondayFirst());
    DayOfWeekHeaderBuilder builder(pinnedFont());
    builder.setGrid(QSize(7, 1440));
    const std::shared_ptr<ViewHeader> header = builder.createHeader();
    const double wednesday = QFontMetricsF(pinnedFont()).horizontalAdvance(QStringLiteral("Wednesday"));
    // The spy starts after the grid is set, so it counts only the layouts caused by the size
    // changes below.
    QSignalSpy layout(header.get(), &ViewHeader::layoutChanged);

    // Each of the seven columns gets exactly the width of "Wednesday". The long form needs
    // strictly more than that, and one name that does not fit switches all seven to short names.
    builder.setViewSize(QSizeF(7 * wednesday, 1440)); // exactly as wide: too wide
    EXPECT_EQ(builder.nameFormat(), QLocale::ShortFormat);
    EXPECT_EQ(texts(*header), (std::vector<QString>{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    EXPECT_EQ(layout.count(), 1);

    builder.setViewSize(QSizeF(7 * (wednesday + 0.5), 1440));
    EXPECT_EQ(builder.nameFormat(), QLocale::LongFormat);
    EXPECT_EQ(texts(*header)[2], QStringLiteral("Wednesday"));
    // The names stay long and no cell changes, so the count remains at 2: one signal for the
    // switch to short names and one for the switch back.
    builder.setViewSize(QSizeF(7 * (wednesday + 5), 1440));
    EXPECT_EQ(layout.count(), 2);
}

TEST(ViewHeaderCache, BuildersAreSwappedWithHooks)
{
    RecordingCache cache;
    EXPECT_TRUE(cache.events.empty());
    EXPECT_FALSE(cache.header(Qt::Horizontal)->isVisible());
    EXPECT_EQ(cache.headerSizes(), QSize(0, 0));

    std::unique_ptr<Scheduling::ViewHeaderBuilder> builder = std::make_unique<TimeOfDayHeaderBuilder>(pinnedFont(), 2);
    Scheduling::ViewHeaderBuilder* installed = builder.get();
    // The builder is passed by reference and exchanged with the one held, so the caller ends up
    // owning the old builder. The hooks report the orientation as its number, 2 for Qt::Vertical.
    cache.setBuilder(builder);
    EXPECT_EQ(cache.events, (std::vector<std::string>{"removed 2", "added 2"}));
    EXPECT_EQ(cache.builder(Qt::Vertical), installed);
    ASSERT_TRUE(builder); // the null builder that was there
    EXPECT_GT(cache.headerSizes().width(), 0);
    EXPECT_EQ(cache.headerSizes().height(), 0);

    // A hidden header counts as size 0 even though its builder is still installed.
    cache.header(Qt::Vertical)->setVisible(false);
    EXPECT_EQ(cache.headerSizes().width(), 0);

    cache.resetBuilder(Qt::Vertical);
    EXPECT_NE(cache.builder(Qt::Vertical), installed);
    EXPECT_FALSE(cache.header(Qt::Vertical)->isVisible());
    // Only 1 (Qt::Horizontal) and 2 (Qt::Vertical) have a header; other values throw.
    EXPECT_THROW(cache.header(3), std::out_of_range);
}

} // namespace ViewHeaderTestFile
