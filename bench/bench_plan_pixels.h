#pragma once

// Where a user's wait on the plan ends: at the plan's pixels. Watches the
// plan view's viewport; after each of its paints (its paint handler done)
// it takes the time since start() and, from the event loop's next turn,
// reads the plan's image back at the centre of each given fixture instance
// in view, and asks whether those are the pixels the user waits for (each
// instance's colour on the plan's image beside what its feedback record
// says, and the records showing the change). The time of the wait is that
// of the end of the first paint after which they are.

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
#include <QImage>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <functional>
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

    // `recordsShow` says whether the feedback records show what the user
    // waits for; the pixels must then show each record's colour.
    BenchPlanPixels(VeskoAppEngine& engine, std::vector<Fixture> fixtures, std::function<bool()> recordsShow)
        : m_engine(engine)
        , m_fixtures(std::move(fixtures))
        , m_recordsShow(std::move(recordsShow))
    {
        m_engine.gui().planView()->viewport()->installEventFilter(this);
    }
    ~BenchPlanPixels() override { m_engine.gui().planView()->viewport()->removeEventFilter(this); }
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
    // The fixtures whose pixels were compared in the last reading.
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
        // Read back once the window's paint is over, not inside it.
        QTimer::singleShot(0, this, [this, at] {
            if (m_shown || !m_recordsShow() || !pixelsShowTheRecords())
                return;
            m_shown = true;
            m_paintedMs = at;
            if (m_loop)
                m_loop->quit();
        });
        return true;
    }

private:
    static bool near(const QColor& a, const QColor& b)
    {
        constexpr int Tolerance = 8;
        return std::abs(a.red() - b.red()) <= Tolerance && std::abs(a.green() - b.green()) <= Tolerance
               && std::abs(a.blue() - b.blue()) <= Tolerance;
    }

    // Every fixture in view, where nothing covers its centre, drawn there
    // in its record's colour; at least one of them compared.
    bool pixelsShowTheRecords()
    {
        VeskoPlanView& view = *m_engine.gui().planView();
        m_reading = true;
        const QImage picture = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        m_reading = false;
        m_checked = 0;
        for (const Fixture& fixture : m_fixtures) {
            const VeskoPlanFixtureItem* item = m_engine.planScene().fixtureItem(fixture.instance);
            PlanFeedbackRecord record;
            if (!item || !m_engine.planFeedback().fillRecord(fixture.element, record))
                return false;
            const QPoint centre = view.mapFromScene(item->sceneBoundingRect().center());
            if (!picture.rect().contains(centre) || view.itemAt(centre) != item)
                continue;
            if (!near(picture.pixelColor(centre), record.displayColour))
                return false;
            ++m_checked;
        }
        return m_checked > 0;
    }

    VeskoAppEngine& m_engine;
    std::vector<Fixture> m_fixtures;
    std::function<bool()> m_recordsShow;
    QElapsedTimer m_timer;
    QEventLoop* m_loop = nullptr;
    bool m_reading = false;
    bool m_shown = false;
    double m_paintedMs = 0;
    int m_checked = 0;
};
