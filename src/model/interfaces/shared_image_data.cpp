#include "model/interfaces/shared_image_data.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/interfaces/image_data.h"

namespace {

constexpr int ImageIdCount = 200;

} // namespace

// ---- SharedImageData ----

void SharedImageData::load(Archive::InStream& in)
{
    // A loaded image is a value of its own, never written into a shared one.
    auto data = std::make_shared<ImageData>();
    Archive::readRecord(in, *data);
    m_data = std::move(data);
}

void SharedImageData::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, *m_data);
}

int addSharedImage(std::map<std::uint32_t, SharedImageData>& images, const SharedImageData& image)
{
    for (std::uint32_t id = 0; id < ImageIdCount; ++id) {
        if (images.count(id) == 0) {
            images.emplace(id, image);
            return static_cast<int>(id);
        }
    }
    return -1;
}
