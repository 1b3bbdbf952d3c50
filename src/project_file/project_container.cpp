/*
 * Packs a working folder into a compressed tar on the given device. A plain save adds the database
 * folder whole; a save for a controller picks the database members one by one, saves two arrays
 * separately, and then adds the rendered frames and the migration record. The work runs strictly
 * in sequence on one open archive, and the first failure or a cancel ends it with an error text.
 * Helpers return false and leave closing the archive to the outermost function. The frame helpers
 * turn an array's id into words that name the element it belongs to.
 */
#include "project_file/project_container.h"

#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/core/project_arrays.h"
#include "model/output/controller.h"
#include "model/programming/frame_array.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "pellin_core/io/file_archive.h"
#include "pellin_core/log_message.h"
#include "pellin_core/progress_handler.h"
#include "project_file/migration_record.h"
#include "project_file/tarnel_base_project.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>

namespace {

// The reason comes from the archive's last operation error, so this has to be called right after
// the add that failed, before another archive operation can replace that error.
QString addFailed(const QString& member)
{
    return QObject::tr("Failed to add %1 to the project file: %2")
        .arg(member, FileArchive::operationErrorText(FileArchive::getOperationErrno()));
}

// The controller models that play rendered matrix effects.
constexpr std::uint32_t MatrixEffectModels = (1u << Controller::ModelKdr) | (1u << Controller::ModelKdrX)
                                             | (1u << Controller::ModelWjx) | (1u << Controller::ModelKvq)
                                             | (1u << Controller::ModelKwtz9);
// Pins the mask to the models' numbers: 0x48E has bits 1, 2, 3, 7 and 10 set, one for each of the
// five models. If a model is renumbered the build stops here, instead of the wrong controllers
// getting frames.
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

// One array saved alone into a scratch folder beside the database, its
// secrets in the given form, and added as the member `member` of the
// package's database folder.
bool addArrayAlone(const QString& database, FileArchive& archive, Archive::ArrayId arrayId,
                   Archive::SecretForm secretForm, Archive::DatabaseId databaseId, const QString& member)
{
    // The template path climbs out of the database folder, so the scratch folder stands beside it
    // and is not picked up when the database folder's entries are listed. QTemporaryDir deletes it
    // on return, which is after the file has been added.
    QTemporaryDir temporary(database + QStringLiteral("/../array-XXXXXX"));
    // Each condition guards the next: no save is tried without a usable scratch folder or when the
    // array does not exist in this database. A false result here skips the add below.
    const bool saved = temporary.isValid() && Archive::getArray(arrayId, databaseId)
                       && (secretForm == Archive::SecretForm::Readable
                               ? Archive::saveArrayWithSecretsReadable(arrayId, temporary.path(), databaseId)
                               : Archive::saveArray(arrayId, temporary.path(), databaseId));
    const QString file =
        temporary.path() + QLatin1Char('/') + Archive::getArrayName(arrayId, databaseId) + QStringLiteral(".tarn");
    // A save that reports success still has to have left a regular file under the array's name.
    // The member name is the caller's choice and may differ from that file's name, as it does for
    // a controller's cue lists.
    return saved && QFileInfo(file).isFile()
           && archive.addFile(file, QLatin1String(ProjectMembers::Database) + QLatin1Char('/') + member);
}

// The database folder of a controller package: every member but the cue
// lists and the project-wide settings, then that controller's cue lists
// saved alone as "cuelist.tarn" and the settings saved alone with their
// secrets readable (the project file keeps them scrambled; the controller
// logs in to an MQTT broker with the password as typed).
bool addPackageDatabase(const QString& database, FileArchive& archive, Archive::DatabaseId databaseId,
                        std::int32_t controllerId, QString& error)
{
    const QString folder = QLatin1String(ProjectMembers::Database);
    const QString cueLists = QLatin1String(ProjectMembers::CueLists);
    const QString settingsName = Archive::getArrayName(ProjectArrays::Misc, databaseId);
    const QString settings = settingsName + QStringLiteral(".tarn");
    const QDir dir(database);
    // Hidden entries are listed too, so that nothing in the folder is left out unnoticed, and
    // sorting by name gives the members a fixed order. The entries skipped below are replaced by
    // the arrays saved separately after the loop.
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        // The settings' stored forms, whichever the working folder holds.
        if (name == cueLists || name == settings || name == settingsName || name == settingsName + ".tarnt")
            continue;
        if (!archive.addFile(dir.filePath(name), folder + QLatin1Char('/') + name)) {
            error = addFailed(name);
            return false;
        }
    }
    // The member gets the name of the settings file skipped above, so the readable form takes the
    // place of the scrambled one and the package does not hold both.
    if (!addArrayAlone(database, archive, ProjectArrays::Misc, Archive::SecretForm::Readable, databaseId, settings)) {
        error = QObject::tr("Failed to save the project's settings for the controller.");
        return false;
    }
    // Each controller has its own cue list array, counted from a base: controller 3 uses
    // controllerCueListArrays + 3. An id that is negative or not below the count would address an
    // array outside that block, so the computed id is used only when known is true.
    const bool known = controllerId >= 0 && static_cast<std::uint32_t>(controllerId) < Tarnel::controllerCueListCount;
    const Archive::ArrayId cueListArray = Tarnel::controllerCueListArrays + static_cast<Archive::ArrayId>(controllerId);
    if (!known
        || !addArrayAlone(database, archive, cueListArray, Archive::SecretForm::Scrambled, databaseId, cueLists)) {
        error = QObject::tr("Failed to save the controller's cue lists.");
        return false;
    }
    return true;
}

QString seconds(std::int32_t milliseconds)
{
    // One decimal is kept: 1500 ms becomes "1.5". Dividing by 1000.0 rather than 1000 keeps the
    // fraction.
    return QString::number(milliseconds / 1000.0, 'f', 1);
}

// The scene that plays the timeline, by its name as the scene list shows it
// (its own, else its kind and number), or the timeline's number.
QString timelineName(Archive::ObjectId timelineId, Archive::DatabaseId databaseId)
{
    // The first scene that matches wins, even if several play the same timeline. Content ids are
    // compared only for the two scene types accepted here, because the content id of another type
    // need not be a timeline's.
    for (auto scenes = Archive::ObjectIterator<Scene>::begin(databaseId); scenes.next();) {
        if ((scenes->getType() != Scene::Timeline && scenes->getType() != Scene::Dynamic)
            || scenes->getContentId() != timelineId)
            continue;
        const QString name = scenes->getUserName().isEmpty()
                                 ? Scene::getTypeName(scenes->getType()) + QLatin1Char(' ')
                                       + QString::number(scenes->getUserNumber())
                                 : scenes->getUserName();
        return QObject::tr("the scene \u201C%1\u201D").arg(name);
    }
    return QObject::tr("timeline %1").arg(timelineId);
}

// The element whose frames the frame array holds, in words a user finds it
// by: its name (or its kind), where it plays and when.
QString frameArrayOwner(Archive::ObjectId frameArrayId, Archive::DatabaseId databaseId)
{
    // Searches the timelines in turn and stops at the first one with an element that uses the
    // frame array. Fragments refer to the array by a signed id, hence the cast in the comparison.
    for (auto timelines = Archive::ObjectIterator<Timeline>::begin(databaseId); timelines.next();) {
        const Timeline& timeline = *timelines.operator->();
        QString found;
        // The walk over the elements is not broken off at a match. Once found is set, the
        // remaining calls return at once, so the first matching element is the one reported.
        timeline.forEachElement([&](std::uint32_t id) {
            const TimelineFragment* fragment = timeline.findFragment(id);
            if (!found.isEmpty() || !fragment || fragment->getFrameArrayId() != static_cast<std::int32_t>(frameArrayId))
                return;
            QString name = timeline.getElementName(id);
            if (name.isEmpty())
                name = timelineElTypeName(fragment->getTimelineEl().getType());
            found = QObject::tr("the element \u201C%1\u201D of %2 (%3 s to %4 s)")
                        .arg(name, timelineName(timelines.getObjectId(), databaseId), seconds(fragment->getStart()),
                             seconds(fragment->getEnd()));
        });
        if (!found.isEmpty())
            return found;
    }
    return QObject::tr("an element that is no longer on any timeline");
}

// Why a frame array cannot go into a controller package, in words; told in
// the log as well, where the upload's own failure does not reach.
QString frameArrayFailed(Archive::ObjectId frameArrayId, bool rendered, Archive::DatabaseId databaseId)
{
    // The flag rendered picks between two causes: true means the frames exist but the archive
    // refused them, so its error is quoted; false means there is nothing to add, and the user is
    // told to play the timeline.
    const QString owner = frameArrayOwner(frameArrayId, databaseId);
    const QString text =
        rendered ? QObject::tr("The rendered frames of %1 could not be added to the project file: %2")
                       .arg(owner, FileArchive::operationErrorText(FileArchive::getOperationErrno()))
                 : QObject::tr("The frames of %1 have not been rendered for this controller. Play the timeline "
                               "once so that they are rendered, then try again.")
                       .arg(owner);
    logMessage(LogCategory::Project, LogLevel::Terse, "[package] frame array %u: %s\n",
               static_cast<unsigned>(frameArrayId), text.toUtf8().replace('%', "%%").constData());
    return text;
}

} // namespace

// Walks all frame arrays of the database and adds one member for each, named by the frame id the
// array holds for this controller. Having nothing to do counts as success: no frame arrays, an
// unknown controller, a model outside the mask, or an id beyond the sub-arrays. Once the walk has
// begun, a single array without frames fails the whole package.
bool addMatrixEffects(const QString& workingFolder, FileArchive& archive, Archive::ObjectId controllerId,
                      const std::set<QUuid>& knownFrames, Archive::DatabaseId databaseId, QString& error,
                      ProgressHandler* progress)
{
    const std::uint32_t count = Archive::getArrayObjectCount(FrameArray::_getArrayId(), databaseId);
    if (count == 0)
        return true;
    const auto controller = Archive::findObject<Controller>(controllerId, databaseId);
    // The range test must come before the shift: shifting a 32-bit value by 32 or more is
    // undefined. Model 7, for example, tests bit 0x80, which is set in the mask.
    if (!controller || controller->getModelType() > Controller::ModelKwtz9
        || !(MatrixEffectModels & (1u << controller->getModelType())))
        return true;
    // The controller's id doubles as the index of its sub-array in each frame array, so it has to
    // be in range before getFrameUuid is called with it below.
    if (controllerId >= FrameArray::SubArrayCount)
        return true;

    if (progress)
        progress->beginStage(count);
    // Ends the progress stage on every way out of the function, including the early returns inside
    // the loop, so that each beginStage is matched by one endStage.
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
        // No name: the array was never cut for this controller, and a member
        // of the null name would stand for no element at all.
        if (frame.isNull()) {
            error = frameArrayFailed(frames.getObjectId(), false, databaseId);
            return false;
        }
        const QString text = frame.toString(QUuid::WithBraces);
        const QString member = QLatin1String(ProjectMembers::FrameArrays) + QStringLiteral("/%1.fa").arg(text);
        bool added;
        // For a frame the controller already holds, the member's name alone is enough. The
        // rendered file is not looked for in that case, so it may be absent from the working
        // folder.
        if (knownFrames.count(frame)) {
            added = archive.addEmptyFile(member);
        } else {
            const QString file = workingFolder + QLatin1Char('/') + QLatin1String(ProjectMembers::FrameArrays)
                                 + QStringLiteral("/%1.ffa").arg(text);
            // Checked before the add so that a file never rendered gets the advice to play the
            // timeline, not an archive error. The file on disk ends in ".ffa", the member in
            // ".fa".
            if (!QFileInfo::exists(file)) {
                error = frameArrayFailed(frames.getObjectId(), false, databaseId);
                return false;
            }
            added = archive.addFile(file, member);
        }
        if (!added) {
            error = frameArrayFailed(frames.getObjectId(), true, databaseId);
            return false;
        }
        // Asked after each member, so a cancel takes effect between two files and not in the
        // middle of one.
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
    // Closes the archive on the failure paths after a successful open. The argument is evaluated
    // before the call, so a text built by addFailed has read the archive's error before close()
    // can change it.
    auto fail = [&](const QString& text) {
        error = text;
        archive.close();
        return false;
    };
    if (progress)
        progress->setText(QObject::tr("Saving project"));

    setDetail(progress, "Saving archive...");
    const QString database = workingFolder + QLatin1Char('/') + QLatin1String(ProjectMembers::Database);
    // A negative id means a plain project file, whose database folder goes in as it stands, with
    // the settings' secrets still scrambled.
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
    // A missing folder is skipped without an error, while one that exists but cannot be added
    // fails the save. The certificate below follows the same rule.
    if (QFileInfo(resources).isDir() && !archive.addFile(resources, QLatin1String(ProjectMembers::Resources)))
        return fail(addFailed(QLatin1String(ProjectMembers::Resources)));
    const QString certificate = workingFolder + QLatin1Char('/') + QLatin1String(ProjectMembers::Certificate);
    if (QFileInfo(certificate).isDir() && !archive.addFile(certificate, QLatin1String(ProjectMembers::Certificate)))
        return fail(addFailed(QLatin1String(ProjectMembers::Certificate)));

    // Inside this branch the id is not negative, so passing it on as an unsigned object id keeps
    // its value.
    if (options.controllerId >= 0) {
        setDetail(progress, "Saving manifest...");
        QString text;
        if (!addMatrixEffects(workingFolder, archive, options.controllerId, options.knownFrames, databaseId, text,
                              progress))
            return fail(text);
        if (!writeMigrationMember(archive, options.controllerId, options.migrationValue))
            return fail(addFailed(QLatin1String(ProjectMembers::Migration)));
    }
    // Closing is part of writing and can itself fail, so success is reported only after it. This
    // path does not use fail, which would close the archive a second time.
    if (!archive.close()) {
        error = QObject::tr("Failed to write the project file: %1")
                    .arg(FileArchive::operationErrorText(FileArchive::getOperationErrno()));
        return false;
    }
    return true;
}
