#include "appengine/app/vesko_project.h"

#include "appengine/app/application_identity.h"
#include "appengine/flavours/choose_flavour.h"
#include "appengine/flavours/flavour_definition.h"
#include "project_file/project_container.h"
#include "project_file/project_session.h"

namespace {
constexpr std::uint8_t ApplicationProductKind = 2;
}

VeskoProject::VeskoProject(const FlavourDefinition& flavour, bool developerMode)
    : TarnelEditorProject(ApplicationProductKind, flavour.edition(), false)
    , m_flavour(flavour)
    , m_developerMode(developerMode)
{
}

VeskoProject::~VeskoProject()
{
    closeProject(*this);
}

int VeskoProject::readFileHeader(QIODevice& device, QString& error)
{
    RunningProduct product;
    product.productName = VeskoIdentity::fullProductName;
    product.siblingProductName = VeskoIdentity::siblingProductName;
    product.edition = m_flavour.edition();
    product.developerMode = m_developerMode;
    product.editionName = &productNameForEdition;
    return checkProjectFileOrigin(TarnelEditorProject::readFileHeader(device, error), header(), product, error);
}

bool VeskoProject::saveContents(QIODevice& device, QString& error, ProgressHandler* progress)
{
    return writeProjectContainer(folderPath(), device, getDatabaseId(), ProjectSaveOptions(), error, progress);
}

bool VeskoProject::clearCachedData(const QString& folder, QString& error)
{
    return removeCachedData(folder, {QStringLiteral("archive.tarn"), QStringLiteral("custom_certificate")}, error);
}
