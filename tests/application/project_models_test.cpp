// The project-wide property models and the integration services over a real
// project, each built with the services it takes: what activation reads into
// them, what their change handlers follow, and what deactivation leaves.

#include "appengine/app/application_translator.h"
#include "appengine/services/vesko_selection_manager.h"
#include "application/fake_services.h"
#include "application/open_project.h"
#include "application/project_binding.h"
#include "archive/access.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/layout.h"
#include "model/core/locale_location.h"
#include "model/core/media_clip.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/output_driver_type.h"
#include "model/core/project_properties.h"
#include "model/core/scheduling_event.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "model/core/tag.h"
#include "model/output/brisad_config_data.h"
#include "model/output/controller.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/scene.h"
#include "models/integration_meta_data.h"
#include "node_network/node_watcher.h"
#include "partner_integration/brisad_comms_manager.h"
#include "partner_integration/brisad_processor_integration_model.h"
#include "partner_integration/korv_configuration_manager.h"
#include "plan/geometry/geometry_cache.h"
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/configure_outputs_property_model.h"
#include "property_models/controller_property_model.h"
#include "property_models/fixture_property_model.h"
#include "property_models/fixture_sampler_property_model.h"
#include "property_models/locale_property_model.h"
#include "property_models/location_property_model.h"
#include "property_models/media_clip_property_model.h"
#include "property_models/project_canvas_property_model.h"
#include "property_models/project_profile_property_model.h"
#include "property_models/project_summary_property_model.h"
#include "property_models/scene_property_model.h"
#include "property_models/station_property_model.h"
#include "scheduling/astro/time_zone_rule.h"
#include "scheduling/geo/city_clock_note.h"
#include "scheduling/geo/city_model.h"
#include "style/location_summary_generator.h"
#include "style/vesko_length_strategy.h"
#include "text_utils/packed_version.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTranslator>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <vector>

namespace ProjectModelsTestFile {

using AppTest::ChangeRelays;
using AppTest::OpenProject;
using AppTest::ProjectBinding;

// The property ids a model announced, in order.
struct Announced
{
    // Both lambdas write through this, so the recorder must stay at the address where it was
    // built. It sees only what the model emits after construction, which is why the tests choose
    // with care whether to build it before or after an activation.
    explicit Announced(AbstractPropertyModel& model)
    {
        QObject::connect(&model, &AbstractPropertyModel::valueChanged,
                         [this](unsigned id, const QVariant&) { values.push_back(id); });
        QObject::connect(&model, &AbstractPropertyModel::flagsChanged,
                         [this](unsigned id, AbstractPropertyModel::Flags) { flags.push_back(id); });
    }
    // Emptying both lists lets the next expectation cover one step alone. Values and flags are
    // cleared together, so a flags expectation after a clear can't be met by an announcement from
    // an earlier step.
    void clear()
    {
        values.clear();
        flags.clear();
    }
    std::vector<unsigned> values;
    std::vector<unsigned> flags;
};

// The array number and T aren't checked against each other here, so each call pairs them itself: 7
// takes a MediaClip, 19 a Controller, 23 a Layout, 47 a Tag, 48 a Scene, 49 a FixtureSampler and
// 52 a SchedulingEvent. Callers hold an open EditContext on the same database and commit it
// afterwards.
template <class T>
void put(Archive::ArrayId array, Archive::ObjectId id, std::shared_ptr<T> object, Archive::DatabaseId db)
{
    Archive::ObjectId placed = id;
    Archive::addObject(array, placed, Archive::PointerBase(std::move(object)), db);
}

// Gives each test one set of fake services. As a fixture member it is built before the test body
// runs and destroyed after the body's locals, so the models, bindings and projects a test creates
// can refer to it for their whole life.
class ProjectModels : public ::testing::Test
{
protected:
    // Binds what a test's activation reads and its deactivation clears; the
    // models' change handlers are called by the tests themselves.
    static ProjectBinding::Activation reading(std::function<void()> read)
    {
        // The relays passed in are ignored, so the tests connect no archive change to a model here
        // and call handlers by hand. The returned function owns a copy of read, but what read
        // captures by reference must outlive the binding, so the tests declare their models before
        // it.
        return [read](ChangeRelays&) { read(); };
    }
    // Hands a change handler the committed object as an edit would, with the
    // version before it.
    static Archive::ObjectChangeSignal changeOf(Archive::ArrayId array, Archive::ObjectId id,
                                                const Archive::PointerBase& before, Archive::DatabaseId db)
    {
        // The new version is read from the archive at the moment of this call, while the old one
        // comes from the caller. So a test fetches before ahead of its edit, commits, and only
        // then calls this; called before the commit, the signal would not carry the committed
        // edit.
        return Archive::ObjectChangeSignal(db, array, id, Archive::get(array, id, db), before);
    }

    // Shared by the whole test body: a change a model makes through one of these services, such as
    // the unit of the length strategy, can be seen by the test and by other models built from
    // them.
    AppTest::FakeServices services;
};

TEST_F(ProjectModels, TheSummaryCountsTheProjectAndFollowsItsEdits)
{
    OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    {
        Archive::EditContext edit(open.db());
        // Three tags are added, but the expected count is later read back from the archive and not
        // written as 3, so tags a new project may already hold don't break the test.
        for (Archive::ObjectId id : {1u, 2u, 3u})
            put(47, id, std::make_shared<Tag>(), open.db());
        // Five scenes get the ids 10 to 14 and only id 12 is tagged. The expected text names 1
        // scene, so a summary that counted scenes rather than tagged scenes would show 5 and fail.
        for (Archive::ObjectId id = 0; id < 5; ++id) {
            auto scene = std::make_shared<Scene>();
            if (id == 2)
                scene->setTagged(1, true);
            put(48, id + 10, scene, open.db());
        }
        edit.commit();
    }
    const std::uint32_t tagsBefore = Archive::getArrayObjectCount(47, open.db());
    ProjectSummaryPropertyModel summary(later(services, &VeskoServices::cityModel));
    // The deactivation is empty on purpose for this model: the end of the test checks that the
    // texts are still there once the project is no longer bound.
    ProjectBinding binding(open.db(), reading([&summary] { summary.updateAll(); }), [] {});
    binding.activate();
    // The "(s)" forms are the untranslated source texts, which show because this test installs no
    // translator. The plural test further down installs one and gets other wording for the same
    // counts.
    EXPECT_EQ(summary.value(0).toString(), QStringLiteral("%1 tag(s)").arg(tagsBefore));
    EXPECT_EQ(summary.value(1).toString(), QStringLiteral("1 scene(s) tagged"));
    EXPECT_EQ(summary.value(2).toString(), QStringLiteral("There are no events"));
    EXPECT_EQ(summary.value(3).toString(), QStringLiteral("The location is not set"));
    EXPECT_EQ(summary.value(4).toString(), QStringLiteral("There are no interactions"));
    // Ids 0 to 4 are the whole set; 5 is the first id past it and gives an invalid QVariant.
    EXPECT_FALSE(summary.value(5).isValid());
    EXPECT_EQ(summary.propertyIds(), (std::vector<unsigned>{0, 1, 2, 3, 4}));

    // Built after the activation, so the announcements of the first load are not counted and only
    // those of the edits below are.
    Announced announced(summary);
    {
        Archive::EditContext edit(open.db());
        put(52, 0, std::make_shared<Vesko::SchedulingEvent>(), open.db());
        edit.commit();
    }
    // The commit alone doesn't reach the summary, because nothing connects it to the archive in
    // this test. This call makes it count again.
    summary.updateEvents();
    EXPECT_EQ(summary.value(2).toString(), QStringLiteral("1 event(s)"));
    {
        Archive::EditContext edit(open.db());
        Archive::removeObject(52, Archive::getMod(52, 0, open.db()), open.db());
        edit.commit();
    }
    summary.updateEvents();
    EXPECT_EQ(summary.value(2).toString(), QStringLiteral("There are no events"));
    // A count that stays the same announces nothing.
    summary.updateEvents();
    // Three calls of updateEvents, two announcements: 0 to 1 event, 1 to 0, then 0 to 0, which
    // leaves the text as it is and stays silent.
    EXPECT_EQ(announced.values, (std::vector<unsigned>{2, 2}));

    // The location of the changed properties, through its change handler.
    announced.clear();
    // The old version has to be fetched before the edit, since afterwards the archive returns the
    // new one and the signal would carry the same state twice.
    const Archive::PointerBase before = Archive::get(0, ProjectProperties::SingletonId, open.db());
    LocationData location;
    // The first field is the sign: 1 makes this latitude south, 0 makes the longitude below east.
    // Degrees, minutes and seconds follow.
    location.latitude = GeoCoord{1, 33, 52, 7};
    location.longitude = GeoCoord{0, 151, 12, 9};
    {
        Archive::EditContext edit(open.db());
        Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, open.db())->setLocationData(location);
        edit.commit();
    }
    summary.onProjectPropertiesChanged(changeOf(0, ProjectProperties::SingletonId, before, open.db()));
    // The expected text comes from the generator with the same city model the summary was given,
    // so it holds whether these coordinates match a listed city or are written out as numbers.
    EXPECT_EQ(summary.value(3).toString(),
              LocationSummaryGenerator::summary(location.latitude, location.longitude, services.cityModel()));
    EXPECT_EQ(announced.values, std::vector<unsigned>{3});

    // The texts stay through a deactivation.
    binding.deactivate();
    EXPECT_EQ(summary.value(1).toString(), QStringLiteral("1 scene(s) tagged"));
}

TEST_F(ProjectModels, TheLocationIsACityOrItsCoordinates)
{
    const Scheduling::Geo::CityModel& cities = services.cityModel();
    // A coordinate nobody set is unset, not 0 degrees north or east.
    const GeoCoord unset;
    // The 255 sits in the sign field, where a set coordinate has 0 or 1. That keeps an unset
    // coordinate apart from {0, 0, 0, 0}, a real place on the equator or the prime meridian.
    EXPECT_EQ(unset, (GeoCoord{255, 0, 0, 0}));
    const GeoCoord north{0, 10, 0, 0};
    // Either half missing is enough. Both orders are tried, so a check of the latitude alone or of
    // the longitude alone would fail one of the two lines.
    EXPECT_EQ(LocationSummaryGenerator::summary(unset, north, cities), QStringLiteral("The location is not set"));
    EXPECT_EQ(LocationSummaryGenerator::summary(north, unset, cities), QStringLiteral("The location is not set"));
    const GeoCoord south{1, 33, 52, 7};
    const GeoCoord east{0, 151, 12, 9};
    // With no city to name for these coordinates, the generator writes them out: {1, 33, 52, 7}
    // ends in S and {0, 151, 12, 9} in E, since the sign field picks the letter.
    EXPECT_EQ(LocationSummaryGenerator::summary(south, east, Scheduling::Geo::CityModel(QString())),
              QString::fromUtf8("33° 52′ 7″ S, 151° 12′ 9″ E"));
    // The next line takes front(), which is undefined on an empty list, so the test stops here if
    // the city list was not loaded.
    ASSERT_FALSE(cities.cities().empty());
    const Scheduling::Geo::City& city = cities.cities().front();
    EXPECT_EQ(LocationSummaryGenerator::summary(city.latitude, city.longitude, cities),
              city.name + QStringLiteral(", ") + city.country);
}

TEST_F(ProjectModels, TheProfileTakesTheProjectsTextsAndAnnouncesOnlyChanges)
{
    OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    // The three texts become the properties 0, 1 and 2 in this order: name, author, notes. The
    // line break in the notes has to come through unchanged.
    ProjectProfile profile{QStringLiteral("Atrium"), QStringLiteral("R. Vale"), QStringLiteral("Two\nlines")};
    {
        Archive::EditContext edit(open.db());
        Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, open.db())->setProjectProfile(profile);
        edit.commit();
    }
    ProjectProfilePropertyModel model;
    // The read asks database 0 and not open.db(), so the expectations below hold only if that
    // finds the bound project during activation. If no properties object is found, the model keeps
    // what it had.
    ProjectBinding binding(open.db(), reading([&model] {
                               if (const auto properties =
                                       Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId, 0))
                                   model.setProfile(properties->getProjectProfile());
                           }),
                           [] {});
    // Built before the activation, unlike in the summary test, because here the first load itself
    // is checked: it has to announce all three texts once each.
    Announced announced(model);
    binding.activate();
    EXPECT_EQ(model.value(0).toString(), profile.name);
    EXPECT_EQ(model.value(1).toString(), profile.author);
    EXPECT_EQ(model.value(2).toString(), profile.notes);
    EXPECT_EQ(announced.values, (std::vector<unsigned>{0, 1, 2}));

    // The model compares field by field. The same profile again announces nothing, and a profile
    // that differs in the author alone announces id 1 and leaves the name and notes silent.
    announced.clear();
    model.setProfile(profile);
    EXPECT_TRUE(announced.values.empty());
    profile.author = QStringLiteral("M. Okafor");
    model.setProfile(profile);
    EXPECT_EQ(announced.values, std::vector<unsigned>{1});
    // False here means no change: the author already has this text. For id 3 below, false means
    // there is no such property.
    EXPECT_FALSE(model.setValue(1, profile.author));
    EXPECT_TRUE(model.setValue(2, QStringLiteral("edited")));
    EXPECT_FALSE(model.setValue(3, QStringLiteral("x")));
    EXPECT_FALSE(model.value(3).isValid());
}

TEST_F(ProjectModels, IntegrationSummariesAreBuiltOnceAndDroppedOnChange)
{
    OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    {
        Archive::EditContext edit(open.db());
        auto api = Archive::editObject<SimpleEthernetApiSettings>(SimpleEthernetApiSettings::SingletonId, open.db());
        ASSERT_TRUE(api);
        api->listenPort = 1025;
        api->sendFeedback = false;
        // Objects 24 and 25 of array 0 are fetched by number and wrapped in a typed pointer. The
        // ASSERT after each stops the test before a null pointer is used if the project lacks the
        // object.
        Archive::ObjectPtr<MqttIntegrationSettings> mqtt(Archive::getMod(0, 24, open.db()));
        ASSERT_TRUE(mqtt);
        mqtt->setEnabled(true);
        mqtt->setBrokerAddress(QStringLiteral("10.0.0.2"));
        mqtt->setBrokerPort(1883);
        mqtt->setTopicRoot(QStringLiteral("site"));
        Archive::ObjectPtr<EthernetOutputIntegrationSettings> output(Archive::getMod(0, 25, open.db()));
        ASSERT_TRUE(output);
        // The address is one 32-bit number with its first part in the highest byte: 0A, 00, 00, 05
        // is shown as 10, 0, 0 and 5. The protocol value 1 set below appears in the summary as
        // TCP.
        output->setDeviceAddress(0x0A000005u);
        output->setDevicePort(1024);
        output->setTransportProtocol(1);
        edit.commit();
    }
    IntegrationMetaData meta;
    // Activation refreshes only the protocol. The summary lines are built when first asked for and
    // then kept, so deactivation must clear them or the next project would be shown with this
    // one's lines.
    ProjectBinding binding(open.db(), reading([&meta] { meta.refreshProtocol(); }), [&meta] { meta.clearSummaries(); });
    binding.activate();
    EXPECT_EQ(meta.protocol(), std::uint32_t(IntegrationMetaData::MqttIntegration));
    EXPECT_EQ(meta.summary(1), QStringLiteral("Listen on port 1025, Don't send feedback"));
    EXPECT_EQ(meta.summary(4), QStringLiteral("Broker: 10.0.0.2:1883, Topic root: site"));
    EXPECT_EQ(meta.summary(5), QStringLiteral("Address: 10.0.0.5:1024 Protocol: TCP"));
    // Number 2 has a text even with nothing mapped, while 3, 0 and 6 give an empty string. A
    // caller can therefore pass any of these numbers and gets a string back each time.
    EXPECT_EQ(meta.summary(2), QStringLiteral("There are 0 mapping(s)."));
    EXPECT_TRUE(meta.summary(3).isEmpty());
    EXPECT_TRUE(meta.summary(0).isEmpty());
    EXPECT_TRUE(meta.summary(6).isEmpty());

    // The lines have been read once by now and are cached. The spy starts here so that it counts
    // just the drops reported by the two handlers below.
    QSignalSpy changed(&meta, &IntegrationMetaData::summaryChanged);
    {
        Archive::EditContext edit(open.db());
        auto api = Archive::editObject<SimpleEthernetApiSettings>(SimpleEthernetApiSettings::SingletonId, open.db());
        api->sendFeedback = true;
        api->feedbackAddress = 0xC0A80114u;
        api->feedbackPort = 5000;
        Archive::ObjectPtr<MqttIntegrationSettings> mqtt(Archive::getMod(0, 24, open.db()));
        mqtt->setBrokerAddress(QString());
        edit.commit();
    }
    // Cached until its settings are reported changed.
    EXPECT_EQ(meta.summary(1), QStringLiteral("Listen on port 1025, Don't send feedback"));
    // The handler drops the cached line and signals its number, and the next request builds it
    // from the settings again. The bytes C0, A8, 01 and 14 of the feedback address are shown as
    // 192, 168, 1 and 20.
    meta.onSimpleEthernetApiSettingsChanged();
    EXPECT_EQ(meta.summary(1), QStringLiteral("Listen on port 1025, Send feedback to 192.168.1.20:5000"));
    // A renamed project drops the MQTT line only.
    meta.onProjectPropertiesChanged();
    EXPECT_EQ(meta.summary(4), QStringLiteral("The broker is not specified."));
    // One signal per dropped line, in the order of the two handler calls: first 1, then 4. A
    // handler that dropped the whole cache and announced every line would give more than two.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(changed.at(1).at(0).toInt(), 4);

    // Deactivation drops every line: the next request reads the settings again.
    {
        Archive::EditContext edit(open.db());
        Archive::ObjectPtr<EthernetOutputIntegrationSettings> output(Archive::getMod(0, 25, open.db()));
        output->setDeviceAddress(0);
        edit.commit();
    }
    // No handler has been called for this edit, so the cached line still shows the old device
    // although the archive already has address 0. This proves that the new text further down comes
    // from the deactivation.
    EXPECT_EQ(meta.summary(5), QStringLiteral("Address: 10.0.0.5:1024 Protocol: TCP"));
    binding.deactivate();
    // The request for a summary names no database, so the project is made the current one again
    // after the deactivation to give the rebuilt line something to read.
    Archive::setCurrentDatabase(open.db());
    EXPECT_EQ(meta.summary(5), QStringLiteral("The device is not configured."));
}

TEST_F(ProjectModels, TheProcessorTableFollowsThePairingAndTheReportedList)
{
    OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    {
        Archive::EditContext edit(open.db());
        auto config = Archive::editObject<BrisadConfigData>(BrisadConfigData::ObjectId, open.db());
        ASSERT_TRUE(config);
        // The serial is chosen to fall between the 10 and 30 reported later, so the paired row has
        // to take a place in the middle of the table and not just at an end.
        config->setProcessorSerialNumber(QStringLiteral("20"));
        edit.commit();
    }
    BrisadCommsManager comms;
    BrisadProcessorIntegrationModel model(comms);
    // One method serves both ends: reset(true) reads the pairing from the project, and
    // reset(false) empties the rows and the paired serial.
    ProjectBinding binding(open.db(), reading([&model] { model.reset(true); }), [&model] { model.reset(false); });
    binding.activate();
    // No processor has been reported yet, so this one row comes from the pairing alone.
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.pairedSerial(), QStringLiteral("20"));

    auto processor = [](const char* serial, const char* mac) {
        Korv::Processor p;
        p.serial = QString::fromLatin1(serial);
        p.macAddress = QString::fromLatin1(mac);
        p.deviceType = Korv::NodeDeviceType::IlveraProcessor;
        return p;
    };
    // Three entries are reported, and one of them has no serial and gets no row. With the paired
    // serial 20 the table has 10, 20 and 30, which is again three rows.
    Korv::ProcessorMap reported{{QStringLiteral("10"), processor("10", "aa")}, {QStringLiteral("30"), processor("30", "cc")},
                                {QString(), processor("", "zz")}};
    comms.setProcessors(reported);
    ASSERT_EQ(model.rowCount(), 3);
    const QStringList rows{model.index(0, 0).data().toString(), model.index(1, 0).data().toString(),
                           model.index(2, 0).data().toString()};
    EXPECT_EQ(rows, (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")}));
    // The paired row stands for a processor known only by its serial. It is marked as paired but
    // not available, has no MAC address in column 1, and shows its type in column 4 as unknown.
    const QModelIndex paired = model.index(1, 0);
    EXPECT_FALSE(paired.data(BrisadProcessorIntegrationModel::AvailableRole).toBool());
    EXPECT_TRUE(paired.data(BrisadProcessorIntegrationModel::PairedRole).toBool());
    EXPECT_FALSE(model.index(1, 1).data().isValid());
    EXPECT_EQ(model.index(1, 4).data().toString(), QStringLiteral("Unknown"));
    EXPECT_EQ(model.index(0, 4).data().toString(), QStringLiteral("Ilvera Processor"));
    EXPECT_EQ(model.index(0, 3).data().toString(), QStringLiteral("Invalid"));
    EXPECT_EQ(model.headerData(2, Qt::Vertical).toString(), QStringLiteral("IP Address"));

    // The paired processor is reported too: the same row becomes a full one.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    reported.emplace(QStringLiteral("20"), processor("20", "bb"));
    comms.setProcessors(reported);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(inserted.count(), 0);
    // The row for 20 is already in place at index 1, so the report must update it there. A remove
    // and an insert would also end with three rows, but would lose a view's selection and fail the
    // insert count above.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{BrisadProcessorIntegrationModel::AvailableRole});
    EXPECT_TRUE(model.index(1, 0).data(BrisadProcessorIntegrationModel::AvailableRole).toBool());

    // No longer reported: it stays as the paired row; a new one finds its place.
    changed.clear();
    // Four changes arrive in one report: 20 disappears, 25 is new, 10 has another MAC address and
    // 30 another device type. The rows are then 10, 20, 25 and 30, so there is one insert, at
    // index 2, and still no reset.
    reported.erase(QStringLiteral("20"));
    reported.emplace(QStringLiteral("25"), processor("25", "dd"));
    reported.at(QStringLiteral("10")).macAddress = QStringLiteral("a1");
    reported.at(QStringLiteral("30")).deviceType = Korv::NodeDeviceType::TeskHub;
    comms.setProcessors(reported);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.rowOfSerial(QStringLiteral("25")), 2);
    EXPECT_EQ(model.rowOfSerial(QStringLiteral("20")), 1);
    // The type shown for 30 stays what it was when the row was made, while the MAC address of 10
    // follows the report. Only some fields of an existing row are refreshed.
    EXPECT_EQ(model.index(3, 4).data().toString(), QStringLiteral("Ilvera Processor"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("a1"));
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(resets.count(), 0);

    // A pairing removed from the project removes the row it had.
    const Archive::PointerBase before = Archive::get(0, BrisadConfigData::ObjectId, open.db());
    {
        Archive::EditContext edit(open.db());
        Archive::editObject<BrisadConfigData>(BrisadConfigData::ObjectId, open.db())->setProcessorSerialNumber(QString());
        edit.commit();
    }
    // Without the pairing nothing holds row 20, as the last report didn't list it. The rows 10, 25
    // and 30 remain, and a serial that has no row is answered with -1.
    model.onConfigDataChanged(changeOf(0, BrisadConfigData::ObjectId, before, open.db()));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.rowOfSerial(QStringLiteral("20")), -1);

    // An empty list resets the model.
    comms.setProcessors({});
    // No pairing is left either, so the count drops to 0. With a pairing, one row would remain
    // after an empty report, as the next test shows.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(resets.count(), 1);

    binding.deactivate();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.pairedSerial().isEmpty());
}

TEST_F(ProjectModels, TheProcessorTableFindsPlacesAroundThePairedRowAndResetsOnlyAtTheEnds)
{
    OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    {
        Archive::EditContext edit(open.db());
        Archive::editObject<BrisadConfigData>(BrisadConfigData::ObjectId, open.db())
            ->setProcessorSerialNumber(QStringLiteral("20"));
        edit.commit();
    }
    BrisadCommsManager comms;
    BrisadProcessorIntegrationModel model(comms);
    ProjectBinding binding(open.db(), reading([&model] { model.reset(true); }), [&model] { model.reset(false); });
    binding.activate();
    auto processor = [](const char* serial) {
        Korv::Processor p;
        p.serial = QString::fromLatin1(serial);
        p.macAddress = QStringLiteral("m-") + p.serial;
        return p;
    };
    // Around the paired 20 the table becomes 10, 20 and 30. The cases below add serials on either
    // side of the paired row, where a place found in the reported list alone would be wrong by
    // one.
    Korv::ProcessorMap reported{{QStringLiteral("10"), processor("10")}, {QStringLiteral("30"), processor("30")}};
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    comms.setProcessors(reported); // empty to non-empty: a reset
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(model.rowCount(), 3);

    // The row is the index expected at the time of the insert. 25 goes in behind 10 and 20, at 2;
    // 15 then goes in behind 10 alone, at 1, which moves 20 to 2 and 25 to 3.
    struct Case
    {
        const char* serial;
        int row;
    };
    for (const Case& c : {Case{"25", 2}, Case{"15", 1}}) {
        inserted.clear();
        reported.emplace(QString::fromLatin1(c.serial), processor(c.serial));
        comms.setProcessors(reported);
        ASSERT_EQ(inserted.count(), 1) << c.serial;
        // Argument 1 of rowsInserted is the first new row. Checking it as well as rowOfSerial
        // shows that views are told the same place the model really used.
        EXPECT_EQ(inserted.at(0).at(1).toInt(), c.row) << c.serial;
        EXPECT_EQ(model.rowOfSerial(QString::fromLatin1(c.serial)), c.row) << c.serial;
    }
    EXPECT_EQ(model.rowOfSerial(QStringLiteral("20")), 2);

    // A MAC change: one dataChanged naming that role; a device type: nothing.
    changed.clear();
    reported.at(QStringLiteral("30")).macAddress = QStringLiteral("new");
    comms.setProcessors(reported);
    ASSERT_EQ(changed.count(), 1);
    // With 10, 15, 20, 25 and 30 in the table, the row of 30 is 4.
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 4);
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{BrisadProcessorIntegrationModel::MacAddressRole});
    changed.clear();
    reported.at(QStringLiteral("30")).deviceType = Korv::NodeDeviceType::TeskHub;
    comms.setProcessors(reported);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(model.index(4, 4).data().toString(), QStringLiteral("Unknown"));

    // An empty serial never gets a row.
    reported.emplace(QString(), processor(""));
    comms.setProcessors(reported);
    // The count stays at five: the four reported serials 10, 15, 25 and 30 plus the paired 20.
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.rowOfSerial(QString()), -1);

    // A change that keeps the serial touches nothing.
    changed.clear();
    inserted.clear();
    // This edit changes the configuration object but not its serial, so the handler receives two
    // different versions and has to compare the serials, not the objects, to stay silent.
    const Archive::PointerBase before = Archive::get(0, BrisadConfigData::ObjectId, open.db());
    {
        Archive::EditContext edit(open.db());
        Archive::editObject<BrisadConfigData>(BrisadConfigData::ObjectId, open.db())->setEnabled(true);
        edit.commit();
    }
    model.onConfigDataChanged(changeOf(0, BrisadConfigData::ObjectId, before, open.db()));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(model.rowCount(), 5);

    // Non-empty to empty and back: a reset each way, no row removals.
    resets.clear();
    removed.clear();
    comms.setProcessors({});
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 1); // the paired row alone
    // The same list as before is reported again, so the table returns to five rows through one
    // reset. The entry without a serial is still in it and is skipped here as well.
    comms.setProcessors(reported);
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(model.rowCount(), 5);
    binding.deactivate();
}

TEST(PackedVersionText, PadsTheNumbersAndNamesTheStage)
{
    // The first three numbers are padded to two digits and the last to three. The fourth value
    // picks the letter: 2 gives b, 3 gives f, and an unknown 9 gives a question mark instead of
    // failing.
    EXPECT_EQ(TextUtils::formatVersion({1, 2, 3, 2, 4}), QStringLiteral("01.02.03b004"));
    // Padding sets a minimum and never cuts, so 120 keeps its three digits. The last number is
    // 1234 % 256, which is 1234 - 4 * 256 = 210.
    EXPECT_EQ(TextUtils::formatVersion({120, 0, 7, 3, 1234 % 256}), QStringLiteral("120.00.07f210"));
    EXPECT_EQ(TextUtils::formatVersion({1, 2, 3, 9, 4}), QStringLiteral("01.02.03?004"));
    // A 255 in one of the numbers makes the whole version invalid, so no part of it is printed.
    EXPECT_EQ(TextUtils::formatVersion({1, 2, 255, 0, 4}), QStringLiteral("Invalid"));
}

TEST_F(ProjectModels, ThePartnerConfigurationIsEmptiedWhenTheProjectCloses)
{
    OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    KorvConfigurationManager korv;
    ProjectBinding binding(open.db(), reading([] {}), [&korv] { korv.clear(); });
    binding.activate();
    QSignalSpy changed(&korv, &KorvConfigurationManager::configurationChanged);
    // area and again share one reference but differ in collection and name, so the configuration
    // can keep only one of them. zone points to the area as its parent.
    KorvIntegration::Entry area{1, {QStringLiteral("/area/1")}, {{QStringLiteral("House")}}, std::nullopt};
    KorvIntegration::Entry again{7, {QStringLiteral("/area/1")}, {{QStringLiteral("Other")}}, std::nullopt};
    KorvIntegration::Entry zone{7, {QStringLiteral("/zone/2")}, {{QStringLiteral("House"), QStringLiteral("Hall")}},
                                KorvIntegration::HRef{QStringLiteral("/area/1")}};
    const KorvIntegration::Configuration configuration({zone, area, again});
    // Three entries go in and two remain. area is listed before again, and the one found has
    // collection 1, so the first entry with a reference wins over a later one.
    EXPECT_EQ(configuration.size(), 2u);
    ASSERT_NE(configuration.find({QStringLiteral("/area/1")}), nullptr);
    EXPECT_EQ(configuration.find({QStringLiteral("/area/1")})->collection, 1);
    // zone was listed first, yet the area comes first here: the entries are not kept in the order
    // they were passed.
    EXPECT_EQ(configuration.entries().front().get().href.text, QStringLiteral("/area/1"));
    korv.setConfiguration(configuration);
    // Setting an equal configuration a second time must not signal, so two calls give a count of
    // 1.
    korv.setConfiguration(configuration);
    EXPECT_EQ(changed.count(), 1);
    binding.deactivate();
    EXPECT_TRUE(korv.configuration().isEmpty());
    // The configuration is gone after the deactivation, but clear() has not signalled. Listeners
    // learn of the emptying only if they ask for the configuration.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ProjectModels, ThePropertyModelsReloadAtActivationAndClearAtDeactivation)
{
    OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    {
        Archive::EditContext edit(open.db());
        // The layout is added only if the new project has none at id 0, so an existing object is
        // edited and not replaced. The controller below is handled the same way.
        if (!Archive::get(23, 0, open.db()).holdsObject())
            put(23, 0, std::make_shared<Layout>(), open.db());
        auto layout = Archive::editObject<Layout>(0, open.db());
        ASSERT_TRUE(layout);
        // The size and the spacing differ from the canvas's defaults of 8000 by 6000 and 100, so
        // an expectation met after the activation proves that the value came from the project.
        layout->getProperties().size = QSize(10000, 8000);
        layout->getProperties().gridVisible = false;
        layout->getProperties().gridSpacing = QPoint(250, 250);
        // One background element is enough to make the fit-to-background action visible after the
        // activation. The canvas test further down has none and expects it hidden.
        layout->getProperties().backgroundElements = {3};
        Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, open.db())
            ->setPlanUnits(static_cast<std::uint16_t>(Pellin::LengthUnit::Feet));
        if (!Archive::get(19, 0, open.db()).holdsObject())
            put(19, 0, std::make_shared<Controller>(), open.db());
        auto controller = Archive::editObject<Controller>(0, open.db());
        ASSERT_TRUE(controller);
        // A model with alternate-address and VLAN settings.
        controller->setModelType(1);
        controller->setSerialNumber(0, QStringLiteral("K1234"));
        controller->setUseAlternateIp(true);
        controller->setAlternateIpAddress(0xC0A80100u);
        controller->setAlternateSubnetMask(0xFFFFFF00u);
        // The project stores that polling is disabled while the outputs panel shows whether it is
        // enabled, so true here must appear as false there.
        controller->setArtnetPollDisabled(true);
        put(49, 4, std::make_shared<FixtureSampler>(), open.db());
        edit.commit();
    }
    ProjectCanvasPropertyModel canvas(services.undoFramework(), commandServicesOf(services), services.lengthStrategy());
    ConfigureOutputsPropertyModel outputs(services.undoFramework(), commandServicesOf(services));
    ControllerPropertyModel controller(services.nodeController(), services.remoteSite());
    GeometryCache geometries;
    ArrayCreationToolPropertyModel arrays(services.undoFramework(), services.stateMachine(),
                                          later(services, &VeskoServices::fixtureLibrary), geometries);
    FixtureSamplerPropertyModel samplers(services.undoFramework());
    FixturePropertyModel fixtures(propertyEditServicesOf(services), services.stateMachine(), geometries);
    ScenePropertyModel scenes(propertyEditServicesOf(services), services.guiFeaturesManager());
    StationPropertyModel stations(later(services, &VeskoServices::selectionManager), services.undoFramework(),
                                  services.nodeController(), geometries);
    // What activation and deactivation do for the property models, in their order.
    ProjectBinding binding(open.db(), reading([&] {
                               arrays.refreshCanvasSize();
                               canvas.activate();
                               outputs.activate();
                               controller.activate();
                               fixtures.reload();
                               scenes.reload();
                               stations.reload();
                           }),
                           [&] {
                               // The outputs panel takes no part in the deactivation and so keeps
                               // its last values. samplers is the reverse: nothing loads it at
                               // activation, but its selection has to be dropped because it refers
                               // to an object of the project.
                               arrays.resetToDefaults();
                               canvas.deactivate();
                               controller.deactivate();
                               samplers.clearSelection();
                           });
    // Before any project: the canvas's defaults.
    EXPECT_EQ(canvas.value(ProjectCanvasPropertyModel::Size).toSize(), QSize(8000, 6000));
    EXPECT_EQ(canvas.value(ProjectCanvasPropertyModel::GridSpacing).toUInt(), 100u);
    EXPECT_FALSE(canvas.value(ProjectCanvasPropertyModel::GridVisible).toBool());
    Announced canvasAnnounced(canvas);

    binding.activate();
    // The unit, size and spacing all come from the archive now. The grid is off in this project,
    // so the grid colour is enabled but lacks the Visible flag.
    EXPECT_TRUE(canvas.isBound());
    EXPECT_EQ(canvas.value(ProjectCanvasPropertyModel::Units).value<Pellin::LengthUnit>(), Pellin::LengthUnit::Feet);
    EXPECT_EQ(canvas.value(ProjectCanvasPropertyModel::Size).toSize(), QSize(10000, 8000));
    EXPECT_EQ(canvas.value(ProjectCanvasPropertyModel::GridSpacing).toUInt(), 250u);
    EXPECT_TRUE(canvas.action(ProjectCanvasPropertyModel::FitToBackgroundAction)->isVisible());
    EXPECT_FALSE(canvas.action(ProjectCanvasPropertyModel::ShowGridAction)->isChecked());
    EXPECT_EQ(canvas.flags(ProjectCanvasPropertyModel::GridColour), AbstractPropertyModel::Enabled);

    EXPECT_TRUE(outputs.value(ConfigureOutputsPropertyModel::UseAlternateIp).toBool());
    EXPECT_FALSE(outputs.value(ConfigureOutputsPropertyModel::ArtPollEnabled).toBool());
    // 192.168.1.0/24 is the network's own address.
    EXPECT_EQ(outputs.value(ConfigureOutputsPropertyModel::IpProblems).toUInt(), 8u);
    // The fix action is enabled exactly when the problem value isn't 0; here it is 8.
    EXPECT_TRUE(outputs.action(ConfigureOutputsPropertyModel::FixAlternateIpAction)->isEnabled());

    EXPECT_EQ(controller.value(ControllerPropertyModel::SerialNumber).toString(), QStringLiteral("K1234"));
    // The serial number also has to reach the watcher's key, as that decides which unit is
    // watched. Knowing the serial allows an upload action, but the controller still counts as
    // offline.
    EXPECT_EQ(controller.watcher().nodeKey().getSerialNumber(), QStringLiteral("K1234"));
    EXPECT_TRUE(controller.action(ControllerPropertyModel::UploadProjectAction)->isEnabled());
    EXPECT_FALSE(controller.value(ControllerPropertyModel::Online).toBool());

    // Four models each keep their own copy of the layout size. The array tool gets it from
    // refreshCanvasSize and the other three from reload, so one that was left out of the
    // activation would show another size.
    EXPECT_EQ(arrays.canvasSize(), QSize(10000, 8000));
    EXPECT_EQ(fixtures.value(FixturePropertyModel::LayoutSize).toSize(), QSize(10000, 8000));
    EXPECT_EQ(scenes.value(ScenePropertyModel::PlanSize).toSize(), QSize(10000, 8000));
    EXPECT_EQ(stations.value(StationPropertyModel::LayoutSize).toSize(), QSize(10000, 8000));

    // A controller edit: each changed value once, then the address check.
    Announced outputsAnnounced(outputs);
    // Taken before the edit, so the signal has the old address ending in 0 and the new one ending
    // in 5. The outputs model can then announce the address alone and not every controller value.
    const Archive::PointerBase before = Archive::get(19, 0, open.db());
    {
        Archive::EditContext edit(open.db());
        auto edited = Archive::editObject<Controller>(0, open.db());
        edited->setAlternateIpAddress(0xC0A80105u);
        edit.commit();
    }
    const Archive::ObjectChangeSignal change = changeOf(19, 0, before, open.db());
    outputs.onControllerChanged(change);
    controller.onControllerChanged();
    EXPECT_EQ(outputsAnnounced.values,
              (std::vector<unsigned>{ConfigureOutputsPropertyModel::IpAddress, ConfigureOutputsPropertyModel::IpProblems}));
    // The last byte 05 under the mask FFFFFF00 is neither all zeros nor all ones, so the address
    // is an ordinary host and the problem is gone.
    EXPECT_EQ(outputs.value(ConfigureOutputsPropertyModel::IpProblems).toUInt(), 0u);
    EXPECT_FALSE(outputs.action(ConfigureOutputsPropertyModel::FixAlternateIpAction)->isEnabled());

    // The pixel-grid editor shows a sampler.
    samplers.setSampler(4);
    EXPECT_TRUE(samplers.action(FixtureSamplerPropertyModel::BestFitAction)->isEnabled());

    // These recorders start just before the deactivation, so their lists hold nothing but what the
    // deactivation announces.
    Announced arraysAnnounced(arrays);
    Announced controllerAnnounced(controller);
    canvasAnnounced.clear();
    binding.deactivate();
    EXPECT_FALSE(canvas.isBound());
    // The canvas keeps what it showed.
    EXPECT_EQ(canvas.value(ProjectCanvasPropertyModel::Size).toSize(), QSize(10000, 8000));
    EXPECT_TRUE(canvasAnnounced.values.empty());
    // Every property of the array tool announced once, back at its defaults.
    EXPECT_EQ(arraysAnnounced.values, arrays.propertyIds());
    EXPECT_EQ(arrays.value(FixtureArray::Size).toSize(), QSize(1, 1));
    // The controller forgets the unit; every property announced.
    EXPECT_TRUE(controller.value(ControllerPropertyModel::SerialNumber).toString().isEmpty());
    EXPECT_TRUE(controller.watcher().nodeKey().getSerialNumber().isEmpty());
    EXPECT_FALSE(controller.action(ControllerPropertyModel::UploadProjectAction)->isEnabled());
    // Values and flags are both announced for every property, so an attached editor redraws its
    // fields and also updates whether they can be used.
    EXPECT_EQ(controllerAnnounced.values, controller.propertyIds());
    EXPECT_EQ(controllerAnnounced.flags, controller.propertyIds());
    EXPECT_TRUE(samplers.samplers().none());
    EXPECT_FALSE(samplers.action(FixtureSamplerPropertyModel::BestFitAction)->isEnabled());
    // The outputs panel keeps the last project's values.
    EXPECT_TRUE(outputs.value(ConfigureOutputsPropertyModel::UseAlternateIp).toBool());
}

TEST_F(ProjectModels, TheAlternateAddressIsCheckedAsTheControllerChanges)
{
    OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    {
        Archive::EditContext edit(open.db());
        if (!Archive::get(19, 0, open.db()).holdsObject())
            put(19, 0, std::make_shared<Controller>(), open.db());
        Archive::editObject<Controller>(0, open.db())->setModelType(1);
        edit.commit();
    }
    ConfigureOutputsPropertyModel outputs(services.undoFramework(), commandServicesOf(services));
    ProjectBinding binding(open.db(), reading([&outputs] { outputs.activate(); }), [] {});
    binding.activate();
    // A case sets the alternate address as a whole and gives the exact problem value expected. The
    // cases run on one model without a reset, so each also checks that the problem of the case
    // before it was taken back.
    struct Case
    {
        bool use;
        std::uint32_t address;
        std::uint32_t mask;
        unsigned problems;
    };
    // In the broadcast case the part outside the mask is FF, all ones; in the network case it is
    // 00. The mask FF00FF00 has ones again after zeros and is therefore rejected. Address 0 also
    // has zeros outside its mask but is reported as 1 alone, not as 1 plus 8.
    const Case cases[] = {
        {true, 0x7F000005u, 0xFF000000u, 2},  // loopback
        {true, 0x00000000u, 0xFFFFFF00u, 1},  // no address
        {true, 0x0A000001u, 0xFF00FF00u, 4},  // a mask with a gap
        {true, 0x0A0000FFu, 0xFFFFFF00u, 16}, // the broadcast address
        {true, 0xC0A80100u, 0xFFFFFF00u, 8},  // the network address
        {false, 0x7F000005u, 0xFF000000u, 0}, // not in use: never a problem
        {true, 0xC0A80114u, 0xFFFFFF00u, 0},
    };
    for (const Case& c : cases) {
        // The old version is fetched anew for each case, so the signal describes the step from the
        // previous case to this one.
        const Archive::PointerBase before = Archive::get(19, 0, open.db());
        {
            Archive::EditContext edit(open.db());
            auto controller = Archive::editObject<Controller>(0, open.db());
            controller->setUseAlternateIp(c.use);
            controller->setAlternateIpAddress(c.address);
            controller->setAlternateSubnetMask(c.mask);
            edit.commit();
        }
        // The three settings change in one commit and reach the model in one call, so the check
        // sees the new address together with its new mask and never a mixture of two cases.
        outputs.onControllerChanged(changeOf(19, 0, before, open.db()));
        EXPECT_EQ(outputs.value(ConfigureOutputsPropertyModel::IpProblems).toUInt(), c.problems) << c.address;
        EXPECT_EQ(outputs.action(ConfigureOutputsPropertyModel::FixAlternateIpAction)->isEnabled(), c.problems != 0);
        // The problem line is shown only while there is a problem. The address field stays visible
        // in every case and only its Enabled flag follows the use of the alternate address.
        EXPECT_EQ(outputs.flags(ConfigureOutputsPropertyModel::IpProblems).testFlag(AbstractPropertyModel::Visible),
                  c.problems != 0);
        EXPECT_EQ(outputs.flags(ConfigureOutputsPropertyModel::IpAddress),
                  c.use ? AbstractPropertyModel::Flags(AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible)
                        : AbstractPropertyModel::Flags(AbstractPropertyModel::Visible));
    }
    // The panel's output type is the model's own: no edit of the project.
    Announced announced(outputs);
    EXPECT_TRUE(outputs.setValue(ConfigureOutputsPropertyModel::OutputType, QVariant::fromValue(OutputDriverType(2))));
    // The type is already 2 after the first call, so the second is refused and announces nothing.
    // The flags list has one entry as well: a new output type also updates the password field.
    EXPECT_FALSE(outputs.setValue(ConfigureOutputsPropertyModel::OutputType, QVariant::fromValue(OutputDriverType(2))));
    EXPECT_EQ(announced.values, std::vector<unsigned>{ConfigureOutputsPropertyModel::OutputType});
    EXPECT_EQ(announced.flags, std::vector<unsigned>{ConfigureOutputsPropertyModel::SecureSacnPassword});
}

TEST_F(ProjectModels, TheCanvasFollowsTheUnitAndTheGridOfTheProject)
{
    OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    {
        Archive::EditContext edit(open.db());
        if (!Archive::get(23, 0, open.db()).holdsObject())
            put(23, 0, std::make_shared<Layout>(), open.db());
        // The grid starts visible so that hiding it later is a real change. No background element
        // is set, which keeps the fit-to-background action hidden.
        Archive::editObject<Layout>(0, open.db())->getProperties().gridVisible = true;
        edit.commit();
    }
    ProjectCanvasPropertyModel canvas(services.undoFramework(), commandServicesOf(services), services.lengthStrategy());
    ProjectBinding binding(open.db(), reading([&canvas] { canvas.activate(); }), [&canvas] { canvas.deactivate(); });
    binding.activate();
    EXPECT_TRUE(canvas.action(ProjectCanvasPropertyModel::ShowGridAction)->isChecked());
    EXPECT_FALSE(canvas.action(ProjectCanvasPropertyModel::FitToBackgroundAction)->isVisible());
    Announced announced(canvas);

    // The unit arrives with the edited project properties: the lengths shown
    // in it are announced once.
    const Archive::PointerBase before = Archive::get(0, ProjectProperties::SingletonId, open.db());
    {
        Archive::EditContext edit(open.db());
        Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, open.db())
            ->setPlanUnits(static_cast<std::uint16_t>(Pellin::LengthUnit::Inches));
        edit.commit();
    }
    canvas.onProjectPropertiesChanged(changeOf(0, ProjectProperties::SingletonId, before, open.db()));
    EXPECT_EQ(announced.values, (std::vector<unsigned>{0, 1, 2, 7}));
    // The strategy is the one the canvas was given at construction. The new unit must arrive there
    // too, since the lengths are shown in the unit it holds.
    EXPECT_EQ(services.lengthStrategy()->getUnit(), Pellin::LengthUnit::Inches);

    // Hiding the grid: its value, then the flags of what belongs to it.
    announced.clear();
    {
        Archive::EditContext edit(open.db());
        Archive::editObject<Layout>(0, open.db())->getProperties().gridVisible = false;
        edit.commit();
    }
    canvas.onLayoutChanged();
    // Only the visibility has a new value. The properties that depend on the grid keep their
    // values and lose the Visible flag, so they appear in the flags list alone.
    EXPECT_EQ(announced.values, std::vector<unsigned>{ProjectCanvasPropertyModel::GridVisible});
    EXPECT_EQ(announced.flags, (std::vector<unsigned>{6, 7, 8}));
    EXPECT_EQ(canvas.flags(ProjectCanvasPropertyModel::GridSpacing), AbstractPropertyModel::Enabled);
    EXPECT_FALSE(canvas.action(ProjectCanvasPropertyModel::ShowGridAction)->isChecked());

    // After the project, layout edits no longer reach it.
    binding.deactivate();
    announced.clear();
    // The handler is still called directly, as a late notification would. The canvas is no longer
    // bound, so it has to ignore the call and not read a layout.
    canvas.onLayoutChanged();
    EXPECT_TRUE(announced.values.empty());
}

TEST_F(ProjectModels, SummaryPluralsComeFromTheCompiledTranslations)
{
    OpenProject open(services.flavour());
    ASSERT_TRUE(open.created);
    {
        Archive::EditContext edit(open.db());
        put(52, 0, std::make_shared<Vesko::SchedulingEvent>(), open.db());
        // Three scenes, ids 20 to 22, are all tagged and there is one event, so a single
        // activation shows both the plural and the singular form.
        for (Archive::ObjectId id = 0; id < 3; ++id) {
            auto scene = std::make_shared<Scene>();
            scene->setTagged(1, true);
            put(48, id + 20, scene, open.db());
        }
        edit.commit();
    }
    QTranslator translator;
    ASSERT_TRUE(loadApplicationTranslator(translator, QStringLiteral("en_GB")));
    // The translator has to be installed before the activation because the texts are made there.
    // It can be removed straight afterwards, since the summary stores finished strings, and
    // removing it keeps later tests on the source texts.
    QCoreApplication::installTranslator(&translator);
    ProjectSummaryPropertyModel summary(later(services, &VeskoServices::cityModel));
    ProjectBinding binding(open.db(), reading([&summary] { summary.updateAll(); }), [] {});
    binding.activate();
    QCoreApplication::removeTranslator(&translator);
    // One event, three tagged scenes: the translator's singular and plural.
    EXPECT_EQ(summary.value(ProjectSummaryPropertyModel::Events).toString(), QStringLiteral("1 event"));
    EXPECT_EQ(summary.value(ProjectSummaryPropertyModel::TaggedScenes).toString(), QStringLiteral("3 scenes tagged"));
    EXPECT_EQ(summary.value(ProjectSummaryPropertyModel::Interactions).toString(),
              QStringLiteral("There are no interactions"));
}

// A city list of three places, two sharing a daylight-saving rule set.
class LocationModels : public ProjectModels
{
protected:
    // Writes both list files before the city model is built from the folder. If an ASSERT fails in
    // here, cities may still be null; GoogleTest then skips the test body, so the tests can use it
    // without a check.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The columns are separated by tabs: city, country, latitude, longitude, offset in hours
        // and the name of a rule set. Harbour names EU, Ridge names AU, and Equator leaves the
        // last column empty.
        write(QStringLiteral("citylist.txt"), "Harbour\tNorland\t51.5\t-0.1\t0\tEU\n"
                                              "Ridge\tSudland\t-33.9\t151.2\t10\tAU\n"
                                              "Equator\tMidland\t0.3\t32.6\t3\t\n");
        // A line has the rule set's name, then month, day and time for the start and again for the
        // end. EU therefore starts in month 3 and ends in month 10, the numbers expected in the
        // zone test.
        write(QStringLiteral("dstrules.txt"), "EU\tMar\tlastSun\t1:00\tOct\tlastSun\t1:00\n"
                                              "AU\tOct\tSun>=1\t2:00\tApr\tSun>=1\t2:00\n");
        cities = std::make_unique<Scheduling::Geo::CityModel>(folder.path());
        ASSERT_EQ(cities->rowCount(), 3);
    }
    // Opening with WriteOnly replaces an existing file, so a test can write its own city list over
    // the one from SetUp. The file is closed, and so written out, when the helper returns. An
    // ASSERT in here leaves only the helper.
    void write(const QString& name, const QByteArray& text)
    {
        QFile file(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QTemporaryDir folder;
    std::unique_ptr<Scheduling::Geo::CityModel> cities;
};

TEST_F(LocationModels, CoordinatesAnnounceThemselvesAndTheSummaryOnlyWhenTheyChange)
{
    LocationPropertyModel location(*cities);
    // Nothing has been set yet, so both coordinates are unset and the summary says so.
    EXPECT_EQ(location.value(LocationPropertyModel::Summary).toString(), QStringLiteral("The location is not set"));
    EXPECT_EQ(location.propertyIds(), (std::vector<unsigned>{0, 1, 2, 3, 4, 6}));
    Announced announced(location);

    const Scheduling::Geo::City harbour = cities->cities()[0];
    EXPECT_TRUE(location.setValue(LocationPropertyModel::Latitude, QVariant::fromValue(harbour.latitude)));
    // Id 5 is the summary, which follows each changed coordinate. It is announced even here, where
    // its text stays the same because the longitude is still missing.
    EXPECT_EQ(announced.values, (std::vector<unsigned>{0, 5}));
    // The same latitude again: refused, nothing announced.
    announced.clear();
    EXPECT_FALSE(location.setValue(LocationPropertyModel::Latitude, QVariant::fromValue(harbour.latitude)));
    EXPECT_TRUE(announced.values.empty());
    // Still half a place.
    EXPECT_EQ(location.value(LocationPropertyModel::Summary).toString(), QStringLiteral("The location is not set"));
    EXPECT_TRUE(location.setValue(LocationPropertyModel::Longitude, QVariant::fromValue(harbour.longitude)));
    EXPECT_EQ(announced.values, (std::vector<unsigned>{1, 5}));
    // Worked out again after the change.
    EXPECT_EQ(location.value(LocationPropertyModel::Summary).toString(),
              LocationSummaryGenerator::summary(harbour.latitude, harbour.longitude, *cities));
    EXPECT_NE(location.value(LocationPropertyModel::Summary).toString(), QStringLiteral("The location is not set"));
    // Something that is no coordinate leaves it unset.
    EXPECT_TRUE(location.setValue(LocationPropertyModel::Latitude, QStringLiteral("north")));
    EXPECT_EQ(location.value(LocationPropertyModel::Latitude).value<GeoCoord>().negative, 255);
    // Read-only and unknown ids.
    EXPECT_FALSE(location.setValue(LocationPropertyModel::Summary, QStringLiteral("x")));
    EXPECT_FALSE(location.setValue(LocationPropertyModel::DaylightSavingStart, QVariant()));
    EXPECT_FALSE(location.setValue(9, QVariant()));
    EXPECT_FALSE(location.value(9).isValid());
}

// A city whose zone keeps clocks no rule of the list keeps (here Havana on the
// EU's dates, which no release of the zone database gives it): chosen with the
// zone the list gives it, the location names the dates on which the zone
// database's clock and the rule's differ, from the day given as today;
// another zone, or another place, takes the words back, and each change of
// the words is announced once.
TEST_F(LocationModels, ACityOnTheNearestRuleNamesTheDatesItsClocksDifferOn)
{
    // This replaces the three cities of SetUp, while its rule file stays in use. Two columns are
    // added: the name of the zone and a mark, "nearest", that sets clocksFollowNearestRule.
    // Harbour leaves the mark empty and stays false.
    write(QStringLiteral("citylist.txt"), "Havana\tCuba\t23.13333\t-82.36667\t-5\tEU\tAmerica/Havana\tnearest\n"
                                          "Harbour\tNorland\t51.5\t-0.1\t0\tEU\tEurope/London\t\n");
    const Scheduling::Geo::CityModel list(folder.path());
    ASSERT_EQ(list.rowCount(), 2);
    const Scheduling::Geo::City havana = list.cities()[0];
    EXPECT_TRUE(havana.clocksFollowNearestRule);
    EXPECT_EQ(havana.zone, QStringLiteral("America/Havana"));
    EXPECT_FALSE(list.cities()[1].clocksFollowNearestRule);

    // Built on the list of this test and not on the fixture's cities, which were read before the
    // file was replaced.
    LocationPropertyModel location(list);
    const QDate today(2027, 3, 1);
    // A fixed day makes the dates in the note independent of the day on which the test runs.
    location.setToday(today);
    Announced announced(location);
    location.setValue(LocationPropertyModel::Latitude, QVariant::fromValue(havana.latitude));
    location.setValue(LocationPropertyModel::Longitude, QVariant::fromValue(havana.longitude));
    EXPECT_TRUE(location.value(LocationPropertyModel::ClockNote).toString().isEmpty()); // no zone yet
    announced.clear();
    // The key is made of the offset and rule set the list gives for Havana. The note appears only
    // once the coordinates and this zone belong to the same city.
    location.setTimeZone(Scheduling::Geo::TimeZoneKey{havana.offsetMinutes, havana.ruleName});
    const QString note = location.value(LocationPropertyModel::ClockNote).toString();
    // The expected text is worked out with the EU rule from the same list and covers three years,
    // from 1 March 2027 to 28 February 2030. It must not be empty, or the comparison with the note
    // would prove nothing.
    const QString differences = Scheduling::Geo::cityClockDifferenceText(
        havana, TimeZoneRule(havana.offsetMinutes, list.dstRulesFor(QStringLiteral("EU")).start,
                             list.dstRulesFor(QStringLiteral("EU")).end),
        today, QDate(2030, 2, 28));
    ASSERT_FALSE(differences.isEmpty());
    EXPECT_TRUE(differences.contains(QStringLiteral("the zone database keeps Havana"))) << differences.toStdString();
    EXPECT_EQ(note, differences + QStringLiteral(" Times in the schedule follow the rule used here."));
    EXPECT_EQ(std::count(announced.values.begin(), announced.values.end(), LocationPropertyModel::ClockNote), 1);

    // Another day as today: the words follow it.
    announced.clear();
    // A later day moves the covered period, so other dates are named and the words differ. The
    // first day is set again afterwards, because the note is compared with the original text once
    // more below.
    location.setToday(QDate(2029, 12, 1));
    EXPECT_NE(location.value(LocationPropertyModel::ClockNote).toString(), note);
    EXPECT_EQ(std::count(announced.values.begin(), announced.values.end(), LocationPropertyModel::ClockNote), 1);
    location.setToday(today);

    // Another zone: the user chose the clocks, nothing to warn of.
    location.setTimeZone(Scheduling::Geo::TimeZoneKey{-300, QString()});
    EXPECT_TRUE(location.value(LocationPropertyModel::ClockNote).toString().isEmpty());
    // The list's zone again, then a place the list has with exact clocks.
    location.setTimeZone(Scheduling::Geo::TimeZoneKey{havana.offsetMinutes, havana.ruleName});
    EXPECT_EQ(location.value(LocationPropertyModel::ClockNote).toString(), note);
    // The longitude is still Havana's. Moving the latitude alone takes the location away from
    // Havana, and with it the note, although the zone has not changed.
    location.setValue(LocationPropertyModel::Latitude, QVariant::fromValue(list.cities()[1].latitude));
    EXPECT_TRUE(location.value(LocationPropertyModel::ClockNote).toString().isEmpty());
}

TEST_F(LocationModels, TheZoneBringsItsRulesAndHidesThemWithoutARuleSet)
{
    LocationPropertyModel location(*cities);
    Announced announced(location);
    // One call announces the zone and both rules, ids 2, 3 and 4. Flags are announced for 3 and 4
    // only, as these become visible with the first rule set.
    EXPECT_TRUE(location.setTimeZone(Scheduling::Geo::TimeZoneKey{0, QStringLiteral("EU")}));
    EXPECT_EQ(announced.values, (std::vector<unsigned>{2, 3, 4}));
    EXPECT_EQ(announced.flags, (std::vector<unsigned>{3, 4}));
    const auto start = location.value(LocationPropertyModel::DaylightSavingStart);
    ASSERT_TRUE(start.isValid());
    EXPECT_EQ(start.value<DaylightSavingRule>().month, 3);
    EXPECT_EQ(location.value(LocationPropertyModel::DaylightSavingEnd).value<DaylightSavingRule>().month, 10);
    EXPECT_EQ(location.flags(3), AbstractPropertyModel::Flags(AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible));

    // The same zone: nothing.
    announced.clear();
    // Setting the zone as a property compares it with the current key in the same way as
    // setTimeZone, so an equal offset and rule name are refused.
    EXPECT_FALSE(location.setValue(LocationPropertyModel::TimeZone,
                                   QVariant::fromValue(Scheduling::Geo::TimeZoneKey{0, QStringLiteral("EU")})));
    EXPECT_TRUE(announced.values.empty());

    // A zone without a rule set: both rules hidden and invalid.
    EXPECT_TRUE(location.setValue(LocationPropertyModel::TimeZone,
                                  QVariant::fromValue(Scheduling::Geo::TimeZoneKey{180, QString()})));
    EXPECT_EQ(location.flags(3), AbstractPropertyModel::Flags(AbstractPropertyModel::Enabled));
    EXPECT_EQ(location.flags(4), AbstractPropertyModel::Flags(AbstractPropertyModel::Enabled));
    // The rule values must be invalid and not just hidden, or the EU dates would remain behind the
    // hidden fields.
    EXPECT_FALSE(location.value(3).isValid());
    EXPECT_FALSE(location.value(4).isValid());

    // A rule-set name the list lacks: shown, but empty.
    EXPECT_TRUE(location.setTimeZone(Scheduling::Geo::TimeZoneKey{60, QStringLiteral("Atlantis")}));
    EXPECT_TRUE(location.flags(3).testFlag(AbstractPropertyModel::Visible));
    EXPECT_FALSE(location.value(3).isValid());

    // The project's location: each coordinate, then its zone.
    announced.clear();
    LocationData data;
    data.latitude = cities->cities()[1].latitude;
    data.longitude = cities->cities()[1].longitude;
    // The offset is in minutes: Ridge's 10 hours are 600. The rule set's name is carried in
    // timeZoneName.
    data.gmtOffset = 600;
    data.timeZoneName = QStringLiteral("AU");
    location.setLocation(data);
    // The coordinates are set one after the other, and each brings a new summary, so 5 appears
    // twice. The zone and its rules follow last. Setting the same location again passes through
    // the same steps and announces nothing.
    EXPECT_EQ(announced.values, (std::vector<unsigned>{0, 5, 1, 5, 2, 3, 4}));
    EXPECT_EQ(location.value(LocationPropertyModel::DaylightSavingStart).value<DaylightSavingRule>().month, 10);
    EXPECT_EQ(location.value(LocationPropertyModel::TimeZone).value<Scheduling::Geo::TimeZoneKey>().offsetMinutes, 600);
    announced.clear();
    location.setLocation(data);
    EXPECT_TRUE(announced.values.empty());
}

TEST_F(ProjectModels, TheLocaleAnnouncesOnlyWhatDiffers)
{
    LocalePropertyModel locale;
    EXPECT_FALSE(locale.value(LocalePropertyModel::Use12HourClock).toBool());
    EXPECT_EQ(locale.value(LocalePropertyModel::DateFormat).toString(), QStringLiteral("dd/MM/yyyy"));
    Announced announced(locale);
    // Equal to what the model holds: nothing.
    locale.setLocale(LocaleData());
    EXPECT_TRUE(announced.values.empty());
    LocaleData american;
    american.twelveHourClock = true;
    american.dateFormat = QStringLiteral("MM/dd/yyyy");
    // Both fields differ from the defaults, so both ids are announced, in id order.
    locale.setLocale(american);
    EXPECT_EQ(announced.values, (std::vector<unsigned>{0, 1}));
    announced.clear();
    locale.setLocale(american);
    EXPECT_TRUE(announced.values.empty());
    EXPECT_FALSE(locale.setValue(LocalePropertyModel::Use12HourClock, true));
    // A single edit announces only its own id; the clock setting stays as the last locale left it.
    EXPECT_TRUE(locale.setValue(LocalePropertyModel::DateFormat, QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(announced.values, std::vector<unsigned>{1});
    EXPECT_FALSE(locale.setValue(2, QStringLiteral("x")));
    EXPECT_EQ(locale.propertyIds(), (std::vector<unsigned>{0, 1}));
}

// Clips as a saved project holds them; their metadata as the cache's
// clip-info records hold it, read the way the cache reads them.
class MediaClipModel : public ProjectModels
{
protected:
    // Makes three clips whose file names carry their ids, clip2.mp4, clip5.mp4 and clip9.mp4, and
    // gives only clip 5 a name of its own. The gaps between the ids keep an id from being mistaken
    // for a position.
    void SetUp() override
    {
        open = std::make_unique<OpenProject>(services.flavour());
        ASSERT_TRUE(open->created);
        Archive::EditContext edit(open->db());
        for (Archive::ObjectId id : {2u, 5u, 9u}) {
            auto clip = std::make_shared<MediaClip>();
            clip->setSourcePath(QStringLiteral("/media/clip%1.mp4").arg(id));
            put(7, id, clip, open->db());
        }
        auto named = Archive::editObject<MediaClip>(5, open->db());
        named->setUserName(QStringLiteral("Sunrise"));
        edit.commit();
    }
    // Damaged JSON is not refused here: it is parsed to a null document and the resulting record
    // is stored all the same. The lookup sorts such records out.
    void record(std::uint32_t clip, const QByteArray& json)
    {
        records[clip] = MediaMetaData::fromJson(QJsonDocument::fromJson(json));
    }
    // The returned function reads the records when it is called, so a record may be added after
    // the model was built. It refers to the fixture through this. A missing record and a null one
    // both come back as nullopt, so the model has just one case of unknown metadata.
    MediaClipPropertyModel::MetaDataLookup lookup()
    {
        // The return type is written out because the two returns have different types, nullopt and
        // the record, and a lambda can't deduce a common one.
        return [this](std::uint32_t clip) -> std::optional<MediaMetaData> {
            const auto found = records.find(clip);
            if (found == records.end() || found->second.isNull())
                return std::nullopt;
            return found->second;
        };
    }
    // ClearAndSelect replaces the selection, so select({5}) after select({2}) leaves clip 5 alone.
    // The bit set is sized by the manager's capacity for array 7, and the ids given must lie below
    // it.
    void select(std::initializer_list<std::uint32_t> clips)
    {
        Pellin::Bitvector bits(services.selectionManager().capacity(7));
        for (std::uint32_t clip : clips)
            bits.set(clip);
        services.selectionManager().selectIds(7, bits, SelectionManager::ClearAndSelect);
    }

    std::unique_ptr<OpenProject> open;
    std::map<std::uint32_t, MediaMetaData> records;
};

TEST_F(MediaClipModel, OneClipShowsItsFileNameAsPlaceholderAndItsMetadataReadOnly)
{
    record(2, R"({"format": "mpeg4", "frameRate": 25, "duration": 8000, "bitrate": 812.5,
                  "width": 1920, "height": 1080, "content": 2})");
    MediaClipPropertyModel model(propertyEditServicesOf(services), lookup());
    // This connection is what makes the model follow the selection. It has to be in place before
    // the first select(), or the model would miss that change.
    QObject::connect(&services.selectionManager(), &SelectionManager::selectionChanged, &model,
                     &MediaClipPropertyModel::onSelectionChanged);
    EXPECT_FALSE(model.action(MediaClipPropertyModel::DeleteAction)->isEnabled());
    EXPECT_EQ(model.action(MediaClipPropertyModel::DeleteAction)->text(), QStringLiteral("Delete"));
    EXPECT_EQ(model.action(1), nullptr);
    Announced announced(model);
    select({2});
    EXPECT_EQ(model.value(0).toString(), QStringLiteral("clip2.mp4"));
    // 0x103 is 0x3 plus the bit 0x100, which marks the name as a placeholder. Clip 5 below has its
    // own name and shows 0x3 without that bit.
    EXPECT_EQ(model.flags(0), AbstractPropertyModel::Flags(0x103));
    EXPECT_EQ(model.value(1).toString(), QStringLiteral("mpeg4"));
    EXPECT_EQ(model.value(2).toString(), QStringLiteral("1920x1080"));
    EXPECT_EQ(model.value(3).value<std::chrono::milliseconds>(), std::chrono::milliseconds(8000));
    EXPECT_DOUBLE_EQ(model.value(4).toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(model.value(5).toDouble(), 812.5);
    // The metadata fields are visible but not enabled, and setValue refuses them, so they are
    // protected from code as well as from an editor.
    for (unsigned id = 1; id <= 5; ++id) {
        EXPECT_EQ(model.flags(id), AbstractPropertyModel::Visible) << id;
        EXPECT_FALSE(model.setValue(id, QStringLiteral("x"))) << id;
    }
    // Selecting a clip announces all six values once, in id order, but flags only for the name,
    // since the flags of the metadata fields stay the same.
    EXPECT_EQ(announced.values, (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(announced.flags, std::vector<unsigned>{0});
    EXPECT_TRUE(model.action(MediaClipPropertyModel::DeleteAction)->isEnabled());

    // A clip of its own name: no placeholder.
    select({5});
    EXPECT_EQ(model.value(0).toString(), QStringLiteral("Sunrise"));
    EXPECT_EQ(model.flags(0), AbstractPropertyModel::Flags(0x3));
    // Without metadata every metadata field is empty.
    EXPECT_FALSE(model.value(1).isValid());
    EXPECT_FALSE(model.value(3).isValid());

    // Deselecting every clip: every value invalid, delete disabled.
    announced.clear();
    services.selectionManager().clearSelection(7);
    EXPECT_FALSE(model.value(0).isValid());
    EXPECT_FALSE(model.action(MediaClipPropertyModel::DeleteAction)->isEnabled());
    // A change of the clips with nothing selected changes nothing.
    announced.clear();
    // The selection was empty before and stays empty, so the refresh finds no difference and has
    // nothing to announce.
    model.refreshSelection();
    EXPECT_TRUE(announced.values.empty());
}

TEST_F(MediaClipModel, SeveralClipsShowTheMetadataOfTheHighestIdThatHasAny)
{
    record(2, R"({"format": "mpeg4", "duration": 8000, "width": 64, "height": 48})");
    record(5, R"({"format": "h264", "duration": 12000, "width": 640, "height": 360})");
    // A damaged record reads as nothing known.
    record(9, "{not json");
    MediaClipPropertyModel model(propertyEditServicesOf(services), lookup());
    QObject::connect(&services.selectionManager(), &SelectionManager::selectionChanged, &model,
                     &MediaClipPropertyModel::onSelectionChanged);
    // Both clips have a record and the higher id, 5, wins as a whole: its duration of 12000 and
    // its size of 640 by 360 are shown, with nothing mixed in from clip 2.
    select({2, 5});
    EXPECT_EQ(model.value(3).value<std::chrono::milliseconds>(), std::chrono::milliseconds(12000));
    EXPECT_EQ(model.value(2).toString(), QStringLiteral("640x360"));
    // Names differ: mixed, no placeholder.
    EXPECT_FALSE(model.value(0).isValid());
    // 9 is the highest id, but its record is damaged and counts as unknown. The search goes on
    // downwards to clip 2, which gives 8000 and mpeg4.
    select({2, 9});
    EXPECT_EQ(model.value(3).value<std::chrono::milliseconds>(), std::chrono::milliseconds(8000));
    EXPECT_EQ(model.value(1).toString(), QStringLiteral("mpeg4"));
    // With no other clip to fall back on, every metadata field is empty. The name doesn't depend
    // on the record and still comes from the clip's path.
    select({9});
    for (unsigned id = 1; id <= 5; ++id)
        EXPECT_FALSE(model.value(id).isValid()) << id;
    EXPECT_EQ(model.value(0).toString(), QStringLiteral("clip9.mp4"));
}

} // namespace ProjectModelsTestFile
