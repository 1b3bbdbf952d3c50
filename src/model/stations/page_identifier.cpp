#include "model/stations/page_identifier.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/stations/page_object.h"
#include "model/stations/page_template_entry.h"

// ---- PageIdentifier ----

void PageIdentifier::load(Archive::InStream& in)
{
    quint8 storedType = 0;
    in >> storedType;
    templateType = static_cast<Touch::PageTemplateType>(storedType);
    object.reset();
    if (in.version >= 701) {
        in.beginTag(Archive::TagOptional);
        bool present = false;
        in >> present;
        if (present) {
            Touch::PageObject stored;
            in >> stored.kind >> stored.id;
            object = stored;
        }
        in.endTag(Archive::TagOptional);
    } else {
        quint32 id = 0;
        in >> id;
        if (id != 0xFFFFFFFFu && storedType <= 4)
            object = Touch::PageObject{0, id};
    }
}

void PageIdentifier::save(Archive::OutStream& out) const
{
    out << static_cast<quint8>(templateType);
    out.beginTag(Archive::TagOptional, true);
    out << object.has_value();
    if (object)
        out << object->kind << object->id;
    out.endTag(Archive::TagOptional);
}
