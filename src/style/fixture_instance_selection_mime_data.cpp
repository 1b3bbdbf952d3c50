/*
 * Answers to its own format name and passes every other name to the base class.
 */
#include "style/fixture_instance_selection_mime_data.h"

#include "style/fixture_mime_types.h"

bool FixtureInstanceSelectionMimeData::hasFormat(const QString& format) const
{
    return format == FixtureMimeTypes::FixtureInstanceSelection || FixtureSelectionMimeData::hasFormat(format);
}
