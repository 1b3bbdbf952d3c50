/*
 * Out-of-line constructor and destructor of an otherwise abstract interface; the parent goes to
 * QObject.
 */
#include "appengine/services/remote_site_status.h"

RemoteSiteStatus::RemoteSiteStatus(QObject* parent) : QObject(parent)
{
}

RemoteSiteStatus::~RemoteSiteStatus() = default;
