#pragma once

// The regular expressions of a network host as the user types it: an IPv4
// address (four numbers 0 to 255) or a host name of two or more labels, with
// or without a port (1 to 65535); names of at most 253 characters. A text of digits and dots is taken only as
// an IPv4 address, so "300.1.1.1" is refused rather than read as a name.
// Callers test the whole text with match(text).hasMatch(); the patterns are
// anchored and their labels bounded, so the time is linear in the text.

#include <QRegularExpression>

namespace Validators {

QRegularExpression hostRegularExpression();
QRegularExpression hostWithPortRegularExpression();
// As hostRegularExpression, and a name of a single label too ("mybroker"), as
// a host on the local network is often called.
QRegularExpression localHostRegularExpression();

} // namespace Validators
