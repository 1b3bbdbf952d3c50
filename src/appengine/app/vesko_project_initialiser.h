#pragma once

// What File > New fills a new project with beyond the editor layer's
// defaults: the first space with its layout and scene, the fixture models
// chosen from the library, the tag sets, the first controller and the cloud
// site. `initialiseNewProject` writes it into the new database, inside the
// creation's edit transaction; archive errors pass through.

#include "model/core/background_element.h"
#include "model/core/fixture_model_key.h"
#include "model/core/layout_properties.h"
#include "project_file/default_objects.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class CloudConnection;
class FixtureLibrary;
class FlavourDefinition;

class VeskoProjectInitialiser : public TarnelProjectInitialiser
{
public:
    VeskoProjectInitialiser();
    ~VeskoProjectInitialiser() override;

    QString spaceName;
    // The first layout: no background or grid colour, a grid of 250 by 250.
    LayoutProperties layoutProperties;
    std::vector<BackgroundElement> backgroundElements;
    std::vector<FixtureModelKey> fixtureModelKeys;
    std::set<std::uint8_t> tagSetKinds;
    std::shared_ptr<CloudConnection> cloudConnection;
    // The first controller's serial number and patch capacity.
    QString controllerText;
    std::uint32_t controllerValue = 0;
    // The addresses the project connects to directly.
    QStringList directConnectAddresses;
};

namespace VeskoNewProject {

// The first id of a function the library brings into a new project.
constexpr std::uint32_t FirstLibraryFunctionId = 32;
// The ARGB colours of new tag sets, by position modulo 10.
extern const std::uint32_t TagSetColours[10];

// Runs after the editor layer's defaults (functions, playback groups,
// properties): palette, properties, fixture models, first space, layout and
// scene (its fade the default fade time, in hundredths of a second), cloud
// site, first controller with its universes, tag sets. The background
// pictures are copied into the new project's working folder.
void initialiseNewProject(Archive::DatabaseId databaseId, const VeskoProjectInitialiser& initialiser,
                          const QString& workingFolder, const FixtureLibrary& library, std::int32_t defaultFadeTime);

} // namespace VeskoNewProject
