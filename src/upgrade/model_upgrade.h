#pragma once

// Conversions of playback groups, fixture models and model groups of older
// projects: the eight standard playback groups, shared fixture models built
// from the definitions the oldest projects stored in every fixture, the
// colour functions early beta models need, and one group per fixture model.

#include "archive/object_base.h"
#include "model/core/fix_or_group_key.h"
#include "pellin_core/id_set.h"
#include "upgrade/upgrade_versions.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>

class LegacyStreamedData;

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

namespace LegacyUpgrade {

// The fixtures addressed as fixture elements, gathered up to 500; up to 299
// also, per fixture model, their element keys by fixture user number. Kept
// for the whole conversion.
struct ElementFixtures
{
    Pellin::Bitvector fixtures;
    std::map<Archive::ObjectId, std::multimap<std::uint32_t, FixOrGroupKey>> keysByModel;
};

// The fixture library's name of a manufacturer id (an "Unknown manufacturer"
// text for an id it does not know).
using ManufacturerNames = std::function<QString(std::uint16_t manufacturerId)>;

// Up to 522: playback groups "A" to "H" numbered 1 to 8. Up to 26 group 4
// goes; up to 140 the IO-module manager's view state.
void addPlaybackGroups(ArchiveVersion version, Archive::DatabaseId databaseId);

// Up to 61: every fixture with a stored definition gets the shared model of
// that definition's key, made from the first fixture met with the key. An
// element record the load lacks takes the defaults; each such repair is
// appended to `repairs`. The model keeps the manufacturer's name when names
// are given.
void buildFixtureModels(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy,
                        QStringList& repairs, const ManufacturerNames& names = {});

// Up to 538 the records of stored fixture models are brought into the form
// the fixture library gives them now. DALI models: every element skips the
// channel-footprint rules and renders no DMX values, each of its patch-point
// slots holds one channel, and its real parameters are numbered by slot in
// function order (from 0 for the two generic multi-channel DALI models
// 0/164 and 0/169, all 0 for the others). Up to 299 also: in a model with hue
// tables, an element whose first parameter is a dimmable intensity has the
// parameters of its hue-table functions follow that intensity.
void fixupFixtureModelRecords(ArchiveVersion version, Archive::DatabaseId databaseId);

// Up to 586 every fixture model takes the name of its key's manufacturer
// (the model's extra text, `FixtureModel::getExtraText`, stored from 587 on). Without a
// source of names the models keep what they have and the log says so.
void refreshManufacturerNames(ArchiveVersion version, Archive::DatabaseId databaseId, const ManufacturerNames& names);

ElementFixtures surveyElementFixtures(ArchiveVersion version, Archive::DatabaseId databaseId);

// Up to 35: models with colour-mixing parameters (functions 23 to 26) are
// logged and warned about in a critical message, and the functions they need
// (hue, saturation and brightness, or warm and cool white) are added where
// their ids are free.
void addBetaColourFunctions(ArchiveVersion version, Archive::DatabaseId databaseId,
                            TarnelOperations::OperationMessages& messages);

// Up to 37 group 3 leaves group 0; up to 299 group 3 goes and every fixture
// model with element fixtures gets its default group, listed in group 1.
void addModelGroups(ArchiveVersion version, Archive::DatabaseId databaseId, const ElementFixtures& elements);

// Up to 501: the DALI values static scenes kept per fixture move into their
// looks, under the first element of each fixture addressed as an element
// (an element byte set); values of other fixtures are not kept. The fixture
// is asked itself rather than the survey, which stops at 500 and would drop
// every value of a version-501 project.
void moveSceneDaliValuesToElements(ArchiveVersion version, Archive::DatabaseId databaseId,
                                   const LegacyStreamedData& legacy);

} // namespace LegacyUpgrade
