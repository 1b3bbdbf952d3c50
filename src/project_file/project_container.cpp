#include "project_file/project_container.h"

#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/output/controller.h"
#include "model/programming/frame_array.h"
#include "pellin_core/io/file_archive.h"
#include "pellin_core/progress_handler.h"
#include "project_file/migration_record.h"
#include "project_file/tarnel_base_project.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>

namespace {

QString addFailed(const QString& member)
{
    return QObject::tr("Failed to add %1 to the project file: %2")
        .arg(member, FileArchive::operationErrorText(FileArchive::getOperationErrno()));
}

// The controller models that play rendered matrix effects.
constexpr std::uint32_t MatrixEffectModels = (1u << Controller::ModelKdr) | (1u << Controller::ModelKdrX)
                                             | (1u << Controller::ModelWjx) | (1u << Controller::ModelKvq)
                                             | (1u << Controller::ModelKwtz9);
static_assert(MatrixEffectModels == 0x48E);

void setDetail(ProgressHandler* progress, const char* text)
{
    if (progress)
        progress->setDetailText(QObject::tr(text));
}

bool cancelled(ProgressHandler* progress)
{
    return progress && progress->isCancelled();
}

// The database folder of a controller package: every member but the cue
// lists, then that controller's cue lists saved alone as "cuelist.tarn".
bool addPackageDatabase(const QString& database, FileArchive& archive, Archive::DatabaseId databaseId,
                        std::int32_t controllerId, QString& error)
{
    const QString folder = QLatin1String(ProjectMembers::Database);
    const QString cueLists = QLatin1String(ProjectMembers::CueLists);
    const QDir dir(database);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (name == cueLists)
            continue;
        if (!archive.addFile(dir.filePath(name), folder + QLatin1Char('/') + name)) {
            error = addFailed(name);
            return false;
        }
    }
    const Archive::ArrayId cueListArray = Tarnel::controllerCueListArrays + static_cast<Archive::ArrayId>(controllerId);
    QTemporaryDir temporary(database + QStringLiteral("/../cuelist-XXXXXX"));
    const bool saved = temporary.isValid() && controllerId >= 0
        && static_cast<std::uint32_t>(controllerId) < Tarnel::controllerCueListCount
        && Archive::getArray(cueListArray, databaseId)
        && Archive::saveArray(cueListArray, temporary.path(), databaseId);
    const QString file = temporary.path() + QLatin1Char('/') + Archive::getArrayName(cueListArray, databaseId)
        + QStringLiteral(".tarn");
    if (!saved || !QFileInfo(file).isFile()) {
        error = QObject::tr("Failed to save the controller's cue lists.");
        return false;
    }
    if (!archive.addFile(file, folder + QLatin1Char('/') + cueLists)) {
        error = addFailed(cueLists);
        return false;
    }
    return true;
}

} // namespace

bool addMatrixEffects(const QString& workingFolder, FileArchive& archive, Archive::ObjectId controllerId,
                      const std::set<QUuid>& knownFrames, Archive::DatabaseId databaseId, QString& error,
                      ProgressHandler* progress)
{
    const std::uint32_t count = Archive::getArrayObjectCount(FrameArray::_getArrayId(), databaseId);
    if (count == 0)
        return true;
    const auto controller = Archive::findObject<Controller>(controllerId, databaseId);
    if (!controller || controller->getModelType() > Controller::ModelKwtz9
        || !(MatrixEffectModels & (1u << controller->getModelType())))
        return true;
    if (controllerId >= FrameArray::SubArrayCount)
        return true;

    if (progress)
        progress->beginStage(count);
    struct StageEnd
    {
        ProgressHandler* progress;
        ~StageEnd()
        {
            if (progress)
                progress->endStage();
        }
    } stageEnd{progress};
    setDetail(progress, "Saving matrix effects...");

    auto frames = Archive::ObjectIterator<FrameArray>::begin(databaseId);
    while (frames.next()) {
        const QUuid frame = frames->getFrameUuid(controllerId);
        const QString text = frame.toString(QUuid::WithBraces);
        const QString member = QLatin1String(ProjectMembers::FrameArrays) + QStringLiteral("/%1.fa").arg(text);
        bool added;
        if (knownFrames.count(frame)) {
            added = archive.addEmptyFile(member);
        } else {
            added = archive.addFile(workingFolder + QLatin1Char('/') + QLatin1String(ProjectMembers::FrameArrays)
                                        + QStringLiteral("/%1.ffa").arg(text),
                                    member);
        }
        if (!added) {
            error = addFailed(member);
            return false;
        }
        if (cancelled(progress)) {
            error = QObject::tr("Saving was cancelled.");
            return false;
        }
        if (progress)
            progress->advance(1);
    }
    return true;
}

bool writeProjectContainer(const QString& workingFolder, QIODevice& device, Archive::DatabaseId databaseId,
                           const ProjectSaveOptions& options, QString& error, ProgressHandler* progress)
{
    FileArchive archive;
    archive.setProgressHandler(progress);
    if (!archive.open(FileArchive::Write, device, FileArchive::TarGz)) {
        error = QObject::tr("Failed to write the project file: %1")
                    .arg(FileArchive::operationErrorText(FileArchive::getOperationErrno()));
        return false;
    }
    auto fail = [&](const QString& text) {
        error = text;
        archive.close();
        return false;
    };
    if (progress)
        progress->setText(QObject::tr("Saving project"));

    setDetail(progress, "Saving archive...");
    const QString database = workingFolder + QLatin1Char('/') + QLatin1String(ProjectMembers::Database);
    if (options.controllerId < 0) {
        if (!archive.addFile(database, QLatin1String(ProjectMembers::Database)))
            return fail(addFailed(QLatin1String(ProjectMembers::Database)));
    } else {
        QString text;
        if (!addPackageDatabase(database, archive, databaseId, options.controllerId, text))
            return fail(text);
    }
    if (cancelled(progress))
        return fail(QObject::tr("Saving was cancelled."));

    setDetail(progress, "Saving resources...");
    const QString resources = workingFolder + QLatin1Char('/') + QLatin1String(ProjectMembers::Resources);
    if (QFileInfo(resources).isDir() && !archive.addFile(resources, QLatin1String(ProjectMembers::Resources)))
        return fail(addFailed(QLatin1String(ProjectMembers::Resources)));
    const QString certificate = workingFolder + QLatin1Char('/') + QLatin1String(ProjectMembers::Certificate);
    if (QFileInfo(certificate).isDir() && !archive.addFile(certificate, QLatin1String(ProjectMembers::Certificate)))
        return fail(addFailed(QLatin1String(ProjectMembers::Certificate)));

    if (options.controllerId >= 0) {
        setDetail(progress, "Saving manifest...");
        QString text;
        if (!addMatrixEffects(workingFolder, archive, options.controllerId, options.knownFrames, databaseId, text,
                              progress))
            return fail(text);
        if (!writeMigrationMember(archive, options.controllerId, options.migrationValue))
            return fail(addFailed(QLatin1String(ProjectMembers::Migration)));
    }
    if (!archive.close()) {
        error = QObject::tr("Failed to write the project file: %1")
                    .arg(FileArchive::operationErrorText(FileArchive::getOperationErrno()));
        return false;
    }
    return true;
}
