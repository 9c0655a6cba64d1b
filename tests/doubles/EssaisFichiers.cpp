#include "EssaisFichiers.h"

#include <QDir>
#include <QFile>

namespace tabulo::essais {

DossierDeTravail::DossierDeTravail(const QString &fixture)
    : m_ancien(QDir::currentPath())
{
    if (!fixture.isEmpty()) {
        const QDir source(fixture);
        for (const QString &nom : source.entryList(QDir::Files))
            QFile::copy(source.filePath(nom), m_dossier.filePath(nom));
    }
    QDir::setCurrent(m_dossier.path());
}

DossierDeTravail::~DossierDeTravail()
{
    QDir::setCurrent(m_ancien);
}

QMap<QString, QByteArray> DossierDeTravail::contenu() const
{
    QMap<QString, QByteArray> fichiers;
    const QDir dossier(m_dossier.path());
    for (const QString &nom : dossier.entryList(QDir::Files))
        fichiers.insert(nom, octetsDe(dossier.filePath(nom)));
    return fichiers;
}

QByteArray octetsDe(const QString &nomFichier)
{
    QFile fichier(nomFichier);
    if (!fichier.open(QIODevice::ReadOnly))
        return QByteArray("<absent>");
    return fichier.readAll();
}

bool ecrireOctets(const QString &nomFichier, const QByteArray &octets)
{
    QFile fichier(nomFichier);
    return fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichier.write(octets) == octets.size();
}

QByteArray lignesCRLF(const QStringList &lignes)
{
    QByteArray octets;
    for (const QString &ligne : lignes)
        octets += ligne.toLatin1() + "\r\n";
    return octets;
}

bool ecrireEleveDefaut(const QString &classe, const QString &eleve)
{
    return ecrireOctets(QStringLiteral("DEFAUT.txt"), lignesCRLF({classe, eleve}));
}

} // namespace tabulo::essais
