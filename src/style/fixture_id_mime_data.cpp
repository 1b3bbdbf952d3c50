/*
 * Looks up a fixture id once, at construction, and keeps the outcome as the drag's id and model
 * key. hasFormat() then answers from these two, so the fixture format and the fixture type format
 * can be offered independently.
 */
#include "style/fixture_id_mime_data.h"

#include "archive/typed_access.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model_spec.h"
#include "style/fixture_mime_types.h"
#include "text_utils/object_sets.h"

namespace {

std::int32_t existingFixture(std::int32_t fixtureId)
{
    return fixtureId >= 0 && Archive::findCommittedObject<Fixture>(Archive::ObjectId(fixtureId)) ? fixtureId : -1;
}

FixtureModelKey modelKeyOf(std::int32_t fixtureId)
{
    // Negative ids are stopped before the cast, which would turn -1 into 4294967295.
    const FixtureModelSpec* model =
        fixtureId < 0 ? nullptr : ObjectSets::fixtureModelOfFixture(std::uint32_t(fixtureId));
    return model ? model->key : FixtureModelKey();
}

} // namespace

FixtureIdMimeData::FixtureIdMimeData(std::int32_t fixtureId)
    : FixtureModelKeyMimeData(modelKeyOf(fixtureId))
    , m_fixtureId(existingFixture(fixtureId))
{
}

bool FixtureIdMimeData::hasFormat(const QString& format) const
{
    if (m_fixtureId != -1 && format == FixtureMimeTypes::FixtureId)
        return true;
    return FixtureModelKeyMimeData::hasFormat(format);
}
