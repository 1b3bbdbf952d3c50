/*
 * Answers to the fixture selection format and to no other.
 */
#include "style/fixture_selection_mime_data.h"

#include "style/fixture_mime_names.h"

bool FixtureSelectionMimeData::hasFormat(const QString& format) const
{
    return format == FixtureMimeTypes::FixtureSelection;
}
