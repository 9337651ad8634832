#pragma once

#include <QString>
#include <QUrl>

// Where updates come from and where the image goes. The server is deployment configuration: an ftp URL
// with user and password, ftp://user:password@host[:port][/folder].
namespace UpdateServer {

// The URL built into the program (the CMake cache variable CORVANE_UPDATE_URL), empty by default.
QString BuildDefault();

// The environment variable CORVANE_AUDIT_UPDATE_URL, else the key UpdateUrl of the settings file, else
// `buildDefault`: the first that is set wins, so an empty value switches checks off. Empty when that
// value is not an ftp URL with a host.
QUrl BaseUrl(const QString& settingsPath, const QString& buildDefault = BuildDefault());

QUrl VersionFileUrl(const QUrl& server);
QUrl ImageUrl(const QUrl& server);

// "CorvaneAudit.dmg" in the user's Downloads folder; empty when the platform names none.
QString ImageSavePath();

} // namespace UpdateServer
