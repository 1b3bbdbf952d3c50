#pragma once

// The kept logins of controllers in the program's settings store, one text
// per controller under LoginsKey. The digest in it logs in to that controller
// as the password would, so the store's file is made readable by its owner
// alone whenever a credential is written.

#include "node_network/node_login_store.h"

#include <QString>

#include <optional>

class VersionedSettings;

class SettingsNodeLoginStore : public NodeLoginStore
{
public:
    static constexpr const char* LoginsKey = "Network/KeptLogins";

    explicit SettingsNodeLoginStore(VersionedSettings& settings) : m_settings(settings) {}

    std::vector<KeptLogin> load() override;
    void save(const std::vector<KeptLogin>& logins) override;

    // One credential as stored, and back; none for a malformed text.
    static QString encode(const KeptLogin& login);
    static std::optional<KeptLogin> decode(const QString& text);

private:
    VersionedSettings& m_settings;
};
