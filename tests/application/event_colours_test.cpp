// The colours of scheduled events on a real project: tag sets without a
// colour of their own share out the fallback palette in the order they are
// first asked for, sets with a colour keep it, scenes take their space's
// colour, and events that schedule nothing (or what is gone) have none; the
// filter list's delegates put the same colours on their cards' bands.

#include "application/look_test_support.h"
#include "application/schedule_project.h"
#include "models/event_colour_cache.h"
#include "plan/geometry/space_meta_data.h"
#include "widgets/schedule_space_delegate.h"
#include "widgets/schedule_tag_set_delegate.h"

#include <QListView>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace EventColoursTestFile {

const QDateTime Monday(QDate(2026, 3, 2), QTime(18, 0), Qt::UTC);

QColor paletteColour(int index)
{
    return QColor::fromRgba(EventColourCache::fallbackPalette[std::size_t(index)]);
}

class EventColours : public AppTest::ScheduleProject
{
protected:
    std::uint32_t colourlessTagSet()
    {
        const std::uint32_t id = makeTagSet(TagSet::Occupancy);
        edit([&] { Archive::editObject<TagSet>(id)->setColour(0); });
        return id;
    }
};

TEST_F(EventColours, TagSetsWithoutColourShareThePaletteInTheOrderAsked)
{
    SpaceMetaData spaces;
    EventColourCache cache(spaces);
    const std::uint32_t a = colourlessTagSet();
    const std::uint32_t b = colourlessTagSet();
    const std::uint32_t c = colourlessTagSet();
    const std::uint32_t coloured = makeTagSet(TagSet::Occupancy);
    edit([&] { Archive::editObject<TagSet>(coloured)->setColour(0xFF123456u); });

    EXPECT_EQ(cache.tagSetColour(b), paletteColour(0));
    EXPECT_EQ(cache.tagSetColour(coloured), QColor::fromRgba(0xFF123456u)); // takes no palette entry
    EXPECT_EQ(cache.tagSetColour(a), paletteColour(1));
    EXPECT_EQ(cache.tagSetColour(c), paletteColour(2));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(cache.tagSetColour(b), paletteColour(0));
        EXPECT_EQ(cache.tagSetColour(a), paletteColour(1));
        EXPECT_EQ(cache.tagSetColour(c), paletteColour(2));
        EXPECT_EQ(cache.tagSetColour(coloured), QColor::fromRgba(0xFF123456u));
    }
    // A set that is not there has no colour and uses up nothing.
    EXPECT_FALSE(cache.tagSetColour(999).isValid());
    // Forgotten colours are handed out again from where the palette stood.
    cache.clear();
    EXPECT_EQ(cache.tagSetColour(a), paletteColour(3));
    EXPECT_EQ(cache.tagSetColour(coloured), QColor::fromRgba(0xFF123456u));
    EXPECT_EQ(cache.tagSetColour(b), paletteColour(4));
}

TEST_F(EventColours, EventsTakeTheColourOfWhatTheySchedule)
{
    const std::uint32_t scene = makeScene({}, makeSpace(0xFF336699u));
    const std::uint32_t goneScene = makeScene();
    const std::uint32_t tagSet = colourlessTagSet();
    const std::uint32_t sceneEvent = makeEvent(Scene::_getArrayId(), scene, Monday, 3600);
    const std::uint32_t tagEvent = makeEvent(Tag::_getArrayId(), firstTag(tagSet), Monday, 3600);
    const std::uint32_t nothing = makeEvent(0xFFFFFFFFu, 0xFFFFFFFFu, Monday, 3600);
    const std::uint32_t orphan = makeEvent(Scene::_getArrayId(), goneScene, Monday, 3600);
    const std::uint32_t goneTag = makeEvent(Tag::_getArrayId(), 999, Monday, 3600);
    edit([&] { Archive::removeObject(Scene::_getArrayId(), Archive::get(Scene::_getArrayId(), goneScene)); });
    SpaceMetaData spaces;
    spaces.rebuild();
    EventColourCache cache(spaces);

    EXPECT_EQ(cache.eventColour(sceneEvent), QColor::fromRgba(0xFF336699u));
    EXPECT_EQ(cache.eventColour(tagEvent), paletteColour(0));
    EXPECT_EQ(cache.tagSetColour(tagSet), paletteColour(0));
    for (const std::uint32_t id : {nothing, orphan, goneTag, 998u})
        EXPECT_FALSE(cache.eventColour(id).isValid()) << id;
}

TEST_F(EventColours, FilterListCardsShowTheColoursOnTheirBands)
{
    LookTest::ThemeFixture theme;
    SpaceMetaData spaces;
    EventColourCache cache(spaces);
    const std::uint32_t tagSet = colourlessTagSet();

    QStandardItemModel model;
    const auto addRow = [&](int array, uint id) {
        auto* item = new QStandardItem(QStringLiteral("row"));
        item->setCheckable(true);
        item->setData(id, ScheduleTagSetDelegate::IdRole);
        item->setData(array, ScheduleTagSetDelegate::ArrayRole);
        model.appendRow(item);
        return item->index();
    };
    const QModelIndex setRow = addRow(int(TagSet::_getArrayId()), tagSet);
    const QModelIndex tagRow = addRow(int(Tag::_getArrayId()), firstTag(tagSet));
    const QModelIndex goneSetRow = addRow(int(TagSet::_getArrayId()), 999);
    QListView view;
    view.setModel(&model);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = QRect(0, 0, 200, 40);

    ScheduleTagSetDelegate tagSets(&cache);
    const CardStyle setCard = tagSets.cardForIndex(option, setRow);
    EXPECT_TRUE(setCard.flags & CardStyle::HasLeftBand);
    EXPECT_EQ(setCard.leftBandBrush.color(), paletteColour(0));
    EXPECT_EQ(setCard.leftBandBrush.style(), Qt::SolidPattern);
    EXPECT_FALSE(setCard.icon.isNull()); // the check mark stays
    for (const QModelIndex& plain : {tagRow, goneSetRow})
        EXPECT_FALSE(tagSets.cardForIndex(option, plain).flags & CardStyle::HasLeftBand) << plain.row();
    ScheduleTagSetDelegate noCache(nullptr);
    EXPECT_FALSE(noCache.cardForIndex(option, setRow).flags & CardStyle::HasLeftBand);

    ScheduleSpaceDelegate spaceRows;
    EXPECT_EQ(spaceRows.cardTemplate.layout, CardStyle::Medium);
    model.setData(setRow, QColor(Qt::darkCyan), 260);
    model.setData(tagRow, QStringLiteral("not a colour"), 260);
    // Without a colour role the band keeps the card's own brush.
    EXPECT_EQ(spaceRows.cardForIndex(option, setRow).leftBandBrush, CardStyle().leftBandBrush);
    spaceRows.colourRole = 260;
    const CardStyle spaceCard = spaceRows.cardForIndex(option, setRow);
    EXPECT_TRUE(spaceCard.flags & CardStyle::HasLeftBand);
    EXPECT_EQ(spaceCard.leftBandBrush.color(), QColor(Qt::darkCyan));
    EXPECT_EQ(spaceRows.cardForIndex(option, tagRow).leftBandBrush, CardStyle().leftBandBrush);
}

} // namespace EventColoursTestFile
