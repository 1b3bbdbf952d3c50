#pragma once

// Who follows the commits of each of the open project's arrays. A recipient
// registers once, where it is built, a handler per array it reads, with a
// rank that places it among that array's other recipients: the order in
// which views and caches hear of one commit matters (a cache is current
// before the views that read it), and it is not the order they are built
// in. Lower ranks go first; equal ranks keep the order they registered in.

#include "appengine/services/array_change_delivery.h"
#include "archive/archive_error.h"

#include <functional>
#include <map>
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

    void subscribe(Archive::ArrayId arrayId, int rank, const char* name, Handler handler);
    // The array's recipients in the order they are told; empty for an array
    // that no one follows.
    const std::vector<Subscription>& subscribers(Archive::ArrayId arrayId) const;
    // The names of the array's recipients, in the order they are told.
    std::vector<const char*> names(Archive::ArrayId arrayId) const;
    void clear() { m_subscriptions.clear(); }

private:
    std::map<Archive::ArrayId, std::vector<Subscription>> m_subscriptions;
};
