// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmLecResElCh.h"

#include "Dialogue.h"
#include "LectureResultats.h"
#include "PoliceResultats.h"
#include "Style.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

namespace tabulo {

namespace {

struct LigneEtiquette
{
    const char *nom;
    const char *texte;
    QRect place; // twips
};

// The headings stand over the record columns of the Courier box below them.
constexpr LigneEtiquette entetes[] = {
    {"lblTable", "Table", QRect(360, 600, 615, 375)},
    {"Label1", "Résultat sur 20", QRect(1080, 480, 855, 615)},
    {"Label2", "Bilan sur 100", QRect(2040, 480, 735, 615)},
    {"Label4", "Temps", QRect(3120, 600, 735, 375)},
    {"Label3", "Date", QRect(4440, 600, 615, 375)},
};

constexpr int marge = 90; // twips

using namespace couleurs;

constexpr LigneBouton boutonFermer = {"cmdFermer", "&Fermer", QRect(2393, 3840, 1575, 495),
                                      "Cliquez ici pour revenir au jeu."};

} // namespace

frmLecResElCh::frmLecResElCh(FenetreEnseignant &principale, BoitesMessage &boites)
    : Fenetre(principale, Principale::Desactivee)
    , m_principale(principale)
    , m_boites(boites)
{
}

QWidget *frmLecResElCh::construire()
{
    auto *fenetre = new Dialogue(drapeauxFenetreFixe(true));
    fenetre->setObjectName(QStringLiteral("frmLecResElCh"));
    fenetre->setWindowTitle(QStringLiteral("Lecture des résultats de l'élève choisi"));
    fenetre->setFont(police(QStringLiteral("Times New Roman"), 12));
    colorer(fenetre, vertClair);
    fixerTaille(fenetre, 6360, 4770);

    const QFont gras = police(QStringLiteral("Times New Roman"), 12, true);
    for (const LigneEtiquette &ligne : entetes) {
        // "sur 100" in bold is a hair wider than its label: each heading
        // gets a little room on both sides, its centre kept over its column.
        const QRect p = ligne.place.adjusted(-marge, 0, marge, 0);
        creerEtiquette(fenetre, QString::fromUtf8(ligne.texte), rectTwips(p.x(), p.y(), p.width(), p.height()), gras,
                       vertClair, violet, false, true)
            ->setObjectName(QString::fromUtf8(ligne.nom));
    }

    m_txtResultats = new QPlainTextEdit(fenetre);
    m_txtResultats->setObjectName(QStringLiteral("txtResultats"));
    m_txtResultats->setGeometry(rectTwips(360, 1080, 5655, 2295));
    m_txtResultats->setFont(policeResultats());
    m_txtResultats->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtResultats->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtResultats->setUndoRedoEnabled(false);
    colorer(m_txtResultats, fondSysteme(), bleu);

    QPushButton *cmdFermer = creerBouton(fenetre, boutonFermer, police(QStringLiteral("Times New Roman"), 14.25));
    fenetre->setBoutonAnnulation(cmdFermer);
    QWidget::setTabOrder(cmdFermer, m_txtResultats);
    cmdFermer->setFocus();
    QObject::connect(cmdFermer, &QPushButton::clicked, fenetre, [this] { fermer(); });
    return fenetre;
}

namespace {

// A text box lays out some 200,000 lines (a long history of records and their
// empty lines) in well over a second. The box takes the first lines at once,
// so the window opens with its results on screen, and the rest in slices
// between events, each short enough to keep the window responsive.
constexpr int lignesImmediates = 2000;
constexpr int lignesParTranche = 10000;

// The position of the line end that closes the given number of lines from
// début, or -1 when fewer lines remain.
qsizetype finDeLignes(const QString &texte, qsizetype debut, int lignes)
{
    qsizetype position = debut - 1;
    for (int i = 0; i < lignes; ++i) {
        position = texte.indexOf(u'\n', position + 1);
        if (position < 0)
            return -1;
    }
    return position;
}

} // namespace

void frmLecResElCh::chargement()
{
    const QString eleve = m_principale.eleveAffiche();
    const QString classe = m_principale.classe();
    widget()->setWindowTitle(QStringLiteral("Résultats de ") + eleve + QStringLiteral("     ") + classe);

    lecture::Lu lu = lecture::resultatsEleve(eleve);
    if (lu.defaut != fichiers::Defaut::Aucun) {
        fermer();
        afficherErreur(m_boites, m_principale.widget(), lu.message());
        return;
    }
    m_reste = std::move(lu.texte);
    m_reste.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const qsizetype coupure = finDeLignes(m_reste, 0, lignesImmediates);
    if (coupure < 0) {
        m_txtResultats->setPlainText(m_reste);
        m_reste.clear();
        return;
    }
    m_txtResultats->setPlainText(m_reste.left(coupure));
    m_position = coupure; // the line end between the two parts
    m_suite = new QTimer(widget());
    m_suite->setInterval(0);
    QObject::connect(m_suite, &QTimer::timeout, widget(), [this] { ajouterSuite(); });
    m_suite->start();
}

void frmLecResElCh::ajouterSuite()
{
    if (!m_txtResultats)
        return;
    qsizetype fin = finDeLignes(m_reste, m_position + 1, lignesParTranche);
    const bool derniere = fin < 0;
    if (derniere)
        fin = m_reste.size();
    // At the end of the document, away from the teacher's own cursor and
    // scroll position.
    QTextCursor curseur(m_txtResultats->document());
    curseur.movePosition(QTextCursor::End);
    curseur.insertText(QStringView(m_reste).mid(m_position, fin - m_position).toString());
    m_position = fin;
    if (derniere) {
        m_suite->stop();
        m_reste.clear();
    }
}

} // namespace tabulo
