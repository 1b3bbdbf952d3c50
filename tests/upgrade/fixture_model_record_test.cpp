// The records of stored fixture models brought into the form the fixture
// library gives them now, tested on model members written in the stored form
// of each version and read by the real open path.

#include "upgrade/legacy_project_upgrade.h"
#include "upgrade/layout_upgrade.h"
#include "upgrade/model_upgrade.h"
#include "old_project_file.h"
#include "upgrade_project.h"

#include "model/fixture_model_bytes.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"
#include "model/programming/parameter.h"
#include "fixture_library/fixture_library.h"
#include "support/temp_dir.h"

#include <map>

namespace FixtureModelRecordTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;
using ProjectFileTest::TestProject;
using TestBytes::Bytes;

constexpr std::uint8_t DaliClass = 9;
constexpr std::uint8_t LedClass = 4;

// A model member: a spec of the class and key, one element of the element
// builder's form (one slot of four channels) with these parameters, and
// optionally one hue table of function 30.
QByteArray storedModel(quint16 version, std::uint8_t modelClass, std::uint16_t manufacturer, std::uint16_t model,
                       const std::vector<QByteArray>& parameters, std::uint16_t flags, bool hueTable = false)
{
    QByteArray parameterData;
    for (const QByteArray& p : parameters)
        parameterData += p;
    Bytes element;
    TestBytes::elementBytes(element, version, parameterData, static_cast<quint32>(parameters.size()), flags);
    Bytes table;
    if (hueTable)
        table.tag(270).u32(30).str("Hue Table 0").u8(0).tag(34).u32(0);
    return TestBytes::modelBytes(version, TestBytes::specBytes(version, manufacturer, model << 6, modelClass),
                                 element.data, 1, table.data, hueTable ? 1 : 0);
}

QByteArray param(std::uint32_t function, bool isVirtual, quint16 version)
{
    return TestBytes::parameterBytes(function, 0, isVirtual, 7, 99, version);
}

class ModelRecords : public OldProjectFile
{
protected:
    // The models of a file holding these members at the version, as read and
    // as the conversion leaves them.
    using Step = std::function<void(ArchiveVersion, Archive::DatabaseId)>;

    void openWithAndWithout(quint16 version, const std::vector<QByteArray>& models,
                            const Step& step = fixupFixtureModelRecords)
    {
        makeOldFile([&](const QString& folder) {
            std::vector<std::pair<std::uint32_t, std::pair<std::uint32_t, QByteArray>>> members;
            for (std::size_t i = 0; i < models.size(); ++i)
                members.push_back({static_cast<std::uint32_t>(i), {FixtureModel::_getClassTag(), models[i]}});
            writeMember(folder + QStringLiteral("/fixture_model.tarn"), version, members);
        });
        asRead = modelsOf({});
        ProjectOpenHooks hooks;
        hooks.upgrade = [&](TarnelEditorProject& project, quint16 stored) {
            EXPECT_EQ(stored, version);
            step(stored, project.getDatabaseId());
            // A second run finds nothing more to do.
            const auto once = ProjectFileTest::snapshot(project.getDatabaseId());
            step(stored, project.getDatabaseId());
            EXPECT_EQ(ProjectFileTest::snapshot(project.getDatabaseId()), once);
            return 0;
        };
        converted = modelsOf(hooks);
        ASSERT_EQ(asRead.size(), models.size());
        ASSERT_EQ(converted.size(), models.size());
    }

    std::map<Archive::ObjectId, FixtureModel> modelsOf(const ProjectOpenHooks& hooks)
    {
        TestProject opened;
        QString error;
        EXPECT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
        std::map<Archive::ObjectId, FixtureModel> models;
        for (auto it = Archive::ObjectIterator<FixtureModel>::begin(opened.getDatabaseId()); it.next();)
            models.emplace(it.getObjectId(), *it.get());
        return models;
    }

    static QByteArray bytes(const FixtureModel& model)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        Archive::BinaryOutStream out;
        out.setDevice(&buffer);
        model.save(out);
        return buffer.data();
    }

    // The model as read with the DALI form applied by hand: footprint rules
    // off, one channel per slot, real parameters numbered from `offsets`.
    static FixtureModel daliForm(FixtureModel model, const std::map<std::uint32_t, std::uint16_t>& offsets)
    {
        for (FixtureModelElement& element : model.getElements()) {
            element.flags |= FixtureModelElement::NoFootprintRules;
            for (PatchPointData& slot : element.patchPoints)
                slot.channelCount = 1;
            for (auto& [function, parameter] : element.parameters)
                if (offsets.count(function))
                    parameter.patchOffset = offsets.at(function);
        }
        return model;
    }

    std::map<Archive::ObjectId, FixtureModel> asRead;
    std::map<Archive::ObjectId, FixtureModel> converted;
};

TEST_F(ModelRecords, DaliModelsOfVersion538TakeTheSlotNumberedForm)
{
    const quint16 v = 538;
    openWithAndWithout(v, {
        // The generic multi-channel DALI model 0/164: real parameters numbered 0, 1 in function order.
        storedModel(v, DaliClass, 0, 164, {param(0, false, v), param(4, false, v), param(7, true, v)}, 0),
        // 0/169 likewise.
        storedModel(v, DaliClass, 0, 169, {param(5, false, v), param(6, false, v)}, 0),
        // Any other DALI model: every real parameter on offset 0.
        storedModel(v, DaliClass, 3, 164, {param(0, false, v), param(4, false, v)}, 0),
        // Not a DALI model: untouched.
        storedModel(v, LedClass, 0, 164, {param(0, false, v), param(4, false, v)}, 0),
    });
    ASSERT_FALSE(HasFailure());
    // The element builder stores every real parameter on offset 0 and one slot of four.
    ASSERT_EQ(asRead.at(0).getElements().at(0).patchPoints.at(0).channelCount, 4);

    EXPECT_EQ(bytes(converted.at(0)), bytes(daliForm(asRead.at(0), {{0, 0}, {4, 1}})));
    EXPECT_EQ(converted.at(0).getElements()[0].parameters.at(4).patchOffset, 1);
    // The virtual parameter keeps its "no channel" offset.
    EXPECT_EQ(converted.at(0).getElements()[0].parameters.at(7).patchOffset, Parameter::NoOffset);
    EXPECT_EQ(bytes(converted.at(1)), bytes(daliForm(asRead.at(1), {{5, 0}, {6, 1}})));
    EXPECT_EQ(bytes(converted.at(2)), bytes(daliForm(asRead.at(2), {{0, 0}, {4, 0}})));
    EXPECT_EQ(bytes(converted.at(3)), bytes(asRead.at(3)));

    // The element is not read as mixing warm and cool white, and the converted
    // model passes the model checks the library applies.
    EXPECT_FALSE(converted.at(0).getElements()[0].flags & FixtureModelElement::WarmCoolMixing);
    QString error;
    FixtureModel model = converted.at(0);
    EXPECT_TRUE(model.getElements()[0].validate(error)) << error.toStdString();
    EXPECT_EQ(model.getChannelCount(AllPatchPoints, true), 1u);
}

TEST_F(ModelRecords, DaliModelsOfVersion539AreAlreadyInTheirForm)
{
    const quint16 v = 539;
    openWithAndWithout(v, {storedModel(v, DaliClass, 0, 164, {param(0, false, v), param(4, false, v)}, 0)});
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(bytes(converted.at(0)), bytes(asRead.at(0)));
}

struct HueCase
{
    quint16 version;
    bool follows; // the hue-table parameter of a dimmable element follows its intensity afterwards
};

class HueTableColours : public ModelRecords, public ::testing::WithParamInterface<HueCase>
{
};

TEST_P(HueTableColours, FollowTheIntensityOfADimmableElementUpTo299)
{
    const quint16 v = GetParam().version;
    constexpr std::uint16_t hueTableElement = FixtureModelElement::HueTableElement;
    constexpr std::uint16_t dimmableColour = FixtureModelElement::DimmableColour;
    openWithAndWithout(v, {
        // A virtual intensity first in a hue-table element: dimmable.
        storedModel(v, LedClass, 1, 5, {param(0, true, v), param(8, false, v), param(30, false, v)},
                    hueTableElement, true),
        // A real intensity first with the dimmable-colour flag.
        storedModel(v, LedClass, 1, 6, {param(0, false, v), param(30, false, v)}, dimmableColour, true),
        // A real intensity without it: not dimmable.
        storedModel(v, LedClass, 1, 7, {param(0, false, v), param(30, false, v)}, hueTableElement, true),
        // No intensity first.
        storedModel(v, LedClass, 1, 8, {param(30, false, v)}, hueTableElement, true),
        // No hue tables at all.
        storedModel(v, LedClass, 1, 9, {param(0, true, v), param(30, false, v)}, hueTableElement),
    });
    ASSERT_FALSE(HasFailure());
    for (Archive::ObjectId id : {0, 1}) {
        FixtureModel expected = asRead.at(id);
        expected.getElements()[0].parameters.at(30).followsVirtualIntensity = GetParam().follows;
        EXPECT_EQ(bytes(converted.at(id)), bytes(expected)) << id;
        // Only the hue-table function follows.
        EXPECT_EQ(converted.at(id).getElements()[0].parameters.at(0).followsVirtualIntensity, false) << id;
    }
    EXPECT_FALSE(converted.at(0).getElements()[0].parameters.at(8).followsVirtualIntensity);
    for (Archive::ObjectId id : {2, 3, 4})
        EXPECT_EQ(bytes(converted.at(id)), bytes(asRead.at(id))) << id;
}

INSTANTIATE_TEST_SUITE_P(Versions, HueTableColours, ::testing::Values(HueCase{299, true}, HueCase{300, false}));

TEST_F(UpgradeProject, AnObjectOfAnotherClassAmongTheModelsIsSkipped)
{
    Archive::ObjectId model = -1;
    edit([&] {
        Archive::ObjectId stray = 5;
        Archive::addObject(FixtureModel::_getArrayId(), stray,
                           Archive::PointerBase(std::make_shared<Function>(QStringLiteral("Stray"), 0)), db);
        auto dali = std::make_shared<FixtureModel>();
        dali->getSpec().modelClass = FixtureModelSpec::ClassDali;
        dali->addElement(FixtureModelElement());
        model = add(dali);
    });
    const auto stray = Archive::getFromContext(FixtureModel::_getArrayId(), 5, db);
    edit([&] { fixupFixtureModelRecords(538, db); });
    ASSERT_TRUE(stray.holdsObject());
    EXPECT_EQ(Archive::get(FixtureModel::_getArrayId(), 5, db).object(), stray.object());
    EXPECT_TRUE(committed<FixtureModel>(model)->getElements()[0].flags & FixtureModelElement::NoFootprintRules);
}

struct NameCase
{
    quint16 version;
    bool named; // the models take the library's manufacturer names
};

class StoredManufacturerNames : public ModelRecords, public ::testing::WithParamInterface<NameCase>
{
protected:
    void SetUp() override
    {
        QByteArray table("Brightline = 3\nOld Works = 12 ; ESTAId = 1a2b\n");
        QBuffer buffer(&table);
        buffer.open(QIODevice::ReadOnly);
        library.loadManufacturers(&buffer);
    }

    TestSupport::TempDir folders;
    FixtureLibrary library{folders.file(QStringLiteral("system")), folders.file(QStringLiteral("user")),
                           folders.file(QStringLiteral("downloads"))};
};

TEST_P(StoredManufacturerNames, ModelsTakeTheLibrarysNameUpTo586)
{
    const quint16 v = GetParam().version;
    openWithAndWithout(v,
                       {storedModel(v, LedClass, 3, 5, {param(0, false, v)}, 0),
                        storedModel(v, LedClass, 12, 5, {param(0, false, v)}, 0),
                        storedModel(v, LedClass, 77, 5, {param(0, false, v)}, 0)},
                       [&](ArchiveVersion version, Archive::DatabaseId db) {
                           refreshManufacturerNames(version, db, [&](std::uint16_t id) {
                               return library.getManufacturerName(id);
                           });
                       });
    ASSERT_FALSE(HasFailure());
    // The name is kept where a model of 587 on stores its text.
    const QString stored = v >= 587 ? QStringLiteral("extra") : QString();
    const QStringList names{QStringLiteral("Brightline"), QStringLiteral("Old Works"),
                            QStringLiteral("Unknown manufacturer (Id 77)")};
    for (Archive::ObjectId id : {0, 1, 2}) {
        EXPECT_EQ(asRead.at(id).getExtraText(), stored) << id;
        FixtureModel expected = asRead.at(id);
        expected.setExtraText(GetParam().named ? names[id] : stored);
        EXPECT_EQ(bytes(converted.at(id)), bytes(expected)) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, StoredManufacturerNames, ::testing::Values(NameCase{586, true}, NameCase{587, false}));

TEST_F(UpgradeProject, WithoutALibraryManufacturerNamesStay)
{
    Archive::ObjectId id = -1;
    edit([&] {
        auto model = std::make_shared<FixtureModel>();
        model->getSpec().key = FixtureModelKey(12, 3, 1);
        model->setExtraText(QStringLiteral("Kept"));
        id = add(model);
    });
    edit([&] { refreshManufacturerNames(586, db, {}); });
    EXPECT_EQ(committed<FixtureModel>(id)->getExtraText(), QStringLiteral("Kept"));
}

} // namespace FixtureModelRecordTestFile
