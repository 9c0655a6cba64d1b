#pragma once

// The bytes of a file, read and written around the data-file layer, so that
// the register tests check what is really on disk.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace tabulo::essais {

// A missing file reads as "<absent>", which a failed comparison shows as such.
inline QByteArray octetsDe(const QString &nomFichier)
{
    QFile fichier(nomFichier);
    if (!fichier.open(QIODevice::ReadOnly))
        return QByteArray("<absent>");
    return fichier.readAll();
}

inline void ecrireOctets(const QString &nomFichier, const QByteArray &octets)
{
    QFile fichier(nomFichier);
    QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(fichier.write(octets), octets.size());
}

} // namespace tabulo::essais
