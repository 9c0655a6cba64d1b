// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The dialog, in the password dialog's style, that replaces the password.

#include "FenetreMotDePasse.h"

#include <QPointer>
#include <QString>

class QLineEdit;

namespace tabulo {

class frmChangerMotDePasse : public FenetreMotDePasse
{
public:
    using FenetreMotDePasse::FenetreMotDePasse;

    // The menu's change: with a system-wide password the teacher is told at
    // once, and no dialog opens.
    void ouvrirChangement();
    // Right after the factory password was accepted: the current password is
    // filled in and a line says why the dialog came; Annuler keeps it.
    void proposerRemplacement(const QString &actuel);

protected:
    QWidget *construire() override;

private:
    void cmdOKClic() override;
    void cmdAnnulerClic() override;
    void erreur(const QString &invite, QLineEdit *aCorriger);

    QPointer<QLineEdit> m_txtActuel;
    QPointer<QLineEdit> m_txtNouveau;
    QPointer<QLineEdit> m_txtConfirmation;
    QString m_actuelPropose;
};

} // namespace tabulo
