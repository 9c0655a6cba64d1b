// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The password dialog that unlocks the teacher entries for one operation.

#include "FenetreMotDePasse.h"

#include <QPointer>

#include <functional>

class QLineEdit;

namespace tabulo {

class frmMotDePasse : public FenetreMotDePasse
{
public:
    using FenetreMotDePasse::FenetreMotDePasse;

    // Called once the dialog has closed on a right password, with that
    // password: the teacher may be asked to replace the factory one.
    void setApresAcceptation(std::function<void(const QString &)> suite) { m_apresAcceptation = std::move(suite); }

protected:
    QWidget *construire() override;

private:
    // The close box runs Annuler too: the entries the click on the menu
    // switched on do not stay unlocked without a password.
    void cmdOKClic() override;
    void cmdAnnulerClic() override;

    QPointer<QLineEdit> m_txtMotDePasse;
    std::function<void(const QString &)> m_apresAcceptation;
};

} // namespace tabulo
