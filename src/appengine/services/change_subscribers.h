#pragma once

// Who follows the commits of the open project's arrays and of its
// single-row objects (the controller, the project properties, the settings
// objects). A recipient registers once, where it is built, a handler per
// array or object row it reads, with a rank that places it among that
// array's or row's other recipients: the order in which views and caches
// hear of one commit matters (a cache is current before the views that read
// it), and it is not the order they are built in. Lower ranks go first;
// equal ranks keep the order they registered in.

#include "appengine/services/array_change_delivery.h"
#include "archive/archive_error.h"
#include "archive/change_signals.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

class ChangeSubscribers
{
public:
    using Handler = std::function<void(const ArrayChangeDelivery&)>;
    struct Subscription
    {
        int rank = 0;
        // Static text: the recipient's name in the record of a delivery.
        const char* name = nullptr;
        Handler handler;
    };
    using ObjectHandler = std::function<void(const Archive::ObjectChangeSignal&)>;
    // Whether a commit of the row concerns the recipient at all; a recipient
    // passed over is not told and not recorded.
    using ObjectFilter = bool (*)(const Archive::ObjectChangeSignal&);
    struct ObjectSubscription
    {
        int rank = 0;
        const char* name = nullptr;
        ObjectHandler handler;
        // Null: every commit of the row.
        ObjectFilter accepts = nullptr;
    };
    using ObjectRow = std::pair<Archive::ArrayId, Archive::ObjectId>;

    void subscribe(Archive::ArrayId arrayId, int rank, const char* name, Handler handler);
    void subscribeObject(ObjectRow row, int rank, const char* name, ObjectHandler handler,
                         ObjectFilter accepts = nullptr);
    // The array's recipients in the order they are told; empty for an array
    // that no one follows.
    const std::vector<Subscription>& subscribers(Archive::ArrayId arrayId) const;
    const std::vector<ObjectSubscription>& objectSubscribers(ObjectRow row) const;
    // The names of the array's recipients, in the order they are told.
    std::vector<const char*> names(Archive::ArrayId arrayId) const;
    std::vector<const char*> objectNames(ObjectRow row) const;
    void clear()
    {
        m_subscriptions.clear();
        m_objectSubscriptions.clear();
    }

private:
    std::map<Archive::ArrayId, std::vector<Subscription>> m_subscriptions;
    std::map<ObjectRow, std::vector<ObjectSubscription>> m_objectSubscriptions;
};
