#pragma once

// What the two results windows show, read from the data files.

#include <QString>
#include <QStringList>

namespace tabulo::lecture {

// The chosen student's results file, whole; empty when there is none.
QString resultatsEleve(const QString &eleve);

// Every student of the class's register, in file order: the name, the
// student's records of the table, then an empty item. Empty when the
// register is missing.
QStringList resultatsTable(const QString &classe, int table);

} // namespace tabulo::lecture
