// Spreading a look's fade over its fixture elements: a look of 100,000
// elements (ten parameters each of 10,000 fixture elements in 1,000 fixtures
// numbered out of order), skewed in fixture order and shuffled.

#include "bench_main.h"
#include "archive/access.h"
#include "model/core/skew_direction.h"
#include "model/core/skew_type.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/look.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times applySkew on one large look, once for each of two skew directions. A database of fixtures
// and fixture elements is built first and made current, then makeLook fills a look whose element
// ids cover the same 0 to 9,999 as the stored fixture elements. Building both stays outside the
// timed loop. Each iteration skews the same look again, so every pass after the first starts from
// what the previous one left.
constexpr std::uint32_t FixtureCount = 1000;
constexpr std::uint32_t ElementsPerFixture = 10;
constexpr std::uint32_t ParametersPerElement = 10;

class Project
{
public:
    Project()
    {
        static const Archive::ArrayInitialiser arrays[] = {
            {Fixture::_getArrayId(), Archive::StorageBinary, "fixture", FixtureCount},
            {FixtureElement::_getArrayId(), Archive::StorageBinary, "fixture_element",
             FixtureCount * ElementsPerFixture},
            {Archive::NO_ID, 0, "", 0},
        };
        m_db = Archive::initialiseDatabase(Archive::DatabaseInitialiser(), arrays);
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        for (std::uint32_t f = 0; f < FixtureCount; ++f) {
            std::vector<std::uint32_t> elementIds;
            // Ids run backwards inside a fixture: fixture 2 gets 29, 28 and so on down to 20, so
            // its element index 0 is stored under id 29.
            for (std::uint32_t i = 0; i < ElementsPerFixture; ++i)
                elementIds.push_back(f * ElementsPerFixture + (ElementsPerFixture - 1 - i));
            // 7919 shares no factor with 1000, so the user numbers below are a permutation of 1 to
            // 1000 without duplicates: f = 1 gives 920, f = 2 gives 839.
            auto fixture = std::make_shared<Fixture>();
            // User numbers in an order unrelated to the element ids.
            fixture->setUserId(UserObjectId((f * 7919) % FixtureCount + 1, "Fixture"));
            fixture->setElementIds(elementIds);
            Archive::ObjectId fixtureId = f;
            Archive::addObject(Fixture::_getArrayId(), fixtureId, Archive::PointerBase(fixture));
            for (std::uint32_t i = 0; i < ElementsPerFixture; ++i) {
                auto element = std::make_shared<FixtureElement>();
                element->setFixture(f, static_cast<std::uint16_t>(i));
                Archive::ObjectId elementId = elementIds[i];
                Archive::addObject(FixtureElement::_getArrayId(), elementId, Archive::PointerBase(element));
            }
        }
        edit.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }

private:
    Archive::DatabaseId m_db;
};

Look makeLook(std::uint16_t direction)
{
    Look look;
    look.setFadeTime(3000);
    look.skewType = SkewTypeStaggered;
    look.skewDirection = direction;
    look.skewGroupSize = 2;
    look.elements.reserve(std::size_t(FixtureCount) * ElementsPerFixture * ParametersPerElement);
    for (std::uint32_t id = 0; id < FixtureCount * ElementsPerFixture; ++id) {
        for (std::uint8_t p = 0; p < ParametersPerElement; ++p) {
            Lkel e;
            // The largest id is 9,999, so the cast loses nothing; counts that give more than
            // 65,536 fixture elements would make ids wrap and repeat.
            e.setElementId(static_cast<std::uint16_t>(id));
            e.setParameterId(p);
            look.addElement(e);
        }
    }
    return look;
}

void BM_LookApplySkew(benchmark::State& state)
{
    // Declared before the look and so destroyed after it, which keeps the database in place for
    // the whole loop.
    const Project project;
    Look look = makeLook(static_cast<std::uint16_t>(state.range(0)));
    for (auto _ : state) {
        look.applySkew();
        benchmark::DoNotOptimize(look.elements.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(look.elements.size()));
}
BENCHMARK(BM_LookApplySkew)->Arg(SkewDirectionForwards)->Arg(SkewDirectionShuffled)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
