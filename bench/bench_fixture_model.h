#pragma once

// The fixture model the engine benchmarks play: one element of the given
// number of 8-bit functions (0, 1, ...) on consecutive channels, each one
// proportional range, added to the current database's models under an id.

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/programming/fixture_model.h"

#include <cstdint>
#include <memory>

inline void addEightBitModel(Archive::ObjectId modelId, std::uint32_t functions, std::int32_t modelClass = 0,
                             std::uint16_t flags = 0)
{
    auto model = std::make_shared<FixtureModel>();
    model->getSpec().modelClass = modelClass;
    FixtureModelElement element;
    element.flags = flags;
    element.patchPoints = {{0, static_cast<std::uint16_t>(functions)}};
    for (std::uint32_t func = 0; func < functions; ++func) {
        Parameter p;
        p.type = Parameter::Ltp8Bit;
        p.patchOffset = static_cast<std::uint16_t>(func);
        p.ranges = {{0, 255, "", ParamRange::Proportional}};
        element.parameters[func] = p;
    }
    model->addElement(element);
    Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
}
