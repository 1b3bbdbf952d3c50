#pragma once

// Bringing a fixture model from the installed fixture library into the
// project: the project keeps its own copy of every model its fixtures use,
// with the `Function` objects its parameters name. The library numbers
// functions by its own index, the project by object id; the usage tracker
// keeps the map between the two. Everything runs inside the caller's edit
// transaction; a model the library lacks, or too few free function ids, is
// told to the user before anything changes.

#include "pellin_core/id_set.h"

#include <QString>

#include <cstdint>

class FixtureLibrary;
class FixtureModel;
class FixtureModelKey;

namespace TarnelOperations {

class OperationMessages;

// The function array's capacity question, in the functions' wording.
bool checkFunctionCapacity(OperationMessages& messages, std::uint64_t count);

// Sets the index in a mask that grows to the next power of two above it.
void setFunctionBit(Pellin::Bitvector& mask, std::uint32_t index);
// A fresh mask of 64 bits with every library function index the model's elements use.
Pellin::Bitvector usedFunctions(const FixtureModel& definition);
// The used functions the project does not map yet.
Pellin::Bitvector missingFunctions(const FixtureModel& definition);

// The project's model of the key, else the library's definition (its missing
// functions added to the mask), else null.
const FixtureModel* findFixtureModel(const FixtureLibrary& library, const FixtureModelKey& key,
                                     Pellin::Bitvector& neededFunctions);
// The project's model (modelId set) or the library's definition ready to be
// added (modelId -1); null after telling the user why not (under the title).
const FixtureModel* prepareFixtureModel(const FixtureLibrary& library, OperationMessages& messages,
                                        const FixtureModelKey& key, const QString& windowTitle, std::int32_t& modelId);
// Maps every missing function of the model, reusing project functions of the
// same name; false when the function ids ran out.
bool addModelFunctions(const FixtureLibrary& library, const FixtureModel& definition);
// A project copy of the definition with its functions mapped; its id. With
// a model id the copy replaces that model (released beforehand with
// releaseFixtureModel, committed and not yet edited) under its id.
std::uint32_t addFixtureModel(const FixtureLibrary& library, const FixtureModel& definition,
                              std::uint32_t inPlaceOf = 0xFFFFFFFFu);

} // namespace TarnelOperations
