#pragma once

// The Qt data-stream form of the touch page records (page sets, page
// identifiers, template entries, fixture-page keys, welcome settings) and of
// the one-byte touch enumerations, for exchanges outside the archive.
//
// Every field goes through QDataStream's own operators: one-byte enumerations
// as one byte, 32-bit values and counts as signed 32-bit, QVariants in the
// stream's QVariant form, a presence flag as one byte. The readers of page
// identifiers and page sets take a stream with a form flag: non-zero is the
// current form, 0 the earlier one; the writers always write the current form.
//
// Readers never trust a count: entries are read one at a time (nothing is
// reserved), a count larger than the bytes left on a random-access device
// marks the stream corrupt at once, and reading stops at the first failed
// read, keeping what was read before. A stored enumeration value outside its
// range reads as the enumeration's invalid or neutral value.

#include "model/stations/page_identifier.h"
#include "model/stations/page_set.h"
#include "model/stations/page_template_entry.h"
#include "model/stations/touch_enumerations.h"
#include "model/stations/touch_station.h"
#include "model/stations/welcome_page_settings.h"
#include "model/stations/welcome_page_zone_settings.h"

#include <QDataStream>

#include <cstdint>

// A data stream with the form flag that travels with it.
struct FormFlaggedDataStream
{
    QDataStream& stream;
    std::int32_t formFlag = 1;
};

namespace Touch {

QDataStream& operator<<(QDataStream& out, PageTemplateType value);
QDataStream& operator>>(QDataStream& in, PageTemplateType& value); // out of range: Invalid
QDataStream& operator<<(QDataStream& out, WelcomePageZoneMode value);
QDataStream& operator>>(QDataStream& in, WelcomePageZoneMode& value); // out of range: Nothing
QDataStream& operator<<(QDataStream& out, Orientation value);
QDataStream& operator>>(QDataStream& in, Orientation& value); // out of range: Unspecified
QDataStream& operator<<(QDataStream& out, GraphicsQuality value);
QDataStream& operator>>(QDataStream& in, GraphicsQuality& value); // out of range: Low
QDataStream& operator<<(QDataStream& out, SceneState value);
QDataStream& operator>>(QDataStream& in, SceneState& value); // out of range: Inactive

// kind (one byte), id (32-bit).
QDataStream& operator<<(QDataStream& out, const FixturePageKey& key);
QDataStream& operator>>(QDataStream& in, FixturePageKey& key);

// Zone A, then zone B.
QDataStream& operator<<(QDataStream& out, const WelcomePageSettings& settings);
QDataStream& operator>>(QDataStream& in, WelcomePageSettings& settings);

} // namespace Touch

// type (one byte), options (32-bit).
QDataStream& operator<<(QDataStream& out, const PageTemplateEntry& entry);
QDataStream& operator>>(QDataStream& in, PageTemplateEntry& entry);

// mode (one byte), data (QVariant).
QDataStream& operator<<(QDataStream& out, const WelcomePageZoneSettings& zone);
QDataStream& operator>>(QDataStream& in, WelcomePageZoneSettings& zone);

// Current form: template (one byte), presence flag, and only when present the
// key's kind and id. Earlier form (read only): template, 32-bit id (-1 none);
// an id with a fixture template is a space's page, a project template has no
// fixture, anything else is no chosen page (Invalid).
QDataStream& operator<<(QDataStream& out, const PageIdentifier& page);
QDataStream& writeDataStream(const PageIdentifier& page, QDataStream& out);
FormFlaggedDataStream& operator>>(FormFlaggedDataStream& in, PageIdentifier& page);

// Current form: the number of keys, then per key its kind, id and entry list;
// the project pages; the welcome page; the default page. Earlier form (read
// only): plain space ids as keys and the earlier page-identifier form. The
// reader starts from an empty record; a key named twice extends one list.
QDataStream& operator<<(QDataStream& out, const PageSet& pages);
FormFlaggedDataStream& operator>>(FormFlaggedDataStream& in, PageSet& pages);
