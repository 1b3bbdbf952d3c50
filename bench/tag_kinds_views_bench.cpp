// The two busiest pictures of the tag helpers, laid out and painted into an
// offscreen image: the opening-times week grid with seven open periods on
// every day (49 cards over 7 columns), and the scene-tagging list of 500
// scenes, each row asking the tag index for its highlight and its tags'
// names. Target: each well inside one 16 ms frame. Every run checks that the
// picture was painted.

#include "archive/access.h"
#include "archive/typed_access.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "bench_main.h"
#include "bench_project_database.h"
#include "helpers/configure_tags/opening_times/date_agnostic_week_date_mapper.h"
#include "model/programming/scene.h"
#include "models/tagging_display_data_cache.h"
#include "models/tagging_proxy_model.h"
#include "project_file/default_objects.h"
#include "scheduling/views/event_instance.h"
#include "style/tagging_delegate.h"
#include "widgets/vesko_schedule_column_view.h"
#include "widgets/vesko_schedule_renderer.h"

#include <QImage>
#include <QListView>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int PeriodsPerDay = 7;
constexpr int Scenes = 500;

void paintInto(QWidget& widget, QImage& image)
{
    if (image.size() != widget.size())
        image = QImage(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image);
}

bool painted(const QImage& image)
{
    return !image.isNull() && image.pixel(image.width() / 2, image.height() / 2) != 0;
}

void BM_OpeningTimesWeekOfFortyNinePeriods(benchmark::State& state)
{
    // The renderer reads each card's look from the project.
    const BenchProjectDatabase project;
    VeskoScheduleColumnView view;
    view.setDateMapper(std::make_unique<DateAgnosticWeekDateMapper>());
    view.useDayOfWeekHeader();
    view.setVerticalPixelsPerUnit(2.0);
    auto renderer = std::make_unique<VeskoScheduleRenderer>(nullptr);
    renderer->dateFormat = QStringLiteral("dddd");
    view.setRenderer(std::move(renderer));
    view.resize(900, 700);
    std::vector<Scheduling::EventInstance> periods;
    for (int day = 0; day < 7; ++day)
        for (int n = 0; n < PeriodsPerDay; ++n) {
            const QDateTime start(QDate(1, 1, 1 + day), QTime(n * 3, 0), Qt::UTC);
            periods.emplace_back(start, 2 * 3600, std::uint32_t(day * PeriodsPerDay + n), start.date());
        }
    QImage image;
    for (auto _ : state) {
        view.clearOccurrences();
        for (const Scheduling::EventInstance& period : periods)
            view.addOccurrence(period);
        view.finishOccurrences();
        paintInto(view, image);
    }
    if (!painted(image))
        state.SkipWithError("the week was not painted");
    view.clearOccurrences();
}
BENCHMARK(BM_OpeningTimesWeekOfFortyNinePeriods)->Unit(benchmark::kMillisecond);

// The scenes live in an opened project database: editing one that was never
// opened fails.
class SceneProject
{
public:
    SceneProject()
    {
        Archive::EditContext edit;
        ensureDefaultObjects(m_database.id());
        // The array's count leaves out the edit's own additions: count here.
        for (int n = 0; n < Scenes; ++n) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(std::make_shared<Scene>()));
            if (id == Archive::INVALID_OBJECT)
                break;
            ids.push_back(std::uint32_t(id));
        }
        edit.commit();
        Archive::EditContext activation;
        UsageTracker::activateProject();
        activation.commit();
    }

    std::vector<std::uint32_t> ids;

private:
    BenchProjectDatabase m_database;
};

void BM_SceneTaggingListOfFiveHundredScenes(benchmark::State& state)
{
    SceneProject project;
    Tagging::DisplayDataCache cache(48);
    QStandardItemModel scenes;
    for (const std::uint32_t id : project.ids) {
        auto* row = new QStandardItem(QStringLiteral("Scene %1").arg(id));
        row->setData(id, 257);
        row->setData(48, 266);
        scenes.appendRow(row);
    }
    TaggingProxyModel list(&cache, 266, 257);
    list.setSourceModel(&scenes);
    QListView view;
    auto* delegate = new TaggingDelegate(&view);
    delegate->subtitleRole = TaggingProxyModel::TagNamesRole;
    view.setItemDelegate(delegate);
    view.setModel(&list);
    view.resize(320, 700);
    QImage image;
    for (auto _ : state) {
        view.doItemsLayout();
        paintInto(view, image);
    }
    state.counters["scenes"] = double(list.rowCount());
    if (!painted(image) || list.rowCount() != int(project.ids.size()))
        state.SkipWithError("the list was not painted");
}
BENCHMARK(BM_SceneTaggingListOfFiveHundredScenes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
