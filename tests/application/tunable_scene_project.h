#pragma once

// The project of static_scene_project.h with tunable fixtures added to the
// hall: two "RGBW" fixtures whose red, green, blue and white emitters are
// hue-table functions (cyan, magenta and yellow unnamed, white named
// "White"), two "Warm" fixtures whose amber function's hue table is also
// named "White" and which have a plain colour temperature, and a second
// white fixture (intensity and colour temperature).

#include "application/static_scene_project.h"
#include "model/programming/hue_table.h"

namespace AppTest {

class TunableSceneProject : public StaticSceneProject
{
protected:
    void SetUp() override
    {
        StaticSceneProject::SetUp();
        if (HasFatalFailure())
            return;
        const Parameter full = range8({ParamRange(0, 255, QStringLiteral("Full"), ParamRange::Proportional)});
        addModelWith(FixtureModelKey(41, 7, 1), QStringLiteral("RGBW"), TunableFlag,
                     {{FunctionIntensity, full},
                      {FunctionCyan, full},
                      {FunctionMagenta, full},
                      {FunctionYellow, full},
                      {FunctionWhite, full}});
        addHueTables(FixtureModelKey(41, 7, 1),
                     {{FunctionCyan, QString()}, {FunctionMagenta, QString()}, {FunctionYellow, QString()},
                      {FunctionWhite, QStringLiteral("White")}});
        addModelWith(FixtureModelKey(41, 8, 1), QStringLiteral("Warm"), TunableFlag,
                     {{FunctionIntensity, full}, {FunctionColourTemperature, full}, {FunctionAmber, full}});
        addHueTables(FixtureModelKey(41, 8, 1), {{FunctionAmber, QStringLiteral("White")}});
        rgbws = addFixtures(FixtureModelKey(41, 7, 1), hall, {QPoint(260, 60), QPoint(320, 60)});
        warms = addFixtures(FixtureModelKey(41, 8, 1), hall, {QPoint(260, 140), QPoint(320, 140)});
        whites.push_back(addFixture(FixtureModelKey(41, 6, 1), hall, QPoint(260, 220)));
    }

    // The colour flag of an element driven emitter by emitter.
    static constexpr std::uint32_t TunableFlag = 0x1000;

    void addHueTables(const FixtureModelKey& key, const std::vector<std::pair<std::uint32_t, QString>>& tables)
    {
        edit([&] {
            auto it = Archive::ObjectIterator<FixtureModel>::begin();
            while (it.next()) {
                const auto model = Archive::findObject<FixtureModel>(it.getObjectId());
                if (!model || !(model->getSpec().key == key))
                    continue;
                auto edited = Archive::editObject<FixtureModel>(it.getObjectId());
                for (const auto& [function, name] : tables) {
                    HueTable table;
                    table.id = function;
                    table.name = name;
                    edited->addHueTable(table);
                }
            }
        });
    }

    std::vector<std::uint32_t> rgbws;
    std::vector<std::uint32_t> warms;
};

} // namespace AppTest
