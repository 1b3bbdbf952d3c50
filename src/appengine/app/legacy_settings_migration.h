#pragma once

// The one-time copy of the settings of the program's older stores into the
// current store, at the first start of this program on a computer. Every
// setting, the versioned ones included, lives in the one current store, so
// the copy happens only while that store is still empty and never overwrites
// what this program has written since.

#include <QString>

class SoftwareVersion;

struct LegacySettingsStores
{
    QString organisation;
    // The store this program reads and writes.
    QString current;
    // The older unversioned store, copied key by key.
    QString legacy;
    // The older versioned store: five groups of `version` are copied, then
    // its group of that version is removed.
    QString legacyVersioned;
};

// The program's own stores ("Lumeri Controls": "KivorraSystem" from
// "MorvathSystem" and "Morvath").
LegacySettingsStores programSettingsStores();

// True when the current store was empty and received the older settings.
bool migrateLegacySettings(const LegacySettingsStores& stores, const SoftwareVersion& version);
