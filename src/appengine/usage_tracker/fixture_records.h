#pragma once

// The fixture side of the usage records: fixture numbers and RDM UIDs, the
// placed instances of each fixture and of each layout, the project's fixture
// models by key with their users, and the owner of every fixture sampler.

#include "appengine/usage_tracker/user_number_index.h"
#include "appengine/usage_tracker/usage_record.h"
#include "appengine/usage_tracker/users_map.h"
#include "model/core/free_user_numbers.h"

#include <QString>
#include <QUuid>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <map>

namespace UsageRecords {

class FixtureUsage : public UsageRecord<FixtureUsage, 3>
{
public:
    bool operator==(const FixtureUsage&) const = default;

    FreeUserNumbers userNumbers{100000};
    UserNumberIndex numberIndex;
    std::map<std::uint64_t, std::uint32_t> fixturesByRdmUid;

    // Maps every UID to the fixture (a UID held by another fixture moves).
    void setRdmUid(std::uint64_t uid, std::uint32_t fixtureId) { fixturesByRdmUid[uid] = fixtureId; }
    // Erases the UID only while it maps to this fixture: another fixture that
    // carries the same UID keeps it.
    void eraseRdmUid(std::uint64_t uid, std::uint32_t fixtureId);
    // -1 when absent.
    std::uint32_t fixtureOfRdmUid(std::uint64_t uid) const;
};

class FixtureInstanceUsage : public UsageRecord<FixtureInstanceUsage, 4>
{
public:
    bool operator==(const FixtureInstanceUsage&) const = default;

    std::map<std::uint32_t, IdSet> instancesOfFixture;
    // 4000 bits each (the fixture-instance array's capacity).
    std::map<std::uint32_t, IdBits> instancesByLayout;
};

// One fixture model of the project.
struct FixtureModelEntry
{
    std::uint32_t key = 0; // the fixture-model key's word
    std::uint32_t modelId = NoId;
    bool hasNamedComponents = false;
    QUuid uuid;
    // The model's colour parameters (its hue tables): name -> parameter number.
    std::map<QString, std::uint32_t> colourParameters;
    bool operator==(const FixtureModelEntry&) const = default;
};

class FixtureModelUsage : public UsageRecord<FixtureModelUsage, 6>
{
public:
    struct ByKey;
    struct ById;
    // Models by key (not unique: equal keys keep the order entered) and by id (unique).
    using Models = boost::multi_index_container<
        FixtureModelEntry,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_non_unique<boost::multi_index::tag<ByKey>,
                                                   boost::multi_index::member<FixtureModelEntry, std::uint32_t,
                                                                              &FixtureModelEntry::key>>,
            boost::multi_index::ordered_unique<boost::multi_index::tag<ById>,
                                               boost::multi_index::member<FixtureModelEntry, std::uint32_t,
                                                                          &FixtureModelEntry::modelId>>>>;

    bool operator==(const FixtureModelUsage&) const = default;

    UsersMap users;
    Models models;

    // The first model entered with the key, -1 when none.
    std::uint32_t modelIdOfKey(std::uint32_t key) const;
};

class FixtureSamplerUsage : public UsageRecord<FixtureSamplerUsage, 38>
{
public:
    bool operator==(const FixtureSamplerUsage&) const = default;

    // A group (array 5) or a space (array 45).
    std::map<std::uint32_t, ObjectRef> samplerOwners;
};

} // namespace UsageRecords
