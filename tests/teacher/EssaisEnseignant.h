#pragma once

// What the teacher tests share: a working directory of their own (optionally
// filled from a fixture folder), settings kept out of the user's own, the
// real windows found by their names, and the eight teacher entries.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "FenetrePrincipale.h"
#include "MotDePasse.h"

namespace tabulo::essais {

// The settings of the whole test process go to a folder of its own, under the
// names main() gives the program; the machine's system-wide password file,
// should it have one, is out of the way too.
inline QString isolerReglages()
{
    static QTemporaryDir dossier;
    QCoreApplication::setOrganizationName(QStringLiteral("Tabulo"));
    QCoreApplication::setApplicationName(QStringLiteral("Tabulo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossier.path());
    motdepasse::setFichierSysteme(dossier.filePath(QStringLiteral("systeme/Tabulo.conf")));
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    return dossier.path();
}

inline QString fichierReglages()
{
    return QSettings().fileName();
}

inline void effacerReglages()
{
    QSettings reglages;
    reglages.clear();
    reglages.sync();
}

// A temporary working directory, current while the object lives.
class DossierDeTravail
{
public:
    explicit DossierDeTravail(const QString &fixture = QString())
        : m_ancien(QDir::currentPath())
    {
        if (!fixture.isEmpty()) {
            const QDir source(QStringLiteral(FIXTURES_ENSEIGNANT "/") + fixture);
            for (const QString &nom : source.entryList(QDir::Files))
                QFile::copy(source.filePath(nom), m_dossier.filePath(nom));
        }
        QDir::setCurrent(m_dossier.path());
    }
    ~DossierDeTravail() { QDir::setCurrent(m_ancien); }

    QString chemin() const { return m_dossier.path(); }

    // Every file of the folder and its bytes.
    QMap<QString, QByteArray> contenu() const
    {
        QMap<QString, QByteArray> fichiers;
        const QDir dossier(m_dossier.path());
        for (const QString &nom : dossier.entryList(QDir::Files)) {
            QFile f(dossier.filePath(nom));
            if (f.open(QIODevice::ReadOnly))
                fichiers.insert(nom, f.readAll());
        }
        return fichiers;
    }

private:
    QString m_ancien;
    QTemporaryDir m_dossier;
};

// The bytes of a data file: Windows-1252 lines, each ended by CR LF.
inline QByteArray lignesCRLF(const QStringList &lignes)
{
    QByteArray octets;
    for (const QString &ligne : lignes)
        octets += ligne.toLatin1() + "\r\n";
    return octets;
}

inline QByteArray lireOctets(const QString &nom)
{
    QFile f(nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool ecrireOctets(const QString &nom, const QByteArray &octets)
{
    QFile f(nom);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

// The open, visible top-level window of that name, or null.
inline QWidget *fenetreVisible(const QString &nom)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == nom && w->isVisible())
            return w;
    }
    return nullptr;
}

inline void cliquer(QWidget *fenetre, const char *bouton)
{
    auto *b = fenetre->findChild<QAbstractButton *>(QString::fromUtf8(bouton));
    QVERIFY2(b, bouton);
    QTest::mouseClick(b, Qt::LeftButton);
}

// The open password dialog given a text and its OK; false when none is open.
inline bool validerMotDePasse(const QString &tape)
{
    QWidget *dialogue = fenetreVisible(QStringLiteral("frmMotDePasse"));
    if (!dialogue)
        return false;
    QTest::keyClicks(dialogue->findChild<QLineEdit *>(QStringLiteral("txtMotDePasse")), tape);
    cliquer(dialogue, "cmdOK");
    return true;
}

// The eight entries the teacher's password unlocks, in the lock table's
// order: L IE R IT SE ST D ND.
inline constexpr EntreeEnseignant entreesEnseignant[] = {
    EntreeEnseignant::LectResultElevChoisi, EntreeEnseignant::ImpResultElevChoisi,
    EntreeEnseignant::ResultatsEleves,      EntreeEnseignant::ImpResultatsEleves,
    EntreeEnseignant::SupResultElevChoisi,  EntreeEnseignant::SuppResultatsEleves,
    EntreeEnseignant::EleveDefaut,          EntreeEnseignant::EnleverEleveDefaut,
};

} // namespace tabulo::essais
