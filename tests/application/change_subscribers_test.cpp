// The register of an array's recipients: they are told in the order of their
// ranks whatever order they registered in, equal ranks in the order they
// came, only of the arrays they follow; and the typed change set they read is
// made once per delivery and shared.

#include "appengine/services/array_change_delivery.h"
#include "appengine/services/change_subscribers.h"
#include "archive/change_signals.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ChangeSubscribersTestFile {

const Archive::ArrayId Followed = TagSet::_getArrayId();
const Archive::ArrayId Other = Tag::_getArrayId();

std::vector<std::string> deliver(const ChangeSubscribers& subscribers, Archive::ArrayId arrayId)
{
    std::vector<std::string> told;
    const Archive::ArrayChangeSignal signal(1, arrayId, nullptr);
    const ArrayChangeDelivery delivery(signal);
    for (const ChangeSubscribers::Subscription& recipient : subscribers.subscribers(arrayId)) {
        recipient.handler(delivery);
        told.emplace_back(recipient.name);
    }
    return told;
}

TEST(ChangeSubscribers, RecipientsAreToldByRankNotByTheOrderTheyRegistered)
{
    struct Case
    {
        const char* title;
        std::vector<std::pair<int, const char*>> registered;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"ranks in order", {{0, "A"}, {1, "B"}, {2, "C"}}, {"A", "B", "C"}},
        {"ranks reversed", {{2, "C"}, {1, "B"}, {0, "A"}}, {"A", "B", "C"}},
        {"ranks shuffled", {{1, "B"}, {3, "D"}, {0, "A"}, {2, "C"}}, {"A", "B", "C", "D"}},
        {"equal ranks keep their order",
         {{1, "first"}, {0, "zero"}, {1, "second"}, {1, "third"}},
         {"zero", "first", "second", "third"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.title);
        ChangeSubscribers subscribers;
        for (const auto& [rank, name] : row.registered)
            subscribers.subscribe(Followed, rank, name, [](const ArrayChangeDelivery&) {});
        EXPECT_EQ(deliver(subscribers, Followed), row.expected);
        const std::vector<const char*> names = subscribers.names(Followed);
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), row.expected);
    }
}

TEST(ChangeSubscribers, AnArrayIsToldOnlyToItsOwnRecipientsAndClearForgetsThemAll)
{
    ChangeSubscribers subscribers;
    subscribers.subscribe(Followed, 0, "TagSets", [](const ArrayChangeDelivery&) {});
    subscribers.subscribe(Other, 0, "Tags", [](const ArrayChangeDelivery&) {});
    EXPECT_EQ(deliver(subscribers, Followed), std::vector<std::string>{"TagSets"});
    EXPECT_EQ(deliver(subscribers, Other), std::vector<std::string>{"Tags"});
    EXPECT_TRUE(deliver(subscribers, Space::_getArrayId()).empty());
    subscribers.clear();
    EXPECT_TRUE(deliver(subscribers, Followed).empty());
    EXPECT_TRUE(deliver(subscribers, Other).empty());
}

// Two rows of one array are two lists: a row's recipients by rank, the other
// row's not among them, and the array itself followed by no one.
TEST(ChangeSubscribers, AnObjectRowIsToldOnlyToItsOwnRecipientsByRank)
{
    const ChangeSubscribers::ObjectRow first{Followed, 12};
    const ChangeSubscribers::ObjectRow second{Followed, 14};
    ChangeSubscribers subscribers;
    const auto ignore = [](const Archive::ObjectChangeSignal&) {};
    subscribers.subscribeObject(first, 1, "Late", ignore);
    subscribers.subscribeObject(second, 0, "Other", ignore);
    subscribers.subscribeObject(first, 0, "Early", ignore);
    const auto names = [&](ChangeSubscribers::ObjectRow row) {
        const std::vector<const char*> list = subscribers.objectNames(row);
        return std::vector<std::string>(list.begin(), list.end());
    };
    EXPECT_EQ(names(first), (std::vector<std::string>{"Early", "Late"}));
    EXPECT_EQ(names(second), std::vector<std::string>{"Other"});
    EXPECT_TRUE(subscribers.subscribers(Followed).empty());
    subscribers.clear();
    EXPECT_TRUE(names(first).empty());
    EXPECT_TRUE(names(second).empty());
}

TEST(ArrayChangeDelivery, TheChangeSetIsMadeOnceAndSharedByEveryReader)
{
    auto set = std::make_shared<Archive::ArrayChangeSet>();
    set->insert({5, Archive::PointerBase(std::make_shared<Tag>()), {}});
    const Archive::ArrayChangeSignal signal(1, Tag::_getArrayId(), set);
    const ArrayChangeDelivery delivery(signal);
    const Archive::ArrayChange<Tag>& first = delivery.changes<Tag>();
    const Archive::ArrayChange<Tag>& second = delivery.changes<Tag>();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.added.size(), 1u);
    EXPECT_EQ(&delivery.signal(), &signal);
    // One array holds one class: reading it as another is refused.
    EXPECT_THROW(delivery.changes<TagSet>(), std::logic_error);
}

} // namespace ChangeSubscribersTestFile
