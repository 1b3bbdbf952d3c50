#pragma once

// The accessors of an archived object the user knows by a number and a name;
// the object's own load and save stream `userId` where its form puts it.

#include "model/core/user_object_id.h"

#include <QString>

#include <cstdint>

class UserIdentified
{
public:
    const UserObjectId& getUserId() const { return userId; }
    const QString& getUserName() const { return userId.userName; }
    void setUserName(const QString& name) { userId.setUserName(name); }
    std::uint32_t getUserNumber() const { return userId.userNumber; }
    void setUserNumber(std::uint32_t number) { userId.userNumber = number; }
    // Number and name as given, as a copy or a loader takes them.
    void setUserId(const UserObjectId& id) { userId = id; }

protected:
    UserObjectId userId;
};
