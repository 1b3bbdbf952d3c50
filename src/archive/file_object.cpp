#include "archive/file_object.h"

#include "archive/binary_stream.h"
#include "archive/member_io.h"

#include <QFileInfo>

#include <exception>

namespace Archive {

namespace {

constexpr std::uint32_t TagFileObject = 54;

} // namespace

bool saveFileObject(const PointerBase& object, const QString& path, bool binary, quint16 version)
{
    if (!binary)
        return false; // the text form has no single-object writer yet
    try {
        BinaryOutStream out(version);
        out.open(path);
        out.beginTag(TagFileObject, true);
        writeMember<ObjectBase>(out, object.object());
        out.endTag(TagFileObject);
        out.close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

PointerBase openFileObject(const QString& path, bool binary, quint16 newestAccepted)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return PointerBase();
    if (!binary)
        return PointerBase();
    try {
        BinaryInStream in;
        in.open(path, newestAccepted);
        in.beginTag(TagFileObject);
        std::unique_ptr<ObjectBase> object = readMember<ObjectBase>(in);
        in.endTag(TagFileObject);
        return PointerBase(std::shared_ptr<ObjectBase>(std::move(object)));
    } catch (const std::exception&) {
        return PointerBase();
    }
}

} // namespace Archive
