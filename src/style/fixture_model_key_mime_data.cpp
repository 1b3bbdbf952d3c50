/*
 * Offers the fixture type format only while the key is a mode key.
 */
#include "style/fixture_model_key_mime_data.h"

#include "style/fixture_mime_names.h"

bool FixtureModelKeyMimeData::hasFormat(const QString& format) const
{
    return m_key.isModeKey() && format == FixtureMimeTypes::FixtureType;
}
