/*
 * Checks guides, the movable lines at a whole position along one axis, from the single object up
 * to hit testing on screen. A cache owns the guides, gives each an id, bounds and rescales their
 * positions when its size changes, and passes on their signals until they are taken out. The
 * geometry reads the same cache through a view transform to find the guide under a pointer and the
 * lines to draw. Signal spies record what is announced, and the tests also pin down the changes
 * that must stay silent.
 */
#include "scheduling/views/guide_geometry.h"
#include "scheduling/views/identity_mouse_area_guide_cache_proxy.h"
#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/mouse_area_guide_cache.h"
#include "scheduling/views/view_transform.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Scheduling::ViewTransform;
using Scheduling::Views::GuideGeometry;

namespace MouseAreaGuideTestFile {

// Returns the new id, or -1 when the cache refuses. A refused guide is still held by the local
// pointer and dies on return. The orientation is a plain int: 1 is Qt::Horizontal and 2 is
// Qt::Vertical.
int addGuide(MouseAreaGuideCacheInterface& cache, int position, int orientation)
{
    auto guide = std::make_unique<MouseAreaGuide>(position, orientation);
    return cache.addGuide(guide);
}

// Reads the first argument of each recorded signal, which for guideRemoved is the id.
std::vector<int> ids(const QSignalSpy& spy)
{
    std::vector<int> result;
    for (const QList<QVariant>& args : spy)
        result.push_back(args.at(0).toInt());
    return result;
}

TEST(MouseAreaGuide, StateNeedsInteractivity)
{
    MouseAreaGuide guide(10, Qt::Horizontal);
    EXPECT_EQ(guide.state(), MouseAreaGuide::StateEnabled);
    // A guide has id -1 while no cache holds it.
    EXPECT_EQ(guide.id(), -1);
    QSignalSpy state(&guide, &MouseAreaGuide::stateChanged);
    QSignalSpy dragging(&guide, &MouseAreaGuide::draggingChanged);
    guide.setDragging(true);
    guide.setSelected(true);
    // Both setters change the state, but just one of them touches dragging, hence 2 against 1.
    EXPECT_EQ(state.count(), 2);
    ASSERT_EQ(dragging.count(), 1);

    guide.setInteractive(false);
    EXPECT_FALSE(guide.isSelected() || guide.isDragging());
    // Losing interactivity clears selection and dragging in one step, so the state signal goes
    // from 2 to 3, not to 4.
    EXPECT_EQ(state.count(), 3);
    ASSERT_EQ(dragging.count(), 2);
    EXPECT_FALSE(dragging.at(1).at(0).toBool());

    guide.setHovered(true);
    EXPECT_FALSE(guide.isHovered());
    EXPECT_EQ(state.count(), 3);
}

TEST(MouseAreaGuideCache, IdsAreReusedLowestFirst)
{
    MouseAreaGuideCache cache;
    EXPECT_EQ(cache.capacity(), 20u);
    ASSERT_EQ(addGuide(cache, 10, 1), 0);
    ASSERT_EQ(addGuide(cache, 20, 1), 1);
    ASSERT_EQ(addGuide(cache, 30, 1), 2);
    MouseAreaGuide* third = cache.guide(2);
    QSignalSpy removed(&cache, &MouseAreaGuideCache::guideRemoved);
    std::unique_ptr<MouseAreaGuide> taken = cache.takeGuide(1);
    ASSERT_TRUE(taken);
    // Taking a guide hands over ownership and resets its id, while the signal still carries the
    // old id 1.
    EXPECT_EQ(taken->id(), -1);
    EXPECT_EQ(ids(removed), std::vector<int>{1});
    // The gap at 1 is filled before 3 is used, and the guide with id 2 keeps both its id and its
    // address.
    EXPECT_EQ(addGuide(cache, 40, 2), 1);
    EXPECT_EQ(cache.guide(2), third);
    EXPECT_EQ(cache.count(), 3u);
    EXPECT_FALSE(cache.takeGuide(7));
    EXPECT_FALSE(cache.takeGuide(-1));
    EXPECT_EQ(cache.guide(-1), nullptr);
    EXPECT_FALSE(cache.hasGuide(25));

    // The taken guide no longer speaks for the cache.
    QSignalSpy moved(&cache, &MouseAreaGuideCache::positionChanged);
    taken->setPosition(99);
    EXPECT_EQ(moved.count(), 0);
    cache.guide(0)->setPosition(11);
    ASSERT_EQ(moved.count(), 1);
    // The arguments are the id, the old position and the new one.
    EXPECT_EQ(moved.at(0), (QList<QVariant>{0, 10, 11}));
}

TEST(MouseAreaGuideCache, RefusedGuidesStayWithTheCaller)
{
    MouseAreaGuideCache cache(2);
    cache.setSize(QSize(100, 1440));
    // A position must be below the extent: with height 1440, 1439 fits and 1440 does not.
    // Horizontal guides are measured against the height, vertical ones against the width.
    auto beyond = std::make_unique<MouseAreaGuide>(1440, Qt::Horizontal);
    EXPECT_EQ(cache.addGuide(beyond), -1);
    EXPECT_TRUE(beyond);
    std::unique_ptr<MouseAreaGuide> none;
    EXPECT_EQ(cache.addGuide(none), -1);
    EXPECT_EQ(addGuide(cache, 99, Qt::Vertical), 0);
    EXPECT_EQ(addGuide(cache, 1439, Qt::Horizontal), 1);
    auto third = std::make_unique<MouseAreaGuide>(5, Qt::Horizontal);
    // Position 5 would fit, but both places of this cache are taken.
    EXPECT_EQ(cache.addGuide(third), -1);
    EXPECT_TRUE(third);

    // Through the proxy a refused guide is destroyed.
    IdentityMouseAreaGuideCacheProxy proxy;
    proxy.setSize(QSize(100, 100));
    auto refused = std::make_unique<MouseAreaGuide>(500, Qt::Horizontal);
    // A QPointer turns null when its object is destroyed, which shows that the proxy did not just
    // let go of the guide.
    QPointer<MouseAreaGuide> watch(refused.get());
    EXPECT_EQ(proxy.addGuide(refused), -1);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(watch.isNull());
}

TEST(MouseAreaGuideCache, ShrinkingAnnouncesDroppedGuides)
{
    MouseAreaGuideCache cache;
    addGuide(cache, 10, 1);
    addGuide(cache, 20, 1);
    QPointer<MouseAreaGuide> first(cache.guide(0));
    QSignalSpy removed(&cache, &MouseAreaGuideCache::guideRemoved);
    bool existedWhenAnnounced = true;
    // The lambda runs inside the emission, so it proves that listeners can still look up the guide
    // by its id at that moment.
    QObject::connect(&cache, &MouseAreaGuideCache::guideRemoved, &cache,
                     [&](int id) { existedWhenAnnounced = existedWhenAnnounced && cache.guide(id) != nullptr; });
    // The cast gives the largest value the type can hold.
    cache.setCapacity(static_cast<std::size_t>(-1)); // ignored
    EXPECT_EQ(cache.capacity(), 20u);
    cache.setCapacity(0);
    EXPECT_EQ(ids(removed), (std::vector<int>{0, 1}));
    EXPECT_TRUE(existedWhenAnnounced);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(cache.count(), 0u);
}

TEST(MouseAreaGuideCache, ResizingKeepsRelativePlaces)
{
    MouseAreaGuideCache cache;
    cache.setSize(QSize(100, 1440));
    addGuide(cache, 360, Qt::Horizontal);
    addGuide(cache, 50, Qt::Vertical);
    QSignalSpy moved(&cache, &MouseAreaGuideCache::positionChanged);
    QSignalSpy guideMoved(cache.guide(0), &MouseAreaGuide::positionChanged);
    cache.setSize(QSize(100, 2880));
    // 360 of 1440 is a quarter, and a quarter of 2880 is 720. The width did not change, so the
    // vertical guide stays at 50.
    EXPECT_EQ(cache.guide(0)->position(), 720);
    EXPECT_EQ(cache.guide(1)->position(), 50);
    // Rescaling is silent on both the cache and the guide; positionChanged is kept for real moves.
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(guideMoved.count(), 0);

    // Exact places survive rounding: 1/3 down and back up is the same pixel.
    cache.setSize(QSize(300, 960));
    EXPECT_EQ(cache.guide(0)->position(), 240);
    EXPECT_EQ(cache.guide(1)->position(), 150);
    // A quarter of 7 is 1.75. Scaling back from a whole pixel would give about 206 (1/7) or 411
    // (2/7) instead of 360, so the exact fraction has to be kept.
    cache.setSize(QSize(7, 7));
    cache.setSize(QSize(100, 1440));
    EXPECT_EQ(cache.guide(0)->position(), 360);
    EXPECT_EQ(cache.guide(1)->position(), 50);
}

TEST(MouseAreaGuideCache, AZeroExtentKeepsPositions)
{
    MouseAreaGuideCache cache;
    cache.setSize(QSize(0, 0));
    EXPECT_EQ(addGuide(cache, 0, Qt::Horizontal), -1); // nothing fits an empty area
    // A negative size sets no bounds, so a guide is accepted again.
    cache.setSize(QSize(-1, -1));
    ASSERT_EQ(addGuide(cache, 30, Qt::Horizontal), 0);
    cache.setSize(QSize(100, 100));
    cache.setSize(QSize(100, 0));
    EXPECT_EQ(cache.guide(0)->position(), 0);
    cache.setSize(QSize(100, 200)); // from 0: nothing to scale from
    EXPECT_EQ(cache.guide(0)->position(), 0);
}

TEST(MouseAreaGuideCache, TheFirstSizeDropsGuidesBeyondIt)
{
    MouseAreaGuideCache cache;
    // No size is set yet, so both positions are accepted. The first size then filters and does not
    // scale: 500 stays 500 and 700 falls outside 600.
    addGuide(cache, 500, Qt::Horizontal);
    addGuide(cache, 700, Qt::Horizontal);
    QSignalSpy removed(&cache, &MouseAreaGuideCache::guideRemoved);
    cache.setSize(QSize(100, 600));
    EXPECT_EQ(ids(removed), std::vector<int>{1}); // announced like every removal
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.guide(0)->position(), 500);
    EXPECT_EQ(cache.guide(1), nullptr);
}

TEST(GuideGeometry, HitTestPrefersAndSkipsGuides)
{
    auto transform = std::make_shared<ViewTransform>();
    transform->setHeaderSizes(QSize(40, 20));
    transform->setTransform(QTransform::fromTranslate(-10.0, -100.0)); // scrolled
    MouseAreaGuideCache cache;
    GuideGeometry geometry(transform, &cache);
    // The body's origin in viewport pixels is (30, -80).
    const int vertical = addGuide(cache, 70, Qt::Vertical);       // x = 100
    const int horizontal = addGuide(cache, 180, Qt::Horizontal);  // y = 100
    // Both guides are at distance 0 here, and the horizontal one wins until a preference is set.
    EXPECT_EQ(geometry.guideAt(QPointF(100.0, 100.0), 10.0), cache.guide(horizontal));
    geometry.setPreferredOrientation(Qt::Vertical);
    EXPECT_EQ(geometry.guideAt(QPointF(100.0, 100.0), 10.0), cache.guide(vertical));
    // The reach is inclusive: 110 is 10 pixels from the line at 100 and hits, 111 is 11 away and
    // misses.
    EXPECT_EQ(geometry.guideAt(QPointF(111.0, 300.0), 10.0), nullptr);
    EXPECT_EQ(geometry.guideAt(QPointF(110.0, 300.0), 10.0), cache.guide(vertical));

    // Of two horizontal guides in reach the smaller position wins.
    const int lower = addGuide(cache, 175, Qt::Horizontal);
    // 175 lies at y = 95, five pixels off, and still beats the guide exactly under the pointer.
    EXPECT_EQ(geometry.guideAt(QPointF(500.0, 100.0), 10.0), cache.guide(lower));

    cache.guide(lower)->setVisible(false);
    cache.guide(horizontal)->setInteractive(false);
    EXPECT_EQ(geometry.guideAt(QPointF(500.0, 100.0), 10.0), nullptr);
    EXPECT_EQ(geometry.interactiveGuide(horizontal), nullptr);
    EXPECT_EQ(geometry.interactiveGuide(vertical), cache.guide(vertical));

    const std::vector<Scheduling::Views::GuideLine> lines = geometry.guideLines(QRectF(40, 20, 400, 300));
    ASSERT_EQ(lines.size(), 2u); // the hidden guide is not drawn, the non-interactive one is
    EXPECT_EQ(lines[0].guide, cache.guide(vertical));
    // Lines span the given rectangle: y from 20 to 20 + 300, and x from 40 to 40 + 400 for the
    // horizontal one.
    EXPECT_EQ(lines[0].line, QLineF(100, 20, 100, 320));
    EXPECT_EQ(lines[1].line, QLineF(40, 100, 440, 100));
}

} // namespace MouseAreaGuideTestFile
