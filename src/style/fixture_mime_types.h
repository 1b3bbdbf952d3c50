#pragma once

// The names of the drags of fixture types, fixtures, fixture selections and
// patch records. These drags never leave the program: no bytes are written in
// these formats (formats() of the drag data lists nothing), and a receiver,
// having matched a name, reads the fields of the data object itself. A drop
// from another program can offer the same names with data of its own, so a
// receiver asks `FixtureMimeTypes::accepts`, which answers only for data this
// program made.

#include "style/fixture_mime_names.h"

#include <QString>

class QMimeData;

namespace FixtureMimeTypes {

// True when the data is fixture drag data of this program (checked through
// its meta-object, never by a blind cast) and answers the format. Data of
// any other origin, null included, is refused whatever names it offers.
bool accepts(const QMimeData* data, const QString& format);

} // namespace FixtureMimeTypes
