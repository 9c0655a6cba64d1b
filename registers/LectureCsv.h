// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A table saved as text by a spreadsheet or an administration program, read
// as they read it (RFC 4180): a field in double quotes may hold the
// separator, a line break, and a double quote written twice.

#include <QList>
#include <QString>
#include <QStringList>

namespace tabulo::csv {

// The rows of the text, each as its fields with the quotes taken off. CR LF,
// LF or CR alone end a row outside quotes. A null separator cuts no field:
// each row is then one field (a list of one name a line, quoted or not).
// A quote inside an unquoted field is kept, as spreadsheets keep it.
QList<QStringList> lignes(const QString &texte, QChar separateur);

// The separators tried, most usual first in French files.
inline constexpr char16_t separateurs[] = {u';', u'\t', u','};

} // namespace tabulo::csv
