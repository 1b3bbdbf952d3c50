#include "style/fixture_mime_types.h"

#include "style/fixture_model_key_mime_data.h"
#include "style/fixture_selection_mime_data.h"

#include <QMimeData>

bool FixtureMimeTypes::accepts(const QMimeData* data, const QString& format)
{
    // qobject_cast reads the object's own meta-object: the data of a drop from
    // another program is Qt's own class and never passes.
    const bool ours = qobject_cast<const FixtureModelKeyMimeData*>(data) != nullptr
                      || qobject_cast<const FixtureSelectionMimeData*>(data) != nullptr;
    return ours && data->hasFormat(format);
}
