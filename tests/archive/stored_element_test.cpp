// An element id read from a file that names no element is an archive error,
// not the end of the program.

#include "archive/stored_element.h"
#include "pellin_core/containers/sortvector.h"

#include <gtest/gtest.h>

#include <memory>

namespace StoredElementTestFile {

class Entry : public Pellin::sortvector_el
{
public:
    explicit Entry(int value = 0) : value(value) {}
    std::unique_ptr<Pellin::sortvector_el> clone() const override { return std::make_unique<Entry>(*this); }
    int value;
};

TEST(StoredElement, AMissingElementRaisesTheArchiveError)
{
    Pellin::poly_list<Entry> list(256, 16384, 256);
    auto entry = std::make_unique<Entry>(7);
    ASSERT_EQ(list.insert(entry, 4), 4);
    EXPECT_EQ(Archive::storedElement(list, 4).value, 7);
    for (std::uint32_t id : {3u, 5u, 100000u}) {
        try {
            Archive::storedElement(list, id, 12, 14);
            FAIL() << id;
        } catch (const Archive::archive_exception& error) {
            EXPECT_EQ(error.code(), Archive::FindError);
            EXPECT_EQ(error.objectId(), 12u);
            EXPECT_EQ(error.arrayId(), 14u);
        }
    }
}

} // namespace StoredElementTestFile
