// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The order of the register dialogs' lists: alphabetical without regard to
// letter case, accented letters next to their base letter, as a French reader
// expects. Names that differ only in case (CM1, cm1) still get a fixed order,
// so a register is written the same way whatever order its names came in.

#include <QCollator>
#include <QString>
#include <QStringList>

namespace tabulo {

class OrdreNoms
{
public:
    OrdreNoms();

    bool avant(const QString &a, const QString &b) const;
    // Sorts a whole list at once, through sort keys: a register of thousands
    // of names opens without thousands of full comparisons per name.
    void trier(QStringList &noms) const;
    // Where a new name goes in a sorted list: after its equals, before the
    // first name that comes after it.
    qsizetype position(const QStringList &tries, const QString &nom) const;

private:
    QCollator m_sansCasse;
    QCollator m_avecCasse;
};

} // namespace tabulo
