#include "programming/build_task.h"
#include "programming/timeline_builder.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "archive/binary_stream.h"
#include "model/output/universe.h"
#include "model/programming/colour_parameters.h"
#include "model/programming/crossfade_parameters.h"
#include "model/programming/dali_level_parameters.h"
#include "model/programming/frame_array.h"
#include "pellin_core/io/file_archive.h"
#include "pellin_core/logging.h"
#include "playback/frame_array_registry.h"
#include "programming/frame_array_render_states.h"
#include "programming_project.h"
#include "project_file/project_container.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <set>

namespace ProgrammingTest {
namespace {

RGBData colour(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    RGBData c;
    c.red = r;
    c.green = g;
    c.blue = b;
    c.alpha = 255;
    c.mask = RGBData::MaskAll;
    return c;
}

TimelineEl colourElement(std::int32_t type, const RGBData& c, std::initializer_list<FixOrGroupKey> rows)
{
    TimelineEl element;
    element.setType(type);
    element.parametersAs<ColourParameters>()->colour = c;
    element.parametersAs<ColourParameters>()->count1 = 1;
    element.linkedRows = rows;
    return element;
}

// Release records as (target, time, first element id, set bits).
using ReleaseRow = std::tuple<int, int, int, std::vector<int>>;
std::vector<ReleaseRow> releaseRows(const Look& look)
{
    std::vector<ReleaseRow> out;
    for (const auto& [target, entry] : look.releases)
        for (const auto& [time, runs] : entry.runsByFade)
            for (const Look::MaskRun& run : runs) {
                std::vector<int> set;
                for (std::size_t b = run.bits.find_first(); b != Pellin::Bitvector::npos; b = run.bits.find_next(b))
                    set.push_back(run.first + static_cast<int>(b));
                out.emplace_back(target, time, run.first - run.first % 64, set);
            }
    return out;
}

// The built-in project of these tests: four colour-mixing fixtures, one
// without colour mixing, a user group, a top-level space with two ordered
// fixtures, and one timeline with a base look and four elements.
class CompileProject : public Project
{
protected:
    void SetUp() override
    {
        Project::SetUp();
        mixing = modelElement(true);
        plain = modelElement(false);
        addModel(1, {mixing});
        addModel(2, {plain});
        for (std::uint32_t f = 1; f <= 4; ++f)
            e[f] = addFixture(f, 1, [f](Fixture& fixture) { fixture.setFixtureOrder(f <= 2 ? f : 0); }).front();
        e[5] = addFixture(5, 2).front();
        addGroup(0, {FixOrGroupKey::makeGroup(11), FixOrGroupKey::makeGroup(12), FixOrGroupKey::makeGroup(10)},
                 [](Group& g) { g.setSystemGroup(); });
        addGroup(10, {FixOrGroupKey::makeFixture(3), FixOrGroupKey::makeFixture(4)});
        addSpace(0, 0xFFFFFFFFu);
        placeFixture(1, 1, 0);
        placeFixture(2, 2, 0);
        activateTracker();

        auto timeline = std::make_shared<Timeline>();
        timeline->setLength(10000);
        Lkel base;
        base.setElementId(static_cast<std::uint16_t>(e[5]));
        base.setLayer(4095);
        base.setValue(77);
        timeline->baseLook.addElement(base);
        TimelineOperations ops;
        TimelineEl a = colourElement(TimelineElColour, colour(255, 0, 0), {FixOrGroupKey::makeFixture(1)});
        timeline->addElement(a, 0, 2000, 500, 300, Timeline::NoId, -1, ops);
        TimelineEl b = colourElement(TimelineElWhite, colour(255, 255, 255), {FixOrGroupKey::makeGroup(10)});
        timeline->addElement(b, 1000, 3000, 0, 0, Timeline::NoId, -1, ops);
        TimelineEl c;
        c.setType(TimelineElCrossfade);
        c.parametersAs<CrossfadeParameters>()->colourA = colour(0, 0, 0);
        c.parametersAs<CrossfadeParameters>()->colourB = colour(255, 255, 255);
        c.linkedRows = {FixOrGroupKey::makeElement(static_cast<std::uint16_t>(e[5]))};
        timeline->addElement(c, 1000, 3000, 0, 0, Timeline::NoId, -1, ops);
        TimelineEl d = colourElement(TimelineElColour, colour(0, 0, 255),
                                     {FixOrGroupKey::make(22, 0), FixOrGroupKey::make(13, 0x0203)});
        timeline->addElement(d, 2000, 4000, 0, 0, Timeline::NoId, -1, ops);
        add(1, timeline);
        add(1, std::make_shared<Cuelist>());
        operations = ops;
        timeline->collectAllBuildOperations(operations);
    }

    // Element 9 of timeline 1: a "Starfield" on pixel matrix 3 rendering into frame array 3.
    // Frame array 3, rendered for pixel matrix 3 of two pixels, and the
    // starfield element 9 of timeline 1 that renders into it.
    void addStarfieldOnAMatrix()
    {
        auto frameArray = std::make_shared<FrameArray>();
        frameArray->setSource(FrameArray::PixelMatrixArray, 3);
        add(3, frameArray);
        addPixelMatrix(3, 2, 1, {{1, std::uint32_t(e[1])}, {2, std::uint32_t(e[2])}});
        addStarfieldElement();
    }
    static void addStarfieldElement()
    {
        edit([] {
            auto timeline = Archive::editObject<Timeline>(1);
            TimelineEl media;
            media.setType(TimelineElStarfield);
            media.linkedRows = {FixOrGroupKey::make(4, 3)};
            TimelineOperations ops;
            timeline->addElement(media, 5000, 6000, 0, 0, 9, 3, ops);
        });
    }
    static const Cue* cueAt(const Cuelist& list, std::int32_t time)
    {
        const std::size_t position = list.lowerBound(time);
        return position < list.cues.size() && list.cues[position].time == time ? &list.cues[position] : nullptr;
    }
    static std::vector<std::int32_t> cueTimes(const Cuelist& list)
    {
        std::vector<std::int32_t> times;
        for (const Cue& cue : list.cues)
            times.push_back(cue.time);
        return times;
    }
    void buildAll()
    {
        const std::atomic<bool> cancel{false};
        for (std::int32_t t : {0, 1000, 2000, 3000, 4000}) {
            const auto followUp = BuildTask::buildCue(1, t, cancel);
            ASSERT_TRUE(followUp.has_value());
            EXPECT_EQ(*followUp, (BuildRecord{BuildRecordFilter, std::uint32_t(t), 0}));
        }
    }
    int dmx(const FixtureModelElement& model, int layer, std::uint32_t level) const
    {
        return model.getParameterDmxValue(layer, level);
    }

    FixtureModelElement mixing;
    FixtureModelElement plain;
    std::map<std::uint32_t, int> e;
    TimelineOperations operations;
    // The patch the filter steps read: empty unless a test patches fixtures.
    PatchCache patch;
};

} // namespace

TEST_F(CompileProject, EachChangeTimeCompilesIntoItsCue)
{
    buildAll();
    const auto list = Archive::findObject<Cuelist>(1);
    ASSERT_TRUE(list);
    EXPECT_EQ(cueTimes(*list), (std::vector<std::int32_t>{0, 100, 200, 300, 400}));
    const int full = 0x10000;

    // Time 0: the base look and element A on fixture 1 (target 4094), fade 500 ms.
    const Cue* cue = cueAt(*list, 0);
    ASSERT_TRUE(cue);
    EXPECT_EQ(rows(cue->look), (std::vector<Row>{{e[1], 4094, 0, 0, dmx(mixing, 0, full)},
                                                 {e[1], 4094, 1, 0, dmx(mixing, 1, 0)},
                                                 {e[1], 4094, 2, 0, dmx(mixing, 2, full)},
                                                 {e[1], 4094, 3, 0, dmx(mixing, 3, full)},
                                                 {e[5], 4095, 0, 0, 77}}));
    EXPECT_EQ(cue->look.getFadeTime(), 50);

    // 1 s: the white group (user group third in "All Groups": 3497) and the crossfade on one element.
    cue = cueAt(*list, 100);
    ASSERT_TRUE(cue);
    std::vector<Row> expected;
    for (int f : {3, 4}) {
        expected.emplace_back(e[f], 3497, 0, 0, dmx(mixing, 0, full));
        for (int layer = 1; layer <= 3; ++layer)
            expected.emplace_back(e[f], 3497, layer, 0, dmx(mixing, layer, 0));
    }
    expected.emplace_back(e[5], 4095, 0, 0, dmx(plain, 0, 0));
    std::sort(expected.begin(), expected.end(), [](const Row& x, const Row& y) {
        return std::make_pair(std::get<0>(x), std::get<2>(x)) < std::make_pair(std::get<0>(y), std::get<2>(y));
    });
    EXPECT_EQ(rows(cue->look), expected);

    // 2 s: A ends (release 300 ms of target 4094), D starts on the space (1025) over fixtures 1, 2.
    cue = cueAt(*list, 200);
    ASSERT_TRUE(cue);
    EXPECT_EQ(releaseRows(cue->look), (std::vector<ReleaseRow>{{4094, 30, 0, {e[1]}}}));
    expected.clear();
    for (int f : {1, 2}) {
        expected.emplace_back(e[f], 1025, 0, 0, dmx(mixing, 0, full));
        expected.emplace_back(e[f], 1025, 1, 0, dmx(mixing, 1, full));
        expected.emplace_back(e[f], 1025, 2, 0, dmx(mixing, 2, full));
        expected.emplace_back(e[f], 1025, 3, 0, dmx(mixing, 3, 0));
    }
    EXPECT_EQ(rows(cue->look), expected);
    // The output row is handed on as a reference.
    ASSERT_EQ(cue->look.fragments.size(), 1u);
    EXPECT_EQ(cue->look.fragments[0].first, 200);

    cue = cueAt(*list, 300);
    ASSERT_TRUE(cue);
    EXPECT_TRUE(cue->look.elements.empty());
    EXPECT_EQ(releaseRows(cue->look), (std::vector<ReleaseRow>{{3497, 0, 0, {e[3], e[4]}}, {4095, 0, 0, {e[5]}}}));

    // The content's end releases the space's fixtures and the base look.
    cue = cueAt(*list, 400);
    ASSERT_TRUE(cue);
    EXPECT_EQ(releaseRows(cue->look), (std::vector<ReleaseRow>{{1025, 0, 0, {e[1], e[2]}}, {4095, 0, 0, {e[5]}}}));
    ASSERT_EQ(cue->look.fragments.size(), 1u);
    EXPECT_EQ(cue->look.fragments[0].element.getType(), TimelineElNone);
}

// "Set Level" elements, one on a fixture and one on the space: each fixture
// element they reach gets its DALI value in the cue, the level with the
// element's own DALI fade code (the ballast fades itself), the space's
// fixtures whether they are in the fixture order or not.
TEST_F(CompileProject, ASetLevelElementGivesEachFixtureItReachesItsLevelAndFadeCode)
{
    placeFixture(3, 3, 0); // fixture 3 is in no fixture order
    activateTracker();
    edit([&] {
        auto timeline = Archive::editObject<Timeline>(1);
        TimelineOperations ops;
        for (const auto& [row, level, code] :
             {std::tuple{FixOrGroupKey::makeFixture(5), 120, 7}, std::tuple{FixOrGroupKey::make(22, 0), 200, 4}}) {
            TimelineEl element;
            element.setType(TimelineElDaliSetLevel);
            element.parametersAs<DaliLevelParameters>()->level = std::uint8_t(level);
            element.parametersAs<DaliLevelParameters>()->fadeCode = std::uint8_t(code);
            element.linkedRows = {row};
            timeline->addElement(element, 5000, 6000, 0, 0, Timeline::NoId, -1, ops);
        }
    });
    const std::atomic<bool> cancel{false};
    ASSERT_TRUE(BuildTask::buildCue(1, 5000, cancel).has_value());
    const auto list = Archive::findObject<Cuelist>(1);
    ASSERT_TRUE(list);
    const Cue* cue = cueAt(*list, 500);
    ASSERT_TRUE(cue);
    std::map<int, std::pair<int, int>> values;
    for (const auto& [elementId, value] : cue->look.daliElements) {
        EXPECT_TRUE(value.isLevelOnly()) << "element " << elementId;
        values[int(elementId)] = {value.channel(DaliEl::Level), value.getFadeTime()};
    }
    EXPECT_EQ(values, (std::map<int, std::pair<int, int>>{
                          {e[1], {200, 4}}, {e[2], {200, 4}}, {e[3], {200, 4}}, {e[5], {120, 7}}}));
}

TEST_F(CompileProject, ACueWhereNothingHappensAnyMoreGoesFromEveryList)
{
    addController(0, 1);
    addController(1, 4);
    buildAll();
    for (std::int32_t t : {0, 1000, 2000})
        BuildTask::filterCue(patch, 1, t);
    const Archive::ConstObjectPtr<Cuelist> filtered(Archive::get(100, 1));
    ASSERT_TRUE(filtered);
    EXPECT_EQ(cueTimes(*filtered), (std::vector<std::int32_t>{0, 100, 200}));
    // A full controller without patched fixtures keeps only what is tied to no fixture.
    EXPECT_TRUE(cueAt(*filtered, 0)->look.elements.empty());
    EXPECT_EQ(cueAt(*filtered, 200)->look.fragments.size(), 1u);

    // Element B moves away from 1 s and 3 s: nothing happens at 1 s any more
    // but the crossfade, so remove that too.
    edit([] {
        auto timeline = Archive::editObject<Timeline>(1);
        TimelineOperations ops;
        timeline->removeElement(1, ops);
        timeline->removeElement(2, ops);
    });
    const std::atomic<bool> cancel{false};
    EXPECT_TRUE(BuildTask::buildCue(1, 1000, cancel).has_value());
    BuildTask::filterCue(patch, 1, 1000);
    EXPECT_EQ(cueTimes(*Archive::findObject<Cuelist>(1)), (std::vector<std::int32_t>{0, 200, 300, 400}));
    const Archive::ConstObjectPtr<Cuelist> after(Archive::get(100, 1));
    EXPECT_EQ(cueTimes(*after), (std::vector<std::int32_t>{0, 200}));
}

TEST_F(CompileProject, AControllersCueKeepsTheFixturesOfThePatchItIsHanded)
{
    // Controller 0 outputs universe 20, on which the handed cache patches fixture 1 only.
    addController(0, 1);
    add(20, std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, 0)));
    activateTracker();
    PatchRecordContainer::Entry entry;
    entry.objectId = 1;
    entry.elementId = static_cast<std::int32_t>(e[1]);
    entry.universeId = 20;
    entry.width = 4;
    patch.setUniverseEntries(20, {entry});
    buildAll();
    BuildTask::filterCue(patch, 1, 0);
    const Archive::ConstObjectPtr<Cuelist> filtered(Archive::get(100, 1));
    ASSERT_TRUE(filtered);
    std::set<int> elements;
    for (const Row& row : rows(cueAt(*filtered, 0)->look))
        elements.insert(std::get<0>(row));
    // Element A's fixture stays; the base look's unpatched fixture 5 goes.
    EXPECT_EQ(elements, (std::set<int>{e[1]}));
}

TEST_F(CompileProject, CueTimesAreCutToHundredths)
{
    const std::atomic<bool> cancel{false};
    BuildTask::buildCue(1, 1000, cancel);
    edit([] {
        auto timeline = Archive::editObject<Timeline>(1);
        TimelineOperations ops;
        std::int32_t start = 1004;
        timeline->setElementStartTime(1, start, ops);
    });
    BuildTask::buildCue(1, 1004, cancel);
    BuildTask::buildCue(1, 1000, cancel);
    // 1004 and 1000 share cue 100; the later build (nothing at 1000 exactly but the crossfade) wins.
    const auto list = Archive::findObject<Cuelist>(1);
    EXPECT_EQ(cueTimes(*list), (std::vector<std::int32_t>{100}));
}

TEST_F(CompileProject, TextAndTimelineDisableRecordsProduceNoWork)
{
    const BuildTask::Context context{patch, FrameArrayRegistry::process(), [] { return QString(); }, {}};
    const std::atomic<bool> cancel{false};
    BuildRecord text{BuildRecordBuild, 3, 0};
    EXPECT_FALSE(BuildTask::perform(context, buildQueueKey(BuildTarget::Text, 1), text, cancel));
    for (BuildRecordType type : {BuildRecordDisable, BuildRecordEnable}) {
        BuildRecord record{type, 0, 0};
        EXPECT_FALSE(BuildTask::perform(context, buildQueueKey(BuildTarget::Timeline, 1), record, cancel));
    }
    EXPECT_TRUE(Archive::findObject<Cuelist>(1)->cues.empty());
    // An element type without a renderer renders nothing and leaves no filter.
    BuildRecord element{BuildRecordBuild, 1, 0};
    EXPECT_FALSE(BuildTask::perform(context, buildQueueKey(BuildTarget::FrameArray, 3), element, cancel));
}

TEST_F(CompileProject, ARenderedElementFiltersWithNewNamesForFullControllersOnly)
{
    for (auto [id, type] : {std::pair<int, int>{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 7}, {5, 10}, {6, 0}})
        addController(id, static_cast<std::uint8_t>(type));
    addStarfieldOnAMatrix();

    const BuildTask::Context context{patch, FrameArrayRegistry::process(), [this] { return folder.path() + "/"; },
                                     [](const TimelineFragment&, const std::atomic<bool>&) { return 1; }};
    const std::atomic<bool> cancel{false};
    BuildRecord record{BuildRecordBuild, 1, 9};
    const auto followUp = BuildTask::perform(context, buildQueueKey(BuildTarget::FrameArray, 3), record, cancel);
    ASSERT_TRUE(followUp.has_value());
    EXPECT_EQ(*followUp, (BuildRecord{BuildRecordFilter, 1 | NewFileBit, 9}));
    BuildRecord filter = *followUp;
    EXPECT_FALSE(BuildTask::perform(context, buildQueueKey(BuildTarget::FrameArray, 3), filter, cancel));
    const auto after = Archive::findObject<FrameArray>(3);
    std::vector<bool> named;
    for (std::uint32_t sub = 0; sub < 7; ++sub)
        named.push_back(!after->getFrameUuid(sub).isNull());
    EXPECT_EQ(named, (std::vector<bool>{true, true, true, false, true, true, false}));

    // Nothing new written: the names stay.
    const std::function<int(const TimelineFragment&, const std::atomic<bool>&)> current =
        [](const TimelineFragment&, const std::atomic<bool>&) { return 0; };
    const BuildTask::Context unchanged{patch, FrameArrayRegistry::process(), context.folder, current};
    BuildRecord again{BuildRecordBuild, 1, 9};
    const auto plainFilter = BuildTask::perform(unchanged, buildQueueKey(BuildTarget::FrameArray, 3), again, cancel);
    ASSERT_TRUE(plainFilter.has_value());
    EXPECT_EQ(plainFilter->a, 1u);
    BuildTask::perform(unchanged, buildQueueKey(BuildTarget::FrameArray, 3), *const_cast<BuildRecord*>(&*plainFilter),
                       cancel);
    EXPECT_EQ(Archive::findObject<FrameArray>(3)->getFrameUuid(0), after->getFrameUuid(0));
}

// A controller that came, or began to play frames, after the element was
// rendered: the next filter of the array, with no new render, names a file
// for it; the controllers that had one keep theirs.
TEST_F(CompileProject, AFilterWithoutANewRenderNamesAFileForAControllerThatHadNone)
{
    addController(0, 7);
    addStarfieldOnAMatrix();
    const BuildTask::Context context{patch, FrameArrayRegistry::process(), [this] { return folder.path() + "/"; },
                                     [](const TimelineFragment&, const std::atomic<bool>&) { return 1; }};
    const std::atomic<bool> cancel{false};
    BuildRecord record{BuildRecordBuild, 1, 9};
    auto filter = BuildTask::perform(context, buildQueueKey(BuildTarget::FrameArray, 3), record, cancel);
    ASSERT_TRUE(filter.has_value());
    BuildTask::perform(context, buildQueueKey(BuildTarget::FrameArray, 3), *filter, cancel);
    const QUuid first = Archive::findObject<FrameArray>(3)->getFrameUuid(0);
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(Archive::findObject<FrameArray>(3)->getFrameUuid(1).isNull());

    addController(1, 10);
    BuildRecord again{BuildRecordFilter, 1, 9};
    EXPECT_FALSE(BuildTask::perform(context, buildQueueKey(BuildTarget::FrameArray, 3), again, cancel));
    const auto after = Archive::findObject<FrameArray>(3);
    EXPECT_EQ(after->getFrameUuid(0), first);
    EXPECT_FALSE(after->getFrameUuid(1).isNull());
}

void collectLogLine(std::uint32_t, std::int64_t, const char* text, void* user)
{
    static_cast<QStringList*>(user)->append(QString::fromUtf8(text));
}

// While the element renders its frame array reads as rendering; done, as
// rendered; a render that fails reads as failed and is told in the log with
// the element, and a later render that succeeds clears it.
TEST_F(CompileProject, AnElementsRenderIsToldWhileItRunsAndWhenItFails)
{
    addStarfieldOnAMatrix();
    FrameArrayRenderStates states;
    FrameArrayRenderStates::State during = FrameArrayRenderStates::State::Rendered;
    int result = 1;
    const BuildTask::Context context{patch, FrameArrayRegistry::process(), [this] { return folder.path() + "/"; },
                                     [&](const TimelineFragment&, const std::atomic<bool>&) {
                                         during = states.state(3);
                                         return result;
                                     },
                                     &states};
    const std::atomic<bool> cancel{false};
    QStringList log;
    Logging::installLogCallback(collectLogLine, &log);
    BuildRecord record{BuildRecordBuild, 1, 9};
    EXPECT_TRUE(BuildTask::perform(context, buildQueueKey(BuildTarget::FrameArray, 3), record, cancel));
    EXPECT_EQ(during, FrameArrayRenderStates::State::Rendering);
    EXPECT_EQ(states.state(3), FrameArrayRenderStates::State::Rendered);
    EXPECT_TRUE(log.filter(QStringLiteral("could not be rendered")).isEmpty());

    result = -1;
    BuildRecord failing{BuildRecordBuild, 1, 9};
    EXPECT_FALSE(BuildTask::perform(context, buildQueueKey(BuildTarget::FrameArray, 3), failing, cancel));
    EXPECT_EQ(states.state(3), FrameArrayRenderStates::State::Failed);
    Logging::removeLogCallback(collectLogLine, &log);
    const QStringList told = log.filter(QStringLiteral("could not be rendered"));
    ASSERT_EQ(told.size(), 1) << log.join(QString()).toStdString();
    EXPECT_TRUE(told.front().contains(QStringLiteral("element 9 (Starfield, 5.0 s to 6.0 s) of timeline 1")))
        << told.front().toStdString();

    result = 0;
    BuildRecord fine{BuildRecordBuild, 1, 9};
    EXPECT_TRUE(BuildTask::perform(context, buildQueueKey(BuildTarget::FrameArray, 3), fine, cancel));
    EXPECT_EQ(states.state(3), FrameArrayRenderStates::State::Rendered);
}

TEST_F(CompileProject, RestoringAFrameArrayWhoseFileWasPurgedRendersItAgain)
{
    auto frameArray = std::make_shared<FrameArray>();
    add(3, frameArray);
    addStarfieldElement();
    const QString dir = folder.path() + "/";
    const BuildTask::Context context{patch, FrameArrayRegistry::process(), [dir] { return dir; }, {}};
    const std::atomic<bool> cancel{false};
    BuildRecord enable{BuildRecordEnable, 0, 0};
    const auto rebuild = BuildTask::perform(context, buildQueueKey(BuildTarget::FrameArray, 3), enable, cancel);
    ASSERT_TRUE(rebuild.has_value());
    EXPECT_EQ(*rebuild, (BuildRecord{BuildRecordBuild, 1, 9}));

    // With its file in place the frame array simply plays again.
    QFile file(dir + frameArray->getUuid().toString(QUuid::WithBraces) + ".fa");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(BuildTask::perform(context, buildQueueKey(BuildTarget::FrameArray, 3), enable, cancel));
}

TEST_F(CompileProject, BadStoredContentCompilesToNothing)
{
    edit([] {
        auto timeline = Archive::editObject<Timeline>(1);
        TimelineOperations ops;
        // Rows naming objects that do not exist, and a colour with a zero count.
        TimelineEl stale = colourElement(TimelineElColour, colour(1, 2, 3),
                                         {FixOrGroupKey::makeFixture(900), FixOrGroupKey::makeGroup(1500),
                                          FixOrGroupKey::make(4, 1700), FixOrGroupKey::make(22, 40),
                                          FixOrGroupKey::makeElement(1999)});
        stale.parametersAs<ColourParameters>()->timing = 0;
        stale.parametersAs<ColourParameters>()->mode = 77;
        timeline->addElement(stale, 7000, 8000, 0, 0, Timeline::NoId, -1, ops);
        TimelineEl crossfade;
        crossfade.setType(TimelineElCrossfade);
        crossfade.parametersAs<CrossfadeParameters>()->colourA.alpha = 0;
        crossfade.parametersAs<CrossfadeParameters>()->colourB.alpha = 0;
        crossfade.linkedRows = {FixOrGroupKey::makeFixture(1)};
        timeline->addElement(crossfade, 7000, 8000, 0, 0, Timeline::NoId, -1, ops);
    });
    const std::atomic<bool> cancel{false};
    BuildTask::buildCue(1, 7000, cancel);
    BuildTask::buildCue(1, 8000, cancel);
    const auto list = Archive::findObject<Cuelist>(1);
    ASSERT_TRUE(cueAt(*list, 700));
    EXPECT_TRUE(cueAt(*list, 700)->look.elements.empty());
    // Both transparent colours of the crossfade: nothing; its end still releases
    // fixture 1, and the content's new end the base look.
    EXPECT_EQ(releaseRows(cueAt(*list, 800)->look),
              (std::vector<ReleaseRow>{{4094, 0, 0, {e[1]}}, {4095, 0, 0, {e[5]}}}));
}

// The whole road through the process-wide builder: operations of a real
// timeline, real worker threads, QueueEvents on the application object.
class QueueEventCatcher : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == TimelineBuilder::QueueEvent::type()) {
            busy.push_back(static_cast<TimelineBuilder::QueueEvent*>(event)->busy);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    std::vector<bool> busy;
};

TEST_F(CompileProject, TimelineBuilderThreadsCompileQueuedOperations)
{
    QueueEventCatcher catcher;
    QCoreApplication::instance()->installEventFilter(&catcher);
    addController(0, 1);
    TimelineBuilder::start(folder.path(), patch, FrameArrayRegistry::process());
    EXPECT_EQ(TimelineBuilder::frameArrayFolder(), folder.path() + "/framearrays/");
    EXPECT_TRUE(QDir(folder.path() + "/framearrays").exists());
    TimelineBuilder::purgeFrameArrayFiles();

    TimelineBuilder::Operations map{{1, operations}};
    TimelineBuilder::queueOperations(map);
    EXPECT_TRUE(map.at(1).empty());
    const bool cancel = false;
    TimelineBuilder::waitUntilIdle(&cancel);
    QCoreApplication::processEvents();
    EXPECT_EQ(TimelineBuilder::pendingCount(), 0);
    TimelineBuilder::stop();
    QCoreApplication::instance()->removeEventFilter(&catcher);

    const auto list = Archive::findObject<Cuelist>(1);
    EXPECT_EQ(cueTimes(*list), (std::vector<std::int32_t>{0, 100, 200, 300, 400}));
    const Archive::ConstObjectPtr<Cuelist> filtered(Archive::get(100, 1));
    ASSERT_TRUE(filtered);
    EXPECT_EQ(cueTimes(*filtered), (std::vector<std::int32_t>{0, 100, 200, 300, 400}));
    ASSERT_GE(catcher.busy.size(), 2u);
    EXPECT_TRUE(catcher.busy.front());
    EXPECT_FALSE(catcher.busy.back());
}

// A timeline that loops with its end as a cue of its own releases at that
// end only what does not start again at 0 on the same rows.
TEST_F(CompileProject, ALoopingTimelineKeepsRowsThatStartAgainAtItsEnd)
{
    auto looping = std::make_shared<Timeline>();
    // Its Length ends with its content: the loop goes round there.
    looping->setLength(1000);
    TimelineOperations ops;
    // Fixture 1 from 0 to the end, fixture 2 from 0.5 s to the end, the
    // group of fixtures 3 and 4 on rows that start again only partly.
    TimelineEl a = colourElement(TimelineElColour, colour(255, 0, 0), {FixOrGroupKey::makeFixture(1)});
    looping->addElement(a, 0, 1000, 0, 0, Timeline::NoId, -1, ops);
    TimelineEl b = colourElement(TimelineElColour, colour(0, 255, 0), {FixOrGroupKey::makeFixture(2)});
    looping->addElement(b, 500, 1000, 0, 0, Timeline::NoId, -1, ops);
    TimelineEl c = colourElement(TimelineElColour, colour(0, 0, 255), {FixOrGroupKey::makeGroup(10)});
    looping->addElement(c, 200, 1000, 0, 0, Timeline::NoId, -1, ops);
    TimelineEl d = colourElement(TimelineElColour, colour(0, 0, 255),
                                 {FixOrGroupKey::makeGroup(10), FixOrGroupKey::makeFixture(2)});
    looping->addElement(d, 0, 200, 0, 0, Timeline::NoId, -1, ops);
    add(2, looping);
    add(2, std::make_shared<Cuelist>());
    const std::atomic<bool> cancel{false};

    struct Case
    {
        std::uint32_t flags;
        std::vector<ReleaseRow> atTheEnd;
    };
    const Case cases[] = {
        // Loop and end cue: fixture 1 starts again on its own row.
        {0x24, {{3497, 0, 0, {e[3], e[4]}}, {4094, 0, 0, {e[2]}}}},
        // Either flag alone releases everything.
        {0x04, {{3497, 0, 0, {e[3], e[4]}}, {4094, 0, 0, {e[1], e[2]}}}},
        {0x20, {{3497, 0, 0, {e[3], e[4]}}, {4094, 0, 0, {e[1], e[2]}}}},
    };
    for (const Case& k : cases) {
        edit([&] { Archive::editObject<Timeline>(2)->options.optionFlags = k.flags; });
        ASSERT_TRUE(BuildTask::buildCue(2, 1000, cancel).has_value());
        const auto list = Archive::findObject<Cuelist>(2);
        const Cue* end = cueAt(*list, 100);
        ASSERT_TRUE(end) << k.flags;
        EXPECT_EQ(releaseRows(end->look), k.atTheEnd) << k.flags;
    }
}

// A looping timeline whose Length carries it on, dark, past its content's
// end goes round only at the Length: an element ending with the content is
// released there, with its release time of 0, even when an element starts
// again at 0 on its row; at a Length that ends with the content the end goes
// round at once and the row is handed on without a release.
TEST_F(CompileProject, AnElementEndingBeforeALongerLengthIsReleasedAtItsEnd)
{
    auto looping = std::make_shared<Timeline>();
    looping->options.optionFlags = 0x24;
    looping->setLength(20000);
    TimelineOperations ops;
    TimelineEl early = colourElement(TimelineElWhite, colour(100, 100, 100), {FixOrGroupKey::makeFixture(1)});
    looping->addElement(early, 0, 6000, 0, 0, Timeline::NoId, -1, ops);
    TimelineEl late = colourElement(TimelineElWhite, colour(230, 230, 230), {FixOrGroupKey::makeFixture(1)});
    looping->addElement(late, 12000, 18000, 0, 0, Timeline::NoId, -1, ops);
    add(2, looping);
    add(2, std::make_shared<Cuelist>());
    const std::atomic<bool> cancel{false};
    const std::vector<ReleaseRow> released = {{4094, 0, 0, {e[1]}}};
    const struct
    {
        std::int32_t length;
        std::vector<ReleaseRow> atTheEnd;
    } cases[] = {{20000, released}, {18000, {}}, {18009, {}}};
    for (const auto& [length, atTheEnd] : cases) {
        const std::int32_t held = length;
        edit([&] { Archive::editObject<Timeline>(2)->setLength(held); });
        for (std::int32_t t : {0, 6000, 12000, 18000})
            ASSERT_TRUE(BuildTask::buildCue(2, t, cancel).has_value());
        const auto list = Archive::findObject<Cuelist>(2);
        // The first element's end is no end of the content: released there whatever the Length.
        const Cue* middle = cueAt(*list, 600);
        ASSERT_TRUE(middle) << length;
        EXPECT_EQ(releaseRows(middle->look), released) << length;
        const Cue* end = cueAt(*list, 1800);
        ASSERT_TRUE(end) << length;
        EXPECT_EQ(releaseRows(end->look), atTheEnd) << length;
    }
}

// Controllers 1 and 39 (the first and the last id past 0) get cue lists of
// their own; the project's folder keeps none of them, and each controller's
// package carries its own list, which a controller reads back as its cue lists.
TEST_F(CompileProject, EveryControllerIdHasCueListsThatItsPackageCarries)
{
    addController(1, 1);
    addController(39, 4);
    buildAll();
    for (std::int32_t t : {0, 1000, 2000, 3000, 4000})
        BuildTask::filterCue(patch, 1, t);
    const auto source = Archive::findObject<Cuelist>(1);
    ASSERT_TRUE(source);
    const std::vector<std::int32_t> times{0, 100, 200, 300, 400};
    std::map<std::uint32_t, Archive::ConstObjectPtr<Cuelist>> filtered;
    for (std::uint32_t controller : {1u, 39u}) {
        filtered[controller] = Archive::ConstObjectPtr<Cuelist>(Archive::get(100 + controller, 1));
        ASSERT_TRUE(filtered[controller]) << controller;
        EXPECT_EQ(cueTimes(*filtered[controller]), times) << controller;
    }
    EXPECT_FALSE(Archive::ConstObjectPtr<Cuelist>(Archive::get(100, 1))) << "no controller 0";
    // A full controller without patched fixtures keeps nothing tied to a
    // fixture; type 4 takes the fade time and the fragments.
    EXPECT_FALSE(source->cues[0].look.elements.empty());
    EXPECT_TRUE(filtered[1]->cues[0].look.elements.empty());
    EXPECT_EQ(filtered[39]->cues[2].look.fragments.size(), source->cues[2].look.fragments.size());
    // Tell the two lists apart: controller 39's has a cue of its own.
    edit([] { Archive::ObjectPtr<Cuelist>(Archive::getMod(139, 1))->insertCueAt(5, 777); });
    filtered[39] = Archive::ConstObjectPtr<Cuelist>(Archive::get(139, 1));
    auto bytesOf = [](const Cuelist& list) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        Archive::BinaryOutStream out;
        out.setDevice(&buffer);
        list.save(out);
        return buffer.data();
    };

    Archive::updateDatabase(db, Archive::UpdateForce);
    const QStringList files = QDir(folder.file("archive.tarn")).entryList(QDir::Files);
    EXPECT_TRUE(files.contains("timeline.tarn"));
    EXPECT_TRUE(files.filter(QRegularExpression("^cuelist")).isEmpty()) << files.join(' ').toStdString();

    for (std::uint32_t controller : {1u, 39u}) {
        SCOPED_TRACE(controller);
        ProjectSaveOptions options;
        options.controllerId = static_cast<std::int32_t>(controller);
        QBuffer package;
        package.open(QIODevice::WriteOnly);
        QString error;
        ASSERT_TRUE(writeProjectContainer(folder.path(), package, db, options, error, nullptr)) << error.toStdString();
        package.close();

        TestSupport::TempDir out;
        package.open(QIODevice::ReadOnly);
        ASSERT_TRUE(FileArchive::extractArchive(out.path(), package));
        // The controller's side: the member is its array of cue lists.
        constexpr Archive::ArrayInitialiser controllerArrays[] = {
            {15, Archive::StorageBinary, "cuelist", 500},
            {Archive::NO_ID, 0, "", 0},
        };
        const Archive::DatabaseId played = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever), controllerArrays);
        Archive::OpenInitialiser open;
        open.path = out.file("archive.tarn");
        open.version = Tarnel::archiveVersion;
        Archive::openDatabase(open, played);
        const auto back = Archive::findObject<Cuelist>(1, played);
        ASSERT_TRUE(back);
        EXPECT_EQ(Archive::getArrayObjectCount(15, played), 1u);
        EXPECT_EQ(cueTimes(*back), cueTimes(*filtered[controller]));
        EXPECT_EQ(bytesOf(*back), bytesOf(*filtered[controller]));
        Archive::cleanupDatabase(played);
        Archive::setCurrentDatabase(db);
    }
}

TEST_F(CompileProject, PurgeKeepsNamedFilesAndNeverFollowsLinks)
{
    TimelineBuilder::start(folder.path(), patch, FrameArrayRegistry::process());
    auto frameArray = std::make_shared<FrameArray>();
    edit([&] { frameArray->renewFrameUuid(2); });
    add(4, frameArray);
    const QString dir = folder.path() + "/framearrays/";
    const QString full = frameArray->getUuid().toString(QUuid::WithBraces) + ".fa";
    const QString filtered = frameArray->getFrameUuid(2).toString(QUuid::WithBraces) + ".ffa";
    const QString disabled = frameArray->getUuid().toString(QUuid::WithBraces) + ".dfa";
    TestSupport::TempDir outside;
    const QString precious = outside.file("precious.txt");
    for (const QString& path : {dir + full, dir + filtered, dir + disabled, dir + ".hidden", precious}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    ASSERT_TRUE(QFile::link(precious, dir + "link.fa"));
    TimelineBuilder::purgeFrameArrayFiles();
    TimelineBuilder::stop();

    QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    QStringList expected{full, filtered, "link.fa"};
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(QFile::exists(precious));
}

TEST_F(CompileProject, PurgeLeavesALinkedFolderAlone)
{
    TestSupport::TempDir outside;
    const QString victim = outside.file("victim.fa");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(outside.path(), folder.file("framearrays")));
    TimelineBuilder::start(folder.path(), patch, FrameArrayRegistry::process());
    TimelineBuilder::purgeFrameArrayFiles();
    TimelineBuilder::stop();
    EXPECT_TRUE(QFile::exists(victim));
}

} // namespace ProgrammingTest

namespace ProgrammingTest {

TEST(TimelineBuilderWait, TheWaitCursorShowsOnlyWithoutACancelFlag)
{
    TestSupport::TempDir folder;
    PatchCache patch;
    TimelineBuilder::start(folder.path(), patch, FrameArrayRegistry::process());
    const bool cancelled = true;
    TimelineBuilder::waitUntilIdle(&cancelled);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // An empty queue still shows and restores the cursor.
    TimelineBuilder::waitUntilIdle(nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    TimelineBuilder::stop();
    EXPECT_EQ(TimelineBuilder::pendingCount(), 0);
    // Queueing with no builder running is harmless and empties the set.
    TimelineOperations ops{(2u << 28) | 10};
    TimelineBuilder::queueTimelineOperations(1, ops);
    EXPECT_TRUE(ops.empty());
}

} // namespace ProgrammingTest
