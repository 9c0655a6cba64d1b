// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tabulo4.h"

#include "frmApropos.h"
#include "ArchiveClasse.h"
#include "ControlesJeu.h"
#include "Disposition.h"
#include "Ecran.h"
#include "EleveDefaut.h"
#include "Enseignant.h"
#include "frmEntChoixNomElev.h"
#include "frmEntreeChoixClasse.h"
#include "ExportClasse.h"
#include "frmImportEleves.h"
#include "Impression.h"
#include "MenusAccessibles.h"
#include "OptionsAffichage.h"
#include "frmProgression.h"
#include "ReglagesAffichage.h"
#include "frmRenommer.h"
#include "Style.h"
#include "frmTableauDeBord.h"
#include "TableReference.h"
#include "TexteAjuste.h"
#include "frmBravo.h"
#include "frmFin.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <optional>
#include <utility>

namespace tabulo {

namespace {

const QString messageQuitter = QStringLiteral("Veux-tu vraiment quitter ? La partie en cours sera perdue.");

// The clock's boxes hold a bare figure: a screen reader hears it with its unit.
QString nomHorloge(Controle c, const QString &figure)
{
    const QString unite = c == Controle::lblNbMin ? QStringLiteral("Minutes") : QStringLiteral("Secondes");
    return figure.isEmpty() ? unite : unite + QStringLiteral(" : ") + figure;
}

QColor couleur(int rgb) { return rgb == systeme ? QColor() : QColor(QRgb(rgb)); }

constexpr std::size_t rang(Controle c) { return static_cast<std::size_t>(c); }

// The clips of the reward and end windows, which open a second after the
// last answer, wait for the score read aloud: heard over it, the sentence
// is lost.
class SonsApresVoix : public Sons
{
public:
    SonsApresVoix(Sons &sons, OptionsAffichage &affichage) : m_sons(sons), m_affichage(affichage) {}

    void jouer(Clip clip) override
    {
        m_affichage.apresLaVoix([&sons = m_sons, clip] { sons.jouer(clip); });
    }
    void bip() override { m_sons.bip(); }

private:
    Sons &m_sons;
    OptionsAffichage &m_affichage;
};

// The teacher entries the rules switch, as the menu locks know them.
std::optional<EntreeEnseignant> entreeEnseignant(Controle controle)
{
    switch (controle) {
    case Controle::mnuLectResultElevChoisi: return EntreeEnseignant::LectResultElevChoisi;
    case Controle::mnuImpResultElevChoisi: return EntreeEnseignant::ImpResultElevChoisi;
    case Controle::mnuResultatsEleves: return EntreeEnseignant::ResultatsEleves;
    case Controle::mnuImpResultatsEleves: return EntreeEnseignant::ImpResultatsEleves;
    case Controle::mnuSupResultElevChoisi: return EntreeEnseignant::SupResultElevChoisi;
    case Controle::mnuSuppResultatsEleves: return EntreeEnseignant::SuppResultatsEleves;
    case Controle::mnuEleveDefaut: return EntreeEnseignant::EleveDefaut;
    case Controle::mnuEnleverEleveDefaut: return EntreeEnseignant::EnleverEleveDefaut;
    default: return std::nullopt;
    }
}

// How long the window waits for a game to be stored before it goes on
// without it: a save on the school's server takes a few milliseconds, and
// one that takes longer is waiting on a server that does not answer. Well
// under what a child notices as a window that stopped.
constexpr std::chrono::milliseconds attenteEnregistrement{50};
// After how long a game still not stored is said to be waiting on the
// class folder.
constexpr std::chrono::milliseconds delaiLigneAttenteDossier{3000};

} // namespace

Tabulo4::Tabulo4(PeripheriquesTabulo4 peripheriques, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowCloseButtonHint)
    , m_boites(peripheriques.boites)
    , m_sons(peripheriques.sons)
    , m_terminer(std::move(peripheriques.terminer))
    , m_partie(std::move(peripheriques.hasard), std::move(peripheriques.date),
               peripheriques.temps ? std::move(peripheriques.temps) : horlogeMonotone())
    , m_imprimante(std::move(peripheriques.imprimante))
    , m_sauvegarde(peripheriques.sauvegarde ? std::move(peripheriques.sauvegarde)
                                            : std::make_unique<SauvegardePartie>())
    , m_sauvegardeDeFond(std::make_unique<SauvegardeDeFond>(*m_sauvegarde))
{
    if (!m_terminer)
        m_terminer = [] { QCoreApplication::exit(0); };
    static const bool accessibles = (QAccessible::installFactory(accessibleTabulo4), true);
    Q_UNUSED(accessibles);
    setObjectName(QStringLiteral("Tabulo4"));
    setWindowTitle(QString::fromUtf8(legendeTabulo4));

    construireControles();
    construireMenus();
    m_affichage = new OptionsAffichage(*this, *menuBar()->findChild<QMenu *>(QStringLiteral("mnuOptions")),
                                       peripheriques.voix);

    for (int N = 2; N <= 9; ++N)
        m_tables[N] = new TableReference(N, *this, this);
    m_apropos = new frmApropos(*this, this);
    m_frmEntChoixNomElev = std::make_unique<frmEntChoixNomElev>(*this, m_boites);
    m_frmEntreeChoixClasse = std::make_unique<frmEntreeChoixClasse>(*this, m_boites, *m_frmEntChoixNomElev);
    m_sonsRecompense = std::make_unique<SonsApresVoix>(m_sons, *m_affichage);
    m_bravo = new frmBravo(*m_sonsRecompense, this, this);
    m_fin = new frmFin(*m_sonsRecompense, this, this);

    connecterMenus();

    if (peripheriques.avantMesures)
        peripheriques.avantMesures();
    if (peripheriques.preparerPremiereImage) {
        // The play area and the menu bar, as the layout below makes it.
        resize(m_zone->width(), m_zone->height() + menuBar()->heightForWidth(m_zone->width()));
        m_premiereImage = std::make_unique<PreparationPremiereImage>(*this);
    }
    m_ListeTables->ajusterLignes();
    // Fixed size: the client area of the layout plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    placerAuCentre(this);

    Form_Load();
}

Tabulo4::~Tabulo4()
{
    // Every game handed over is stored, or given up by the writer, before
    // the window goes.
    m_sauvegardeDeFond.reset();
    for (; m_enregistrementsDifferes > 0; --m_enregistrementsDifferes)
        QGuiApplication::restoreOverrideCursor();
}

QSize Tabulo4::tailleAttendue()
{
    QMenuBar barre;
    barre.addMenu(QStringLiteral("&Fichier"));
    return QSize(twips(11880), twips(8250) + barre.sizeHint().height());
}

QSize Tabulo4::plusGrandeFenetre()
{
    // The child's progress (13440 twips) and the class overview (13260) are
    // wider than the main window, though no taller: at a scale chosen for
    // the main window alone, the progress window would open with its title
    // bar and "Fermer" off a narrow screen. Being no taller, they leave the
    // main window its whole height on a wide classroom screen.
    return tailleAttendue().expandedTo(QSize(twips(13440), twips(8250)));
}

void Tabulo4::construireControles()
{
    m_zone = new ZoneJeu(this);
    m_zone->setObjectName(QStringLiteral("ZoneJeu"));
    m_zone->setFixedSize(twips(11880), twips(8250));
    colorer(m_zone, QColor::fromRgb(0x80FFFF));
    setCentralWidget(m_zone);
    connect(qApp, &QApplication::focusChanged, m_zone, [zone = m_zone] { zone->update(); });

    m_question = new GroupeQuestion(m_zone);
    m_question->setObjectName(QStringLiteral("Question"));
    m_question->setGeometry(rectTwips(questionGauche, questionHaut, questionLargeur, questionHauteur));

    for (const DescriptionControle &d : disposition) {
        const QRect place = rectTwips(d.gauche, d.haut, d.largeur, d.hauteur);
        const QString legende = QString::fromUtf8(d.legende);
        const QFont font = d.police ? police(QString::fromLatin1(d.police), d.points, d.gras, d.italique) : QFont();
        QWidget *widget = nullptr;
        switch (d.sorte) {
        case Sorte::Etiquette: {
            // The chosen class and student are names typed by a teacher or a
            // child, of any length.
            const bool nom = d.controle == Controle::lblNomEleve || d.controle == Controle::lblClasse;
            QWidget *parent = dansLaQuestion(d.controle) ? m_question : m_zone;
            QLabel *l = nom ? new EtiquetteNom(parent) : new QLabel(parent);
            disposerEtiquette(l, legende, place.translated(-parent->pos()), font, couleur(d.fond), couleur(d.texte),
                              d.encadree, d.centree);
            // A framed QLabel otherwise indents its text by half an "x" from
            // the aligned (top) edge, which pushes digits out of the small boxes.
            l->setIndent(0);
            l->setFocusPolicy(Qt::NoFocus);
            m_etiquettes[rang(d.controle)] = l;
            widget = l;
            break;
        }
        case Sorte::Bouton: {
            auto *bouton = new QPushButton(legende, m_zone);
            bouton->setAutoDefault(false);
            if (d.controle == Controle::cmdNombre)
                m_cmdNombre.at(d.indice) = bouton;
            else if (d.controle == Controle::cmdJouer)
                m_cmdJouer = bouton;
            else
                m_cmdQuitter = bouton;
            widget = bouton;
            break;
        }
        case Sorte::Liste:
            m_ListeTables = new ListeTables(m_zone);
            // Each item carries its table: the choice reads that, not the text.
            for (int N = 2; N <= 9; ++N) {
                auto *element = new QListWidgetItem(QString::fromStdString(legendeTable(N)), m_ListeTables);
                element->setData(Qt::UserRole, N);
            }
            widget = m_ListeTables;
            break;
        case Sorte::Jauge:
        case Sorte::JaugeVerticale: {
            auto *jauge = new QProgressBar(m_zone);
            jauge->setRange(0, d.maximum);
            jauge->setValue(0);
            jauge->setTextVisible(false);
            jauge->setOrientation(d.sorte == Sorte::Jauge ? Qt::Horizontal : Qt::Vertical);
            jauge->setFocusPolicy(Qt::NoFocus);
            m_jauges[rang(d.controle)] = jauge;
            widget = jauge;
            break;
        }
        }
        widget->setObjectName(QString::fromUtf8(d.nom));
        if (d.sorte != Sorte::Etiquette) {
            widget->setGeometry(place);
            if (d.police)
                widget->setFont(font);
        }
    }
    for (const Infobulle &i : infobulles)
        widgetDe(i.controle, i.indice)->setToolTip(QString::fromUtf8(i.texte));

    // The list of the facts to revise keeps its text off its frame, and its
    // place's height as the most it may take.
    QLabel *aRevoir = etiquette(Controle::lblARevoir);
    aRevoir->setMargin(3);
    aRevoir->setMaximumHeight(aRevoir->height());

    // "X" and "=" are part of the question's look and never react.
    for (Controle c : {Controle::lblSigne, Controle::lblEgal}) {
        QLabel *l = etiquette(c);
        l->setEnabled(false);
        QPalette palette = l->palette();
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(grisDesactive));
        l->setPalette(palette);
    }
    if (grandEcranEnCours())
        m_ListeTables->setGeometry(m_ListeTables->x(), twips(listeGrandEcranHaut), m_ListeTables->width(),
                                   twips(listeGrandEcranHauteur));
    m_ListeTables->setItemDelegate(new DelegueTables(m_ListeTables));
    for (const NomAccessible &n : nomsAccessibles)
        widgetDe(n.controle, 0)->setAccessibleName(QString::fromUtf8(n.nom));
    for (Controle c : {Controle::lblNbMin, Controle::lblNbS})
        etiquette(c)->setAccessibleName(nomHorloge(c, QString()));
    m_annonce = new Annonce(m_zone);

    // Over the list of the facts missed, which a game's end fills once its
    // window has closed: the line shows while a game waits to be stored.
    m_lblAttenteDossier = new QLabel(aRevoir->parentWidget());
    m_lblAttenteDossier->setObjectName(QStringLiteral("lblAttenteDossier"));
    m_lblAttenteDossier->setText(
        QStringLiteral("Le dossier de la classe ne répond pas encore : la partie sera enregistrée dès qu'il répondra."));
    m_lblAttenteDossier->setGeometry(aRevoir->geometry());
    m_lblAttenteDossier->setFont(aRevoir->font());
    m_lblAttenteDossier->setWordWrap(true);
    m_lblAttenteDossier->setMargin(3);
    m_lblAttenteDossier->setAutoFillBackground(true);
    m_lblAttenteDossier->hide();
    m_minuterieAttenteDossier = new QTimer(this);
    m_minuterieAttenteDossier->setObjectName(QStringLiteral("minuterieAttenteDossier"));
    m_minuterieAttenteDossier->setSingleShot(true);
    m_minuterieAttenteDossier->setInterval(delaiLigneAttenteDossier);
    connect(m_minuterieAttenteDossier, &QTimer::timeout, this, [this] {
        m_lblAttenteDossier->raise();
        m_lblAttenteDossier->show();
        m_annonce->annoncer(m_lblAttenteDossier->text());
    });

    for (int N = 1; N <= 5; ++N)
        connect(m_cmdNombre[N], &QPushButton::clicked, this, [this, N] { cmdNombre_Click(N); });
    connect(m_cmdQuitter, &QPushButton::clicked, this, [this] { quitter(); });
    connect(m_cmdJouer, &QPushButton::clicked, this, [this] { cmdJouer_Click(); });
    m_ListeTables->choisie = [this](int rangee) { ListeTables_Click(rangee); };

    // cmdQuitter is the window's cancel button.
    auto *echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(echap, &QShortcut::activated, m_cmdQuitter, &QPushButton::click);

    QWidget *ordre[] = {m_cmdNombre[1], m_cmdNombre[2], m_cmdNombre[3], m_cmdNombre[4],
                        m_cmdNombre[5], m_ListeTables,  m_cmdQuitter,   m_cmdJouer};
    for (std::size_t i = 0; i + 1 < std::size(ordre); ++i)
        setTabOrder(ordre[i], ordre[i + 1]);
    m_cmdQuitter->setFocus();

    for (int L = 1; L <= 5; ++L) {
        const Segment &s = rayons[L];
        ZoneJeu::Rayon &r = m_zone->rayon(L);
        r.ligne = QLine(twips(s.x1), twips(s.y1), twips(s.x2), twips(s.y2));
        r.couleur = QColor(couleurAvantChargement);
        r.visible = true;
    }

    auto minuterie = [this](const char *nom, int intervalle, Qt::TimerType sorte) {
        auto *t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(nom));
        t->setInterval(intervalle);
        t->setTimerType(sorte);
        return t;
    };
    m_Rayon = minuterie("Rayon", 100, Qt::CoarseTimer);
    // The game clock: a precise timer keeps each tick on its second, so a
    // long game's time does not drift.
    m_Timer1 = minuterie("Timer1", 1000, Qt::PreciseTimer);
    m_Timer2 = minuterie("Timer2", 1000, Qt::CoarseTimer);
    m_Timer3 = minuterie("Timer3", 1000, Qt::CoarseTimer);
    connect(m_Rayon, &QTimer::timeout, this, [this] { Rayon_Timer(); });
    connect(m_Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(m_Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    connect(m_Timer3, &QTimer::timeout, this, [this] { Timer3_Timer(); });
    m_Rayon->start();
}

void Tabulo4::Form_Load()
{
    appliquer(m_partie.DemarrageJeu());
    chargerEleveDefaut();
}

void Tabulo4::chargerEleveDefaut()
{
    const std::optional<EleveParDefaut> defaut = lireEleveDefaut();
    if (!defaut)
        return;
    setClasse(defaut->classe);
    // A default class alone: the table list waits for a name to store the
    // games under.
    if (defaut->eleve.isEmpty())
        return;
    setNomEleve(defaut->eleve);
    setEleveAffiche(defaut->eleve);
    setListeTablesActive(true);
}

void Tabulo4::ListeTables_Click(int rangee)
{
    appliquer(m_partie.ChoisirTable(m_ListeTables->item(rangee)->data(Qt::UserRole).toInt()));
}

void Tabulo4::cmdJouer_Click()
{
    appliquer(m_partie.Jouer(nomEleve().toStdString()));
}

void Tabulo4::cmdNombre_Click(int N) { appliquer(m_partie.ClicNombre(N)); }

void Tabulo4::Rayon_Timer() { appliquer(m_partie.TopRayon()); }

void Tabulo4::Timer1_Timer() { appliquer(m_partie.SecondeEcoulee()); }

void Tabulo4::Timer2_Timer() { appliquer(m_partie.TopTimer2()); }

void Tabulo4::Timer3_Timer() { appliquer(m_partie.TopTimer3()); }

bool Tabulo4::quitter()
{
    // A stray Esc or click must not lose a child's running game: the box
    // answers Non unless Oui is chosen, and the game goes on with its clock,
    // which ticked all along.
    if (m_partie.partieEnCours()
        && (m_boites.afficher(this, StyleMessage::Question, messageQuitter, QStringLiteral("Confirmation"))
                != ReponseMessage::Oui
            // The game ended under the box and was stored: the box, closed
            // then, no longer stood for the choice it offered.
            || !m_partie.partieEnCours()))
        return false;
    m_terminer();
    return true;
}

void Tabulo4::closeEvent(QCloseEvent *evenement)
{
    // The close box ends the program like "&Quitter", even while reference
    // windows are open and hidden.
    evenement->setAccepted(quitter());
}

void Tabulo4::appliquer(const Changements &changements)
{
    bool enregistree = false;
    QString perdu;
    for (const ChangementAffichage &ch : changements) {
        switch (ch.action) {
        case Action::Texte: {
            const QString t = QString::fromStdString(ch.texte);
            if (ch.controle == Controle::Tabulo4) {
                setWindowTitle(t);
            } else if (ch.controle == Controle::Question) {
                m_question->setAccessibleName(t);
            } else if (ch.controle == Controle::Annonce) {
                m_annonce->annoncer(t);
            } else if (ch.controle == Controle::Voix) {
                m_affichage->annoncer(t);
            } else if (QPushButton *bouton = boutonDe(ch.controle, ch.indice)) {
                bouton->setText(t);
            } else if (QLabel *label = etiquette(ch.controle)) {
                label->setText(t);
                if (ch.controle == Controle::lblNbMin || ch.controle == Controle::lblNbS)
                    label->setAccessibleName(nomHorloge(ch.controle, t));
                // A short list takes a small box.
                if (ch.controle == Controle::lblARevoir)
                    label->resize(label->width(), std::min(label->heightForWidth(label->width()), label->maximumHeight()));
            }
            break;
        }
        case Action::Activer:
        case Action::Desactiver: {
            const bool actif = ch.action == Action::Activer;
            if (QTimer *t = minuterieDe(ch.controle)) {
                // Enabling a running timer changes nothing.
                if (!actif)
                    t->stop();
                else if (!t->isActive())
                    t->start();
            } else if (const auto entree = entreeEnseignant(ch.controle)) {
                setEntreeActive(*entree, actif);
            } else if (QAction *a = entreeDe(ch.controle, ch.indice)) {
                a->setEnabled(actif);
            } else if (ch.controle == Controle::ListeTables) {
                setListeTablesActive(actif);
            } else if (QWidget *w = widgetDe(ch.controle, ch.indice)) {
                w->setEnabled(actif);
            }
            break;
        }
        case Action::Montrer:
        case Action::Cacher: {
            const bool visible = ch.action == Action::Montrer;
            if (ch.controle == Controle::Line) {
                if (ch.indice >= 1 && ch.indice <= 5)
                    m_zone->setRayonVisible(ch.indice, visible);
            } else if (Fenetre *f = fenetreDe(ch.controle, ch.indice)) {
                visible ? f->afficher() : f->masquer();
            } else if (QWidget *w = widgetDe(ch.controle, ch.indice)) {
                w->setVisible(visible);
                // The facts to review appear when the child's attention is on
                // the end window: a screen reader is told them then.
                if (visible && ch.controle == Controle::lblARevoir)
                    m_annonce->annoncer(etiquette(Controle::lblARevoir)->text());
            }
            break;
        }
        case Action::Fermer:
            if (Fenetre *f = fenetreDe(ch.controle, ch.indice))
                f->fermer();
            break;
        case Action::Valeur:
            if (QProgressBar *jauge = m_jauges[rang(ch.controle)])
                jauge->setValue(std::clamp(ch.valeur, jauge->minimum(), jauge->maximum()));
            break;
        case Action::TaillePolice:
            if (QWidget *w = widgetDe(ch.controle, ch.indice)) {
                QFont font = w->font();
                font.setPointSize(ch.valeur);
                w->setFont(font);
            }
            break;
        case Action::Couleur:
            if (ch.controle == Controle::Line && ch.indice >= 1 && ch.indice <= 5)
                m_zone->setCouleurRayon(ch.indice, QColor(QRgb(ch.valeur)));
            break;
        case Action::JouerClip:
            m_sons.jouer(Clip::BonneReponse);
            break;
        case Action::Bip:
            m_sons.bip();
            break;
        case Action::Focus:
            if (QWidget *w = widgetDe(ch.controle, ch.indice)) {
                // A dialog open over the window: the keys go there once it closes.
                if (isEnabled())
                    w->setFocus(Qt::OtherFocusReason);
                else
                    m_focusAvantDesactivation = w;
            }
            break;
        case Action::Ajouter:
            // The record and the answers of a finished game are stored together.
            if (!std::exchange(enregistree, true))
                perdu = enregistrer(changements);
            break;
        }
    }
    // An answer button with no number, switched off between games, is
    // nothing to a child: the keys and a screen reader's focus pass it by.
    for (int N = 1; N <= 5; ++N) {
        QPushButton *bouton = m_cmdNombre[N];
        bouton->setFocusPolicy(bouton->isEnabled() || !bouton->text().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
    }
    // Told after the whole end of the game has run, so the window behind the
    // box already shows the finished game.
    if (!perdu.isEmpty())
        m_boites.afficher(this, StyleMessage::Erreur, perdu, QStringLiteral("Erreur"));
    const bool enCours = m_partie.partieEnCours();
    m_affichage->setPartieEnCours(enCours);
    // The quit question ("La partie en cours sera perdue.") would lie over a
    // game that has just ended and been stored: it goes, and the child sees
    // the finished game.
    if (std::exchange(m_partieEnCoursAffichee, enCours) && !enCours)
        m_boites.fermerOuvertes();
}

QString Tabulo4::enregistrer(const Changements &changements)
{
    const std::optional<QString> perdu = m_sauvegardeDeFond->enregistrer(
        changements, attenteEnregistrement, [this](const QString &tard) { finEnregistrementDiffere(tard); });
    if (perdu)
        return *perdu;
    // The class folder takes its time (a server stopped, a network cut): the
    // window goes on, with the wait cursor, and the child is told the game
    // is kept once it answers.
    if (m_enregistrementsDifferes++ == 0) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_minuterieAttenteDossier->start();
    }
    return {};
}

void Tabulo4::finEnregistrementDiffere(const QString &perdu)
{
    if (--m_enregistrementsDifferes == 0) {
        m_minuterieAttenteDossier->stop();
        m_lblAttenteDossier->hide();
        QGuiApplication::restoreOverrideCursor();
    }
    if (!perdu.isEmpty())
        m_boites.afficher(this, StyleMessage::Erreur, perdu, QStringLiteral("Erreur"));
}

QLabel *Tabulo4::etiquette(Controle controle) const { return m_etiquettes[rang(controle)]; }

QPushButton *Tabulo4::boutonDe(Controle controle, int indice) const
{
    switch (controle) {
    case Controle::cmdNombre: return indice >= 1 && indice <= 5 ? m_cmdNombre[indice] : nullptr;
    case Controle::cmdJouer: return m_cmdJouer;
    case Controle::cmdQuitter: return m_cmdQuitter;
    default: return nullptr;
    }
}

QWidget *Tabulo4::widgetDe(Controle controle, int indice) const
{
    if (QPushButton *bouton = boutonDe(controle, indice))
        return bouton;
    if (controle == Controle::ListeTables)
        return m_ListeTables;
    if (QLabel *label = etiquette(controle))
        return label;
    return m_jauges[rang(controle)];
}

QTimer *Tabulo4::minuterieDe(Controle controle) const
{
    switch (controle) {
    case Controle::Rayon: return m_Rayon;
    case Controle::Timer1: return m_Timer1;
    case Controle::Timer2: return m_Timer2;
    case Controle::Timer3: return m_Timer3;
    default: return nullptr;
    }
}

QAction *Tabulo4::entreeDe(Controle controle, int indice) const
{
    switch (controle) {
    case Controle::mnuTable: return indice >= 2 && indice <= 9 ? m_menus.mnuTable[indice] : nullptr;
    case Controle::mnuEntChoixNomElev: return m_menus.mnuEntChoixNomElev;
    default: return nullptr;
    }
}

Fenetre *Tabulo4::fenetreDe(Controle controle, int indice) const
{
    switch (controle) {
    case Controle::Table: return indice >= 2 && indice <= 9 ? m_tables[indice] : nullptr;
    case Controle::frmBravo: return m_bravo;
    case Controle::frmFin: return m_fin;
    default: return nullptr;
    }
}

// FenetrePrincipale

void Tabulo4::setActive(bool active)
{
    // Disabling the window takes the focus from its control; enabled again,
    // the window gives it back, so a closed dialog leaves the keys where they
    // were.
    if (!active && isEnabled())
        m_focusAvantDesactivation = focusWidget();
    setEnabled(active);
    if (active && m_focusAvantDesactivation && !focusWidget() && m_focusAvantDesactivation->isEnabled()
        && m_focusAvantDesactivation->isVisible())
        m_focusAvantDesactivation->setFocus(Qt::OtherFocusReason);
}

QString Tabulo4::classe() const { return etiquette(Controle::lblClasse)->text(); }

void Tabulo4::setClasse(const QString &classe) { etiquette(Controle::lblClasse)->setText(classe); }

QString Tabulo4::nomEleve() const { return m_frmEntChoixNomElev->nomEleve(); }

void Tabulo4::setNomEleve(const QString &nom) { m_frmEntChoixNomElev->setNomEleve(nom); }

QString Tabulo4::eleveAffiche() const { return etiquette(Controle::lblNomEleve)->text(); }

void Tabulo4::setEleveAffiche(const QString &eleve) { etiquette(Controle::lblNomEleve)->setText(eleve); }

// The table list is on exactly when a student is chosen and no game runs,
// which is also when a practice game may start.
void Tabulo4::setListeTablesActive(bool active)
{
    m_ListeTables->setEnabled(active);
    m_menus.mnuReviserErreurs->setEnabled(active);
}

void Tabulo4::setChoixTableVisible(bool visible) { etiquette(Controle::lblChoixTable)->setVisible(visible); }

void Tabulo4::effacerAffichagePartie() { appliquer(Partie::EffacerAffichagePartie()); }

void Tabulo4::remettreJouer() { appliquer(Partie::RemettreJouer()); }

void Tabulo4::oublierEleveSupprime(const QString &eleve)
{
    if (nomEleve() != eleve)
        return;
    setNomEleve(QString());
    setEleveAffiche(QString());
    setListeTablesActive(false);
    setChoixTableVisible(false);
    m_cmdJouer->setEnabled(false);
}

} // namespace tabulo
