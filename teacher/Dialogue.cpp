#include "Dialogue.h"

#include "Style.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace tabulo {

Dialogue::Dialogue(Qt::WindowFlags drapeaux) : QDialog(nullptr, drapeaux) {}

void Dialogue::reject()
{
    if (m_annulation && m_annulation->isEnabled())
        m_annulation->click();
}

Qt::WindowFlags drapeauxFenêtreFixe(bool dansBarreDesTâches)
{
    return (dansBarreDesTâches ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint
         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

QColor fondSystème()
{
    return QApplication::palette().color(QPalette::Base);
}

QPushButton *créerBouton(QWidget *parent, const LigneBouton &ligne, const QFont &police)
{
    auto *bouton = new QPushButton(QString::fromUtf8(ligne.texte), parent);
    bouton->setObjectName(QString::fromUtf8(ligne.nom));
    bouton->setGeometry(rectTwips(ligne.place.x(), ligne.place.y(), ligne.place.width(), ligne.place.height()));
    bouton->setFont(police);
    bouton->setToolTip(QString::fromUtf8(ligne.bulle));
    bouton->setAutoDefault(false);
    return bouton;
}

QLineEdit *créerBoîteMotDePasse(QWidget *parent, const char *nom, const QRect &placeTwips, const char *bulle)
{
    auto *boîte = new QLineEdit(parent);
    boîte->setObjectName(QString::fromUtf8(nom));
    boîte->setGeometry(rectTwips(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
    boîte->setEchoMode(QLineEdit::Password);
    boîte->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    boîte->setToolTip(QString::fromUtf8(bulle));
    colorer(boîte, fondSystème());
    return boîte;
}

} // namespace tabulo
