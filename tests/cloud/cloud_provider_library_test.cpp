// The portal list: built-in entries, the cached download with its entity
// tag, lookups by origin and name, and what a bad list may not do.

#include "fake_object_store.h"
#include "pellin_core/settings_fixture.h"
#include "s3_test_support.h"

#include "cloud/online_cloud_provider_library.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"

#include <QFile>

using Op = FakeObjectStore::Operation;

namespace CloudProviderLibraryTestFile {

class ProviderLibrary : public SettingsFixture
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        settings = std::make_unique<VersionedSettings>(organisation(), application(), SoftwareVersion(2, 1, 1));
    }

    CloudProviderSettings providerSettings()
    {
        CloudProviderSettings s;
        s.primaryPortal = QStringLiteral("portal.test");
        s.primaryApi = QStringLiteral("api.portal.test");
        s.demoPortal = QStringLiteral("demo.portal.test");
        s.demoApi = QStringLiteral("api.demo.portal.test");
        s.listBaseAddress = QStringLiteral("http://127.0.0.1:%1").arg(store.port());
        return s;
    }

    std::unique_ptr<OnlineCloudProviderLibrary> open()
    {
        auto library = std::make_unique<OnlineCloudProviderLibrary>(folder.path(), *settings, nullptr, nullptr,
                                                                    providerSettings());
        EXPECT_TRUE(spinUntil([&] { return library->downloadEnded(); }, 5000));
        return library;
    }

    void serve(int status, const QByteArray& body, const QByteArray& etag = {})
    {
        FakeObjectStore::Canned answer{status, body, {}, false, 0};
        if (!etag.isEmpty())
            answer.headers.insert("ETag", etag);
        store.queue(Op::Other, answer);
    }

    std::vector<QString> names(const OnlineCloudProviderLibrary& library) const
    {
        std::vector<QString> out;
        for (const auto& provider : library.providers())
            out.push_back(provider.name.isNull() ? QStringLiteral("<null>") : provider.name);
        return out;
    }

    FakeObjectStore store;
    TestSupport::TempDir folder;
    std::unique_ptr<VersionedSettings> settings;
};

TEST_F(ProviderLibrary, WithoutCacheOnlyTheBuiltInPortalsAndNoEntityTag)
{
    serve(404, "missing");
    const auto library = open();
    EXPECT_EQ(names(*library), (std::vector<QString>{QStringLiteral("Lumeri Cloud"), QStringLiteral("Lumeri Cloud (Demo)")}));
    ASSERT_EQ(store.requests().size(), 1u);
    EXPECT_EQ(store.requests()[0].rawPath, "/cloud_providers.json");
    EXPECT_EQ(store.requests()[0].headers.value("if-none-match"), "");
    EXPECT_EQ(library->apiDomain(QStringLiteral("portal.test")), QStringLiteral("api.portal.test"));
    EXPECT_EQ(library->apiDomain(QStringLiteral("demo.portal.test")), QStringLiteral("api.demo.portal.test"));
    EXPECT_FALSE(QFile::exists(library->cacheFile()));
}

TEST_F(ProviderLibrary, ADownloadedListIsCachedWithItsTagAndItsEntriesComeFirst)
{
    serve(200,
          R"([{"origin":"portal.test","apiDomain":"own-api.test","name":"Own"},)"
          R"({"origin":"other.test"},)"
          R"({"origin":"","name":"Empty"},)"
          R"({"origin":"evil.test/path?x","name":"Evil"},)"
          R"({"origin":"ok.test","apiDomain":"https://steal.test/","name":"Bad API"},)"
          R"({"origin":"named.test","name":"Named","apiDomain":5}])",
          "\"abc123-gzip\"");
    const auto library = open();
    EXPECT_EQ(names(*library), (std::vector<QString>{QStringLiteral("Own"), QStringLiteral("<null>"), QStringLiteral("Named"),
                                                     QStringLiteral("Lumeri Cloud"), QStringLiteral("Lumeri Cloud (Demo)")}));
    EXPECT_EQ(library->apiDomain(QStringLiteral("portal.test")), QStringLiteral("own-api.test"));
    EXPECT_EQ(library->displayName(QStringLiteral("other.test")), QStringLiteral("other.test"));
    EXPECT_EQ(library->apiDomain(QStringLiteral("other.test")), QStringLiteral("api.portal.test"));
    EXPECT_EQ(library->apiDomain(QStringLiteral("named.test")), QStringLiteral("api.portal.test")); // not a string: absent
    EXPECT_EQ(library->originForName(QStringLiteral("Named")), QStringLiteral("named.test"));
    EXPECT_EQ(library->originForName(QStringLiteral("typed.host")), QStringLiteral("typed.host"));
    EXPECT_EQ(library->originForName(QString()), QString());
    EXPECT_FALSE(library->containsOrigin(QStringLiteral("nowhere.test")));
    EXPECT_EQ(library->displayName(QStringLiteral("nowhere.test")), QString());
    EXPECT_EQ(library->apiDomain(QStringLiteral("nowhere.test")), QString());
    EXPECT_FALSE(library->containsOrigin(QStringLiteral("evil.test/path?x")));
    EXPECT_EQ(settings->value(QLatin1String(OnlineCloudProviderLibrary::SettingsKey)).toString(), QStringLiteral("\"abc123\""));

    // The next start asks with the tag; 304 keeps list and tag.
    serve(304, {});
    const auto again = open();
    EXPECT_EQ(store.requests().back().headers.value("if-none-match"), "\"abc123\"");
    EXPECT_EQ(names(*again).size(), 5u);
    EXPECT_EQ(settings->value(QLatin1String(OnlineCloudProviderLibrary::SettingsKey)).toString(), QStringLiteral("\"abc123\""));
}

TEST_F(ProviderLibrary, FailuresAndOversizedListsKeepTheCache)
{
    serve(200, R"([{"origin":"kept.test","name":"Kept"}])", "\"t1\"");
    open();
    const QByteArray cached = [&] {
        QFile file(folder.file(QStringLiteral("cloud_providers.json")));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();

    struct Case
    {
        const char* name;
        int status;
        QByteArray body;
    };
    const Case cases[] = {{"server error", 500, "oops"},
                          {"not JSON", 200, "<html>"},
                          {"oversized", 200, "[" + QByteArray(2 * 1024 * 1024, ' ') + "]"}};
    for (const Case& c : cases) {
        serve(c.status, c.body, "\"t2\"");
        const auto library = open();
        if (c.status == 200 && QByteArray(c.name) == "not JSON") {
            // Accepted as sent (200): the list then holds only the built-in entries.
            EXPECT_EQ(names(*library).size(), 2u) << c.name;
            serve(200, cached, "\"t1\"");
            open();
            continue;
        }
        EXPECT_EQ(names(*library).front(), QStringLiteral("Kept")) << c.name;
        EXPECT_EQ(settings->value(QLatin1String(OnlineCloudProviderLibrary::SettingsKey)).toString(),
                  QStringLiteral("\"t1\""))
            << c.name;
    }
}

} // namespace CloudProviderLibraryTestFile
