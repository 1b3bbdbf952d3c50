#pragma once

// IoMTypeTracker: the io mtype tracker, one kind of ObjectBase.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/interfaces/io_m_type_key.h"
#include "model/interfaces/io_module.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>

class IoMTypeTracker : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(284)
    // The one tracker of a project is object 14 of the singletons' array.
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId ProjectObjectId = 14;
    // Type numbers per class in a new project.
    static constexpr std::uint32_t NumbersPerClass = 32768;

    using Owners = std::map<IoMTypeKey, std::uint32_t>;
    using FreeNumbers = std::map<std::uint32_t, Pellin::Bitvector>;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<IoMTypeTracker>(*this); }

    // Gives each of the classes 16, 17 and 18 that has no free set yet a set
    // of that many numbers, all free; existing sets stay as they are.
    void initialise(std::uint32_t triggerCount, std::uint32_t conditionCount, std::uint32_t actionCount);
    // Takes the lowest free number of the class for the module; 0xFFFF when
    // the class has no free set or no free number below 65535.
    std::uint16_t allocate(std::uint32_t arrayId, std::uint32_t moduleId);
    // Records the module (as the calling thread sees it) as the owner of
    // every key it maps and takes those numbers out of the free sets. A module
    // id that names no module changes nothing.
    void claimModuleTypes(std::uint32_t moduleId);
    // Gives the numbers of the committed module's keys back: the keys lose
    // their owner and the numbers are free again. A key another module owns
    // is left to that module.
    void releaseModuleTypes(std::uint32_t moduleId);

    // The owning module's object id; -1 when the key has no owner.
    std::int32_t ownerOf(const IoMTypeKey& key) const;
    const Owners& getOwners() const { return m_owners; }
    const FreeNumbers& getFreeNumbers() const { return m_freeNumbers; }

    // Adds a new, initialised tracker to the project unless it has one; needs
    // an open edit transaction. True when one was added.
    static bool addToProjectIfMissing(Archive::DatabaseId databaseId = 0);

private:
    void claimKeys(const IoModule& module, std::uint32_t moduleId);

    Owners m_owners;
    FreeNumbers m_freeNumbers;
};
