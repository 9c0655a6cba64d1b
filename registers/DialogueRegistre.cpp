// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogueRegistre.h"

#include "FenetrePrincipale.h"
#include "Peripheriques.h"
#include "Style.h"
#include "TexteAjuste.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <functional>

namespace tabulo {

namespace {

// QDialog for its keyboard: Enter presses the default button unless another
// button has the focus, Esc calls reject(), which here presses the dialog's
// cancel button, OK.
class FenetreDialogue : public QDialog
{
public:
    FenetreDialogue(Qt::WindowFlags drapeaux, std::function<void()> annulation)
        : QDialog(nullptr, drapeaux)
        , m_annulation(std::move(annulation))
    {
    }
    void reject() override { m_annulation(); }

private:
    std::function<void()> m_annulation;
};

// The keys that move through the list of a combo box whose list is always
// shown, while the focus stays in its edit box.
bool toucheDeListe(int touche)
{
    return touche == Qt::Key_Up || touche == Qt::Key_Down || touche == Qt::Key_PageUp
        || touche == Qt::Key_PageDown;
}

// Forwards the list keys of the edit box to the list, which then puts the
// item it moved to into the edit box.
class NavigationListe : public QObject
{
public:
    NavigationListe(QLineEdit *saisie, QListWidget *liste)
        : QObject(saisie)
        , m_liste(liste)
    {
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::KeyPress) {
            auto *touche = static_cast<QKeyEvent *>(evenement);
            if (toucheDeListe(touche->key()) && touche->modifiers() == Qt::NoModifier && m_liste->count() > 0) {
                if (!m_liste->currentItem())
                    m_liste->setCurrentRow(0);
                else
                    QCoreApplication::sendEvent(m_liste, touche);
                if (QListWidgetItem *element = m_liste->currentItem()) {
                    element->setSelected(true);
                    static_cast<QLineEdit *>(objet)->setText(element->text());
                }
                return true;
            }
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    QListWidget *m_liste;
};

} // namespace

DialogueRegistre::DialogueRegistre(ModeleDialogueRegistre modele, FenetrePrincipale &principale,
                                   BoitesMessage &boites)
    : Fenetre(principale, Principale::Desactivee)
    , m_principale(principale)
    , m_boites(boites)
    , m_modele(std::move(modele))
{
}

QWidget *DialogueRegistre::construire()
{
    const Qt::WindowFlags genre = m_modele.dansBarreDesTaches ? Qt::WindowFlags(Qt::Dialog)
                                                              : Qt::WindowFlags(Qt::Tool);
    auto *fenetre = new FenetreDialogue(genre | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
                                        [this] { fermetureSysteme(); });
    fenetre->setObjectName(m_modele.nomFenetre);
    fenetre->setWindowTitle(m_modele.titre);
    fenetre->setFont(police(QStringLiteral("Times New Roman"), 12));
    fenetre->setSizeGripEnabled(false);
    fixerTaille(fenetre, m_modele.largeurTwips, m_modele.hauteurTwips);
    // The window's colour only: the edit box and the list keep their white.
    QPalette palette = fenetre->palette();
    palette.setColor(QPalette::Window, m_modele.fond);
    fenetre->setPalette(palette);
    fenetre->setAutoFillBackground(true);

    const QFont gras = police(QStringLiteral("Times New Roman"), 12, true);
    for (const EtiquetteDialogue &e : m_modele.etiquettes) {
        const QRect &p = e.placeTwips;
        QLabel *etiquette = creerEtiquette(fenetre, e.texte, rectTwips(p.x(), p.y(), p.width(), p.height()), gras,
                                           couleurs::vertPale, e.couleurTexte, false, e.centree);
        etiquette->setObjectName(QLatin1String(e.nom));
        // The class dialog's instructions need one line more than their box
        // holds in this font: the box grows evenly up and down, keeping its
        // distance from Combo1, rather than hide the end of the sentence. A
        // pixel more keeps the tails of the last line's letters, which a
        // fractional scale draws a little lower.
        const int hauteurTexte = etiquette->heightForWidth(etiquette->width()) + 1;
        if (hauteurTexte > etiquette->height()) {
            QRect agrandie = etiquette->geometry();
            agrandie.setTop(std::max(0, agrandie.top() - (hauteurTexte - agrandie.height() + 1) / 2));
            agrandie.setHeight(hauteurTexte);
            etiquette->setGeometry(agrandie);
        }
    }

    const QRect &c = m_modele.placeCombo;
    auto *combo = new QWidget(fenetre);
    combo->setObjectName(QStringLiteral("Combo1"));
    combo->setGeometry(rectTwips(c.x(), c.y(), c.width(), c.height()));
    const QString bulleCombo = QStringLiteral("Tape ton nom à côté de Nouveau ou clique dans la liste.");
    m_saisie = new QLineEdit(combo);
    m_saisie->setToolTip(bulleCombo);
    // One character more than the longest name: a longer name, pasted or
    // typed, is then refused with the validator's message rather than cut
    // without a word (and stored cut).
    m_saisie->setMaxLength(int(fichiers::longueurMaximaleNom(m_modele.sorte)) + 1);
    const int hauteurSaisie = m_saisie->sizeHint().height();
    m_saisie->setGeometry(0, 0, combo->width(), hauteurSaisie);
    m_liste = new QListWidget(combo);
    m_liste->setToolTip(bulleCombo);
    m_liste->setGeometry(0, hauteurSaisie, combo->width(), combo->height() - hauteurSaisie);
    // One control for the keyboard, like a combo box: the focus stays in the
    // edit box, whose arrow keys move through the list.
    m_liste->setFocusPolicy(Qt::NoFocus);
    m_liste->setUniformItemSizes(true);
    // Long names shrink, or are cut without two alike, rather than run out
    // of the box.
    m_liste->setItemDelegate(new DelegueNoms(m_liste));
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_saisie->installEventFilter(new NavigationListe(m_saisie, m_liste));
    connect(m_liste, &QListWidget::itemClicked, m_saisie,
            [saisie = m_saisie.data()](QListWidgetItem *element) { saisie->setText(element->text()); });

    const auto bouton = [fenetre](const BoutonDialogue &b) {
        auto *bouton = new QPushButton(b.texte, fenetre);
        bouton->setObjectName(QLatin1String(b.nom));
        bouton->setGeometry(rectTwips(b.placeTwips.x(), b.placeTwips.y(), b.placeTwips.width(),
                                      b.placeTwips.height()));
        bouton->setToolTip(b.bulle);
        return bouton;
    };
    QPushButton *nouveau = bouton(m_modele.nouveau);
    QPushButton *ajouter = bouton(m_modele.ajouter);
    m_ok = bouton(m_modele.ok);
    nouveau->setDefault(true);
    connect(nouveau, &QPushButton::clicked, this, [this] { cmdNouveau_Click(); });
    connect(ajouter, &QPushButton::clicked, this, [this] { cmdAjouter_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    if (m_modele.nouveauApresCombo) {
        QWidget::setTabOrder(m_saisie, nouveau);
        QWidget::setTabOrder(nouveau, ajouter);
        QWidget::setTabOrder(ajouter, m_ok);
    } else {
        QWidget::setTabOrder(m_saisie, ajouter);
        QWidget::setTabOrder(ajouter, m_ok);
        QWidget::setTabOrder(m_ok, nouveau);
    }
    m_saisie->setFocus();

    m_noms.clear();
    m_ajoutes.clear();
    m_fichier.clear();
    m_sortieSansEnregistrer = false;
    return fenetre;
}

bool DialogueRegistre::lireRegistre(const QString &nomFichier)
{
    m_fichier = nomFichier;
    fichiers::LignesLues registre = fichiers::lireRegistre(nomFichier);
    if (registre.defaut != fichiers::Defaut::Aucun) {
        fermerSansEnregistrer();
        m_boites.afficher(m_principale.widget(), StyleMessage::Erreur,
                          fichiers::messageDefaut(registre.defaut, nomFichier), QStringLiteral("Erreur"));
        return false;
    }
    m_noms = std::move(registre.lignes);
    m_ordre.trier(m_noms);
    m_liste->addItems(m_noms);
    return true;
}

void DialogueRegistre::inserer(const QString &nom)
{
    const qsizetype place = m_ordre.position(m_noms, nom);
    m_noms.insert(place, nom);
    m_ajoutes.append(nom);
    m_liste->insertItem(int(place), nom);
    // The child sees the new name in the list, ready to be clicked.
    m_liste->scrollToItem(m_liste->item(int(place)));
}

void DialogueRegistre::cmdNouveau_Click()
{
    if (!estOuverte())
        return;
    m_saisie->clear();
    m_liste->clearSelection();
    m_liste->setCurrentItem(nullptr);
    m_saisie->setFocus();
}

void DialogueRegistre::cmdAjouter_Click()
{
    if (!estOuverte())
        return;
    const QString texte = m_saisie->text();
    // Two pupils' names that differ by letter case alone would share one
    // results file on a classroom PC's file system, as across classes.
    const Qt::CaseSensitivity casse =
        m_modele.sorte == fichiers::SorteNom::Eleve ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (m_noms.contains(texte, casse))
        afficherErreur(m_boites, widget(), m_modele.dejaDansLaListe);
    else if (texte.isEmpty())
        afficherErreur(m_boites, widget(), m_modele.rienTape);
    else if (const auto refus = fichiers::refusNom(texte, m_modele.sorte))
        afficherErreur(m_boites, widget(), *refus);
    else if (const auto refus = refusPropre(texte, Moment::Ajout))
        afficherErreur(m_boites, widget(), *refus);
    else
        inserer(texte);
    // Whatever happened: a refused name is typed again from scratch, like
    // a duplicate.
    if (m_saisie)
        m_saisie->clear();
}

void DialogueRegistre::cmdOK_Click()
{
    if (!estOuverte())
        return;
    const QString texte = m_saisie->text();
    if (texte.isEmpty() && m_modele.sortieSiVide && m_noms.isEmpty()) {
        fermerSansEnregistrer();
        return;
    }
    if (texte.isEmpty()) {
        afficherErreur(m_boites, widget(), m_modele.rienClique);
        return;
    }
    // A register edited by hand may hold a name that cannot become a file
    // name; it stays in the list but cannot be chosen. A name that is not in
    // the list and could never be added gets the reason, not "Ajouter".
    const auto refus = fichiers::refusNom(texte, m_modele.sorte);
    if (!m_noms.contains(texte)) {
        afficherErreur(m_boites, widget(), refus ? *refus : m_modele.pasAjoute);
        return;
    }
    if (refus) {
        afficherErreur(m_boites, widget(), *refus);
        return;
    }
    if (const auto refusDuDialogue = refusPropre(texte, Moment::Choix)) {
        afficherErreur(m_boites, widget(), *refusDuDialogue);
        return;
    }
    // The register as it is now, under its lock: names another PC of the
    // class added since the dialog opened stay, and this dialog's own join
    // them once. So does the chosen name, should another PC have deleted it
    // meanwhile: a child who plays under a name finds it listed.
    std::optional<QString> refusEcriture;
    const fichiers::ChangementRegistre changement = fichiers::changerRegistre(
        m_fichier, [&](const fichiers::LignesLues &surDisque) -> std::optional<QStringList> {
            QStringList noms = surDisque.lignes;
            for (const QString &nom : m_ajoutes + QStringList{texte}) {
                if (!noms.contains(nom))
                    noms.append(nom);
            }
            m_ordre.trier(noms);
            // A register read from UTF-8 or UTF-16 may hold a name the code
            // page of the files cannot store.
            refusEcriture = fichiers::refusEcriture(noms);
            if (refusEcriture)
                return std::nullopt;
            return noms;
        });
    if (refusEcriture) {
        echecEnregistrement(*refusEcriture);
        return;
    }
    if (changement.defaut != fichiers::Defaut::Aucun) {
        echecEnregistrement(fichiers::messageDefaut(changement.defaut, m_fichier));
        return;
    }
    nomChoisi(texte);
}

void DialogueRegistre::echecEnregistrement(const QString &raison)
{
    m_sortieSansEnregistrer = true;
    afficherErreur(m_boites, widget(),
                   raison
                       + QStringLiteral(" Tu peux cliquer encore sur OK pour réessayer, ou appuyer sur Échap pour "
                                        "fermer cette fenêtre sans rien enregistrer."));
}

// Nothing chosen, nothing written: the main window as the menu entry left it.
void DialogueRegistre::fermerSansEnregistrer()
{
    m_principale.setActive(true);
    fermer();
}

void DialogueRegistre::fermetureSysteme()
{
    if (m_sortieSansEnregistrer || (m_modele.sortieSiVide && m_noms.isEmpty()))
        fermerSansEnregistrer();
    else
        cmdOK_Click();
}

} // namespace tabulo
