#pragma once

// The item roles every fixture library tree model answers and every fixture
// chooser reads, and the meta-types their values travel in.

#include "model/core/fixture_model_key.h"
#include "model/programming/fixture_model_spec.h"

#include <QMetaType>

namespace FixtureLibraryRoles {

enum Role : int {
    ManufacturerId = 257, // int, manufacturer rows
    Key = 258, // FixtureModelKey, fixture rows
    ModelId = 259, // unsigned, key bits 15-24
    ModeId = 260, // unsigned, key bits 25-31
    Uuid = 261, // QUuid
    ModelClass = 262, // FixtureModelSpec::ModelClass
    SimpleLed = 263, // bool: a simple LED model
    SinglePatch = 264, // bool: one element with one patch point
    PatchPointCount = 265, // unsigned; no value when 0
    ChannelCount = 266, // unsigned, over all patch points
    Legacy = 267, // bool
    RowKind = 268, // int: 0 manufacturer, 1 fixture
    Favourite = 269, // bool, answered by the model; settable
    Sort = 270, // SortItem
    LibrarySource = 271, // unsigned; all ones when there is none
    DaliManufacturer = 272, // bool, stored on the "Generic DALI" row
    SearchTerms = 273, // QString, fixture rows: kind and function words (FixtureSearchTerms)
};

enum RowKindValue : int { ManufacturerRow = 0, FixtureRow = 1 };

} // namespace FixtureLibraryRoles

Q_DECLARE_METATYPE(FixtureModelKey)
Q_DECLARE_METATYPE(FixtureModelSpec::ModelClass)
