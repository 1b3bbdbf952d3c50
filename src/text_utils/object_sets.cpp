#include "text_utils/object_sets.h"

#include "archive/typed_access.h"
#include "model/programming/fixture.h"

namespace ObjectSets {

void elementsOfFixtures(const Pellin::Bitvector& fixtures, Pellin::Bitvector& elements)
{
    elements.reset();
    for (auto bit = fixtures.find_first(); bit != Pellin::Bitvector::npos; bit = fixtures.find_next(bit)) {
        const auto fixture = Archive::findCommittedObject<Fixture>(static_cast<Archive::ObjectId>(bit));
        if (!fixture)
            continue;
        for (const std::uint32_t element : fixture->getElementIds())
            Pellin::safeBitvectorSet(elements, element, false);
    }
}

} // namespace ObjectSets
