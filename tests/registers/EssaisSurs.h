// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of the data files and of their locks share: a working
// directory "travail" beside "dehors.txt", which no operation may reach, and
// the things that can be planted under a data file's name.

#include "EssaisFichiers.h"
#include "FichiersDonnees.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace tabulo::essais {

inline const QByteArray dehors = "dehors\r\n";

// What stands under a data file's name.
enum class Sorte {
    Absent,
    Fichier,          // a regular file holding the row's bytes
    Illisible,        // the same, mode 000
    Dossier,
    Tube,             // a FIFO, which a plain open() waits on for ever
    Lien,             // a symbolic link to ../dehors.txt
    LienCasse,        // a symbolic link to ../cree.txt, which does not exist
    LienPeripherique, // a symbolic link to /dev/zero, which never ends
    LienDur,          // a second name of ../dehors.txt
    Enorme,           // a file one byte over the size given (sparse)
};

inline void creer(Sorte sorte, const QString &nom, const QByteArray &octets = {}, qint64 taille = 0)
{
    const QByteArray chemin = QFile::encodeName(nom);
    switch (sorte) {
    case Sorte::Absent:
        break;
    case Sorte::Fichier:
    case Sorte::Illisible:
        QVERIFY(ecrireOctets(nom, octets));
        if (sorte == Sorte::Illisible)
            QVERIFY(::chmod(chemin.constData(), 0) == 0);
        break;
    case Sorte::Dossier:
        QVERIFY(QDir().mkdir(nom));
        break;
    case Sorte::Tube:
        QVERIFY(::mkfifo(chemin.constData(), 0644) == 0);
        break;
    case Sorte::Lien:
        QVERIFY(::symlink("../dehors.txt", chemin.constData()) == 0);
        break;
    case Sorte::LienCasse:
        QVERIFY(::symlink("../cree.txt", chemin.constData()) == 0);
        break;
    case Sorte::LienPeripherique:
        QVERIFY(::symlink("/dev/zero", chemin.constData()) == 0);
        break;
    case Sorte::LienDur:
        QVERIFY(::link("../dehors.txt", chemin.constData()) == 0);
        break;
    case Sorte::Enorme: {
        QFile fichier(nom);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        QVERIFY(fichier.resize(taille + 1));
        break;
    }
    }
}

// Root reads a file of mode 000 all the same.
inline bool permissionsSansEffet()
{
    return ::geteuid() == 0;
}

inline QStringList fichiersDuDossier()
{
    return QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The file of a lock that says who holds it.
inline QString detenteurVerrou(const QString &nomFichier)
{
    return fichiers::fichierVerrou(nomFichier) + u'/' + QLatin1String(fichiers::fichierDetenteur);
}

inline const QString rec7 = QStringLiteral(" 7    15    92    150   05/03/2008");
inline const QString rec2 = QStringLiteral(" 2     9    40     95   12/11/2007");

// The working directory of one test function, made current while it lasts.
class DossierTravail
{
public:
    DossierTravail()
        : m_avant(QDir::currentPath())
    {
        m_pret = m_racine.isValid() && QDir(m_racine.path()).mkdir(QStringLiteral("travail"))
              && ecrireOctets(m_racine.filePath(QStringLiteral("dehors.txt")), dehors)
              && QDir::setCurrent(m_racine.filePath(QStringLiteral("travail")));
    }
    ~DossierTravail() { QDir::setCurrent(m_avant); }
    DossierTravail(const DossierTravail &) = delete;
    DossierTravail &operator=(const DossierTravail &) = delete;

    bool pret() const { return m_pret; }

private:
    QTemporaryDir m_racine;
    QString m_avant;
    bool m_pret = false;
};

} // namespace tabulo::essais

Q_DECLARE_METATYPE(tabulo::essais::Sorte)
Q_DECLARE_METATYPE(tabulo::fichiers::Defaut)
