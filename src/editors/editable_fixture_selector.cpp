/*
 * Offers ready-made fixture selections as actions, each replacing or clearing the selection held
 * by the selection manager. Most start from the set that the scene scope reports, strike out what
 * does not fit and pass on the rest. Odd and even work on whole fixtures; random, capability and
 * inverted selections work on single fixture elements and go through selectElements. The random
 * source is passed into sampleHalf as an argument, so the sampling itself depends on nothing but
 * its input.
 */
#include "editors/editable_fixture_selector.h"

#include "appengine/services/modes/scene_editor_scope.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "style/action_text.h"

#include <QAction>

#include <memory>
#include <random>

namespace {

EditableFixtureSelector::RandomSource systemRandom()
{
    // The engine is shared by pointer, so copies of the returned function continue one sequence
    // instead of each repeating it.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine] { return std::uint32_t((*engine)()); };
}

// A uniform real in [0, 1) from two draws: the low and the high 32 bits of
// a 64-bit fraction.
double uniformFraction(const EditableFixtureSelector::RandomSource& random)
{
    // Two separate statements fix the order of the draws; inside one expression the compiler could
    // choose it, and the same seed could give different selections.
    const std::uint64_t low = random();
    const std::uint64_t high = random();
    return double((high << 32) | low) / 18446744073709551616.0;
}

} // namespace

EditableFixtureSelector::EditableFixtureSelector(VeskoSelectionManager& selection, const SceneEditorScope& scenes)
    : m_selection(selection)
    , m_scenes(scenes)
    , m_random(systemRandom())
{
    // The list holds the addresses of the members, so the loop fills the members themselves. With
    // this object as parent, the actions are deleted along with it.
    for (QAction** action : {&selectNoneAction, &selectAllAction, &selectOddAction, &selectEvenAction,
                             &selectRandomAction, &selectIntensityAction, &selectCctAction, &selectColourAction,
                             &invertSelectionAction})
        *action = new QAction(this);
    connect(selectNoneAction, &QAction::triggered, this, &EditableFixtureSelector::selectNone);
    connect(selectAllAction, &QAction::triggered, this, &EditableFixtureSelector::selectAll);
    connect(selectOddAction, &QAction::triggered, this, [this] { selectByOrder(true); });
    connect(selectEvenAction, &QAction::triggered, this, [this] { selectByOrder(false); });
    connect(selectRandomAction, &QAction::triggered, this, &EditableFixtureSelector::selectRandom);
    connect(selectIntensityAction, &QAction::triggered, this, [this] { selectByCapabilities(Intensity); });
    connect(selectCctAction, &QAction::triggered, this, [this] { selectByCapabilities(ColourTemperature); });
    connect(selectColourAction, &QAction::triggered, this, [this] { selectByCapabilities(Colour); });
    connect(invertSelectionAction, &QAction::triggered, this, &EditableFixtureSelector::invertSelection);
    // Must follow the loop above, because it writes texts into the actions. It touches nothing
    // else, so it can run again after a language change.
    retranslate();
}

EditableFixtureSelector::~EditableFixtureSelector() = default;

void EditableFixtureSelector::retranslate()
{
    setActionText(selectNoneAction, tr("Select none"), tr("Deselect all fixtures in the space"));
    setActionText(selectAllAction, tr("Select all"), tr("Select all fixtures in the space"));
    setActionText(selectOddAction, tr("Select odd"), tr("Select only fixtures with an odd effect order"));
    setActionText(selectEvenAction, tr("Select even"), tr("Select only fixtures with an even effect order"));
    setActionText(selectRandomAction, tr("Select random"), tr("Randomly select half the fixtures in the space"));
    setActionText(selectIntensityAction, tr("Intensity"),
                  tr("Select only fixtures that have intensity control, and no CT or colour control"));
    setActionText(selectCctAction, tr("CCT"), tr("Select only fixtures that have colour temperature control"));
    setActionText(selectColourAction, tr("Colour"), tr("Select only fixtures that have colour control"));
    setActionText(invertSelectionAction, tr("Invert selection"),
                  tr("Invert the current fixture selection within the space"));
}

// Follows the element to its fixture, the fixture's model and the model's description of that
// element. A broken link or an index beyond the model's elements gives 0, which no capability
// selection keeps.
int EditableFixtureSelector::elementCapabilities(std::uint32_t elementId)
{
    const auto element = Archive::findObject<FixtureElement>(Archive::ObjectId(elementId));
    if (!element)
        return 0;
    const auto fixture = Archive::findObject<Fixture>(element->getFixtureId());
    if (!fixture)
        return 0;
    const auto model = Archive::findObject<FixtureModel>(fixture->getModelId());
    if (!model || element->getElementIndex() >= model->getElements().size())
        return 0;
    const FixtureModelElement& description = model->getElements()[element->getElementIndex()];
    int bits = 0;
    // Intensity counts only as the first entry of the parameters, whereas colour temperature may
    // stand anywhere among them.
    if (!description.parameters.empty() && description.parameters.begin()->first == FunctionIntensity)
        bits |= Intensity;
    if (description.parameters.count(FunctionColourTemperature))
        bits |= ColourTemperature;
    // Either of the two flag bits is enough.
    if (description.flags & 0x1001)
        bits |= Colour;
    return bits;
}

Pellin::Bitvector EditableFixtureSelector::sampleHalf(const Pellin::Bitvector& elements, const RandomSource& random)
{
    Pellin::Bitvector kept = elements;
    const std::size_t n = elements.count();
    // Half of one element rounds down to none, so sets this small come back unchanged.
    if (n < 2)
        return kept;
    // Rounds down: of five elements two are to go. The first goes with chance 2/5; the second then
    // with 1/4 if the first went, or 2/4 if it stayed.
    std::size_t toDrop = n / 2;
    std::size_t i = 0;
    for (auto id = elements.find_first(); id != Pellin::Bitvector::npos && toDrop > 0;
         id = elements.find_next(id), ++i) {
        // Selection sampling: each remaining element goes with the chance
        // that is still to be dropped over what is still to be seen.
        if (double(toDrop) / double(n - i) > uniformFraction(random)) {
            kept.reset(id);
            --toDrop;
        }
    }
    return kept;
}

void EditableFixtureSelector::selectNone()
{
    m_selection.clearSelection(VeskoSelectionManager::Fixtures);
}

void EditableFixtureSelector::selectAll()
{
    m_selection.selectFixtures(m_scenes.inScopeFixtures(), SelectionManager::ClearAndSelect);
}

void EditableFixtureSelector::selectByOrder(bool odd)
{
    Pellin::Bitvector fixtures = m_scenes.inScopeFixtures();
    for (auto id = fixtures.find_first(); id != Pellin::Bitvector::npos; id = fixtures.find_next(id)) {
        const auto fixture = Archive::findObject<Fixture>(Archive::ObjectId(id));
        // An unset order (-1) has its lowest bit set: it counts as odd.
        const std::int32_t order = fixture ? std::int32_t(fixture->getFixtureOrder()) : -1;
        // Order 3 has its lowest bit set and is odd; 0 is even. A fixture that cannot be found
        // takes -1 above and so lands with the odd ones. Clearing the current bit does not disturb
        // the walk, which continues from the next higher id.
        if (((order & 1) != 0) != odd)
            fixtures.reset(id);
    }
    m_selection.selectFixtures(fixtures, SelectionManager::ClearAndSelect);
}

void EditableFixtureSelector::selectRandom()
{
    const Pellin::Bitvector& elements = m_scenes.inScopeFixtureElements();
    // Leaves the current selection untouched; sampleHalf would return so small a set whole, and it
    // would then replace the selection.
    if (elements.count() < 2)
        return;
    selectElements(sampleHalf(elements, m_random));
}

void EditableFixtureSelector::selectByCapabilities(int capabilities)
{
    Pellin::Bitvector chosen = m_scenes.inScopeFixtureElements();
    for (auto id = chosen.find_first(); id != Pellin::Bitvector::npos; id = chosen.find_next(id)) {
        const int bits = elementCapabilities(std::uint32_t(id));
        // Intensity demands an exact match, the others just their bit: an element with intensity
        // and colour is dropped for Intensity but kept for Colour.
        const bool keep = capabilities == Intensity ? bits == Intensity : (bits & capabilities) != 0;
        if (!keep)
            chosen.reset(id);
    }
    selectElements(chosen);
}

void EditableFixtureSelector::invertSelection()
{
    Pellin::Bitvector chosen = m_scenes.inScopeFixtureElements();
    // This refers to the manager's own set, so the new selection is completed in a copy before
    // selectElements changes anything.
    const Pellin::Bitvector& selected = m_selection.selection(VeskoSelectionManager::FixtureElements);
    // The two sets may differ in size, and ids rise along the walk, so it can end at the first one
    // beyond the scope's set. With 1, 2 and 3 in scope and 2 and 9 selected, 1 and 3 remain;
    // selected elements outside the scope are not carried over.
    for (auto id = selected.find_first(); id != Pellin::Bitvector::npos && id < chosen.size(); id = selected.find_next(id))
        chosen.reset(id);
    selectElements(chosen);
}

void EditableFixtureSelector::selectElements(const Pellin::Bitvector& elements)
{
    m_selection.selectFixtureElements(elements, SelectionManager::ClearAndSelect);
}
