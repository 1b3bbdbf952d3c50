#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/element_parameter_fields.h"

#include <cstdint>

// Type 100 "Scene": the static scene played.
struct SceneParameters
{
    std::int32_t sceneId = 0;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const SceneParameters&) const = default;
    void merge(const SceneParameters& other);
    void apply(const SceneParameters& edit);
};
