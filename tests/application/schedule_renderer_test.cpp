// The application's schedule renderer painting event cards of a real project
// into images at a device pixel ratio of 2 in the DejaVu Sans font: corners
// rounded by the item's size and squared where a piece continues, the
// recurrence icons, the stripe in the colour of what the event schedules, the
// texts' room and times; and cards of events whose object is gone, or of
// empty rectangles.

#include "application/look_test_support.h"
#include "application/schedule_project.h"
#include "archive/typed_access.h"
#include "model/core/scheduling_event.h"
#include "models/event_colour_cache.h"
#include "pellin_core/calendar_names.h"
#include "pellin_core/date_formats.h"
#include "scheduling/event/date_range.h"
#include "support/foreign_digits.h"
#include "plan/geometry/space_meta_data.h"
#include "scheduling/views/event_instance.h"
#include "scheduling/views/view_item.h"
#include "scheduling/views/view_transform.h"
#include "style/icons.h"
#include "widgets/vesko_schedule_renderer.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace ScheduleRendererTestFile {

using Scheduling::EventInstance;
namespace Views = Scheduling::Views;

constexpr double Ratio = 2.0;
const QDateTime Monday(QDate(2026, 3, 2), QTime(18, 0), Qt::UTC);
const QColor BaseColour(Qt::white);
const QColor AlternateColour(0xc0, 0xc0, 0xc0);
const QColor HighlightColour(Qt::blue);

// The painting operations, callable by the test.
class Renderer : public VeskoScheduleRenderer
{
public:
    using VeskoScheduleRenderer::VeskoScheduleRenderer;
    using VeskoScheduleRenderer::paintDragRange;
    using VeskoScheduleRenderer::paintItem;
};

QPalette testPalette()
{
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, BaseColour);
        palette.setColor(group, QPalette::AlternateBase, AlternateColour);
        palette.setColor(group, QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
        palette.setColor(group, QPalette::Highlight, HighlightColour);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::HighlightedText, Qt::yellow);
    }
    return palette;
}

Views::Item itemState(int segmentKind = Views::WholeSegment)
{
    Views::Item state;
    state.segmentKind = segmentKind;
    return state;
}

class ScheduleRenderer : public AppTest::ScheduleProject
{
protected:
    void SetUp() override
    {
        ScheduleProject::SetUp();
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
        theme = std::make_unique<LookTest::ThemeFixture>(VeskoAppTheme::lightThemeName);
        savedFont = QApplication::font();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        QApplication::setFont(font);
        spaces.rebuild();
        colours = std::make_unique<EventColourCache>(spaces);
        renderer = std::make_unique<Renderer>(colours.get());
        renderer->setPalette(testPalette()); // loads the icons too
        transform = std::make_shared<Scheduling::ViewTransform>();
        transform->setOrientation(Qt::Horizontal);
        renderer->viewTransform = transform;
    }
    void TearDown() override
    {
        renderer.reset();
        QApplication::setFont(savedFont);
        theme.reset();
        ScheduleProject::TearDown();
    }

    // A transparent image of the logical size at the fixed ratio, painted by the function.
    static QImage paint(QSize size, const std::function<void(QPainter&)>& work)
    {
        QImage image(size * Ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(Ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        work(painter);
        painter.end();
        return image;
    }
    QImage paintItems(QSize size, const std::vector<std::tuple<QRectF, Views::Item, const EventInstance*>>& items)
    {
        return paint(size, [&](QPainter& painter) {
            for (const auto& [rect, state, occurrence] : items)
                renderer->paintItem(painter, rect, state, occurrence);
        });
    }
    // The device pixel at a logical point.
    static QColor at(const QImage& image, QPointF logical)
    {
        return image.pixelColor(int(logical.x() * Ratio), int(logical.y() * Ratio));
    }
    // The device pixels of a logical rectangle.
    static QImage part(const QImage& image, const QRectF& logical)
    {
        return image.copy(QRectF(logical.topLeft() * Ratio, logical.size() * Ratio).toRect());
    }
    // The icon as the card shows it: on the card's fill, at the ratio.
    static QImage iconOnCard(const QIcon& icon)
    {
        const QImage image = paint(QSize(16, 16), [&](QPainter& painter) {
            painter.fillRect(QRectF(0, 0, 16, 16), BaseColour);
            const QPixmap pixmap = icon.pixmap(QSize(16, 16), Ratio, QIcon::Normal);
            painter.drawPixmap(QRectF(0, 0, 16, 16), pixmap, QRectF(pixmap.rect()));
        });
        return image.copy();
    }

    std::unique_ptr<LookTest::ThemeFixture> theme;
    QFont savedFont;
    SpaceMetaData spaces;
    std::unique_ptr<EventColourCache> colours;
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Scheduling::ViewTransform> transform;
};

TEST_F(ScheduleRenderer, CornersAreRoundedByHalfTheItemUpToTheCardRadius)
{
    struct Case
    {
        QRectF rect;
        double radius;
    };
    for (const Case& c : {Case{{0, 0, 100, 12}, 6.0}, Case{{0, 0, 100, 10}, 5.0}, Case{{0, 0, 100, 40}, 6.0},
                          Case{{0, 0, 8, 40}, 4.0}, Case{{0, 0, 13, 13}, 6.0}})
        EXPECT_DOUBLE_EQ(VeskoScheduleRenderer::cornerRadius(c.rect), c.radius) << c.rect.height();

    // A 10-pixel card: its corner pixel stays empty, its edges' middles are drawn.
    const EventInstance occurrence(Monday, 3600, 998, {});
    const QImage image = paintItems(QSize(100, 10), {{QRectF(0, 0, 100, 10), itemState(), &occurrence}});
    EXPECT_EQ(at(image, {0.5, 0.5}).alpha(), 0);
    EXPECT_EQ(at(image, {99.5, 9.5}).alpha(), 0);
    EXPECT_EQ(at(image, {50.0, 5.0}), BaseColour);
    EXPECT_EQ(at(image, {2.5, 5.0}).alpha(), 255);
}

TEST_F(ScheduleRenderer, AThreeDayEventInTheMonthGridIsThreeCardsSquaredAtTheJoins)
{
    const std::uint32_t tagSet = makeTagSet(TagSet::Occupancy);
    const std::uint32_t event = makeEvent(Tag::_getArrayId(), firstTag(tagSet), Monday, 3 * 86400 - 7200);
    const EventInstance occurrence(Monday, 3 * 86400 - 7200, event, {});
    const QRectF first(0, 0, 100, 30), middle(100, 0, 100, 30), last(200, 0, 100, 30);
    const QImage image = paintItems(QSize(300, 30), {{first, itemState(Views::FirstSegment), &occurrence},
                                                     {middle, itemState(Views::MiddleSegment), &occurrence},
                                                     {last, itemState(Views::LastSegment), &occurrence}});
    // Whether each corner (top-left, top-right, bottom-right, bottom-left) is square.
    const auto corners = [&](const QRectF& r) {
        const double in = 1.25;
        std::vector<bool> square;
        for (const QPointF& p : {r.topLeft() + QPointF(in, in), r.topRight() + QPointF(-in, in),
                                 r.bottomRight() + QPointF(-in, -in), r.bottomLeft() + QPointF(in, -in)})
            square.push_back(at(image, p).alpha() == 255);
        return square;
    };
    EXPECT_EQ(corners(first), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(corners(middle), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(corners(last), (std::vector<bool>{true, false, false, true}));
    // Each piece carries the set's stripe.
    const QColor stripe = colours->tagSetColour(tagSet);
    ASSERT_TRUE(stripe.isValid());
    for (const QRectF& r : {first, middle, last})
        EXPECT_EQ(at(image, r.topLeft() + QPointF(5, 15)), stripe) << r.left();
    EXPECT_EQ(VeskoScheduleRenderer::cornerFlags(Views::MiddleSegment, Qt::Vertical),
              VeskoScheduleRenderer::ContinuesAbove | VeskoScheduleRenderer::ContinuesBelow);
}

TEST_F(ScheduleRenderer, TheBrokenRecurrenceIconShowsOnlyOnTheMovedOccurrence)
{
    const QIcon repeat = Icons::loadIcon(QStringLiteral("repeat"));
    const QIcon broken = Icons::loadIcon(QStringLiteral("broken_recurrence"));
    ASSERT_FALSE(repeat.isNull());
    ASSERT_FALSE(broken.isNull());
    ASSERT_NE(iconOnCard(repeat), iconOnCard(broken));

    const std::uint32_t scene = makeScene();
    const std::uint32_t daily = makeEvent(Scene::_getArrayId(), scene, Monday, 3600, Scheduling::RecurrenceRule::daily());
    const std::uint32_t once = makeEvent(Scene::_getArrayId(), scene, Monday, 3600);
    const QDate tuesday = Monday.date().addDays(1);
    edit([&] { Archive::editObject<Vesko::SchedulingEvent>(daily)->changeFor(tuesday).setStartTime(QTime(19, 0)); });
    const EventInstance onMonday(Monday, 3600, daily, Monday.date());
    const EventInstance moved(QDateTime(tuesday, QTime(19, 0), Qt::UTC), 3600, daily, tuesday);
    const EventInstance single(Monday, 3600, once, {});
    const QRectF card(0, 0, 200, 40);
    // Right-aligned 3 pixels in, 3 pixels above the bottom.
    const QRectF iconRect(200 - 3 - 16, 40 - 3 - 16, 16, 16);
    const QImage plain = paint(QSize(16, 16), [](QPainter& p) { p.fillRect(QRectF(0, 0, 16, 16), BaseColour); }).copy();

    const auto iconOf = [&](const EventInstance& occurrence) {
        return part(paintItems(QSize(200, 40), {{card, itemState(), &occurrence}}), iconRect);
    };
    EXPECT_EQ(iconOf(onMonday), iconOnCard(repeat));
    EXPECT_EQ(iconOf(moved), iconOnCard(broken));
    EXPECT_EQ(iconOf(single), plain);
}

TEST_F(ScheduleRenderer, AnItemTooShortForTheIconShowsNoneAndWritesToTheEdge)
{
    const std::uint32_t scene = makeScene(QStringLiteral("An uncommonly long scene name that cannot fit"));
    const std::uint32_t daily = makeEvent(Scene::_getArrayId(), scene, Monday, 3600, Scheduling::RecurrenceRule::daily());
    const EventInstance occurrence(Monday, 3600, daily, {});
    // Dark (text) pixels in the columns the icon would take, on the title's line.
    const auto textBesideTheEdge = [&](double height) {
        const QImage image = paintItems(QSize(200, 40), {{QRectF(0, 0, 200, height), itemState(), &occurrence}});
        int dark = 0;
        for (int x = int((200 - 21) * Ratio); x < int((200 - 6) * Ratio); ++x) {
            for (int y = 0; y < int(14 * Ratio); ++y) {
                const QColor c = image.pixelColor(x, y);
                dark += c.alpha() == 255 && c.lightness() < 100 ? 1 : 0;
            }
        }
        return dark;
    };
    EXPECT_GT(textBesideTheEdge(20), 0); // no icon: the title runs on
    EXPECT_EQ(textBesideTheEdge(40), 0); // the icon's room stays free of text

    const QImage shortCard = paintItems(QSize(200, 20), {{QRectF(0, 0, 200, 20), itemState(), &occurrence}});
    const QImage icon = iconOnCard(Icons::loadIcon(QStringLiteral("repeat")));
    EXPECT_NE(part(shortCard, QRectF(200 - 3 - 16, 20 - 3 - 16, 16, 16)), icon);
}

// A one-line card of a narrow month day (1024 x 768 gives cards about 46
// points wide) shows its start time whole or not at all: "01:2" would read
// as another time. The texts are drawn in red, and the red of each narrow
// card left of where a title could begin is all or none of a wide card's.
TEST_F(ScheduleRenderer, ANarrowMonthCardShowsItsTimeWholeOrNotAtAll)
{
    QPalette redTexts = testPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        redTexts.setColor(group, QPalette::Text, Qt::red);
    renderer->setPalette(redTexts);
    // A name of no letters: a narrow card's name begins right after its
    // time, or at its left where the time does not fit, and only the time's
    // red is counted.
    const std::uint32_t scene = makeScene(QStringLiteral(" "));
    // An hour of two digits: its time has no narrower form.
    const QDateTime late(Monday.date(), QTime(12, 29), Qt::UTC);
    const std::uint32_t daily = makeEvent(Scene::_getArrayId(), scene, late, 3600, Scheduling::RecurrenceRule::daily());
    const EventInstance occurrence(late, 3600, daily, {});
    renderer->compactItems = 1;
    const auto redLeftOf = [&](double width, double limit) {
        const QImage image = paint(QSize(200, 30), [&](QPainter& painter) {
            renderer->paintItem(painter, QRectF(0, 0, width, 20), itemState(), &occurrence);
        });
        int red = 0;
        for (int x = 0; x < int(limit * Ratio); ++x)
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                red += c.alpha() > 0 && c.red() - std::max(c.green(), c.blue()) > 60 ? 1 : 0;
            }
        return red;
    };
    // The time's own columns: a title begins after the room of "23:59".
    const double titleStart = 12 + 2 + QFontMetricsF(QApplication::font()).horizontalAdvance(QStringLiteral("23:5"));
    const int wholeTime = redLeftOf(200, titleStart);
    ASSERT_GT(wholeTime, 0);
    int shown = 0;
    for (int width = 24; width <= 70; ++width) {
        const int red = redLeftOf(width, std::min(titleStart, double(width)));
        EXPECT_TRUE(red == 0 || red == wholeTime) << "width " << width << ": " << red << " of " << wholeTime;
        shown += red == wholeTime ? 1 : 0;
    }
    // Cards as wide as a narrow window's month days show it.
    EXPECT_GE(shown, 70 - 46 + 1);

    // An hour's leading zero goes before the time does.
    const QFontMetricsF metrics(QApplication::font());
    const double full = metrics.horizontalAdvance(QStringLiteral("01:29"));
    const double narrow = metrics.horizontalAdvance(QStringLiteral("1:29"));
    ASSERT_LT(narrow, full);
    EXPECT_EQ(renderer->compactTime(QTime(1, 29), metrics, full), QStringLiteral("01:29"));
    EXPECT_EQ(renderer->compactTime(QTime(1, 29), metrics, full - 0.5), QStringLiteral("1:29"));
    EXPECT_EQ(renderer->compactTime(QTime(1, 29), metrics, narrow - 0.5), QString());
    EXPECT_EQ(renderer->compactTime(QTime(12, 29), metrics, metrics.horizontalAdvance(QStringLiteral("12:29")) - 0.5),
              QString());
    // A locale whose short time has seconds (the C locale's "HH:mm:ss")
    // drops them first.
    const QLocale kept;
    QLocale::setDefault(QLocale::c());
    const double withSeconds = metrics.horizontalAdvance(QStringLiteral("01:29:17"));
    EXPECT_EQ(renderer->compactTime(QTime(1, 29, 17), metrics, withSeconds), QStringLiteral("01:29:17"));
    EXPECT_EQ(renderer->compactTime(QTime(1, 29, 17), metrics, withSeconds - 0.5), QStringLiteral("01:29"));
    EXPECT_EQ(renderer->compactTime(QTime(1, 29, 17), metrics, full - 0.5), QStringLiteral("1:29"));
    QLocale::setDefault(kept);
}

// A one-line month card as narrow as a 1024 x 768 window makes it, in each
// locale of the table: it says its time (an American one as "7:45p", its
// half of the day kept) and the beginning of its name, elided; its tool tip
// says both whole. In American English such cards were once empty: neither
// "7:45 PM" nor the column the titles begin in fitted.
TEST_F(ScheduleRenderer, ANarrowMonthCardSaysItsTimeAndNameInEveryLocale)
{
    QPalette redTexts = testPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        redTexts.setColor(group, QPalette::Text, Qt::red);
    renderer->setPalette(redTexts);
    const std::uint32_t scene = makeScene(QStringLiteral("Evening walk lights"));
    const QDateTime evening(Monday.date(), QTime(19, 45), Qt::UTC);
    const std::uint32_t daily =
        makeEvent(Scene::_getArrayId(), scene, evening, 3600, Scheduling::RecurrenceRule::daily());
    const EventInstance occurrence(evening, 3600, daily, {});
    renderer->compactItems = 1;
    // The red columns of the card, from its left.
    const auto redColumns = [&](double width) {
        const QImage image = paint(QSize(200, 30), [&](QPainter& painter) {
            renderer->paintItem(painter, QRectF(0, 0, width, 20), itemState(), &occurrence);
        });
        std::vector<bool> columns(std::size_t(image.width()), false);
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 0 && c.red() - std::max(c.green(), c.blue()) > 60)
                    columns[std::size_t(x)] = true;
            }
        return columns;
    };
    for (const char* name : {"en-GB", "en-US", "de-DE", "fr-FR", "fa-IR"}) {
        const QLocale before;
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        for (const double width : {46.0, 52.0, 60.0}) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(int(width)) + " points");
            const std::vector<bool> red = redColumns(width);
            // Two runs of red: the time, a gap, then the name.
            int runs = 0;
            for (std::size_t x = 0; x < red.size(); ++x)
                runs += red[x] && (x == 0 || !red[x - 1]) ? 1 : 0;
            const auto first = std::find(red.begin(), red.end(), true);
            ASSERT_NE(first, red.end()) << "an empty card";
            const auto last = std::find(red.rbegin(), red.rend(), true);
            const double reach = double(red.rend() - last) / Ratio;
            EXPECT_GT(reach, width * 0.7) << "no name after the time";
            EXPECT_GE(runs, 3) << "the time and the name";
        }
        const QString tip = renderer->itemToolTip(itemState(), &occurrence);
        EXPECT_TRUE(tip.contains(QStringLiteral("Evening walk lights"))) << tip.toStdString();
        EXPECT_TRUE(tip.contains(QLocale().toString(QTime(19, 45), QLocale::ShortFormat))) << tip.toStdString();
        QLocale::setDefault(before);
    }
}

// A card's words name the dates its series leaves out, as the event's
// summary does, each in the locale's form and digits.
TEST_F(ScheduleRenderer, ACardsWordsNameTheSeriesExceptions)
{
    const std::uint32_t scene = makeScene(QStringLiteral("Lobby evening"));
    const QDateTime evening(Monday.date(), QTime(19, 45), Qt::UTC);
    const std::uint32_t daily =
        makeEvent(Scene::_getArrayId(), scene, evening, 3600, Scheduling::RecurrenceRule::daily());
    const QDate single(2026, 3, 10);
    const Scheduling::DateRange range{QDate(2026, 3, 25), QDate(2026, 4, 4)};
    edit([&] {
        auto event = Archive::editObject<Vesko::SchedulingEvent>(daily);
        event->addExcludedDate(single);
        event->addExclusion(range);
    });
    const EventInstance occurrence(evening, 3600, daily, {});
    for (const char* name : {"en-GB", "en-US", "de-DE", "fr-FR", "fa-IR"}) {
        SCOPED_TRACE(name);
        const QLocale before;
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        const QString tip = renderer->itemToolTip(itemState(), &occurrence);
        const auto written = [](const QDate& date) { return Pellin::dateWithNames(date, Pellin::shortDateFormat()); };
        for (const QDate& date : {single, range.first, range.last})
            EXPECT_TRUE(tip.contains(written(date))) << tip.toStdString() << " names no " << written(date).toStdString();
        EXPECT_TRUE(tip.contains(QStringLiteral("Except "))) << tip.toStdString();
        EXPECT_EQ(TestSupport::foreignDigits(tip, QStringLiteral("Lobby evening")), "") << tip.toStdString();
        QLocale::setDefault(before);
    }
    // An event without exceptions says none.
    const std::uint32_t plain = makeEvent(Scene::_getArrayId(), scene, evening, 3600, Scheduling::RecurrenceRule::daily());
    const EventInstance other(evening, 3600, plain, {});
    EXPECT_FALSE(renderer->itemToolTip(itemState(), &other).contains(QStringLiteral("Except")));
}

TEST_F(ScheduleRenderer, TimesCarryTheDateOfAnotherDay)
{
    const EventInstance overnight(QDateTime(Monday.date(), QTime(22, 0), Qt::UTC), 4 * 3600, 998, {});
    const EventInstance evening(Monday, 3600, 998, {});
    EventInstance moved(QDateTime(Monday.date(), QTime(3, 30), Qt::UTC), 3600, 998, {});
    moved.movedPastClockChange = true;
    EventInstance endMoved(QDateTime(Monday.date(), QTime(1, 0), Qt::UTC), 150 * 60, 998, {});
    endMoved.endMovedPastClockChange = true;
    struct Case
    {
        QString format;
        const EventInstance* occurrence;
        int segment;
        QString text;
    };
    for (const Case& c : {
             Case{"dddd", &overnight, Views::FirstSegment, "22:00 - Tuesday 02:00"},
             Case{"dddd", &overnight, Views::WholeSegment, "22:00 - 02:00"},
             Case{"dddd", &overnight, Views::LastSegment, "Monday 22:00 - 02:00"},
             Case{"dd/MM/yyyy", &overnight, Views::WholeSegment, "22:00 - 03/03/2026 02:00"},
             Case{"dd/MM/yyyy", &overnight, Views::LastSegment, "02/03/2026 22:00 - 03/03/2026 02:00"},
             Case{"dddd", &evening, Views::WholeSegment, "18:00 - 19:00"},
             // Set for 02:30 on the night the clocks skip 02:00-02:59.
             Case{"dddd", &moved, Views::WholeSegment, "03:30 - 04:30\nAn hour later: the clocks go forward"},
             // Set to end at 02:30 that night.
             Case{"dddd", &endMoved, Views::WholeSegment,
                  "01:00 - 03:30\nEnds an hour later: the clocks go forward"},
         }) {
        renderer->dateFormat = c.format;
        EXPECT_EQ(renderer->timeText(*c.occurrence, c.segment), c.text) << c.format.toStdString() << c.segment;
    }
    // The owner's format starts as the locale's short date format.
    EXPECT_EQ(Renderer(nullptr).dateFormat, QLocale().dateFormat(QLocale::ShortFormat));
}

TEST_F(ScheduleRenderer, EventsWithoutAnObjectOrRoomDrawNoStripeOrNothing)
{
    const std::uint32_t scene = makeScene({}, makeSpace(0xFF336699u));
    spaces.rebuild();
    const std::uint32_t sceneEvent = makeEvent(Scene::_getArrayId(), scene, Monday, 3600);
    const std::uint32_t orphan = makeEvent(Scene::_getArrayId(), makeScene(), Monday, 3600);
    edit([&] {
        const std::uint32_t gone = Archive::findCommittedObject<Vesko::SchedulingEvent>(orphan)->getDataObjectId();
        Archive::removeObject(Scene::_getArrayId(), Archive::get(Scene::_getArrayId(), gone));
    });
    const EventInstance live(Monday, 3600, sceneEvent, {});
    const EventInstance objectGone(Monday, 3600, orphan, {});
    const EventInstance eventGone(Monday, 3600, 998, {});
    const QRectF card(0, 0, 120, 40);
    const auto stripeOf = [&](const EventInstance* occurrence) {
        return at(paintItems(QSize(120, 40), {{card, itemState(), occurrence}}), {5, 20});
    };
    EXPECT_EQ(stripeOf(&live), QColor::fromRgba(0xFF336699u));
    EXPECT_EQ(stripeOf(&objectGone), BaseColour);
    EXPECT_EQ(stripeOf(&eventGone), BaseColour);
    EXPECT_EQ(stripeOf(nullptr), BaseColour);

    for (const QRectF& empty : {QRectF(10, 10, 0, 20), QRectF(10, 10, 20, 0), QRectF(30, 10, -20, 20),
                                QRectF(10, 30, 20, -20)})
        EXPECT_EQ(LookTest::countPainted(paintItems(QSize(40, 40), {{empty, itemState(), &live}})), 0)
            << empty.width() << "x" << empty.height();
}

TEST_F(ScheduleRenderer, SelectionAndRefusedDragsHaveTheirColours)
{
    const EventInstance occurrence(Monday, 3600, 998, {});
    Views::Item selected = itemState();
    selected.selected = true;
    Views::Item hovered = itemState();
    hovered.hovered = true;
    const QImage image = paintItems(QSize(300, 40), {{QRectF(0, 0, 100, 40), selected, &occurrence},
                                                     {QRectF(100, 0, 100, 40), hovered, &occurrence},
                                                     {QRectF(200, 0, 100, 40), itemState(), &occurrence}});
    EXPECT_EQ(at(image, {50, 30}), HighlightColour);
    EXPECT_EQ(at(image, {150, 30}), AlternateColour);
    EXPECT_EQ(at(image, {250, 30}), BaseColour);

    const QImage drags = paint(QSize(40, 20), [&](QPainter& painter) {
        renderer->paintDragRange(painter, QRectF(0, 0, 20, 20), true);
        renderer->paintDragRange(painter, QRectF(20, 0, 20, 20), false);
    });
    const QColor accepted = at(drags, {10, 10});
    const QColor refused = at(drags, {30, 10});
    EXPECT_NEAR(accepted.alphaF(), 0.5, 0.01);
    EXPECT_NEAR(refused.alphaF(), 0.5, 0.01);
    EXPECT_NEAR(accepted.red(), AlternateColour.red(), 2);
    EXPECT_GT(refused.red(), refused.green() + 100); // the error red
}

// A card as drawn by its outline and, over it, the whole outline again in
// the stripe's colour clipped to the stripe: the look cards must keep.
void paintReferenceCard(QPainter& painter, const QRectF& rect, const Views::Item& state, int orientation,
                        const QColor& stripeColour)
{
    const auto pen = [](const QColor& colour) {
        QPen cosmetic(colour, 0.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        cosmetic.setCosmetic(true);
        return cosmetic;
    };
    const QPalette palette = testPalette();
    const QPalette::ColorGroup group = state.interactive ? QPalette::Active : QPalette::Disabled;
    QPalette::ColorRole fill = QPalette::Base;
    if (state.selected)
        fill = QPalette::Highlight;
    else if (state.interactive && state.hovered)
        fill = QPalette::AlternateBase;
    const QPainterPath path =
        VeskoScheduleRenderer::cardPath(rect, VeskoScheduleRenderer::cornerFlags(state.segmentKind, orientation));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen(palette.color(group, state.selected ? QPalette::Highlight : QPalette::AlternateBase)));
    painter.setBrush(palette.color(group, fill));
    painter.drawPath(path);
    painter.save();
    QRectF stripe = rect;
    stripe.setWidth(std::min(rect.width(), double(VeskoScheduleRenderer::stripeWidth)));
    painter.setClipRect(stripe, Qt::IntersectClip);
    painter.setPen(pen(stripeColour));
    painter.setBrush(stripeColour);
    painter.drawPath(path);
    painter.restore();
    painter.restore();
}

TEST_F(ScheduleRenderer, CardsAndTheirStripesAreThePixelsOfTheOutlineDrawnTwice)
{
    // Texts drawn in no colour leave the cards' pixels alone.
    QPalette invisibleTexts = testPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        invisibleTexts.setColor(group, QPalette::Text, Qt::transparent);
        invisibleTexts.setColor(group, QPalette::HighlightedText, Qt::transparent);
    }
    renderer->setPalette(invisibleTexts);
    const QColor stripeColour = QColor::fromRgba(0xFF336699u);
    const std::uint32_t scene = makeScene({}, makeSpace(stripeColour.rgba()));
    spaces.rebuild();
    const EventInstance occurrence(Monday, 3600, makeEvent(Scene::_getArrayId(), scene, Monday, 3600), {});

    struct Case
    {
        QRectF rect;
        int segmentKind;
        int orientation;
        bool selected;
        bool hovered;
        bool interactive;
    };
    // Narrow cards of a crowded week, all stripe; wide ones of the month
    // grid; at fractional positions, each piece of a continued occurrence,
    // each state.
    const std::vector<Case> cases{
        {{10.3, 4.7, 7.6, 61.0}, Views::WholeSegment, Qt::Vertical, false, false, true},
        {{22.9, 3.2, 9.85, 33.4}, Views::FirstSegment, Qt::Vertical, false, true, true},
        {{36.5, 0.0, 10.0, 90.0}, Views::MiddleSegment, Qt::Vertical, true, false, true},
        {{50.25, 7.75, 12.6, 24.3}, Views::LastSegment, Qt::Vertical, false, false, false},
        {{70.4, 2.6, 118.7, 21.9}, Views::WholeSegment, Qt::Horizontal, false, false, true},
        {{70.0, 30.5, 120.0, 22.0}, Views::FirstSegment, Qt::Horizontal, true, false, true},
        {{3.1, 60.3, 140.2, 22.0}, Views::MiddleSegment, Qt::Horizontal, false, true, true},
        {{150.6, 40.1, 45.45, 47.7}, Views::LastSegment, Qt::Horizontal, false, false, true},
        {{150.5, 5.5, 13.5, 13.5}, Views::WholeSegment, Qt::Vertical, false, false, true},
    };
    const auto onLines = [](QPainter& painter) {
        // A background that shows through the cards' antialiased edges.
        painter.fillRect(QRectF(0, 0, 200, 100), QColor(0xf0, 0xf0, 0xf0));
        painter.setPen(QPen(QColor(0x80, 0x40, 0x20), 0.0));
        for (int x = 0; x < 200; x += 7)
            painter.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, 100));
        painter.setClipRect(QRect(1, 1, 198, 98));
    };
    for (const Case& c : cases) {
        Views::Item state = itemState(c.segmentKind);
        state.selected = c.selected;
        state.hovered = c.hovered;
        state.interactive = c.interactive;
        transform->setOrientation(c.orientation);
        renderer->compactItems = c.orientation == Qt::Horizontal ? 1 : 0;
        const QImage painted = paint(QSize(200, 100), [&](QPainter& painter) {
            onLines(painter);
            renderer->paintItem(painter, c.rect, state, &occurrence);
        });
        const QImage expected = paint(QSize(200, 100), [&](QPainter& painter) {
            onLines(painter);
            paintReferenceCard(painter, c.rect, state, c.orientation, stripeColour);
        });
        EXPECT_EQ(painted, expected) << c.rect.x() << "," << c.rect.y() << " " << c.rect.width() << "x"
                                     << c.rect.height();
    }
}

} // namespace ScheduleRendererTestFile
