#pragma once

// Where a user's wait on the plan ends: at the plan's pixels. Watches the
// plan view's viewport; after each of its paints (its paint handler done)
// it takes the time since start() and asks whether the plan's state that
// paint drew is the one the user waits for; when it is, it reads the
// plan's image back from the event loop's next turn and asks whether those
// are the pixels the user waits for. Two readings:
// - a change of colour: the plan's image at the centre of each given
//   fixture instance in view beside what its feedback record says, and the
//   records showing the change;
// - an edit of places: each given item (a fixture placed or moved, a
//   preview the keys moved) standing at its new place and drawn there, and,
//   for a move, no longer drawn where it stood. The pixels its drawing
//   changes there are found by drawing that part of the plan here twice,
//   the way the view draws it, with the item and without; the plan's image
//   must be nearer the first at most of them (and, where it stood, nearer
//   the second).
// The time of the wait is that of the end of the first paint after which
// they are.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_record.h"
#include "plan/vesko_plan_fixture_item.h"
#include "plan/vesko_plan_scene.h"
#include "widgets/vesko_plan_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLineF>
#include <QObject>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class BenchPlanPixels : public QObject
{
public:
    // A fixture instance on the plan and its element, whose feedback record
    // gives the colour the plan draws it in.
    struct Fixture
    {
        int instance = 0;
        std::uint32_t element = 0;
    };

    // An item the user waits to see where the edit put it: standing at `at`
    // when given (else wherever it stands), and gone from `from` when given.
    struct Place
    {
        const QGraphicsItem* item = nullptr;
        std::optional<QPointF> at;
        std::optional<QPointF> from;
    };
    // The places the user waits for, asked again at every look (the plan may
    // make its items anew); none while the edit has not made them (a fixture
    // not yet placed).
    using Places = std::function<std::vector<Place>()>;

    // `recordsShow` says whether the feedback records show what the user
    // waits for; the pixels must then show each record's colour.
    BenchPlanPixels(VeskoAppEngine& engine, std::vector<Fixture> fixtures, std::function<bool()> recordsShow)
        : BenchPlanPixels(*engine.gui().planView())
    {
        m_planShows = std::move(recordsShow);
        m_pixelsShow = [this, &engine, fixtures = std::move(fixtures)](const QImage& picture) {
            return pixelsShowTheRecords(engine, fixtures, picture);
        };
    }
    // The items' places on the plan `view` shows.
    BenchPlanPixels(QGraphicsView& view, Places places)
        : BenchPlanPixels(view)
    {
        m_planShows = [places] { return itemsStandAtTheirPlaces(places()); };
        m_pixelsShow = [this, places](const QImage& picture) {
            const std::vector<Place> now = places();
            return itemsStandAtTheirPlaces(now) && pixelsShowThePlaces(now, picture);
        };
    }
    // A fixture instance's place on the program's plan, as a Place of its item.
    struct FixturePlace
    {
        int instance = 0;
        std::optional<QPointF> at;
        std::optional<QPointF> from;
    };
    static Places fixturePlaces(const VeskoPlanScene& plan, std::function<std::vector<FixturePlace>()> instances)
    {
        return [&plan, instances = std::move(instances)] {
            std::vector<Place> places;
            for (const FixturePlace& fixture : instances())
                places.push_back({plan.fixtureItem(fixture.instance), fixture.at, fixture.from});
            return places;
        };
    }
    ~BenchPlanPixels() override { m_view.viewport()->removeEventFilter(this); }
    BenchPlanPixels(const BenchPlanPixels&) = delete;
    BenchPlanPixels& operator=(const BenchPlanPixels&) = delete;

    // The clock starts; what was shown before does not count.
    void start()
    {
        m_shown = false;
        m_paintedMs = 0;
        m_timer.start();
    }
    // Sleeps in the event loop until the plan's pixels show it, at most
    // `limitMs`; false when they never did.
    bool waitUntilShown(int limitMs)
    {
        if (m_shown)
            return true;
        QEventLoop loop;
        m_loop = &loop;
        QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
        loop.exec();
        m_loop = nullptr;
        return m_shown;
    }
    // From start() to the end of the paint that showed it.
    double paintedMs() const { return m_paintedMs; }
    // The fixtures or items whose pixels were compared in the last reading.
    int checked() const { return m_checked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_reading || m_shown || !m_timer.isValid())
            return false;
        // The viewport paints now, so that the time taken follows its painting.
        watched->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        watched->installEventFilter(this);
        const double at = double(m_timer.nsecsElapsed()) / 1e6;
        // Only a paint of the state the user waits for can have shown it.
        if (!m_planShows())
            return true;
        // Read back once the window's paint is over, not inside it.
        QTimer::singleShot(0, this, [this, at] {
            if (m_shown || !m_planShows() || !readBack())
                return;
            m_shown = true;
            m_paintedMs = at;
            if (m_loop)
                m_loop->quit();
        });
        return true;
    }

private:
    explicit BenchPlanPixels(QGraphicsView& view)
        : m_view(view)
    {
        m_view.viewport()->installEventFilter(this);
    }

    static bool near(QRgb a, QRgb b)
    {
        constexpr int Tolerance = 8;
        return std::abs(qRed(a) - qRed(b)) <= Tolerance && std::abs(qGreen(a) - qGreen(b)) <= Tolerance
               && std::abs(qBlue(a) - qBlue(b)) <= Tolerance;
    }

    bool readBack()
    {
        m_reading = true;
        const QImage picture = m_view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        m_reading = false;
        m_checked = 0;
        return m_pixelsShow(picture);
    }

    // Every fixture in view, where nothing covers its centre, drawn there
    // in its record's colour; at least one of them compared.
    bool pixelsShowTheRecords(VeskoAppEngine& engine, const std::vector<Fixture>& fixtures, const QImage& picture)
    {
        for (const Fixture& fixture : fixtures) {
            const VeskoPlanFixtureItem* item = engine.planScene().fixtureItem(fixture.instance);
            PlanFeedbackRecord record;
            if (!item || !engine.planFeedback().fillRecord(fixture.element, record))
                return false;
            const QPoint centre = m_view.mapFromScene(item->sceneBoundingRect().center());
            if (!picture.rect().contains(centre) || m_view.itemAt(centre) != item)
                continue;
            if (!near(picture.pixel(centre), record.displayColour.rgb()))
                return false;
            ++m_checked;
        }
        return m_checked > 0;
    }

    // Within a millimetre of the plan.
    static constexpr double PlaceToleranceMm = 1.0;

    // Every item made, standing at its place and moved from where it stood.
    static bool itemsStandAtTheirPlaces(const std::vector<Place>& places)
    {
        if (places.empty())
            return false;
        for (const Place& place : places) {
            if (!place.item)
                return false;
            const QPointF standing = place.item->scenePos();
            if (place.at && QLineF(standing, *place.at).length() >= PlaceToleranceMm)
                return false;
            if (place.from && QLineF(standing, *place.from).length() < PlaceToleranceMm)
                return false;
        }
        return true;
    }

    // What the view draws over `region` of its viewport, drawn here the way
    // it draws: its background, then every item there from the bottom up,
    // `item` (with what it holds) shifted on the plan by `shift`, or left out
    // when there is no shift, then its foreground.
    QImage composed(const QRect& region, const QGraphicsItem& item, std::optional<QPointF> shift) const
    {
        QWidget& port = *m_view.viewport();
        QImage image(region.size(), QImage::Format_RGB32);
        image.fill(port.palette().color(port.backgroundRole()));
        QPainter painter(&image);
        painter.setRenderHints(m_view.renderHints());
        const QTransform toImage = QTransform::fromTranslate(-region.left(), -region.top());
        const QRectF exposed = m_view.mapToScene(region).boundingRect();
        painter.setTransform(m_view.viewportTransform() * toImage);
        ViewPainting::background(m_view, painter, exposed);
        const QTransform shifted = shift ? QTransform::fromTranslate(shift->x(), shift->y()) : QTransform();
        const QRectF reach = exposed | itemReach(item).translated(shift.value_or(QPointF()));
        for (QGraphicsItem* other : m_view.scene()->items(reach, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder,
                                                          m_view.viewportTransform())) {
            const bool ofItem = other == &item || item.isAncestorOf(other);
            if (!other->isVisible() || (ofItem && !shift))
                continue;
            painter.save();
            painter.setTransform(other->deviceTransform((ofItem ? shifted : QTransform()) * m_view.viewportTransform())
                                 * toImage);
            painter.setOpacity(other->effectiveOpacity());
            QStyleOptionGraphicsItem option;
            option.state = other->isSelected() ? QStyle::State_Selected : QStyle::State_None;
            option.exposedRect = other->boundingRect();
            option.rect = option.exposedRect.toAlignedRect();
            other->paint(&painter, &option, &port);
            painter.restore();
        }
        painter.setTransform(m_view.viewportTransform() * toImage);
        ViewPainting::foreground(m_view, painter, exposed);
        return image;
    }
    // The plan's rect of the item and what it holds.
    static QRectF itemReach(const QGraphicsItem& item)
    {
        return item.sceneTransform().mapRect(item.boundingRect() | item.childrenBoundingRect());
    }
    // The view's own background and foreground passes, which only it may call.
    struct ViewPainting : QGraphicsView
    {
        static void background(QGraphicsView& view, QPainter& painter, const QRectF& exposed)
        {
            (view.*(&ViewPainting::drawBackground))(&painter, exposed);
        }
        static void foreground(QGraphicsView& view, QPainter& painter, const QRectF& exposed)
        {
            (view.*(&ViewPainting::drawForeground))(&painter, exposed);
        }
    };

    static int distance(QRgb a, QRgb b)
    {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }
    // Whether the plan's picture shows `item` shifted by `shift` from where
    // it stands: most of the pixels its drawing changes (beside the plan
    // drawn without it) are nearer to the plan drawn with it than without. A
    // line of the grid or a tool's mark over some of them, or a see-through
    // item drawn a shade apart, does not hide the item from the user. No
    // answer where the item changes no pixel in view.
    std::optional<bool> pictureShows(const QImage& picture, const QGraphicsItem& item, const QPointF& shift) const
    {
        const QRect region = m_view.mapFromScene(itemReach(item).translated(shift))
                                 .boundingRect()
                                 .adjusted(-1, -1, 1, 1)
                                 .intersected(picture.rect());
        if (region.isEmpty())
            return std::nullopt;
        const QImage with = composed(region, item, shift);
        const QImage without = composed(region, item, std::nullopt);
        int compared = 0;
        int nearer = 0;
        for (int y = 0; y < region.height(); ++y) {
            const auto* drawn = reinterpret_cast<const QRgb*>(with.constScanLine(y));
            const auto* left = reinterpret_cast<const QRgb*>(without.constScanLine(y));
            const auto* shown = reinterpret_cast<const QRgb*>(picture.constScanLine(region.top() + y)) + region.left();
            for (int x = 0; x < region.width(); ++x) {
                if (near(drawn[x], left[x]))
                    continue;
                ++compared;
                nearer += distance(shown[x], drawn[x]) < distance(shown[x], left[x]) ? 1 : 0;
            }
        }
        if (compared == 0)
            return std::nullopt;
        return nearer * 2 > compared;
    }

    // Every item in view drawn where it stands and, where it moved, no
    // longer drawn where it stood; at least one of them compared.
    bool pixelsShowThePlaces(const std::vector<Place>& places, const QImage& picture)
    {
        for (const Place& place : places) {
            const std::optional<bool> here = pictureShows(picture, *place.item, QPointF());
            if (!here)
                continue;
            if (!*here)
                return false;
            if (place.from && pictureShows(picture, *place.item, *place.from - place.item->scenePos()).value_or(false))
                return false;
            ++m_checked;
        }
        return m_checked > 0;
    }

    QGraphicsView& m_view;
    std::function<bool()> m_planShows;
    std::function<bool(const QImage&)> m_pixelsShow;
    QElapsedTimer m_timer;
    QEventLoop* m_loop = nullptr;
    bool m_reading = false;
    bool m_shown = false;
    double m_paintedMs = 0;
    int m_checked = 0;
};
