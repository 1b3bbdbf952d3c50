#include "archive/file_object.h"

#include "archive/binary_stream.h"
#include "archive/member_io.h"
#include "archive/text_stream.h"

#include <QFileInfo>

#include <exception>

namespace Archive {

namespace {

constexpr std::uint32_t TagFileObject = 54;

} // namespace

bool saveFileObject(const PointerBase& object, const QString& path, bool binary, quint16 version)
{
    try {
        auto write = [&](auto& out) {
            out.open(path);
            out.beginTag(TagFileObject, true);
            writeMember<ObjectBase>(out, object.object());
            out.endTag(TagFileObject);
            out.close();
        };
        if (binary) {
            BinaryOutStream out(version);
            write(out);
        } else {
            TextOutStream out(version);
            write(out);
        }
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
    try {
        auto read = [&](auto& in) {
            in.open(path, newestAccepted);
            in.beginTag(TagFileObject);
            std::unique_ptr<ObjectBase> object = readMember<ObjectBase>(in);
            in.endTag(TagFileObject);
            return PointerBase(std::shared_ptr<ObjectBase>(std::move(object)));
        };
        if (binary) {
            BinaryInStream in;
            return read(in);
        }
        TextInStream in;
        return read(in);
    } catch (const std::exception&) {
        return PointerBase();
    }
}

} // namespace Archive
