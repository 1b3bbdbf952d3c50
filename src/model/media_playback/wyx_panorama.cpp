/*
 * Streams panoramas and the schedule view state, makes the clones of both and of the panorama view
 * state, and builds the text shown for a panorama. Panorama::load folds the older identity into a
 * UserObjectId, so the rest of the code deals with one form.
 */
#include "model/media_playback/wyx_panorama.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/media_playback/panorama_view_state.h"
#include "model/media_playback/schedule_view_state.h"

#include <QCoreApplication>

namespace Wyx {

// ---- panorama ----

void Panorama::load(Archive::InStream& in)
{
    if (in.version >= 300) {
        Archive::readRecord(in, userObjectId);
    } else {
        // The old form has the name before the number, while the UserObjectId constructor takes
        // the number first.
        QString userName;
        quint32 userNumber = 0;
        in >> userName >> userNumber;
        userObjectId = UserObjectId(userNumber, userName);
    }
    // The setting is one byte in the stream but an int32 in memory, hence the detour through a
    // quint8.
    quint8 setting = 0;
    in >> size >> refId >> refUuid >> refText >> setting >> flagA >> colour >> numberA >> numberB;
    byteSetting = setting;
    // Only loading raises 0 to 1; save writes numberA as it stands.
    if (numberA == 0)
        numberA = 1;
}

void Panorama::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userObjectId);
    out << size << quint32(refId) << refUuid << refText << quint8(byteSetting) << flagA << quint32(colour)
        << quint32(numberA) << quint32(numberB);
}

std::unique_ptr<Archive::ObjectBase> Panorama::clone() const
{
    return std::make_unique<Panorama>(*this);
}

QString Panorama::displayName(std::uint32_t id)
{
    if (id == 0xFFFFFFFFu)
        return QString();
    // A lookup can end in an exception or in a null pointer, and both give the empty text.
    Archive::ConstObjectPtr<Panorama> panorama;
    try {
        panorama = Archive::get(_getArrayId(), id, 0);
    } catch (const Archive::archive_exception&) {
        return QString();
    }
    if (!panorama)
        return QString();
    if (!panorama->userObjectId.userName.isEmpty())
        return panorama->userObjectId.userName;
    return QCoreApplication::translate("Wyx", "Panorama") + QLatin1Char(' ')
           + QString::number(panorama->userObjectId.userNumber);
}

std::unique_ptr<Archive::ObjectBase> PanoramaViewState::clone() const
{
    return std::make_unique<PanoramaViewState>(*this);
}

void ScheduleViewState::load(Archive::InStream& in)
{
    Archive::readRecord(in, location);
}

void ScheduleViewState::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, location);
}

std::unique_ptr<Archive::ObjectBase> ScheduleViewState::clone() const
{
    return std::make_unique<ScheduleViewState>(*this);
}

} // namespace Wyx
