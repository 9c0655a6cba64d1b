#include "Tabulo4.h"

#include "Apropos.h"
#include "EleveDefaut.h"
#include "Enseignant.h"
#include "EntChoixNomElev.h"
#include "EntreeChoixClasse.h"
#include "ExportClasse.h"
#include "FichiersDonnees.h"
#include "ImprimanteDifferee.h"
#include "Impression.h"
#include "Progression.h"
#include "Style.h"
#include "TableReference.h"
#include "frmBravo.h"
#include "frmFin.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>

#include <utility>

namespace tabulo {

// The client area; the rays are drawn on it, under the controls, which they
// never cross.
class ZoneJeu : public QWidget
{
public:
    struct Rayon
    {
        QLine ligne;
        QColor couleur;
        bool visible = true;
    };

    explicit ZoneJeu(QWidget *parent) : QWidget(parent) {}

    Rayon &rayon(int L) { return m_rayons.at(L); }
    void setRayonVisible(int L, bool visible)
    {
        m_rayons.at(L).visible = visible;
        update();
    }
    void setCouleurRayon(int L, QColor couleur)
    {
        m_rayons.at(L).couleur = couleur;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter peintre(this);
        for (int L = 1; L <= 5; ++L) {
            const Rayon &r = m_rayons.at(L);
            if (!r.visible)
                continue;
            QPen plume(r.couleur, 2);
            plume.setCapStyle(Qt::FlatCap);
            peintre.setPen(plume);
            peintre.drawLine(r.ligne);
        }
    }

private:
    std::array<Rayon, 6> m_rayons{}; // 1..5
};

// A click on the item already chosen changes no selection and yet chooses
// that table again; a click on another item, or an arrow key, chooses once.
class ListeTables : public QListWidget
{
public:
    explicit ListeTables(QWidget *parent) : QListWidget(parent)
    {
        connect(this, &QListWidget::currentRowChanged, this, [this](int rangee) {
            if (rangee >= 0 && choisie)
                choisie(rangee);
        });
    }

    std::function<void(int)> choisie;

protected:
    // Taking the focus with no table chosen chooses none: the view would make
    // the first item current, which reports a change, though nothing is
    // selected. With no current item the first arrow key selects table 2.
    void focusInEvent(QFocusEvent *evenement) override
    {
        if (currentRow() >= 0) {
            QListWidget::focusInEvent(evenement);
            return;
        }
        const QSignalBlocker silence(this);
        QListWidget::focusInEvent(evenement);
        setCurrentRow(-1);
    }

    void mousePressEvent(QMouseEvent *evenement) override
    {
        const int avant = currentRow();
        QListWidget::mousePressEvent(evenement);
        const QModelIndex index = indexAt(evenement->position().toPoint());
        if (index.isValid() && avant >= 0 && index.row() == avant && currentRow() == avant && choisie)
            choisie(avant);
    }
};

namespace {

constexpr int systeme = -1; // the toolkit's own colour

enum class Sorte { Etiquette, Bouton, Liste, Jauge, JaugeVerticale };

// One row of the window's layout table. Positions and sizes in twips.
struct DescriptionControle
{
    const char *nom;
    Sorte sorte;
    int gauche, haut, largeur, hauteur;
    int fond, texte; // 0xRRGGBB or système
    const char *police;
    double points;
    bool gras, italique;
    const char *legende; // UTF-8
    bool encadree, centree;
    int maximum; // gauges
};

constexpr const char *TNR = "Times New Roman";
constexpr const char *MSS = "MS Sans Serif";
constexpr const char *ARIAL = "Arial";

// In creation order, which is also the drawing order: lblResultFaux comes
// after lblChoixResultat so that it covers it when both are shown.
const DescriptionControle disposition[] = {
    {"lblNomEleve", Sorte::Etiquette, 480, 360, 5655, 495, 0xC0FFC0, 0xC00000, TNR, 20.25, true, false, "", true, false, 0},
    {"lblChangElev", Sorte::Etiquette, 6600, 360, 4815, 495, 0xC0FFFF, 0x000000, TNR, 11.25, true, false,
     "Pour changer de classe ou de joueur, clique sur le menu Elèves et clique sur l'option choisie.", false, false, 0},
    {"lblChoixTable", Sorte::Etiquette, 1200, 1200, 4215, 495, 0xC0FFFF, 0x0000FF, MSS, 9.75, true, false,
     "Choisis la table de multiplication ci-dessous puis clique sur Jouer.", false, true, 0},
    {"lblClasse", Sorte::Etiquette, 480, 2280, 1455, 495, 0xFFE0C0, systeme, TNR, 18.75, true, false, "", true, true, 0},
    {"ListeTables", Sorte::Liste, 2280, 2040, 2895, 1260, systeme, systeme, MSS, 9.75, false, false, "", false, false, 0},
    {"cmdJouer", Sorte::Bouton, 480, 3840, 1455, 495, systeme, systeme, TNR, 18, true, false, "&Jouer", false, false, 0},
    {"lblNombreA", Sorte::Etiquette, 2280, 3840, 645, 525, 0x80FF80, 0x0000C0, TNR, 20.25, true, false, "", true, true, 0},
    {"lblSigne", Sorte::Etiquette, 3120, 3840, 645, 525, 0xFFE0C0, 0x000000, ARIAL, 20.25, true, false, "X", true, true, 0},
    {"lblNombreB", Sorte::Etiquette, 3960, 3840, 645, 525, 0xFFFFC0, 0x0000C0, TNR, 20.25, true, false, "", true, true, 0},
    {"lblEgal", Sorte::Etiquette, 4800, 3840, 645, 525, 0xFFE0C0, 0x000000, TNR, 20.25, true, false, "=", true, true, 0},
    {"cmdNombre1", Sorte::Bouton, 6960, 1440, 1335, 495, systeme, systeme, MSS, 13.5, true, false, "", false, false, 0},
    {"cmdNombre2", Sorte::Bouton, 6960, 2640, 1335, 495, systeme, systeme, MSS, 13.5, true, false, "", false, false, 0},
    {"cmdNombre3", Sorte::Bouton, 6960, 3840, 1335, 495, systeme, systeme, MSS, 13.5, true, false, "", false, false, 0},
    {"cmdNombre4", Sorte::Bouton, 6960, 5040, 1335, 495, systeme, systeme, MSS, 13.5, true, false, "", false, false, 0},
    {"cmdNombre5", Sorte::Bouton, 6960, 6240, 1335, 495, systeme, systeme, MSS, 13.5, true, false, "", false, false, 0},
    {"lblChoixResultat", Sorte::Etiquette, 8880, 3600, 1215, 975, 0xC0FFFF, 0x0000FF, MSS, 12, true, false,
     "Choisis ton résultat.", false, true, 0},
    {"lblResultFaux", Sorte::Etiquette, 8760, 3360, 1455, 1455, 0xC0FFFF, 0xC00000, MSS, 13.5, false, false,
     "FAUX ! Clique sur un autre nombre.", false, true, 0},
    {"NbRepJustes", Sorte::Etiquette, 480, 5040, 2895, 375, 0xFFE0C0, 0x008000, TNR, 12, true, false,
     "Nombre de réponses justes :", false, false, 0},
    {"ProgressBar1", Sorte::Jauge, 480, 5520, 2775, 255, systeme, systeme, nullptr, 0, false, false, "", false, false, 20},
    {"RepJ", Sorte::Etiquette, 3600, 5280, 735, 495, 0xC0FFC0, 0x0000C0, TNR, 20.25, false, false, "", true, true, 0},
    {"Label1", Sorte::Etiquette, 480, 6240, 2895, 375, 0xFFE0C0, 0xC000C0, TNR, 12, true, false,
     "Nombre total de réponses :", false, true, 0},
    {"ProgressBar2", Sorte::Jauge, 480, 6720, 2775, 255, systeme, systeme, nullptr, 0, false, false, "", false, false, 20},
    {"TotalRep", Sorte::Etiquette, 3600, 6480, 735, 495, 0xFFC0FF, 0x000000, TNR, 20.25, false, false, "", true, true, 0},
    {"ProgressBar3", Sorte::JaugeVerticale, 10680, 2400, 735, 3375, systeme, systeme, nullptr, 0, false, false, "", false, false, 150},
    {"lblNbMin", Sorte::Etiquette, 8880, 6600, 375, 375, 0xC0C0C0, systeme, TNR, 15.75, false, false, "", true, true, 0},
    {"lblmin", Sorte::Etiquette, 9360, 6600, 615, 375, 0xC0C0C0, systeme, TNR, 15.75, false, false, "min", false, true, 0},
    {"lblNbS", Sorte::Etiquette, 10320, 6600, 615, 375, 0xC0C0C0, systeme, TNR, 15.75, false, false, "", true, true, 0},
    {"lbls", Sorte::Etiquette, 11040, 6600, 375, 375, 0xC0C0C0, systeme, TNR, 15.75, false, false, "s", false, true, 0},
    {"lblBilan", Sorte::Etiquette, 480, 7500, 1095, 375, 0xC0C0C0, 0xC00000, TNR, 15.75, true, false, "Bilan :", false, true, 0},
    {"ProgressBar4", Sorte::Jauge, 2040, 7440, 4695, 495, systeme, systeme, nullptr, 0, false, false, "", false, false, 100},
    {"lblBil", Sorte::Etiquette, 7200, 7440, 735, 495, 0xC0C0C0, 0xC00000, TNR, 20.25, true, false, "", true, true, 0},
    {"lblsur100", Sorte::Etiquette, 8280, 7500, 975, 375, 0xC0C0C0, systeme, TNR, 12, true, true, "sur 100", false, true, 0},
    {"cmdQuitter", Sorte::Bouton, 9720, 7440, 1695, 495, systeme, systeme, TNR, 18, true, false, "&Quitter", false, false, 0},
};

struct Infobulle
{
    const char *nom;
    const char *texte;
};

const Infobulle infobulles[] = {
    {"cmdJouer", "Cliquer ici pour commencer le jeu"},
    {"ListeTables", "Clique sur la table que tu as choisie."},
    {"cmdNombre1", "Clique ici si tu penses que c'est le bon résultat."},
    {"cmdNombre2", "Clique ici si tu penses que c'est le bon résultat."},
    {"cmdNombre3", "Clique ici si tu penses que c'est le bon résultat."},
    {"cmdNombre4", "Clique ici si tu penses que c'est le bon résultat."},
    {"cmdNombre5", "Clique ici si tu penses que c'est le bon résultat."},
    {"lblNombreA", "Clique ici pour changer de nombre."},
};

// The rays, from just right of the "=" box to just left of each button.
struct Segment
{
    int x1, y1, x2, y2;
};
const Segment rayons[6] = {
    {}, {5520, 3840, 6840, 1680}, {5520, 3960, 6840, 2880}, {5520, 4080, 6840, 4080},
    {5520, 4200, 6840, 5280}, {5520, 4320, 6840, 6480},
};

// The colour the window's definition gives the rays before its load step.
constexpr QRgb couleurDefinition = 0xC000C0;

const QString legendeFenetre = QStringLiteral("Tabulo - Tables de multiplication");
const QString legendeTable = QStringLiteral("Table de multiplication de %1");
const QString messageNonEnregistre = QStringLiteral("Le résultat de la partie n'a pas pu être enregistré.");

QColor couleur(int rgb) { return rgb == systeme ? QColor() : QColor(QRgb(rgb)); }

ChangementAffichage faire(Controle c, Action a, int indice = 0, int valeur = 0)
{
    return ChangementAffichage{c, a, indice, valeur, {}, {}};
}

ChangementAffichage texte(Controle c, std::string t, int indice = 0)
{
    return ChangementAffichage{c, Action::Texte, indice, 0, std::move(t), {}};
}

} // namespace

Tabulo4::Tabulo4(PeripheriquesTabulo4 peripheriques, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowCloseButtonHint)
    , m_boites(peripheriques.boites)
    , m_sons(peripheriques.sons)
    , m_terminer(std::move(peripheriques.terminer))
    , m_partie(std::move(peripheriques.hasard), std::move(peripheriques.date))
    , m_imprimante(std::move(peripheriques.imprimante))
{
    if (!m_terminer)
        m_terminer = [] { QCoreApplication::exit(0); };
    setObjectName(QStringLiteral("Tabulo4"));
    setWindowTitle(legendeFenetre);

    construireControles();
    construireMenus();

    for (int N = 2; N <= 9; ++N)
        m_tables[N] = new TableReference(N, *this, this);
    m_apropos = new frmApropos(*this, this);
    m_frmEntChoixNomElev = std::make_unique<frmEntChoixNomElev>(*this, m_boites, this);
    m_frmEntreeChoixClasse = std::make_unique<frmEntreeChoixClasse>(*this, m_boites, *m_frmEntChoixNomElev, this);
    m_bravo = new frmBravo(m_sons, this, this);
    m_fin = new frmFin(m_sons, this, this);

    connecterMenus();

    // Fixed size: the client area of the layout plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen *ecran = QGuiApplication::primaryScreen()) {
        QRect cadre(QPoint(), frameGeometry().size());
        cadre.moveCenter(ecran->availableGeometry().center());
        move(cadre.topLeft());
    }

    Form_Load();
}

Tabulo4::~Tabulo4() = default;

void Tabulo4::construireControles()
{
    m_zone = new ZoneJeu(this);
    m_zone->setObjectName(QStringLiteral("ZoneJeu"));
    m_zone->setFixedSize(twips(11880), twips(8250));
    colorer(m_zone, QColor::fromRgb(0x80FFFF));
    setCentralWidget(m_zone);

    for (const DescriptionControle &d : disposition) {
        const QString nom = QString::fromUtf8(d.nom);
        const QRect place = rectTwips(d.gauche, d.haut, d.largeur, d.hauteur);
        const QString legende = QString::fromUtf8(d.legende);
        const QFont font = d.police ? police(QString::fromLatin1(d.police), d.points, d.gras, d.italique) : QFont();
        QWidget *widget = nullptr;
        switch (d.sorte) {
        case Sorte::Etiquette: {
            QLabel *l = creerEtiquette(m_zone, legende, place, font, couleur(d.fond), couleur(d.texte), d.encadree,
                                       d.centree);
            // A framed QLabel otherwise indents its text by half an "x" from
            // the aligned (top) edge, which pushes digits out of the small boxes.
            l->setIndent(0);
            widget = l;
            break;
        }
        case Sorte::Bouton: {
            auto *bouton = new QPushButton(legende, m_zone);
            bouton->setAutoDefault(false);
            widget = bouton;
            break;
        }
        case Sorte::Liste:
            m_ListeTables = new ListeTables(m_zone);
            for (int N = 2; N <= 9; ++N)
                m_ListeTables->addItem(legendeTable.arg(N));
            widget = m_ListeTables;
            break;
        case Sorte::Jauge:
        case Sorte::JaugeVerticale: {
            auto *jauge = new QProgressBar(m_zone);
            jauge->setRange(0, d.maximum);
            jauge->setValue(0);
            jauge->setTextVisible(false);
            jauge->setOrientation(d.sorte == Sorte::Jauge ? Qt::Horizontal : Qt::Vertical);
            widget = jauge;
            break;
        }
        }
        widget->setObjectName(nom);
        if (d.sorte != Sorte::Etiquette) {
            widget->setGeometry(place);
            if (d.police)
                widget->setFont(font);
        }
        m_controles.insert(nom, widget);
    }
    for (const Infobulle &i : infobulles)
        m_controles.value(QString::fromUtf8(i.nom))->setToolTip(QString::fromUtf8(i.texte));

    // "X" and "=" are part of the question's look and never react.
    etiquette("lblSigne")->setEnabled(false);
    etiquette("lblEgal")->setEnabled(false);

    m_cmdJouer = static_cast<QPushButton *>(m_controles.value(QStringLiteral("cmdJouer")));
    for (int N = 1; N <= 5; ++N) {
        m_cmdNombre[N] = static_cast<QPushButton *>(m_controles.value(QStringLiteral("cmdNombre%1").arg(N)));
        connect(m_cmdNombre[N], &QPushButton::clicked, this, [this, N] { cmdNombre_Click(N); });
    }
    auto *cmdQuitter = static_cast<QPushButton *>(m_controles.value(QStringLiteral("cmdQuitter")));
    connect(cmdQuitter, &QPushButton::clicked, this, [this] { quitter(); });
    connect(m_cmdJouer, &QPushButton::clicked, this, [this] { cmdJouer_Click(); });
    m_ListeTables->choisie = [this](int rangee) { ListeTables_Click(rangee); };

    // cmdQuitter is the window's cancel button.
    auto *echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(echap, &QShortcut::activated, cmdQuitter, &QPushButton::click);

    for (QWidget *w : m_controles) {
        if (qobject_cast<QLabel *>(w) || qobject_cast<QProgressBar *>(w))
            w->setFocusPolicy(Qt::NoFocus);
    }
    QWidget *ordre[] = {m_cmdNombre[1], m_cmdNombre[2], m_cmdNombre[3], m_cmdNombre[4],
                        m_cmdNombre[5], m_ListeTables,  cmdQuitter,     m_cmdJouer};
    for (std::size_t i = 0; i + 1 < std::size(ordre); ++i)
        setTabOrder(ordre[i], ordre[i + 1]);
    cmdQuitter->setFocus();

    for (int L = 1; L <= 5; ++L) {
        const Segment &s = rayons[L];
        ZoneJeu::Rayon &r = m_zone->rayon(L);
        r.ligne = QLine(twips(s.x1), twips(s.y1), twips(s.x2), twips(s.y2));
        r.couleur = QColor(couleurDefinition);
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

void Tabulo4::construireMenus()
{
    QMenuBar *barre = menuBar();
    auto sousMenu = [](QMenu *parent, const char *nom, const QString &legende) {
        QMenu *menu = parent->addMenu(legende);
        menu->setObjectName(QString::fromUtf8(nom));
        menu->menuAction()->setObjectName(QString::fromUtf8(nom));
        return menu;
    };
    auto entree = [](QMenu *menu, const char *nom, const QString &legende) {
        QAction *action = menu->addAction(legende);
        action->setObjectName(QString::fromUtf8(nom));
        return action;
    };
    auto menuBarre = [barre](const char *nom, const QString &legende) {
        QMenu *menu = barre->addMenu(legende);
        menu->setObjectName(QString::fromUtf8(nom));
        menu->menuAction()->setObjectName(QString::fromUtf8(nom));
        return menu;
    };
    Menus &m = m_menus;

    QMenu *mnuFichier = menuBarre("mnuFichier", QStringLiteral("&Fichier"));
    m.mnuSons = entree(mnuFichier, "mnuSons", QStringLiteral("&Sons"));
    m.mnuSons->setCheckable(true);
    mnuFichier->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    m.mnuQuitter = entree(mnuFichier, "mnuQuitter", QStringLiteral("&Quitter"));

    QMenu *mnuEleves = menuBarre("mnuEleves", QStringLiteral("&Elèves"));
    m.mnuEntChoixClasse = entree(mnuEleves, "mnuEntChoixClasse", QStringLiteral("Entrée et choix de la &classe"));
    m.mnuEntChoixNomElev =
        entree(mnuEleves, "mnuEntChoixNomElev", QStringLiteral("&Entrée et choix des noms d'élèves"));
    m.mnuLectResultElevChoisi =
        entree(mnuEleves, "mnuLectResultElevChoisi", QStringLiteral("&Lecture des résultats de l'élève choisi"));
    m.mnuProgressionElevChoisi =
        entree(mnuEleves, "mnuProgressionElevChoisi", QStringLiteral("&Progression de l'élève choisi"));
    mnuEleves->addSeparator()->setObjectName(QStringLiteral("mnuSep"));
    m.mnuImpResultElevChoisi =
        entree(mnuEleves, "mnuImpResultElevChoisi", QStringLiteral("&Impression des résultats de l'élève choisi"));
    QMenu *mnuResultatsEleves =
        sousMenu(mnuEleves, "mnuResultatsEleves", QStringLiteral("Lecture des &résultats de tous les élèves"));
    m.mnuResultatsEleves = mnuResultatsEleves->menuAction();
    for (int N = 2; N <= 9; ++N)
        m.mnuResTable[N] = entree(mnuResultatsEleves, QStringLiteral("mnuResTable%1").arg(N).toUtf8().constData(),
                                  QStringLiteral("Table de &%1").arg(N));
    QMenu *mnuImpResultatsEleves = sousMenu(mnuEleves, "mnuImpResultatsEleves",
                                            QStringLiteral("Impression des résultats de &tous les élèves"));
    m.mnuImpResultatsEleves = mnuImpResultatsEleves->menuAction();
    for (int N = 2; N <= 9; ++N)
        m.mnuImpTable[N] = entree(mnuImpResultatsEleves, QStringLiteral("mnuImpTable%1").arg(N).toUtf8().constData(),
                                  QStringLiteral("Table de &%1").arg(N));
    m.mnuSupResultElevChoisi =
        entree(mnuEleves, "mnuSupResultElevChoisi", QStringLiteral("&Suppression des résultats de l'élève choisi"));
    m.mnuSuppResultatsEleves =
        entree(mnuEleves, "mnuSuppResultatsEleves", QStringLiteral("&Suppression des résultats de tous les élèves"));
    m.mnuExporterResultatsClasse =
        entree(mnuEleves, "mnuExporterResultatsClasse", QStringLiteral("&Exporter les résultats de la classe"));

    QMenu *mnuTables = menuBarre("mnuTables", QStringLiteral("&Tables"));
    for (int N = 2; N <= 9; ++N)
        m.mnuTable[N] = entree(mnuTables, QStringLiteral("mnuTable%1").arg(N).toUtf8().constData(),
                               QStringLiteral("Table de multiplication de &%1").arg(N));

    QMenu *mnuOptions = menuBarre("mnuOptions", QStringLiteral("&Options"));
    m.mnuEleveDefaut =
        entree(mnuOptions, "mnuEleveDefaut", QStringLiteral("Mettre l'élève choisi comme élève par défaut"));
    m.mnuEnleverEleveDefaut = entree(mnuOptions, "mnuEnleverEleveDefaut", QStringLiteral("Enlever l'élève par défaut"));

    QMenu *mnuMDP = menuBarre("mnuMDP", QStringLiteral("&MDP"));
    m.mnuMotDePasse = entree(mnuMDP, "mnuMotDePasse", QStringLiteral("Saisie du mot de passe"));
    m.mnuChangerMotDePasse = entree(mnuMDP, "mnuChangerMotDePasse", QStringLiteral("Changer le mot de passe"));

    QMenu *mnuInf = menuBarre("mnuInf", QStringLiteral("?"));
    m.mnuAPropos = entree(mnuInf, "mnuAPropos", QStringLiteral("&A propos de Tabulo - Tables de multiplication"));
}

// Every menu entry is connected here, so the menus read as one list of what
// each entry opens or runs.
void Tabulo4::connecterMenus()
{
    const Menus &m = m_menus;
    connect(m.mnuSons, &QAction::triggered, this, [this] { mnuSons_Click(); });
    connect(m.mnuQuitter, &QAction::triggered, this, [this] { quitter(); });

    for (int N = 2; N <= 9; ++N)
        connect(m.mnuTable[N], &QAction::triggered, this, [this, N] { m_tables[N]->afficher(); });
    connect(m.mnuAPropos, &QAction::triggered, this, [this] { m_apropos->afficher(); });
    connect(m.mnuEntChoixClasse, &QAction::triggered, this,
            [this] { m_frmEntreeChoixClasse->mnuEntChoixClasse(); });
    connect(m.mnuEntChoixNomElev, &QAction::triggered, this,
            [this] { m_frmEntChoixNomElev->mnuEntChoixNomElev(); });

    m_enseignant = std::make_unique<Enseignant>(*this, m_boites);
    Enseignant *e = m_enseignant.get();
    connect(m.mnuMotDePasse, &QAction::triggered, this, [e] { e->mnuMotDePasse(); });
    connect(m.mnuChangerMotDePasse, &QAction::triggered, this, [e] { e->mnuChangerMotDePasse(); });
    connect(m.mnuLectResultElevChoisi, &QAction::triggered, this, [e] { e->mnuLectResultElevChoisi(); });
    for (int N = 2; N <= 9; ++N)
        connect(m.mnuResTable[N], &QAction::triggered, this, [e, N] { e->mnuResTable(N); });
    connect(m.mnuSupResultElevChoisi, &QAction::triggered, this, [e] { e->mnuSupResultElevChoisi(); });
    connect(m.mnuSuppResultatsEleves, &QAction::triggered, this, [e] { e->mnuSuppResultatsEleves(); });
    connect(m.mnuEleveDefaut, &QAction::triggered, this, [e] { e->mnuEleveDefaut(); });
    connect(m.mnuEnleverEleveDefaut, &QAction::triggered, this, [e] { e->mnuEnleverEleveDefaut(); });

    if (!m_imprimante)
        m_imprimante = std::make_unique<ImprimanteDifferee>();
    m_impression = std::make_unique<Impression>(*this, m_boites, *m_imprimante);
    Impression *i = m_impression.get();
    connect(m.mnuImpResultElevChoisi, &QAction::triggered, this, [this, i] { i->mnuImpResultElevChoisi(nomEleve()); });
    for (int N = 2; N <= 9; ++N)
        connect(m.mnuImpTable[N], &QAction::triggered, this, [i, N] { i->mnuImpTable(N); });

    // The progress entry is locked and unlocked with L, the export entry with
    // ST, by every event that sets those, the game's own included.
    const auto suivre = [this](QAction *modele, QAction *suiveuse) {
        suiveuse->setEnabled(modele->isEnabled());
        connect(modele, &QAction::enabledChanged, suiveuse, &QAction::setEnabled);
    };
    suivre(m.mnuLectResultElevChoisi, m.mnuProgressionElevChoisi);
    suivre(m.mnuSuppResultatsEleves, m.mnuExporterResultatsClasse);
    m_frmProgression = std::make_unique<frmProgression>(*this);
    connect(m.mnuProgressionElevChoisi, &QAction::triggered, this, [this] { m_frmProgression->afficher(); });
    m_exportClasse = std::make_unique<ExportClasse>(*this, m_boites);
    ExportClasse *x = m_exportClasse.get();
    connect(m.mnuExporterResultatsClasse, &QAction::triggered, this, [x] { x->mnuExporterResultatsClasse(); });
}

void Tabulo4::Form_Load()
{
    appliquer(m_partie.DemarrageJeu());

    Changements ouverture;
    for (int L = 1; L <= 5; ++L) {
        ouverture.push_back(faire(Controle::Line, Action::Couleur, L, couleurRepos));
        ouverture.push_back(faire(Controle::Line, Action::Montrer, L));
    }
    for (Controle c : {Controle::Timer2, Controle::Timer3, Controle::cmdJouer, Controle::Timer1})
        ouverture.push_back(faire(c, Action::Desactiver));
    for (Controle c : {Controle::ProgressBar4, Controle::lblBilan, Controle::lblBil, Controle::lblsur100})
        ouverture.push_back(faire(c, Action::Cacher));
    ouverture.push_back(faire(Controle::lblChangElev, Action::Montrer));
    ouverture.push_back(faire(Controle::mnuEntChoixNomElev, Action::Activer));
    ouverture.push_back(faire(Controle::ListeTables, Action::Desactiver));
    for (Controle c : {Controle::lblChoixTable, Controle::lblChoixResultat, Controle::lblResultFaux})
        ouverture.push_back(faire(c, Action::Cacher));
    appliquer(ouverture);

    for (EntreeEnseignant e :
         {EntreeEnseignant::LectResultElevChoisi, EntreeEnseignant::ImpResultElevChoisi,
          EntreeEnseignant::ResultatsEleves, EntreeEnseignant::ImpResultatsEleves,
          EntreeEnseignant::SupResultElevChoisi, EntreeEnseignant::SuppResultatsEleves,
          EntreeEnseignant::EleveDefaut, EntreeEnseignant::EnleverEleveDefaut})
        setEntreeActive(e, false);

    Changements DesactiverBoutons;
    for (int N = 1; N <= 5; ++N)
        DesactiverBoutons.push_back(faire(Controle::cmdNombre, Action::Desactiver, N));
    appliquer(DesactiverBoutons);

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
    const QString choisie = m_ListeTables->item(rangee)->text();
    setWindowTitle(legendeFenetre + QStringLiteral("     ") + choisie);
    int N = 0;
    for (int table = 2; table <= 9; ++table) {
        if (choisie == legendeTable.arg(table))
            N = table;
    }
    if (N == 0)
        return;
    appliquer(m_partie.ChoisirTable(N));

    // Hiding a reference window that is not open opens it hidden, and its
    // load step disables this window, which is enabled again below.
    m_tables[N]->masquer();
    for (int table = 2; table <= 9; ++table)
        m_menus.mnuTable[table]->setEnabled(table != N);
    setActive(true);

    const EtatPartie &etat = m_partie.etat();
    Changements choix{texte(Controle::lblNombreB, std::to_string(N)), texte(Controle::lblNombreA, "")};
    for (int B = 1; B <= 5; ++B)
        choix.push_back(texte(Controle::cmdNombre, "", B));
    choix.push_back(texte(Controle::RepJ, std::to_string(etat.NbJustes)));
    choix.push_back(texte(Controle::TotalRep, std::to_string(etat.NbFaux + etat.NbJustes)));
    choix.push_back(faire(Controle::cmdJouer, Action::TaillePolice, 0, 20));
    choix.push_back(texte(Controle::cmdJouer, "&Jouer"));
    choix.push_back(faire(Controle::cmdJouer, Action::Activer));
    choix.push_back(faire(Controle::ProgressBar1, Action::Valeur, 0, 0));
    choix.push_back(faire(Controle::ProgressBar2, Action::Valeur, 0, 0));
    choix.push_back(faire(Controle::ProgressBar3, Action::Valeur, 0, etat.NbSecondes));
    for (Controle c : {Controle::ProgressBar4, Controle::lblBilan, Controle::lblBil, Controle::lblsur100})
        choix.push_back(faire(c, Action::Cacher));
    choix.push_back(texte(Controle::lblNbMin, ""));
    choix.push_back(texte(Controle::lblNbS, "0"));
    appliquer(choix);
}

void Tabulo4::cmdJouer_Click()
{
    m_partie.setNomJoueur(nomEleve().toStdString());
    appliquer(m_partie.InitPartie());
    appliquer(m_partie.NouvelleQuestion());

    Changements jeu{
        faire(Controle::cmdJouer, Action::Desactiver),
        faire(Controle::Timer1, Action::Activer),
        faire(Controle::lblChangElev, Action::Cacher),
        faire(Controle::mnuEntChoixNomElev, Action::Desactiver),
        faire(Controle::mnuLectResultElevChoisi, Action::Desactiver),
    };
    appliquer(jeu);
    for (EntreeEnseignant e : {EntreeEnseignant::ImpResultElevChoisi, EntreeEnseignant::SupResultElevChoisi,
                               EntreeEnseignant::SuppResultatsEleves, EntreeEnseignant::ResultatsEleves})
        setEntreeActive(e, false);

    Changements suite{
        faire(Controle::lblChoixTable, Action::Cacher),
        faire(Controle::lblChoixResultat, Action::Montrer),
        faire(Controle::mnuEleveDefaut, Action::Desactiver),
        faire(Controle::mnuEnleverEleveDefaut, Action::Desactiver),
    };
    for (int N = 1; N <= 5; ++N)
        suite.push_back(faire(Controle::cmdNombre, Action::Activer, N));
    for (int L = 1; L <= 5; ++L)
        suite.push_back(faire(Controle::Line, Action::Montrer, L));
    suite.push_back(faire(Controle::ListeTables, Action::Desactiver));
    suite.push_back(faire(Controle::lblResultFaux, Action::Cacher));
    appliquer(suite);
}

void Tabulo4::cmdNombre_Click(int N) { appliquer(m_partie.ClicNombre(N)); }

void Tabulo4::Rayon_Timer() { appliquer(m_partie.TopRayon()); }

void Tabulo4::Timer1_Timer() { appliquer(m_partie.SecondeEcoulee()); }

void Tabulo4::Timer2_Timer() { appliquer(m_partie.TopTimer2()); }

void Tabulo4::Timer3_Timer() { appliquer(m_partie.TopTimer3()); }

void Tabulo4::mnuSons_Click()
{
    // The check mark has already been toggled by the menu.
    m_partie.setSons(m_menus.mnuSons->isChecked());
}

void Tabulo4::quitter()
{
    m_terminer();
}

void Tabulo4::closeEvent(QCloseEvent *evenement)
{
    // The close box ends the program like "&Quitter", even while reference
    // windows are open and hidden.
    evenement->accept();
    quitter();
}

void Tabulo4::appliquer(const Changements &changements)
{
    bool nonEnregistre = false;
    QString raisonNonEnregistre;
    for (const ChangementAffichage &ch : changements) {
        switch (ch.action) {
        case Action::Texte: {
            const QString t = QString::fromStdString(ch.texte);
            if (ch.controle == Controle::Tabulo4) {
                setWindowTitle(t);
            } else if (auto *bouton = qobject_cast<QPushButton *>(widgetDe(ch.controle, ch.indice))) {
                bouton->setText(t);
            } else if (auto *label = qobject_cast<QLabel *>(widgetDe(ch.controle, ch.indice))) {
                label->setText(t);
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
            } else if (QAction *a = entreeDe(ch.controle, ch.indice)) {
                a->setEnabled(actif);
            } else if (ch.controle == Controle::Tabulo4) {
                setActive(actif);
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
            } else if (ch.controle == Controle::frmBravo || ch.controle == Controle::frmFin) {
                Fenetre *f = ch.controle == Controle::frmBravo ? static_cast<Fenetre *>(m_bravo) : m_fin;
                visible ? f->afficher() : f->masquer();
            } else if (QWidget *w = widgetDe(ch.controle, ch.indice)) {
                w->setVisible(visible);
            }
            break;
        }
        case Action::Fermer:
            if (ch.controle == Controle::frmBravo)
                m_bravo->fermer();
            else if (ch.controle == Controle::frmFin)
                m_fin->fermer();
            break;
        case Action::Valeur:
            if (auto *jauge = qobject_cast<QProgressBar *>(widgetDe(ch.controle, ch.indice)))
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
        case Action::Ajouter: {
            const QString joueur = QString::fromStdString(ch.resultat.joueur);
            // The player's name comes from a register that may have been edited by
            // hand: one that would write results into a file of the program's own
            // is refused like one the file system cannot take.
            if (fichiers::refusNom(joueur, fichiers::SorteNom::Eleve)) {
                nonEnregistre = true;
                break;
            }
            const QString fichier = fichiers::fichierResultats(joueur);
            const fichiers::Defaut defaut =
                fichiers::ajouterPartie(fichier, fichiers::construireEnregistrement(ch.resultat));
            nonEnregistre = defaut != fichiers::Defaut::Aucun;
            // A link or a folder in the results file's place is named: only
            // someone at the computer can take it away.
            if (defaut == fichiers::Defaut::PasUnFichier)
                raisonNonEnregistre = fichiers::messageDefaut(defaut, fichier);
            break;
        }
        }
    }
    // Told after the whole end of the game has run, so the window behind the
    // box already shows the finished game.
    if (nonEnregistre)
        m_boites.afficher(this, StyleMessage::Erreur,
                          raisonNonEnregistre.isEmpty() ? messageNonEnregistre
                                                        : messageNonEnregistre + u' ' + raisonNonEnregistre,
                          QStringLiteral("Erreur"));
}

namespace {

// The controls the rules name that the window finds under their layout name.
constexpr std::pair<Controle, const char *> controlesNommes[] = {
    {Controle::lblNombreA, "lblNombreA"},      {Controle::lblNombreB, "lblNombreB"},
    {Controle::RepJ, "RepJ"},                  {Controle::TotalRep, "TotalRep"},
    {Controle::ProgressBar1, "ProgressBar1"},  {Controle::ProgressBar2, "ProgressBar2"},
    {Controle::ProgressBar3, "ProgressBar3"},  {Controle::ProgressBar4, "ProgressBar4"},
    {Controle::lblBilan, "lblBilan"},          {Controle::lblBil, "lblBil"},
    {Controle::lblsur100, "lblsur100"},        {Controle::lblResultFaux, "lblResultFaux"},
    {Controle::lblChoixResultat, "lblChoixResultat"}, {Controle::lblChoixTable, "lblChoixTable"},
    {Controle::lblChangElev, "lblChangElev"},  {Controle::lblNbMin, "lblNbMin"},
    {Controle::lblNbS, "lblNbS"},
};

} // namespace

QWidget *Tabulo4::widgetDe(Controle controle, int indice) const
{
    switch (controle) {
    case Controle::cmdNombre:
        return indice >= 1 && indice <= 5 ? m_cmdNombre[indice] : nullptr;
    case Controle::ListeTables:
        return m_ListeTables;
    case Controle::cmdJouer:
        return m_cmdJouer;
    default:
        break;
    }
    for (const auto &[c, nom] : controlesNommes) {
        if (c == controle)
            return m_controles.value(QString::fromUtf8(nom));
    }
    return nullptr;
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
    case Controle::mnuLectResultElevChoisi: return m_menus.mnuLectResultElevChoisi;
    case Controle::mnuEleveDefaut: return m_menus.mnuEleveDefaut;
    case Controle::mnuEnleverEleveDefaut: return m_menus.mnuEnleverEleveDefaut;
    default: return nullptr;
    }
}

QAction *Tabulo4::entreeDe(EntreeEnseignant entree) const
{
    switch (entree) {
    case EntreeEnseignant::LectResultElevChoisi: return m_menus.mnuLectResultElevChoisi;
    case EntreeEnseignant::ImpResultElevChoisi: return m_menus.mnuImpResultElevChoisi;
    case EntreeEnseignant::ResultatsEleves: return m_menus.mnuResultatsEleves;
    case EntreeEnseignant::ImpResultatsEleves: return m_menus.mnuImpResultatsEleves;
    case EntreeEnseignant::SupResultElevChoisi: return m_menus.mnuSupResultElevChoisi;
    case EntreeEnseignant::SuppResultatsEleves: return m_menus.mnuSuppResultatsEleves;
    case EntreeEnseignant::EleveDefaut: return m_menus.mnuEleveDefaut;
    case EntreeEnseignant::EnleverEleveDefaut: return m_menus.mnuEnleverEleveDefaut;
    case EntreeEnseignant::ProgressionElevChoisi: return m_menus.mnuProgressionElevChoisi;
    case EntreeEnseignant::ExporterResultatsClasse: return m_menus.mnuExporterResultatsClasse;
    }
    return nullptr;
}

QLabel *Tabulo4::etiquette(const char *nom) const
{
    return static_cast<QLabel *>(m_controles.value(QString::fromUtf8(nom)));
}

// FenetrePrincipale

void Tabulo4::setActive(bool active)
{
    // Disabling the window takes the focus from its control; enabled again,
    // the window gives it back, so a choice in the table list (which opens a
    // reference window hidden) or a closed dialog leaves the keys where they were.
    if (!active && isEnabled())
        m_focusAvantDesactivation = focusWidget();
    setEnabled(active);
    if (active && m_focusAvantDesactivation && !focusWidget() && m_focusAvantDesactivation->isEnabled()
        && m_focusAvantDesactivation->isVisible())
        m_focusAvantDesactivation->setFocus(Qt::OtherFocusReason);
}

QString Tabulo4::classe() const { return etiquette("lblClasse")->text(); }

void Tabulo4::setClasse(const QString &classe) { etiquette("lblClasse")->setText(classe); }

QString Tabulo4::nomEleve() const { return m_frmEntChoixNomElev->nomEleve(); }

void Tabulo4::setNomEleve(const QString &nom) { m_frmEntChoixNomElev->setNomEleve(nom); }

QString Tabulo4::eleveAffiche() const { return etiquette("lblNomEleve")->text(); }

void Tabulo4::setEleveAffiche(const QString &eleve) { etiquette("lblNomEleve")->setText(eleve); }

void Tabulo4::setListeTablesActive(bool active) { m_ListeTables->setEnabled(active); }

void Tabulo4::setChoixTableVisible(bool visible) { etiquette("lblChoixTable")->setVisible(visible); }

void Tabulo4::effacerAffichagePartie()
{
    Changements effacement;
    for (Controle c : {Controle::ProgressBar1, Controle::ProgressBar2, Controle::ProgressBar3})
        effacement.push_back(faire(c, Action::Valeur, 0, 0));
    for (Controle c : {Controle::RepJ, Controle::TotalRep, Controle::lblNbMin, Controle::lblNbS})
        effacement.push_back(texte(c, ""));
    for (Controle c : {Controle::ProgressBar4, Controle::lblBilan, Controle::lblBil, Controle::lblsur100})
        effacement.push_back(faire(c, Action::Cacher));
    appliquer(effacement);
}

void Tabulo4::remettreJouer()
{
    appliquer({faire(Controle::cmdJouer, Action::TaillePolice, 0, 20), texte(Controle::cmdJouer, "&Jouer")});
}

// A submenu's entry follows its menu widget, which enabling the main window
// again would switch back on: the menu itself carries the entry's state.
void Tabulo4::setEntreeActive(EntreeEnseignant entree, bool active)
{
    QAction *action = entreeDe(entree);
    if (QMenu *menu = action->menu<QMenu *>())
        menu->setEnabled(active);
    action->setEnabled(active);
}

bool Tabulo4::entreeActive(EntreeEnseignant entree) const
{
    const QAction *action = entreeDe(entree);
    if (const QMenu *menu = action->menu<QMenu *>())
        return !menu->testAttribute(Qt::WA_ForceDisabled);
    return action->isEnabled();
}

} // namespace tabulo
