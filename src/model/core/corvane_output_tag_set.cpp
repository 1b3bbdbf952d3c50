/*
 * Extends the stored form of a tag set with one trailing setting byte; the constructor fixes the
 * base set's options.
 */
#include "model/core/corvane_output_tag_set.h"

#include "archive/stream.h"

CorvaneOutputTagSet::CorvaneOutputTagSet()
    : TagSet(0, FiveMinuteFade, SceneRecallType::ResetLevels, false, false, false)
{
}

void CorvaneOutputTagSet::load(Archive::InStream& in)
{
    // The base part comes first, in the same order as in save.
    TagSet::load(in);
    in >> outputSetting;
}

void CorvaneOutputTagSet::save(Archive::OutStream& out) const
{
    TagSet::save(out);
    out << outputSetting;
}

std::unique_ptr<Archive::ObjectBase> CorvaneOutputTagSet::clone() const
{
    return std::make_unique<CorvaneOutputTagSet>(*this);
}
