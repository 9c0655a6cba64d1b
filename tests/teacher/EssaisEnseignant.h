#pragma once

// What the teacher tests share beside tests/doubles: their fixture folders,
// settings kept out of the user's own, the password dialog, and the eight
// teacher entries.

#include <QCoreApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "EssaisFenetres.h"
#include "EssaisFichiers.h"
#include "FenetrePrincipale.h"

namespace tabulo::essais {

// The settings of the whole test process go to a folder of its own, under the
// names main() gives the program.
inline QString isolerReglages()
{
    static QTemporaryDir dossier;
    QCoreApplication::setOrganizationName(QStringLiteral("Tabulo"));
    QCoreApplication::setApplicationName(QStringLiteral("Tabulo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossier.path());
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

// A fixture folder of this directory, for DossierDeTravail.
inline QString fixture(const char *nom)
{
    return QStringLiteral(FIXTURES_ENSEIGNANT "/") + QString::fromUtf8(nom);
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

// The eight entries the teacher's password unlocks, in the order of their
// lock letters: L IE R IT SE ST D ND.
inline constexpr EntreeEnseignant entreesEnseignant[] = {
    EntreeEnseignant::LectResultElevChoisi, EntreeEnseignant::ImpResultElevChoisi,
    EntreeEnseignant::ResultatsEleves,      EntreeEnseignant::ImpResultatsEleves,
    EntreeEnseignant::SupResultElevChoisi,  EntreeEnseignant::SuppResultatsEleves,
    EntreeEnseignant::EleveDefaut,          EntreeEnseignant::EnleverEleveDefaut,
};

} // namespace tabulo::essais
