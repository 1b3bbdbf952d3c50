// A month view's refill: the schedule model populated from 500 events (daily,
// weekly, monthly and sun-relative) over the 42 days a month grid shows. The
// view refills on every change of the schedule.

#include "model/core/scheduling_event.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/views/abstract_model.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Measures the expansion of recurring series into single occurrences for one window. fill() stocks
// the model once, outside the timed loop, and sets the calculator's location, which sunset starts
// depend on. Each timed pass sets the window and reads the count; the base class reaches the
// events through populate(), which hands over each series with its index.
class EventsModel : public Scheduling::AbstractModel
{
public:
    std::vector<Vesko::SchedulingEvent> events;
    AstronomicalEventCalculator calculator;

protected:
    void populate(const QDate& from, const QDate& to) override
    {
        for (std::size_t i = 0; i < events.size(); ++i)
            insertSeriesOccurrences(events[i], std::uint32_t(i), calculator, from, to);
    }
};

void fill(EventsModel& model)
{
    LocationData location;
    location.latitude = GeoCoord{0, 51, 30, 0};
    location.longitude = GeoCoord{1, 0, 7, 0};
    model.calculator.setLocation(location);
    for (int i = 0; i < 500; ++i) {
        Vesko::SchedulingEvent event;
        Scheduling::Extent first;
        first.setStartDate(QDate(2023, 1, 1).addDays(i % 90));
        // Every fourth event starts relative to sunset, the others at a clock hour from 6 to 17:
        // event 10 starts at 16:10.
        if (i % 4 == 3)
            first.setStartAstroTime({Scheduling::AstroType::Sunset, 60 * (i % 30)});
        else
            first.setStartTime(QTime(6 + i % 12, (i * 7) % 60));
        first.setDuration(1800 + 60 * (i % 50));
        event.setFirstExtent(first);
        switch (i % 3) {
        case 0:
            event.setRule(Scheduling::RecurrenceRule::daily(1 + i % 3));
            break;
        case 1:
            // The mask runs from 1 to 127, so at least one of its seven bits is set; event 253
            // sets all seven.
            event.setRule(Scheduling::RecurrenceRule::weekly(Scheduling::DayFlags(static_cast<unsigned char>(1 + i % 127))));
            break;
        default:
            event.setRule(Scheduling::RecurrenceRule::monthlyByDate(1 + i % 31));
            break;
        }
        if (i % 5 == 0)
            event.addExclusion({QDate(2024, 3, 10), QDate(2024, 3, 12)});
        if (i % 7 == 0)
            event.changeFor(QDate(2024, 3, 14)).setDuration(600);
        model.events.push_back(event);
    }
}

void BM_PopulateMonthView(benchmark::State& state)
{
    EventsModel model;
    fill(model);
    std::size_t occurrences = 0;
    for (auto _ : state) {
        // These are 42 days counting both ends, and they contain the excluded days and the changed
        // day that fill() sets.
        model.setWindow(QDate(2024, 2, 26), QDate(2024, 4, 7));
        occurrences = model.getOccurrenceCount();
    }
    state.counters["occurrences"] = double(occurrences);
}
BENCHMARK(BM_PopulateMonthView)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
