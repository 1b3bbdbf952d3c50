// The editable functions and merged ranges of a selection over a real
// project: ranges of one name merge over fixtures of different models, the
// flags follow the merge rules, a spin mode range stands in for the value
// function's ranges, and the filters pick DMX and DALI functions apart.

#include "editor_test_project.h"

namespace EditorTest {
namespace {

using Flags = std::uint8_t;

// Builds fixtures with chosen parameter ranges, selects them and checks what the editor offers for
// editing. The merge test turns each Merge case into one or two models, rebuilds the caches and
// compares the names, widths, flags and member elements of the merged ranges. The other tests
// cover a mode parameter whose current value decides which ranges its partner function shows, and
// the choice of default range and function filters. They depend on the order project, caches, look
// and selection, because the ranges are worked out from the cached values of the selected
// elements.
struct Merge
{
    const char* name;
    std::vector<ParamRange> first;  // the Gobo ranges of the first model
    std::vector<ParamRange> second; // of the second model; empty: one model only
    std::vector<std::tuple<QString, std::uint32_t, Flags>> expected; // name, width, flags
    // Written as 10 for the first fixture and 20 for the second, whatever ids the case really
    // uses; the loop maps the real ids onto these.
    std::vector<std::uint32_t> elementsOfFirstRange;
};

class EditorRanges : public EditorProject
{
};

TEST_F(EditorRanges, RangesOfOneNameMergeByTheirRules)
{
    using R = EditRange;
    // The width is last value minus first, so 0 to 19 gives 19 and a single value gives 0. The
    // wrapped pair joins the ten values 0 to 9 with the six values 250 to 255, sixteen in all,
    // hence 15. Percent comes from Proportional and continues from MarkedName; Wrap has no effect
    // when the first and last names differ.
    const Merge cases[] = {
        {"one name over two models keeps the larger width and both elements",
         {range(0, 9, "Open"), range(10, 19, "Red")},
         {range(0, 19, "Open")},
         {{"Open", 19, 0}, {"Red", 9, 0}},
         {10, 20}},
        {"a one-value range merged with a wider one loses the single-value flag",
         {range(5, 5, "Open", ParamRange::SingleValue)},
         {range(0, 9, "Open")},
         {{"Open", 9, 0}},
         {10, 20}},
        {"a one-value range alone keeps it",
         {range(5, 5, "Open", ParamRange::SingleValue), range(6, 200, "Spin", ParamRange::Proportional)},
         {},
         {{"Open", 0, R::EDIT_SINGLE_VALUE}, {"Spin", 194, R::EDIT_PERCENT}},
         {10}},
        {"a first and last range of one name with WRAP become one wrapping, centred range",
         {range(0, 9, "Open+", ParamRange::MarkedName), range(10, 249, "Stars"),
          range(250, 255, "Open+", ParamRange::MarkedName | ParamRange::Wrap)},
         {},
         {{"Open+", 15, R::EDIT_CONTINUES | R::EDIT_CENTRE | R::EDIT_WRAP}, {"Stars", 239, 0}},
         {10}},
        {"a last range of another name stays a range of its own",
         {range(0, 9, "Open+", ParamRange::MarkedName), range(250, 255, "Open", ParamRange::Wrap)},
         {},
         {{"Open+", 9, R::EDIT_CONTINUES}, {"Open", 5, 0}},
         {10}},
        {"a centred range",
         {range(0, 255, "Shake", ParamRange::Centre)},
         {},
         {{"Shake", 255, R::EDIT_CENTRE}},
         {10}},
    };
    // The counters run on through the cases, since the fixtures of earlier cases stay in the
    // project.
    Archive::ObjectId nextModel = 1;
    Archive::ObjectId nextFixture = 200;
    std::uint32_t first = 0;
    for (const Merge& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on fixtures of its own, elements first and first + 10.
        first = 100 + 20 * static_cast<std::uint32_t>(nextFixture - 200);
        edit([&] {
            const Archive::ObjectId a = addModel(nextModel++, {{{FunctionGobo, parameter(c.first)}}});
            addFixture(nextFixture++, first, a);
            if (!c.second.empty()) {
                const Archive::ObjectId b = addModel(nextModel++, {{{FunctionGobo, parameter(c.second)}}});
                addFixture(nextFixture++, first + 10, b);
            }
        });
        editor->rebuildCaches();
        // In a case with one model, first + 10 names no element. Such an id is skipped in a
        // selection, so it adds no member to the ranges.
        select({first, first + 10});
        std::vector<Editor::ParamRangeInfo> ranges;
        editor->getEditableParamRanges(FunctionGobo, ranges);
        // Must stop the test on a mismatch, because the loop uses the same index for both lists.
        ASSERT_EQ(ranges.size(), c.expected.size());
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            EXPECT_EQ(std::get<0>(ranges[i]), std::get<0>(c.expected[i])) << i;
            EXPECT_EQ(std::get<1>(ranges[i]), std::get<1>(c.expected[i])) << i;
            EXPECT_EQ(std::get<2>(ranges[i]), std::get<2>(c.expected[i])) << i;
        }
        // The models have Gobo as their sole function, so the first editable function is the one
        // under test.
        const EditRange& merged = editor->editableFunctions().front().ranges.front();
        std::vector<std::uint32_t> members;
        for (std::size_t e = merged.elements.find_first(); e != Pellin::Bitvector::npos; e = merged.elements.find_next(e))
            members.push_back(static_cast<std::uint32_t>(e) - first + 10);
        EXPECT_EQ(members, c.elementsOfFirstRange);
    }
}

TEST_F(EditorRanges, ASpinModeRangeStandsInForTheValueFunctionsRanges)
{
    edit([] {
        addModel(50, {{{FunctionGoboMode, parameter({range(0, 127, "Index"),
                                                     range(128, 255, "Rotate spin>", 0, RangeMode::SpinForward)})},
                       {FunctionGobo, parameter({range(0, 9, "Open"), range(10, 19, "Red")})}}});
        addFixture(100, 10, 50);
    });
    editor->rebuildCaches();
    Look look;
    // 200 lies in the mode's range 128 to 255, so the spin range is active from the start.
    look.addElement(value(10, FunctionGoboMode, 200));
    look.addElement(value(10, FunctionGobo, 255));
    auto provider = provide(look);
    select({10});
    std::vector<Editor::ParamRangeInfo> ranges;
    editor->getEditableParamRanges(FunctionGobo, ranges);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(std::get<0>(ranges[0]), QStringLiteral("Rotate spin>"));
    // The name comes from the mode's spin range, but the width is that of the whole Gobo value, 0
    // to 255, and not the mode range's 127.
    EXPECT_EQ(std::get<1>(ranges[0]), 255u);
    // Read back: the spin range's index and the value over 255.
    std::vector<ValueSpec> values;
    editor->getValues(FunctionGobo, values);
    ASSERT_EQ(values.size(), 1u);
    // The index counts in the list offered for Gobo, where the spin range stands alone, not in the
    // mode's own list, where it is second.
    EXPECT_EQ(values[0].rangeIndex, 0);
    EXPECT_EQ(values[0].fraction, 65536);

    // Moving the mode into its index range brings Gobo's own ranges back (flag 4);
    // a move inside the same range does not.
    ValueSpec index;
    index.rangeIndex = 0;
    index.fraction = 0;
    EXPECT_TRUE(editor->setValue(FunctionGoboMode, index) & Editor::PairedRangesChanged);
    editor->getEditableParamRanges(FunctionGobo, ranges);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(std::get<0>(ranges[0]), QStringLiteral("Open"));
    // 255 lies outside both Open, 0 to 9, and Red, 10 to 19. Red is nearer, and its low end is 10.
    EXPECT_EQ(cached(10, FunctionGobo).value, 10); // into the nearest range, at its low end
    // Half of 0 to 127 is still in the Index range, so Gobo's ranges stay the same.
    index.fraction = 0x8000;
    EXPECT_FALSE(editor->setValue(FunctionGoboMode, index) & Editor::PairedRangesChanged);
}

TEST_F(EditorRanges, TheDefaultRangeAndTheFiltersOfDmxAndDaliFunctions)
{
    using R = EditRange;
    EXPECT_EQ(Editor::getDefaultParamRange({}), -1);
    // Both one-value ranges are passed over for the first range with a width, at index 2.
    EXPECT_EQ(Editor::getDefaultParamRange({{"Open", 0, R::EDIT_SINGLE_VALUE}, {"Red", 0, R::EDIT_SINGLE_VALUE},
                                            {"Spin", 200, 0}}),
              2);
    // With equal widths the percent range wins over the one listed first.
    EXPECT_EQ(Editor::getDefaultParamRange({{"A", 9, 0}, {"B", 9, R::EDIT_PERCENT}}), 1);

    edit([] {
        addModel(50, {{{FunctionIntensity, full()}, {FunctionColourTemperature, full()}}});
        addFixture(100, 10, 50, 1, 0); // DALI
        addModel(51, {{{FunctionPan, full()}}});
        addFixture(101, 20, 51);
    });
    editor->rebuildCaches();
    select({10});
    Pellin::Bitvector functions;
    editor->getEditableFunctions(0x1FF, functions);
    EXPECT_TRUE(functions.none()) << "nothing without a look provider";
    provide();
    // The selection was made before the look was bound and still applies. An empty list would pass
    // this loop; the checks with 0x100 below make sure that it is not empty.
    for (const EditableFunction& f : editor->editableFunctions()) {
        EXPECT_TRUE(f.allDali());
        EXPECT_TRUE(f.ranges.empty());
    }
    editor->getEditableFunctions(0xFF, functions);
    EXPECT_TRUE(functions.none()) << "the plain filter offers no DALI-only function";
    editor->getEditableFunctions(0x100, functions);
    EXPECT_TRUE(functions.test(FunctionIntensity));
    EXPECT_TRUE(functions.test(FunctionColourTemperature));

    select({10, 20});
    // Drops the bits set by the 0x100 call, so the check on the intensity depends on the next call
    // alone.
    functions.reset();
    editor->getEditableFunctions(0xFF, functions);
    EXPECT_TRUE(functions.test(FunctionPan));
    // In the mixed selection the intensity belongs to the DALI element alone, so the plain filter
    // still leaves it out while Pan of element 20 is offered.
    EXPECT_FALSE(functions.test(FunctionIntensity));
    EXPECT_EQ(editor->pairedFunction(FunctionGobo), FunctionGoboMode);
    ReportCatcher reports;
    // A function without a partner gives -1 and a report, so callers have to check the result
    // before using it as a function.
    EXPECT_EQ(Editor::pairedFunction(FunctionPan), -1);
    EXPECT_TRUE(reports.saw("Trying to match non paired function"));
}

} // namespace
} // namespace EditorTest
