// SPDX-License-Identifier: GPL-3.0-or-later
#include "EssaisFichiers.h"

#include <QStringEncoder>

#include <csignal>

#include <QDir>
#include <QFile>

namespace tabulo::essais {

DossierDeTravail::DossierDeTravail(const QString &fixture)
    : m_ancien(QDir::currentPath())
{
    // Fixture files are copied before the folder becomes current, so a relative fixture path still
    // resolves from the old folder; subfolders are not copied.
    if (!fixture.isEmpty()) {
        const QDir source(fixture);
        for (const QString &nom : source.entryList(QDir::Files))
            QFile::copy(source.filePath(nom), m_dossier.filePath(nom));
    }
    QDir::setCurrent(m_dossier.path());
}

DossierDeTravail::~DossierDeTravail()
{
    // Members are destroyed after this body, so the old folder is current again before m_dossier
    // removes the temporary one.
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
    // True only when opening and writing every byte both succeed; Truncate drops any longer old
    // content.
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

QByteArray enUnicode(const QStringList &lignes, QStringConverter::Encoding codage)
{
    QStringEncoder codeur(codage, QStringConverter::Flag::WriteBom);
    // Every line, the last included, ends in CR LF, with the byte-order mark before the first.
    return codeur.encode(lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

DisquePlein::DisquePlein(rlim_t octets)
{
    getrlimit(RLIMIT_FSIZE, &m_avant);
    rlimit limite = m_avant;
    limite.rlim_cur = octets;
    m_posee = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
    // the write fail instead, as on a full disk.
    m_signalAvant = std::signal(SIGXFSZ, SIG_IGN);
}

DisquePlein::~DisquePlein()
{
    setrlimit(RLIMIT_FSIZE, &m_avant);
    std::signal(SIGXFSZ, m_signalAvant);
}

} // namespace tabulo::essais
