#pragma once

// The fixture type a discovered RDM device stands for: the fixture model, and
// whether the fixture library found it (automatic) rather than the user
// choosing it; the type's name, its single patch point (256 when it has none
// or several) and that patch point's channel count.

#include "model/core/fixture_model_key.h"

#include <QMetaType>
#include <QString>

#include <cstdint>

struct RdmTypeMatch
{
    static constexpr std::uint64_t NoSingleMode = 256;

    FixtureModelKey key;
    bool automatic = false;
    QString typeName;
    std::uint64_t mode = NoSingleMode;
    std::uint32_t footprint = 0;

    bool isPresent() const { return key.isValid(); }
    bool operator==(const RdmTypeMatch&) const = default;
};

Q_DECLARE_METATYPE(RdmTypeMatch)
