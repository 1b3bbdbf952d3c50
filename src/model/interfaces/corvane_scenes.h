#pragma once

// CorvaneScenes: the corvane scenes, one kind of ObjectBase.

#include "archive/object_base.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>
#include <utility>

class CorvaneScenes : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(655)

    // Stands for "no scene number"; never stored.
    static constexpr std::uint8_t NoScene = 16;

    // Map of uint32 object id to uint8 scene number.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    std::uint8_t sceneNumber(std::uint32_t objectId) const;
    // NoScene removes the ids; a number above it changes nothing.
    void assignSceneNumber(const Pellin::Bitvector& ids, std::uint8_t number);
    // The first entry, in id order, whose id is in the set.
    std::pair<std::map<std::uint32_t, std::uint8_t>::const_iterator, bool>
    firstInSet(const Pellin::Bitvector& ids) const;

    const std::map<std::uint32_t, std::uint8_t>& getSceneNumbers() const { return m_sceneNumbers; }

private:
    std::map<std::uint32_t, std::uint8_t> m_sceneNumbers;
};
