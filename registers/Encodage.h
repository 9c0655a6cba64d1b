// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Windows-1252, the text of every data file, to and from QString.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace tabulo::fichiers {

// Windows-1252, the text of every data file. Encoding fails (nothing) on a
// character the code page cannot store: it is never replaced silently.
QString depuisWindows1252(QByteArrayView octets);
std::optional<QByteArray> versWindows1252(QStringView texte);

namespace detail {
// The table the conversions fall back on when Qt is built without the code
// page; reachable here so that it is tested on every build.
QString depuisWindows1252ParTable(QByteArrayView octets);
std::optional<QByteArray> versWindows1252ParTable(QStringView texte);
} // namespace detail

} // namespace tabulo::fichiers
