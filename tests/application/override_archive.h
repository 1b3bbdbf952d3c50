#pragma once

// A controller's override database as the controller sends it: an archive
// database (made from the project's table of arrays) holding the one
// FixtureOverrides object, saved into a folder and packed as a gzip-compressed
// tar of its "archive.tarn". The tests' fake units and the played controller
// both send what this makes, so the program reads it as it reads a real
// controller's.

#include <QByteArray>
#include <QString>

class FixtureOverrides;

namespace AppTest {

// The packed archive, made in `folder` (created when missing); empty when the
// database could not be made or packed.
QByteArray packOverrideDatabase(const FixtureOverrides& overrides, const QString& folder);

} // namespace AppTest
