#pragma once

// One image shared by its holders: copies share the same ImageData. Stream
// form: the ImageData between tags 158.

#include "archive/record_code.h"
#include "model/interfaces/image_data.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class SharedImageData
{
public:
    ARCHIVE_RECORD_CODE(SharedImageData, 159)

    SharedImageData() : m_data(std::make_shared<ImageData>()) {}
    explicit SharedImageData(std::shared_ptr<ImageData> data) : m_data(std::move(data)) {}

    const ImageData& data() const { return *m_data; }
    const std::shared_ptr<ImageData>& shared() const { return m_data; }
    // A new value holding a deep copy of the image.
    SharedImageData detach() const { return SharedImageData(std::make_shared<ImageData>(*m_data)); }

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

private:
    std::shared_ptr<ImageData> m_data;
};

// Files a further share of the image under the lowest id from 0 that the map
// does not hold and returns it; ids run from 0 to 199, and with all of them
// taken the map is unchanged and the result is -1.
int addSharedImage(std::map<std::uint32_t, SharedImageData>& images, const SharedImageData& image);
