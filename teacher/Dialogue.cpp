// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialogue.h"

#include "Style.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace tabulo {

// No parent, so each dialog is a top-level window of its own.
Dialogue::Dialogue(Qt::WindowFlags drapeaux) : QDialog(nullptr, drapeaux) {}

// Esc goes through reject. With no cancel button, a disabled one, or one already destroyed (the
// QPointer then reads null), nothing happens and the dialog stays open.
void Dialogue::reject()
{
    if (m_annulation && m_annulation->isEnabled())
        m_annulation->click();
}

Qt::WindowFlags drapeauxFenetreFixe(bool dansBarreDesTaches)
{
    // Qt::Window gives the window a taskbar entry. CustomizeWindowHint drops the default
    // decorations, so only the title, the system menu and the close box remain.
    return (dansBarreDesTaches ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint
         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

QColor fondSysteme()
{
    return QApplication::palette().color(QPalette::Base);
}

QPushButton *creerBouton(QWidget *parent, const LigneBouton &ligne, const QFont &police)
{
    auto *bouton = new QPushButton(QString::fromUtf8(ligne.texte), parent);
    bouton->setObjectName(QString::fromUtf8(ligne.nom));
    bouton->setGeometry(rectTwips(ligne.place.x(), ligne.place.y(), ligne.place.width(), ligne.place.height()));
    bouton->setFont(police);
    bouton->setToolTip(QString::fromUtf8(ligne.bulle));
    // Otherwise a focused button in a dialog would become the default and take Enter.
    bouton->setAutoDefault(false);
    return bouton;
}

QLineEdit *creerBoiteMotDePasse(QWidget *parent, const char *nom, const QRect &placeTwips, const char *bulle)
{
    auto *boite = new QLineEdit(parent);
    boite->setObjectName(QString::fromUtf8(nom));
    boite->setGeometry(rectTwips(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
    boite->setEchoMode(QLineEdit::Password);
    // Replaces the platform's masking character with the "*" the header names.
    boite->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    boite->setToolTip(QString::fromUtf8(bulle));
    colorer(boite, fondSysteme());
    return boite;
}

} // namespace tabulo
