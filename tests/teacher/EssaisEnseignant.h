// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the teacher tests share beside tests/doubles: their fixture folders,
// the password dialog, and the eight teacher entries.

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "EssaisFenetres.h"
#include "EssaisFichiers.h"
#include "EssaisReglages.h"
#include "FenetreEnseignant.h"
#include "MotDePasse.h"

namespace tabulo::essais {

// A fixture folder of this directory, for DossierDeTravail.
inline QString fixture(const char *nom)
{
    return QStringLiteral(FIXTURES_ENSEIGNANT "/") + QString::fromUtf8(nom);
}

// The offer to replace the factory password, which follows its first
// acceptance in a run, if it is open: Annuler keeps the factory password.
inline void garderOrigine()
{
    if (QWidget *offre = fenetreVisible(QStringLiteral("frmChangerMotDePasse")))
        if (offre->findChild<QWidget *>(QStringLiteral("lblOrigine")))
            cliquer(offre, "cmdAnnuler");
}

// The open password dialog given a text and its OK; false when none is open.
// The offer to replace the factory
// password is declined unless the test looks at it.
inline bool validerMotDePasse(const QString &tape, bool garderOffre = false)
{
    QWidget *dialogue = fenetreVisible(QStringLiteral("frmMotDePasse"));
    if (!dialogue)
        return false;
    QTest::keyClicks(dialogue->findChild<QLineEdit *>(QStringLiteral("txtMotDePasse")), tape);
    cliquer(dialogue, "cmdOK");
    if (!garderOffre)
        garderOrigine();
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
